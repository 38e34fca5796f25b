/*
 * Plays the system's side of an app: calls move a small state machine between active, inactive and
 * background, and its transitions reach the delegate and then the notification center. One
 * process-wide instance lives in a replaceable slot, and notifications name that shared instance
 * as their object. Transitions that happen first and are told afterwards set the state before
 * announcing; the "will" ones announce while the old state still holds. Windows are held weakly
 * apart from the key window, addresses opened outside are only recorded, and quick actions can be
 * mirrored to a JSON file. That file has to be named before a new list is set, since naming it
 * replaces the list in memory.
 */
#include "platform/ui/Application.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/Window.hpp"

namespace platform::ui {

namespace {
// The slot is allocated once and never deleted, so no static destructor tears the application and
// its windows down at process exit. Returning a reference lets resetShared swap the pointer in
// place.
std::shared_ptr<Application>& sharedSlot() {
    static auto* slot = new std::shared_ptr<Application>(std::make_shared<Application>());
    return *slot;
}
} // namespace

// The reference is to the slot itself: after resetShared it shows the new application, whereas a
// copied pointer keeps the old one alive.
const std::shared_ptr<Application>& Application::shared() {
    return sharedSlot();
}

void Application::resetShared() {
    requireMainThread("Application", "resetShared");
    // The new application is in the slot before the old one is released, so code run by that
    // release already finds the new one through shared().
    auto old = std::exchange(sharedSlot(), std::make_shared<Application>());
    old.reset(); // the old windows go here, outside any member of the new one
}

std::shared_ptr<notifications::NotificationCenter> Application::notificationCenter() const {
    return notifications::NotificationCenter::defaultCenter();
}

void Application::post(std::string_view name) {
    notificationCenter()->post(std::string(name), shared(), {});
}

// Without a delegate the notification still goes out.
void Application::announce(void (ApplicationDelegate::*call)(Application&), std::string_view notification) {
    if (delegate_)
        ((*delegate_).*call)(*this);
    post(notification);
}

// ---- delegate and life cycle

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    requireMainThread("Application", "setDelegate");
    delegate_ = std::move(delegate);
}

void Application::launch(const LaunchOptions& options) {
    requireMainThread("Application", "launch");
    if (launched_)
        return;
    // Set before any callback runs, so a launch() made from inside one returns at once and the
    // callbacks are not repeated.
    launched_ = true;
    state_ = ApplicationState::inactive;
    bool handleURL = true;
    if (delegate_) {
        // The call stands left of && so that both callbacks run whatever the first one answers. If
        // will-finish gives false and did-finish gives true, handleURL ends as false and the
        // address is not opened.
        handleURL = delegate_->willFinishLaunching(*this, options) && handleURL;
        handleURL = delegate_->didFinishLaunching(*this, options) && handleURL;
    }
    post(didFinishLaunchingNotification);
    // The delegate is tested again because a callback or an observer may have cleared it since.
    // The delegate's answer to open is not used here.
    if (handleURL && options.url && delegate_) {
        OpenURLOptions open;
        open.sourceApplication = options.sourceApplication;
        delegate_->open(*this, *options.url, open);
    }
}

void Application::activate() {
    requireMainThread("Application", "activate");
    if (state_ == ApplicationState::active)
        return;
    // From background the path goes through inactive: will-enter-foreground is announced first,
    // then did-become-active. From inactive only the latter is sent.
    if (state_ == ApplicationState::background)
        enterForeground();
    state_ = ApplicationState::active;
    announce(&ApplicationDelegate::didBecomeActive, didBecomeActiveNotification);
}

void Application::deactivate() {
    requireMainThread("Application", "deactivate");
    if (state_ != ApplicationState::active)
        return;
    // Announced before the state changes, so the delegate and observers still read active here; in
    // activate() they already read the new state.
    announce(&ApplicationDelegate::willResignActive, willResignActiveNotification);
    state_ = ApplicationState::inactive;
}

void Application::enterBackground() {
    requireMainThread("Application", "enterBackground");
    if (state_ == ApplicationState::background)
        return;
    // Does nothing when the app is already inactive. An active app therefore announces
    // will-resign-active and then did-enter-background, while an inactive one announces only the
    // second.
    deactivate();
    state_ = ApplicationState::background;
    announce(&ApplicationDelegate::didEnterBackground, didEnterBackgroundNotification);
}

void Application::enterForeground() {
    requireMainThread("Application", "enterForeground");
    if (state_ != ApplicationState::background)
        return;
    // During this announcement the state is still background; it turns inactive only afterwards.
    announce(&ApplicationDelegate::willEnterForeground, willEnterForegroundNotification);
    state_ = ApplicationState::inactive;
}

