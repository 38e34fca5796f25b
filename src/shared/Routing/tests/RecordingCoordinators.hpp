/*
 * Supplies doubles for routing tests: coordinators, view controllers, a root coordinator and an
 * app delegate that do little beyond noting calls. Several of them share one Log through a
 * shared_ptr, so calls made on different objects land in a single list in the order they happened.
 * Start counts are kept per object and do not depend on the log. installRecordingMakers registers
 * the doubles with VelkCoordinatorMakers, so that a coordinator made from a screen type is one of
 * them.
 */
#pragma once
// Recording stand-ins of the screens, coordinators and root coordinator that later
// libraries provide.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Routing/VelkContinueWatchingScreen.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkLocalPlayerScreen.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/tests/RoutingTestSupport.hpp"

namespace routingtest {

using Log = std::vector<std::string>;

// Resolves with the test configuration and no fallback map.
template <typename Base> class TestConfigured : public Base {
public:
    // Base is a template parameter so that plain and screen coordinators share these two
    // overrides; it must declare both as virtual or the class does not compile.
    std::shared_ptr<const tovix::VelkConfig> velkConfig() const override { return testConfig(); }
    tovix::StringMap fallbackDeepLinkPath() const override { return {}; }
};

// A screen coordinator that keeps a dismissal delegate, like the twenty of the class table.
class RecordingScreenCoordinator : public TestConfigured<tovix::VelkScreenCoordinator>,
                                   public tovix::VelkCoordinatorDismissable,
                                   public tovix::VelkDismissalDelegating {
public:
    // Both pointers may be null. A missing controller is replaced by a new one, and a missing log
    // is checked for in start(). The controller is tested before it is moved from, so the order
    // inside the conditional matters.
    RecordingScreenCoordinator(tovix::VelkScreenType screenType, std::shared_ptr<Log> log,
                               std::shared_ptr<platform::ui::ViewController> controller = nullptr)
        : screenType_(std::move(screenType)), log_(std::move(log)),
          controller_(controller ? std::move(controller) : platform::ui::ViewController::create()) {}
    ControllerPtr rootViewController() const override { return controller_; }
    ControllerPtr viewController() const override { return controller_; }
    tovix::VelkScreenType screenType() const override { return screenType_; }
    // The count goes up even when there is no log, so a test can check starts without one.
    void start() override {
        ++starts;
        if (log_)
            log_->push_back(std::string("start ") + tovix::VelkScreenType::caseName(screenType_.kind()));
    }
    int starts = 0;

private:
    tovix::VelkScreenType screenType_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<platform::ui::ViewController> controller_;
};

// A screen coordinator without a delegate (as search, splash, other apps).
class PlainScreenCoordinator : public TestConfigured<tovix::VelkScreenCoordinator> {
public:
    // Takes no log, so starting this coordinator shows up in its count and nowhere else.
    explicit PlainScreenCoordinator(tovix::VelkScreenType screenType) : screenType_(std::move(screenType)) {}
    ControllerPtr rootViewController() const override { return controller_; }
    ControllerPtr viewController() const override { return controller_; }
    tovix::VelkScreenType screenType() const override { return screenType_; }
    void start() override { ++starts; }
    int starts = 0;

private:
    tovix::VelkScreenType screenType_;
    std::shared_ptr<platform::ui::ViewController> controller_ = platform::ui::ViewController::create();
};

// A routing coordinator over a given root view controller.
class HostCoordinator : public TestConfigured<tovix::VelkCoordinator>,
                        public tovix::VelkCoordinatorDismissable {
public:
    // A default argument is evaluated anew at each call, so hosts built without a root do not
    // share a view controller.
    explicit HostCoordinator(
        std::shared_ptr<platform::ui::ViewController> root = platform::ui::ViewController::create())
        : root_(std::move(root)) {}
    ControllerPtr rootViewController() const override { return root_; }
    void start() override {}
    // Notes the new stack and then hands over to the base by its qualified name; without that call
    // this override would suppress the base's own handling.
    void willReplaceNavViewControllers(const std::vector<ControllerPtr>& controllers) override {
        replacedStacks.push_back(controllers);
        VelkCoordinator::willReplaceNavViewControllers(controllers);
    }
    std::vector<std::vector<ControllerPtr>> replacedStacks;

private:
    std::shared_ptr<platform::ui::ViewController> root_;
};

// The navigation controller is made in the constructor, so navController() has an answer before
// the view is loaded. Loading the view is what attaches it.
class MainMenuStandIn : public platform::ui::ViewController, public tovix::VelkMainMenuContainer {
public:
    MainMenuStandIn()
        : nav_(tovix::VelkNavigationController::create(platform::ui::ViewController::create())) {}
    std::shared_ptr<tovix::VelkNavigationController> navController() const override { return nav_; }
    // The container shows its navigation controller as a child, as the app shell's does.
    void viewDidLoad() override {
        // The child is added first, then its view, and it is told of the move last.
        // shared_from_this() needs an owning shared_ptr, so this object must not live on the
        // stack.
        addChild(nav_);
        view()->addSubview(nav_->view());
        nav_->didMove(shared_from_this());
    }

private:
    std::shared_ptr<tovix::VelkNavigationController> nav_;
};

// Adds no state or behaviour; what sets it apart from a plain view controller is the interface it
// inherits.
class ContinueWatchingStandIn : public platform::ui::ViewController,
                                public tovix::VelkContinueWatchingScreen {};

// The log is used without a null check here, so unlike RecordingScreenCoordinator this class needs
// a real one.
class PlayerStandIn : public platform::ui::ViewController, public tovix::VelkLocalPlayerScreen {
public:
    explicit PlayerStandIn(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // The entry is written before the dismissal begins, so it comes ahead of anything the
    // completion logs. The completion is passed on to dismiss and not called here.
    void removePlayerAndDismiss(bool animated, std::function<void()> completion) override {
        log_->push_back("removePlayerAndDismiss");
        dismiss(animated, std::move(completion));
    }

private:
    std::shared_ptr<Log> log_;
};

// Turns requests into log entries and performs none of them. It needs a non-null log.
class RootStandIn : public tovix::VelkRootCoordinator {
public:
    explicit RootStandIn(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void presentPlayer(const tovix::VelkLink& link) override {
        // The path is part of the entry, so a link to /video/zw1 is logged as "presentPlayer
        // /video/zw1".
        log_->push_back("presentPlayer " + link.path);
    }
    void presentSubprofileInitialScreen() override { log_->push_back("presentSubprofileInitialScreen"); }
    // With landing unset the answer is false whatever the screen type.
    bool isSubprofileInitialScreen(const tovix::VelkScreenType& screenType) const override {
        return landing && *landing == screenType;
    }
    void requestShowMenu() override { log_->push_back("requestShowMenu"); }
    void requestShowSearch() override { log_->push_back("requestShowSearch"); }

    // Set directly by a test to choose which screen counts as the initial one.
    std::optional<tovix::VelkScreenType> landing;

private:
    std::shared_ptr<Log> log_;
};

// The root coordinator is fixed at construction, while window() gives null until setWindow has
// been called.
class AppDelegateStandIn : public platform::ui::ApplicationDelegate,
                           public tovix::VelkRootCoordinatorProvider {
public:
    explicit AppDelegateStandIn(std::shared_ptr<tovix::VelkRootCoordinator> root) : root_(std::move(root)) {}
    std::shared_ptr<tovix::VelkRootCoordinator> coordinator() const override { return root_; }
    // The app's main window, from which alerts without a presenter are shown.
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }

private:
    std::shared_ptr<tovix::VelkRootCoordinator> root_;
    std::shared_ptr<platform::ui::Window> window_;
};

// Installs a recording maker for every case but support and category, and a category maker
// that records the service it was given.
inline void installRecordingMakers(const std::shared_ptr<Log>& log) {
    using C = tovix::VelkScreenType::Case;
    // Makers left by an earlier test are dropped first, so the loop below decides what is
    // installed.
    tovix::VelkCoordinatorMakers::reset();
    // The cast relies on the cases being numbered from 0 to caseCount - 1 without gaps.
    for (int i = 0; i < tovix::VelkScreenType::caseCount; ++i) {
        const auto c = static_cast<C>(i);
        if (c == C::support || c == C::category)
            continue;
        // The maker holds its own shared_ptr to the log, which therefore lives at least as long as
        // the maker does.
        tovix::VelkCoordinatorMakers::install(
            c, [log, c](const tovix::VelkScreenType& s) -> std::shared_ptr<tovix::VelkScreenCoordinator> {
                // A maker answers for its own case alone and gives null for another one.
                if (!s.is(c))
                    return nullptr;
                // These three cases get the coordinator without a dismissal delegate, and it is
                // not given the log, so starting one leaves no "start" entry.
                if (c == C::search || c == C::splash || c == C::velkApps)
                    return std::make_shared<PlainScreenCoordinator>(s);
                return std::make_shared<RecordingScreenCoordinator>(s, log);
            });
    }
    // The category maker also receives a service, hence its separate install function. Its entry
    // is written when the coordinator is made, ahead of any "start" entry, and it records whether
    // a service came rather than keeping it.
    tovix::VelkCoordinatorMakers::installCategory(
        [log](const tovix::VelkScreenType& s, std::shared_ptr<tovix::RecommendationsService> service) {
            log->push_back(service ? "category with service" : "category without service");
            return std::make_shared<RecordingScreenCoordinator>(s, log);
        });
}

} // namespace routingtest
