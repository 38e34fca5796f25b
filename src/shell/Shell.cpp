#include "src/shell/Shell.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/cast/CastContext.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/media/MediaTime.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/PlayerLayer.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "services/src/Services.hpp"
#include "src/shell/ReceiverApplication.hpp"

namespace shell {

namespace ui = platform::ui;
using platform::dispatch::RunLoop;

namespace {

std::shared_ptr<ui::Window> keyWindow() {
    const auto& app = ui::Application::shared();
    if (auto window = app->keyWindow())
        return window;
    return app->delegate() ? app->delegate()->window() : nullptr;
}

// The view controller on top: what the key window's root presents, all the way up.
std::shared_ptr<ui::ViewController> topPresented() {
    auto window = keyWindow();
    if (!window)
        return nullptr;
    auto vc = window->rootViewController();
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

template <typename T> std::shared_ptr<T> firstVisible(const std::shared_ptr<ui::View>& view) {
    if (!view || view->isHidden() || view->alpha() <= 0.01)
        return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(view))
        return found;
    // The last subview is the front one: search front to back.
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = firstVisible<T>(*it))
            return found;
    return nullptr;
}

bool busy() {
    return platform::net::URLSession::tasksInFlightEverywhere() > 0 ||
           platform::media::PlayerItem::pendingLoads() > 0 || platform::dispatch::diagnostics::busyBlocks() > 0;
}

} // namespace

Shell::Shell(ShellOptions options, std::ostream& out) : options_(options), out_(out) {
    if (options_.virtualTime) {
        RunLoop::main().reset();
        clock_ = options_.virtualStart ? std::make_shared<platform::ManualClock>(platform::Date(*options_.virtualStart))
                                       : std::make_shared<platform::ManualClock>();
        platform::Clock::setShared(clock_);
    }
    ui::Environment::shared()->applyPreset(options_.width);
}

Shell::~Shell() {
    if (clock_) {
        RunLoop::main().reset();
        platform::Clock::setShared(nullptr);
    }
}

void Shell::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, ui::LaunchOptions options) {
    const auto& app = ui::Application::shared();
    app->setDelegate(std::move(delegate));
    app->launch(options);
    app->activate();
    settle();
}

std::size_t Shell::columns() const {
    auto preset = ui::Environment::shared()->preset();
    bool tablet = preset == ui::EnvironmentPreset::tablet || preset == ui::EnvironmentPreset::tabletSplitView;
    return ScreenRenderer::columnsFor(tablet);
}

std::string Shell::screen() {
    pages_.prune();
    return renderer_.render(keyWindow(), {columns()}, &pages_);
}

void Shell::show() {
    out_ << screen() << std::flush;
}

bool Shell::settle() {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(options_.idleBound * 1000));
    for (;;) {
        RunLoop::main().fireDue();
        std::size_t turns = RunLoop::main().runUntilIdle();
        if (clock_)
            RunLoop::main().waitForDelayedWork(std::chrono::seconds(5));
        if (!busy()) {
            RunLoop::main().fireDue();
            if (turns != 0 || RunLoop::main().runUntilIdle() != 0)
                continue;
            // Work can pass between threads the counters do not see (a handler handing on to
            // another thread): idle counts only once it has held for a short quiet spell.
            RunLoop::main().waitForWork(std::chrono::milliseconds(50));
            if (!busy() && RunLoop::main().runUntilIdle() == 0)
                return true;
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            out_ << "shell: the app did not become idle within " << options_.idleBound << " s\n";
            return false;
        }
        RunLoop::main().waitForWork(std::chrono::milliseconds(2));
    }
}

