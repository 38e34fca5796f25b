#include "src/shared/Routing/VelkCoordinator.hpp"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <utility>

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkLocalPlayerScreen.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

std::string VelkCoordinatorError::localizedDescription() const {
    switch (case_) {
    case Case::unresolveableLink:
        return "unable to resolve path " + path_ + ".";
    case Case::coordinatorInstantiation:
        return "coordinator instantiation error.";
    case Case::shutToChild:
        return "the screen of " + path_ + " is not shown to this profile.";
    case Case::navigationControllerNotFound:
        break;
    }
    return "a navigation controller was not found.";
}

void PrintTo(const VelkCoordinatorError& error, std::ostream* os) {
    *os << error.localizedDescription();
}

// ---- the child's gate

std::shared_ptr<const ChildGate> VelkCoordinator::childGate() const {
    if (childGate_)
        return childGate_;
    if (auto parent = parentCoordinator())
        return parent->childGate();
    return ChildGate::shared();
}

// ---- the tree

void VelkCoordinator::startChild(const std::shared_ptr<VelkCoordinator>& coordinator) {
    add(coordinator);
    coordinator->start();
}

void VelkCoordinator::add(const std::shared_ptr<VelkCoordinator>& childCoordinator) {
    platform::ui::requireMainThread("VelkCoordinator", "add");
    auto children = childCoordinators();
    const auto root = childCoordinator->rootViewController();
    if (std::any_of(children.begin(), children.end(),
                    [&](const auto& c) { return c->rootViewController() == root; }))
        return;
    children.push_back(childCoordinator);
    setChildCoordinators(std::move(children));
}

void VelkCoordinator::add(const std::vector<std::shared_ptr<VelkCoordinator>>& childCoordinators) {
    for (const auto& c : childCoordinators)
        add(c);
}

void VelkCoordinator::remove(const std::shared_ptr<VelkCoordinator>& childCoordinator) {
    platform::ui::requireMainThread("VelkCoordinator", "remove");
    auto children = childCoordinators();
    std::erase_if(children, [&](const auto& c) { return c == childCoordinator; });
    setChildCoordinators(std::move(children));
}

void VelkCoordinator::remove(const std::vector<std::shared_ptr<VelkCoordinator>>& childCoordinators) {
    for (const auto& c : childCoordinators)
        remove(c);
}

void VelkCoordinator::removeAllChildCoordinators() {
    for (const auto& child : childCoordinators())
        child->removeAllChildCoordinators();
    setChildCoordinators({});
}

std::shared_ptr<VelkCoordinator> VelkCoordinator::findCoordinator(const ControllerPtr& viewController) {
    if (rootViewController() == viewController)
        return shared_from_this();
    std::shared_ptr<VelkCoordinator> result;
    for (const auto& child : childCoordinators())
        if (auto found = child->findCoordinator(viewController))
            result = found;
    return result;
}

void VelkCoordinator::keepOnly(const std::shared_ptr<VelkCoordinator>& childCoordinator) {
    setChildCoordinators({childCoordinator});
}

void VelkCoordinator::removeExpiredChildCoordinators(const std::vector<ControllerPtr>& removedVC) {
    std::vector<std::shared_ptr<VelkCoordinator>> expired;
    for (const auto& child : childCoordinators())
        if (std::find(removedVC.begin(), removedVC.end(), child->rootViewController()) != removedVC.end())
            expired.push_back(child);
    remove(expired);
}

// ---- routing

void VelkCoordinator::whenResolvable(const VelkLink& link, std::function<void()> then) {
    auto waiting = std::make_shared<bool>(false);
    std::weak_ptr<VelkCoordinator> weak = weak_from_this();
    // Routing is a later step of an opening: the answer the opening was given is not asked again.
    resolveLinkToScreenTypeAsync(
        link, true, false,
        [waiting, weak, then, link](const std::optional<VelkScreenType>& screenType) {
            auto self = weak.lock();
            if (self)
                return self->whenGateOpens(link, screenType, then);
            if (!*waiting)
                then();
        },
        KeptAnswers::reuse);
    *waiting = true;
}

