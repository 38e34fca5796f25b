#pragma once
// The application object of the headless toolkit: the app's delegate and its life cycle,
// the application state with its notifications, the windows and the one key window, the
// dynamic home-screen quick actions, the addresses opened outside the app (recorded),
// and appearance proxies as records. Main thread only, like every other object of the toolkit.
//
// The device shell (or a test) plays the system: launch(), then activate(), deactivate(),
// enterBackground(), enterForeground(), openURL(), continueUserActivity() and
// performShortcut() call the delegate in the platform's order and post the notifications.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace platform::notifications {
class NotificationCenter;
}

namespace platform::ui {

class Window;
class Environment;

// One home-screen quick action the app publishes at run time.
struct ApplicationShortcutItem {
    std::string type;
    std::string localizedTitle;
    std::optional<std::string> localizedSubtitle;
    AnyMap userInfo;
    bool operator==(const ApplicationShortcutItem&) const = default;
};

enum class ApplicationState { active, inactive, background };

// An address the app asked the system to open outside itself.
struct OpenedExternalURL {
    Url url;
    AnyMap options;
};

class Application {
public:
    static const std::shared_ptr<Application>& shared();
    // A fresh shared application (between tests); the old one's windows are dropped.
    static void resetShared();

    static constexpr std::string_view didFinishLaunchingNotification = "ApplicationDidFinishLaunching";
    static constexpr std::string_view didBecomeActiveNotification = "ApplicationDidBecomeActive";
    static constexpr std::string_view willResignActiveNotification = "ApplicationWillResignActive";
    static constexpr std::string_view didEnterBackgroundNotification = "ApplicationDidEnterBackground";
    static constexpr std::string_view willEnterForegroundNotification = "ApplicationWillEnterForeground";
    static constexpr std::string_view willTerminateNotification = "ApplicationWillTerminate";

    // ---- delegate and life cycle
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    ApplicationState applicationState() const { return state_; }
    bool isLaunched() const { return launched_; }

    // Will-finish then did-finish launching (the state is inactive meanwhile), the
    // launch notification; the launch address is then opened through the delegate's
    // open-URL unless a launch callback answered false. Does not activate.
    void launch(const LaunchOptions& options = {});
    // inactive → active: did-become-active.
    void activate();
    // active → inactive: will-resign-active.
    void deactivate();
    // → background (resigning first when active): did-enter-background.
    void enterBackground();
    // background → inactive: will-enter-foreground. activate() follows separately.
    void enterForeground();
    void terminate();

    // The system hands the app an address; answers the delegate's result.
    bool openURL(const Url& url, const OpenURLOptions& options = {});
    bool continueUserActivity(const UserActivity& activity);
    // The viewer picks a quick action; the result is what the delegate's completion gave
    // (absent while it has not called it).
    std::optional<bool> performShortcut(const ApplicationShortcutItem& item);

    // ---- opening addresses outside the app: recorded, and answered by canOpen.
    // The completion runs in a later main-queue turn with the success.
    void open(const Url& url, AnyMap options = {}, std::function<void(bool)> completion = {});
    const std::vector<OpenedExternalURL>& openedExternalURLs() const { return opened_; }
    // By default every http and https address can be opened, and no other.
    bool canOpenURL(const Url& url) const;
    void setCanOpenURL(std::function<bool(const Url&)> answer);

    // ---- windows: every window made by Window::create or made key, in order of creation.
    std::vector<std::shared_ptr<Window>> windows() const;
    const std::shared_ptr<Window>& keyWindow() const { return keyWindow_; }

    // ---- home-screen quick actions. Absent and empty differ: absent means the app has published none.
    const std::optional<std::vector<ApplicationShortcutItem>>& shortcutItems() const {
        return shortcutItems_;
    }
    void setShortcutItems(std::optional<std::vector<ApplicationShortcutItem>> items);
    // The system keeps the list across launches: the list is read from the file now and written
    // to it on every change (absent removes it). User info keeps text, numbers and booleans, as
    // the system's property lists; a file that cannot be read is an empty start.
    void keepShortcutItemsIn(std::filesystem::path file);

    // ---- app-wide values read from the environment
    // The viewer's text size (Environment::preferredContentSizeCategory).
    ContentSizeCategory preferredContentSizeCategory() const;
    // The status bar's frame in screen points; absent while it is hidden.
    std::optional<Rect> statusBarFrame() const;
    // The key window's scene orientation; unknown without a key window.
    InterfaceOrientation interfaceOrientation() const;

    // ---- app-wide values
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled);
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long number);
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    void registerForRemoteNotifications();

    // ---- appearance proxies: per type name, the property values set app-wide, in a record.
    AnyMap& appearance(const std::string& typeName);
    // The values set for instances of typeName contained in a containerTypeName (its own record,
    // under "<typeName> in <containerTypeName>").
    AnyMap& appearance(const std::string& typeName, const std::string& containerTypeName);
    const std::map<std::string, AnyMap>& appearances() const { return appearances_; }

    std::shared_ptr<notifications::NotificationCenter> notificationCenter() const;

private:
    friend class Window;
    void addWindow(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void post(std::string_view name);
    // The delegate hears first, then the notification goes out: the platform's order.
    void announce(void (ApplicationDelegate::*call)(Application&), std::string_view notification);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::inactive;
    bool launched_ = false;
    std::vector<std::weak_ptr<Window>> windows_;
    std::shared_ptr<Window> keyWindow_; // the visible key window stays alive, as on the platform
    std::optional<std::vector<ApplicationShortcutItem>> shortcutItems_;
    std::optional<std::filesystem::path> shortcutItemsFile_;
    std::vector<OpenedExternalURL> opened_;
    std::function<bool(const Url&)> canOpen_;
    bool idleTimerDisabled_ = false;
    long badge_ = 0;
    bool registeredForRemote_ = false;
    std::map<std::string, AnyMap> appearances_;
};

} // namespace platform::ui