void Shell::wait(double seconds) {
    if (!clock_) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::microseconds(static_cast<long long>(std::max(0.0, seconds) * 1e6));
        for (;;) {
            RunLoop::main().fireDue();
            RunLoop::main().runUntilIdle();
            auto now = std::chrono::steady_clock::now();
            if (now >= end)
                break;
            RunLoop::main().waitForWork(std::min<std::chrono::nanoseconds>(end - now, std::chrono::milliseconds(10)));
        }
        settle();
        return;
    }
    settle();
    const double target = clock_->monotonicNow() + std::max(0.0, seconds);
    for (;;) {
        auto next = RunLoop::main().nextDeadline();
        if (!next || *next > target + 1e-9)
            break;
        const double now = clock_->monotonicNow();
        if (*next > now)
            clock_->advance(*next - now);
        RunLoop::main().fireDue(std::max(*next, clock_->monotonicNow()));
        settle();
    }
    const double now = clock_->monotonicNow();
    if (target > now)
        clock_->advance(target - now);
    RunLoop::main().fireDue(target);
    settle();
}

bool Shell::run(const std::string& line) {
    auto parsed = parseCommand(line);
    if (auto error = std::get_if<std::string>(&parsed)) {
        if (options_.echo)
            out_ << "> " << line << "\n";
        out_ << "error: " << *error << "\n" << std::flush;
        return false;
    }
    const auto& command = std::get<std::optional<Command>>(parsed);
    if (!command)
        return true;
    if (options_.echo) {
        // Text typed into a password field is echoed masked, as the screen shows it.
        if (command->kind == CommandKind::type && isSecretField(*command))
            out_ << "> type " << command->id->word() << " " << std::string(command->text.size(), '*') << "\n";
        else
            out_ << "> " << line << "\n";
    }
    auto error = execute(*command);
    if (error) {
        out_ << "error: " << *error << "\n" << std::flush;
        return false;
    }
    return true;
}

std::optional<Target> Shell::find(const ElementName& name) const {
    if (auto n = std::get_if<int>(&name.value))
        return renderer_.target(*n);
    return renderer_.target(std::get<std::string>(name.value));
}

bool Shell::isSecretField(const Command& command) const {
    if (!command.id)
        return false;
    auto t = find(*command.id);
    if (!t)
        return false;
    if (auto page = t->as<PageElementRef>()) {
        auto browser = page->browser.lock();
        return browser && pages_.isPasswordField(browser, page->index);
    }
    auto view = t->as<ViewElement>();
    auto field = view ? std::dynamic_pointer_cast<ui::TextField>(view->view.lock()) : nullptr;
    return field && field->isSecureTextEntry();
}

std::optional<Target> Shell::targetOf(const Command& command, std::string& error) {
    if (!command.id) {
        error = "no id given";
        return std::nullopt;
    }
    auto target = find(*command.id);
    if (!target)
        error = "no element " + command.id->text() + " on the screen";
    return target;
}