void VelkCoordinator::whenGateOpens(const VelkLink& link, const std::optional<VelkScreenType>& screenType,
                                    const std::function<void()>& then) {
    // A link that resolves to nothing is routing's to report.
    if (!screenType)
        return then();
    const auto gate = childGate();
    auto channels = gate->channels();
    Opening opening{link, *screenType, false, channels};
    if (!channels)
        return runOpening(std::move(opening), then);
    // A screen kept shut still reaches `then`: its route() refuses it there (no screen is made,
    // no alert shows), and the caller's completion runs as for any refusal.
    const auto destination = subprofileLinkDestination(*screenType);
    if (gate->opensAtOnce(destination))
        return runOpening(std::move(opening), then);
    std::weak_ptr<VelkCoordinator> weak = weak_from_this();
    gate->whenScreenOpens(destination, [weak, then, opening = std::move(opening)](bool opens) mutable {
        opening.lookedUp = opens;
        if (auto self = weak.lock())
            self->runOpening(std::move(opening), then);
    });
}

void VelkCoordinator::runOpening(Opening opening, const std::function<void()>& then) {
    // Only the routing of this step reads it; an opening inside it keeps its own.
    auto outer = std::exchange(opening_, std::move(opening));
    then();
    opening_ = std::move(outer);
}

std::optional<VelkScreenType> VelkCoordinator::screenTypeToRoute(const VelkLink& link) const {
    if (opening_ && opening_->link == link)
        return opening_->screenType;
    return resolveLinkToScreenType(link);
}

bool VelkCoordinator::opensForChild(const VelkScreenType& screenType) const {
    const auto gate = childGate();
    const auto channels = gate->channels();
    if (!channels)
        return true;
    if (auto atOnce = gate->opensAtOnce(subprofileLinkDestination(screenType)))
        return *atOnce;
    // A look-up was needed: only the one this opening made may let the screen open.
    return opening_ && opening_->lookedUp && opening_->screenType == screenType &&
           opening_->channels == channels;
}

VelkCoordinator::RoutingResult VelkCoordinator::route(const VelkLink& link, bool animated,
                                                      const VelkRoutingPresentType& presentationMode,
                                                      std::function<void()> completion) {
    platform::ui::requireMainThread("VelkCoordinator", "route");
    auto screenType = screenTypeToRoute(link);
    if (!screenType)
        return RoutingResult::failure(VelkCoordinatorError::unresolveableLink(link.path));
    // Before any screen is made: a child's gate decides, whatever the screen's own code asks.
    if (!opensForChild(*screenType))
        return RoutingResult::failure(VelkCoordinatorError::shutToChild(link.path));
    std::shared_ptr<VelkCoordinator> coordinator = screenType->instantiateCoordinator();
    if (!coordinator)
        return RoutingResult::failure(VelkCoordinatorError::coordinatorInstantiation());
    coordinator->setParentCoordinator(shared_from_this());
    coordinator->setChildGate(childGate());
    const auto mode = screenType->preferredPresentationMode().value_or(presentationMode);
    if (auto error = route(coordinator->rootViewController(), animated, mode, std::move(completion)))
        return RoutingResult::failure(*error);
    return RoutingResult::success(coordinator);
}