// Changes no state and has no guard, so a second call announces again.
void Application::terminate() {
    requireMainThread("Application", "terminate");
    announce(&ApplicationDelegate::willTerminate, willTerminateNotification);
}

// Incoming addresses are not added to the opened record, which holds only those sent out through
// open(). Without a delegate the answer is false.
bool Application::openURL(const Url& url, const OpenURLOptions& options) {
    requireMainThread("Application", "openURL");
    return delegate_ && delegate_->open(*this, url, options);
}

bool Application::continueUserActivity(const UserActivity& activity) {
    requireMainThread("Application", "continueUserActivity");
    // The restoration handler passed along ignores whatever objects the delegate gives it.
    return delegate_ && delegate_->continueUserActivity(*this, activity, [](const auto&) {});
}

// A missing delegate answers false at once, which differs from the absent result of a delegate
// that has not completed yet.
std::optional<bool> Application::performShortcut(const ApplicationShortcutItem& item) {
    requireMainThread("Application", "performShortcut");
    if (!delegate_)
        return false;
    // Held on the heap and shared with the completion, because the delegate may keep the
    // completion and call it after this method has returned. A late call then writes to live
    // memory, though the caller no longer sees that answer.
    auto result = std::make_shared<std::optional<bool>>();
    delegate_->performActionFor(*this, item, [result](bool handled) {
        // The first answer wins: completion(true) followed by completion(false) leaves true.
        if (!*result)
            *result = handled;
    });
    return *result;
}

// ---- external addresses

void Application::open(const Url& url, AnyMap options, std::function<void(bool)> completion) {
    requireMainThread("Application", "open");
    // Recorded before the address is judged, so addresses that cannot be opened appear in the
    // record too.
    opened_.push_back({url, std::move(options)});
    if (!completion)
        return;
    // Decided now, not when the completion runs, so a later setCanOpenURL does not alter this
    // answer.
    const bool ok = canOpenURL(url);
    dispatch::DispatchQueue::main()->async([completion = std::move(completion), ok] { completion(ok); });
}

bool Application::canOpenURL(const Url& url) const {
    // An installed answer replaces the default rule entirely, http and https included.
    if (canOpen_)
        return canOpen_(url);
    const std::string scheme = url.scheme().value_or("");
    return scheme == "http" || scheme == "https";
}

// Passing an empty function brings the default rule back.
void Application::setCanOpenURL(std::function<bool(const Url&)> answer) {
    requireMainThread("Application", "setCanOpenURL");
    canOpen_ = std::move(answer);
}

// ---- windows

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> alive;
    for (auto& weak : windows_)
        if (auto w = weak.lock())
            alive.push_back(w);
    return alive;
}

// Adding a window twice keeps its first position. Expired entries go first, so the list does not
// grow with dead windows.
void Application::addWindow(const std::shared_ptr<Window>& window) {
    std::erase_if(windows_, [](const auto& w) { return w.expired(); });
    for (auto& w : windows_)
        if (w.lock() == window)
            return;
    windows_.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    if (keyWindow_ == window)
        return;
    // The member changes before either window is told, so both callbacks see the new key window.
    // The local pointer keeps the old window alive until this method ends, even if nothing else
    // owns it.
    auto old = std::exchange(keyWindow_, window);
    if (old)
        old->resignKey();
    if (window)
        window->becomeKey();
}

// ---- values read from the environment

ContentSizeCategory Application::preferredContentSizeCategory() const {
    return Environment::shared()->preferredContentSizeCategory();
}

std::optional<Rect> Application::statusBarFrame() const {
    auto env = Environment::shared();
    if (env->isStatusBarHidden())
        return std::nullopt;
    return env->statusBarFrame();
}

// The key window only decides whether there is an answer; the value itself comes from the shared
// environment.
InterfaceOrientation Application::interfaceOrientation() const {
    if (!keyWindow_)
        return InterfaceOrientation::unknown;
    return Environment::shared()->interfaceOrientation();
}

// ---- shortcut items and app-wide values