std::optional<std::string> Shell::execute(const Command& command) {
    const auto& app = ui::Application::shared();
    std::optional<std::string> error;
    bool showAfter = true;
    auto element = [&]() -> std::optional<Target> {
        std::string why;
        auto t = targetOf(command, why);
        if (!t)
            error = why;
        return t;
    };
    switch (command.kind) {
    case CommandKind::tap:
        if (auto t = element())
            error = tap(*t);
        break;
    case CommandKind::select:
        if (auto t = element()) {
            if (!t->isListEntry())
                error = command.id->text() + " is not a table row or collection item";
            else
                error = tap(*t);
        }
        break;
    case CommandKind::back:
        error = back();
        break;
    case CommandKind::scroll:
        error = scroll(command);
        break;
    case CommandKind::type:
    case CommandKind::clear:
        if (auto t = element()) {
            const std::string name = command.id->text();
            if (auto page = t->as<PageElementRef>()) {
                auto browser = page->browser.lock();
                if (!browser ||
                    !pages_.setField(browser, page->index, command.kind == CommandKind::type ? command.text : ""))
                    error = name + " is not a field of the page";
                break;
            }
            auto view = t->as<ViewElement>();
            auto field = view ? std::dynamic_pointer_cast<ui::TextField>(view->view.lock()) : nullptr;
            if (!field) {
                error = name + " is not a text field";
                break;
            }
            if (!field->isEditing() && !field->tap()) {
                error = "the text field " + name + " does not take the focus";
                break;
            }
            bool done = command.kind == CommandKind::type ? field->typeText(command.text) : field->clear();
            if (!done)
                error = "the text field " + name + " refused the change";
        }
        break;
    case CommandKind::action:
        if (auto t = element()) {
            std::vector<std::shared_ptr<ui::AccessibilityCustomAction>> actions;
            if (auto v = t->as<ViewElement>()) {
                if (auto view = v->view.lock())
                    actions = view->accessibilityCustomActions();
            } else if (auto row = t->as<RowElement>()) {
                if (auto table = row->table.lock())
                    if (auto cell = table->cellForRow(row->indexPath))
                        actions = cell->accessibilityCustomActions();
            } else if (auto item = t->as<ItemElement>()) {
                if (auto c = item->collection.lock())
                    if (auto cell = c->cellForItem(item->indexPath))
                        actions = cell->accessibilityCustomActions();
            }
            auto found = std::find_if(actions.begin(), actions.end(),
                                      [&](const auto& a) { return a && a->name() == command.text; });
            if (found == actions.end())
                error = command.id->text() + " has no action \"" + command.text + "\"";
            else
                (*found)->perform();
        }
        break;
    case CommandKind::alert: {
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(topPresented());
        if (!alert)
            error = "no alert is shown";
        else if (!alert->tapAction(command.text))
            error = "the alert has no enabled action \"" + command.text + "\"";
        break;
    }
    case CommandKind::play:
    case CommandKind::pause:
    case CommandKind::seek:
        error = player(command);
        break;
    case CommandKind::width: {
        static const std::pair<const char*, ui::EnvironmentPreset> presets[] = {
            {"phone", ui::EnvironmentPreset::phonePortrait},
            {"landscape", ui::EnvironmentPreset::phoneLandscape},
            {"tablet", ui::EnvironmentPreset::tablet},
            {"split", ui::EnvironmentPreset::tabletSplitView},
        };
        for (const auto& [name, preset] : presets)
            if (command.text == name)
                ui::Environment::shared()->applyPreset(preset);
        break;
    }
    case CommandKind::open: {
        auto url = platform::Url::parse(command.text);
        if (!url || !url->scheme()) {
            error = "\"" + command.text + "\" is not an address";
            break;
        }
        bool handled;
        if (url->scheme() == "http" || url->scheme() == "https") {
            // A universal link reaches the app as a browsing activity.
            ui::UserActivity activity;
            activity.activityType = std::string(ui::UserActivity::browsingWebType);
            activity.webpageURL = *url;
            handled = app->continueUserActivity(activity);
        } else {
            handled = app->openURL(*url);
        }
        if (!handled)
            out_ << "(the app did not handle " << command.text << ")\n";
        break;
    }
    case CommandKind::shortcut: {
        auto item = quickAction(command.text);
        if (!item) {
            error = "no quick action \"" + command.text + "\" (help lists the app's quick actions)";
            break;
        }
        auto handled = app->performShortcut(*item);
        if (handled && !*handled)
            out_ << "(the app did not handle the quick action " << command.text << ")\n";
        break;
    }
    case CommandKind::cast:
        error = cast(command.text);
        break;
    case CommandKind::background:
        app->enterBackground();
        break;
    case CommandKind::foreground:
        app->activate();
        break;
    case CommandKind::wait:
        wait(command.seconds);
        break;
    case CommandKind::screen:
        break;
    case CommandKind::tree:
        settle();
        out_ << renderer_.tree(keyWindow()) << std::flush;
        return std::nullopt;
    case CommandKind::help:
        out_ << help() << std::flush;
        return std::nullopt;
    case CommandKind::quit:
        stop();
        finished_ = true;
        return std::nullopt;
    }
    if (error)
        return error;
    settle();
    if (showAfter)
        show();
    return std::nullopt;
}