std::optional<VelkCoordinatorError> VelkCoordinator::route(const ControllerPtr& toVC, bool animated,
                                                           const VelkRoutingPresentType& mode,
                                                           std::function<void()> completion) {
    platform::ui::requireMainThread("VelkCoordinator", "route");
    using Case = VelkRoutingPresentType::Case;
    switch (mode.kind()) {
    case Case::navReplace: {
        auto nav = retrieveNavViewController();
        if (!nav)
            return VelkCoordinatorError::navigationControllerNotFound();
        willReplaceNavViewControllers(nav->viewControllers());
        nav->setViewControllers({toVC}, mode.animated());
        if (completion)
            completion();
        break;
    }
    case Case::modal: {
        ControllerPtr presented = toVC;
        if (mode.embedInNavigation())
            presented = VelkNavigationController::create(toVC);
        presented->modalPresentationStyle = mode.style();
        rootViewController()->present(presented, animated, std::move(completion));
        break;
    }
    case Case::navPush: {
        auto nav = retrieveNavViewController();
        if (!nav)
            return VelkCoordinatorError::navigationControllerNotFound();
        nav->pushViewController(toVC, animated);
        if (completion)
            completion();
        break;
    }
    }
    toVC->loadViewIfNeeded();
    return std::nullopt;
}

void VelkCoordinator::processRoutingResult(const RoutingResult& result,
                                           const std::optional<ErrorMessage>& errorMessage,
                                           const CoordinatorCompletion& completion) {
    if (auto coordinator = result.valuePtr()) {
        add(*coordinator);
        if (completion)
            completion(*coordinator);
        return;
    }
    const auto& error = result.error();
    // The child stays where it was, as every door of the gate leaves it: no alert.
    if (error.kind() == VelkCoordinatorError::Case::shutToChild) {
        if (completion)
            completion(nullptr);
        return;
    }
    std::cerr << "routing failed: " << error.localizedDescription() << std::endl;
    if (errorMessage)
        displayAlertMessage(errorMessage->title, errorMessage->message + "\n" + error.localizedDescription());
    if (completion)
        completion(nullptr);
}

void VelkCoordinator::dismiss(const ControllerPtr& from, bool animated, std::function<void()> completion) {
    auto nav = from->navigationController();
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == from) {
        nav->popViewController(animated);
        if (completion)
            completion();
        return;
    }
    from->dismiss(animated, std::move(completion));
}

VelkCoordinator::CoordinatorCompletion VelkCoordinator::cleanupNavigationStackAfterPush() {
    auto self = shared_from_this();
    return [self](std::shared_ptr<VelkCoordinator> pushed) {
        if (!pushed)
            return;
        auto nav = pushed->rootViewController()->navigationController();
        if (!nav || nav->viewControllers().empty())
            return;
        auto bottom = self->lookupCoordinator(nav->viewControllers().front());
        if (!bottom)
            return;
        auto holder = bottom->parentCoordinator();
        if (!holder)
            return;
        holder->removeChild(bottom);
        holder->add(pushed);
        pushed->setParentCoordinator(holder);
        auto dismissable = std::dynamic_pointer_cast<VelkCoordinatorDismissable>(holder);
        auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(pushed);
        if (dismissable && screen)
            dismissable->setAsDismissalDelegate(screen);
        nav->setViewControllers({pushed->rootViewController()}, false);
    };
}

std::shared_ptr<platform::ui::NavigationController> VelkCoordinator::retrieveNavViewController() const {
    auto root = rootViewController();
    if (!root)
        return nullptr;
    if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(root))
        return nav;
    if (auto nav = root->navigationController())
        return nav;
    if (auto menu = std::dynamic_pointer_cast<VelkMainMenuContainer>(root))
        return menu->navController();
    return nullptr;
}

std::shared_ptr<VelkCoordinator> VelkCoordinator::lookupCoordinator(const ControllerPtr& viewController) {
    for (auto c = shared_from_this(); c; c = c->parentCoordinator())
        if (c->rootViewController() == viewController)
            return c;
    return nullptr;
}

void VelkCoordinator::removePresentedPlayerIfNeededThenPlay(const VelkLink& link) {
    auto root = rootViewController();
    auto window = root ? root->window() : nullptr;
    auto windowRoot = window ? window->rootViewController() : nullptr;
    auto presented = windowRoot ? windowRoot->presentedViewController() : nullptr;
    if (auto player = std::dynamic_pointer_cast<VelkLocalPlayerScreen>(presented)) {
        auto self = shared_from_this();
        player->removePlayerAndDismiss(true, [self, link] { self->presentPlayer_iOS(link); });
        return;
    }
    presentPlayer_iOS(link);
}