namespace {

// An absent subtitle leaves its key out, so it reads back as absent and not as an empty string.
nlohmann::json shortcutItemsJson(const std::vector<ApplicationShortcutItem>& items) {
    auto list = nlohmann::json::array();
    for (const auto& item : items) {
        nlohmann::json entry = {{"type", item.type}, {"title", item.localizedTitle}};
        if (item.localizedSubtitle)
            entry["subtitle"] = *item.localizedSubtitle;
        auto info = nlohmann::json::object();
        for (const auto& [key, value] : item.userInfo) {
            // The first accessor that yields a value decides the JSON type. A value that answers
            // none of the four is left out together with its key.
            if (auto text = value.asString())
                info[key] = *text;
            else if (auto flag = value.asBool())
                info[key] = *flag;
            else if (auto whole = value.asInt())
                info[key] = *whole;
            else if (auto number = value.asNumber())
                info[key] = *number;
        }
        entry["userInfo"] = std::move(info);
        list.push_back(std::move(entry));
    }
    return list;
}

// Absent means the document was no list at all; an empty array gives an empty list. Entries that
// are not objects or lack a text type are skipped and the rest kept.
std::optional<std::vector<ApplicationShortcutItem>> shortcutItemsFrom(const nlohmann::json& list) {
    if (!list.is_array())
        return std::nullopt;
    std::vector<ApplicationShortcutItem> items;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            continue;
        ApplicationShortcutItem item;
        item.type = entry["type"].get<std::string>();
        item.localizedTitle = entry.value("title", "");
        if (entry.contains("subtitle") && entry["subtitle"].is_string())
            item.localizedSubtitle = entry["subtitle"].get<std::string>();
        if (entry.contains("userInfo") && entry["userInfo"].is_object())
            for (const auto& [key, value] : entry["userInfo"].items()) {
                // Integers are tested before general numbers because is_number is true for both: 3
                // comes back as an integer and 2.5 as a double. Nulls, arrays and nested objects
                // are dropped.
                if (value.is_string())
                    item.userInfo.set(key, AnyValue(value.get<std::string>()));
                else if (value.is_boolean())
                    item.userInfo.set(key, AnyValue(value.get<bool>()));
                else if (value.is_number_integer())
                    item.userInfo.set(key, AnyValue(value.get<std::int64_t>()));
                else if (value.is_number())
                    item.userInfo.set(key, AnyValue(value.get<double>()));
            }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

// The list in memory changes first and stays changed even if the file cannot be written. An empty
// list is written as [] and so survives a relaunch as empty, while an absent one removes the file.
void Application::setShortcutItems(std::optional<std::vector<ApplicationShortcutItem>> items) {
    requireMainThread("Application", "setShortcutItems");
    shortcutItems_ = std::move(items);
    if (!shortcutItemsFile_)
        return;
    std::error_code ec;
    if (!shortcutItems_) {
        // The error code keeps a failed removal from throwing, and its value is ignored.
        std::filesystem::remove(*shortcutItemsFile_, ec);
        return;
    }
    // Written beside and renamed over, so a crash mid-write keeps the old list.
    auto temporary = *shortcutItemsFile_;
    // Appends to the file name, so items.json gives items.json.new in the same directory, where a
    // rename need not cross file systems.
    temporary += ".new";
    {
        // The inner scope closes the stream, and so flushes it, before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << shortcutItemsJson(*shortcutItems_).dump();
        if (!out)
            return;
    }
    std::filesystem::rename(temporary, *shortcutItemsFile_, ec);
}

// Replaces the list in memory with the file's content, or with absent when the file cannot be
// opened. Items set before this call are neither kept nor written.
void Application::keepShortcutItemsIn(std::filesystem::path file) {
    requireMainThread("Application", "keepShortcutItemsIn");
    shortcutItemsFile_ = std::move(file);
    std::ifstream in(*shortcutItemsFile_);
    // With exceptions off, malformed JSON parses to a discarded value, which is not an array and
    // so also gives absent.
    shortcutItems_ = in ? shortcutItemsFrom(nlohmann::json::parse(in, nullptr, false)) : std::nullopt;
}

void Application::setIdleTimerDisabled(bool disabled) {
    requireMainThread("Application", "setIdleTimerDisabled");
    idleTimerDisabled_ = disabled;
}

void Application::setApplicationIconBadgeNumber(long number) {
    requireMainThread("Application", "setApplicationIconBadgeNumber");
    badge_ = number;
}

void Application::registerForRemoteNotifications() {
    requireMainThread("Application", "registerForRemoteNotifications");
    registeredForRemote_ = true;
}

// A first request creates an empty record, which then shows up in appearances(). Map nodes do not
// move, so the reference stays valid while other records are added.
AnyMap& Application::appearance(const std::string& typeName) {
    requireMainThread("Application", "appearance");
    return appearances_[typeName];
}

AnyMap& Application::appearance(const std::string& typeName, const std::string& containerTypeName) {
    requireMainThread("Application", "appearance");
    // For Label and Cell the key is "Label in Cell", in the same map as the plain type names.
    return appearances_[typeName + " in " + containerTypeName];
}

} // namespace platform::ui