// A quick action the app registers, by its type or the type's last word ("search" for
// "….search").
std::optional<ui::ApplicationShortcutItem> Shell::quickAction(const std::string& name) const {
    const auto& items = ui::Application::shared()->shortcutItems();
    if (!items)
        return std::nullopt;
    for (const auto& i : *items)
        if (i.type == name)
            return i;
    for (const auto& i : *items) {
        auto dot = i.type.find_last_of('.');
        if (dot != std::string::npos && i.type.substr(dot + 1) == name)
            return i;
    }
    return std::nullopt;
}

std::string Shell::help() const {
    std::string text = helpText();
    const auto& items = ui::Application::shared()->shortcutItems();
    if (items && !items->empty()) {
        text += "\nQuick actions (shortcut TYPE, or the type's last word):\n";
        for (const auto& i : *items)
            text += "  " + i.type + "  " + i.localizedTitle + "\n";
    }
    // The sample accounts the local services know.
    std::ifstream file(services::Options{}.dataDir / "identity" / "accounts.json");
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_discarded() && json.contains("accounts") && json["accounts"].is_array()) {
        text += "\nSample accounts of the local services (e-mail, password):\n";
        for (const auto& a : json["accounts"])
            if (a.is_object() && a.value("email", "") != "")
                text += "  " + a.value("email", "") + "  " + a.value("password", "") + "  (" +
                        a.value("displayName", "") + ")\n";
    }
    return text;
}

std::optional<std::string> Shell::tap(const Target& t) {
    const std::string name = t.title.empty() ? std::string("the element") : "\"" + t.title + "\"";
    struct Tapper {
        Shell& shell;
        const std::string& name;
        std::optional<std::string> operator()(const ViewElement& e) const {
            auto view = e.view.lock();
            if (!view)
                return std::string("the element is gone");
            if (auto control = std::dynamic_pointer_cast<ui::Control>(view)) {
                if (!control->tap())
                    return name + " does not take taps now";
                return std::nullopt;
            }
            for (const auto& g : view->gestureRecognizers())
                if (auto tapRecogniser = std::dynamic_pointer_cast<ui::TapGestureRecognizer>(g))
                    if (tapRecogniser->tap())
                        return std::nullopt;
            if (view->accessibilityActivate())
                return std::nullopt;
            return name + " does not take taps (try action ID NAME)";
        }
        std::optional<std::string> operator()(const RowElement& e) const {
            if (auto table = e.table.lock()) {
                table->tapRow(e.indexPath);
                return std::nullopt;
            }
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const IndexTitleElement& e) const {
            if (auto table = e.table.lock()) {
                if (!table->tapSectionIndexTitle(e.index))
                    return name + " names no section";
                return std::nullopt;
            }
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const ItemElement& e) const {
            if (auto c = e.collection.lock()) {
                c->tapItem(e.indexPath);
                return std::nullopt;
            }
            return std::string("the list is gone");
        }
        std::optional<std::string> operator()(const BarItemElement& e) const {
            if (auto item = e.item.lock(); item && item->press())
                return std::nullopt;
            return name + " does not respond now";
        }
        std::optional<std::string> operator()(const BackElement& e) const {
            if (auto nav = e.navigation.lock()) {
                nav->popViewController(true);
                return std::nullopt;
            }
            return std::string("nothing to go back to");
        }
        std::optional<std::string> operator()(const AlertActionElement& e) const {
            if (auto alert = e.alert.lock(); alert && alert->tapAction(e.index))
                return std::nullopt;
            return name + " is not enabled";
        }
        std::optional<std::string> operator()(const NodeElement& e) const {
            if (auto host = e.host.lock(); host && host->tap(e.path))
                return std::nullopt;
            return name + " does not take taps";
        }
        std::optional<std::string> operator()(const PageElementRef& e) const {
            if (auto browser = e.browser.lock())
                return shell.pages_.activate(browser, e.index);
            return std::string("the browser is closed");
        }
        std::optional<std::string> operator()(const PageCloseElement& e) const {
            if (auto browser = e.browser.lock()) {
                browser->tapDismissButton();
                return std::nullopt;
            }
            return std::string("the browser is closed");
        }
    };
    return std::visit(Tapper{*this, name}, t.element);
}