void VelkCoordinator::presentPlayer_iOS(const VelkLink& link) {
    if (auto root = appCoordinator())
        root->presentPlayer(link);
}

// ---- screen coordinators

void VelkScreenCoordinator::navigateToPreviousScreenOrAppInitialScreen() {
    auto controller = viewController();
    auto nav = controller ? controller->navigationController() : nullptr;
    if (nav && nav->viewControllers().size() > 1) {
        nav->popViewController(true);
        return;
    }
    auto root = appCoordinator();
    // The landing screen itself has nowhere further back: routing it again would repeat its load,
    // and a failed load's alert, with nothing changed. It stays, with its menu.
    if (root && !root->isSubprofileInitialScreen(screenType()))
        root->presentSubprofileInitialScreen();
}

// ---- dismissal

VelkCoordinator& VelkCoordinatorDismissable::coordinator() {
    auto self = dynamic_cast<VelkCoordinator*>(this);
    if (!self)
        platform::fatal("VelkCoordinatorDismissable is adopted by coordinators only");
    return *self;
}

void VelkCoordinatorDismissable::didRequestDismiss(const std::shared_ptr<VelkCoordinator>& child) {
    coordinator().remove(child);
}

void VelkCoordinatorDismissable::setAsDismissalDelegate(
    const std::shared_ptr<VelkScreenCoordinator>& onCoordinator) {
    auto delegating = std::dynamic_pointer_cast<VelkDismissalDelegating>(onCoordinator);
    if (!delegating)
        return;
    delegating->delegate =
        std::dynamic_pointer_cast<VelkCoordinatorDismissable>(coordinator().shared_from_this());
}

void VelkCoordinatorDismissable::performStandardNavigationRouting(
    const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
    VelkCoordinator::CoordinatorCompletion completion) {
    coordinator().whenResolvable(link, [this, link, animated, presentationMode, completion] {
        routeResolvable(link, animated, presentationMode, completion);
    });
}

void VelkCoordinatorDismissable::routeResolvable(const VelkLink& link, bool animated,
                                                 const VelkRoutingPresentType& presentationMode,
                                                 VelkCoordinator::CoordinatorCompletion completion) {
    auto& self = coordinator();
    auto result = self.route(link, animated, presentationMode);
    self.processRoutingResult(
        result, VelkCoordinator::ErrorMessage{"Loading Error", "Something went wrong loading selection."},
        [this, completion](std::shared_ptr<VelkCoordinator> c) {
            auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(c);
            if (!screen) {
                if (completion)
                    completion(nullptr);
                return;
            }
            setAsDismissalDelegate(screen);
            screen->start();
            if (completion)
                completion(screen);
        });
}

bool VelkCoordinatorDismissable::performDeeplinkNavigationRouting(
    const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
    VelkCoordinator::CoordinatorCompletion completion) {
    // A link waiting on its remap answer counts as resolved until the answer says otherwise.
    auto resolved = std::make_shared<bool>(true);
    coordinator().whenResolvable(link, [this, resolved, link, animated, presentationMode, completion] {
        auto& self = coordinator();
        auto screenType = self.screenTypeToRoute(link);
        if (!screenType) {
            self.displayAlertMessage(std::nullopt, "Unable to perform routing request:\n " + link.path);
            *resolved = false;
            return;
        }
        if (screenType->is(VelkScreenType::Case::player)) {
            // The player is not routed here: the gate's refusal is this step's own.
            if (self.opensForChild(*screenType))
                self.removePresentedPlayerIfNeededThenPlay(link);
            return;
        }
        routeResolvable(link, animated, presentationMode, completion);
    });
    return *resolved;
}

} // namespace tovix