std::optional<std::string> Shell::back() {
    auto top = topPresented();
    if (auto browser = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(top)) {
        browser->tapDismissButton();
        return std::nullopt;
    }
    auto window = keyWindow();
    // The front-most navigation controller with somewhere to go back to.
    std::shared_ptr<ui::NavigationController> nav;
    for (auto vc = top; vc && !nav; vc = vc->presentingViewController()) {
        std::function<std::shared_ptr<ui::NavigationController>(const std::shared_ptr<ui::ViewController>&)> find =
            [&](const std::shared_ptr<ui::ViewController>& c) -> std::shared_ptr<ui::NavigationController> {
            if (!c)
                return nullptr;
            if (auto n = std::dynamic_pointer_cast<ui::NavigationController>(c)) {
                if (auto inner = find(n->topViewController()))
                    return inner;
                return n->viewControllers().size() > 1 ? n : nullptr;
            }
            for (const auto& child : c->childrenForAppearance())
                if (auto inner = find(child))
                    return inner;
            return nullptr;
        };
        nav = find(vc);
        if (vc == window->rootViewController())
            break;
    }
    if (!nav)
        return std::string("there is no back button on this screen");
    nav->popViewController(true);
    return std::nullopt;
}

std::optional<std::string> Shell::scroll(const Command& command) {
    std::shared_ptr<ui::ScrollView> view;
    if (command.id) {
        auto t = find(*command.id);
        if (!t)
            return "no element " + command.id->text() + " on the screen";
        if (auto row = t->as<RowElement>()) {
            view = row->table.lock();
        } else if (auto item = t->as<ItemElement>()) {
            view = item->collection.lock();
        } else if (auto e = t->as<ViewElement>()) {
            for (auto v = e->view.lock(); v && !view; v = v->superview())
                view = std::dynamic_pointer_cast<ui::ScrollView>(v);
        }
        if (!view)
            return command.id->text() + " is not in a scrolling list";
    } else {
        view = firstVisible<ui::ScrollView>(keyWindow());
        if (!view)
            return std::string("nothing scrolls on this screen");
    }
    const auto size = view->bounds().size;
    const auto from = view->contentOffset();
    auto to = from;
    if (command.text == "down")
        to.y += size.height * 0.8;
    else if (command.text == "up")
        to.y -= size.height * 0.8;
    else if (command.text == "right")
        to.x += size.width * 0.8;
    else
        to.x -= size.width * 0.8;
    const ui::Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    if (!view->drag({middle, to}, {}, to))
        return std::string("the list does not scroll now");
    return std::nullopt;
}

std::optional<std::string> Shell::player(const Command& command) {
    auto layer = firstVisible<platform::media::PlayerLayer>(keyWindow());
    if (!layer || !layer->player())
        return std::string("no player on this screen");
    const auto& p = layer->player();
    if (command.kind == CommandKind::play)
        p->play();
    else if (command.kind == CommandKind::pause)
        p->pause();
    else
        p->seek(platform::media::MediaTime::fromSeconds(command.seconds));
    return std::nullopt;
}

std::optional<std::string> Shell::cast(const std::string& what) {
    if (!platform::cast::CastContext::isSharedInstanceInitialized())
        return std::string("the app has not set up casting");
    auto context = platform::cast::CastContext::sharedInstance();
    if (!receiver_) {
        receiver_ = platform::cast::SimulatedReceiver::create();
        if (!options_.servicesURL.empty())
            installReceiverApplication(*receiver_, options_.servicesURL);
        context->addDevice(receiver_);
    }
    if (what == "connect") {
        if (!context->sessionManager()->startSession(receiver_))
            return std::string("the cast session did not start");
    } else if (!context->sessionManager()->endSession()) {
        return std::string("no cast session to end");
    }
    return std::nullopt;
}

void Shell::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    const auto& app = ui::Application::shared();
    if (app->isLaunched()) {
        app->enterBackground();
        settle();
        app->terminate();
        settle();
    }
}

} // namespace shell
