/*
 * Opens links as screens and keeps the tree of coordinators behind them. A link passes through
 * whenOpens(), which resolves it and runs the checks with the child's gate last, and then through
 * route(), which asks the gate again, makes the coordinator and shows its view controller. route()
 * only gives the new coordinator its parent; processRoutingResult() adds it to the tree. For
 * screens, finishRouting() then sets the dismissal delegate and starts the coordinator. Look-ups
 * may answer after the call has returned, so the callbacks hold the receiver weakly and drop an
 * answer that comes after it is gone.
 */
#include "src/shared/Routing/VelkCoordinator.hpp"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <utility>

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkLocalPlayerScreen.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

std::string VelkCoordinatorError::localizedDescription() const {
    // There is no default, so a compiler can warn about a new case. navigationControllerNotFound
    // leaves the switch for the return at the end, which also gives the function a value on every
    // path.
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
    // A gate set on this coordinator wins, then the nearest one set further up, and the shared
    // gate is used only when the whole chain has none.
    if (childGate_)
        return childGate_;
    if (auto parent = parentCoordinator())
        return parent->childGate();
    return ChildGate::shared();
}

// ---- the tree

void VelkCoordinator::startChild(const std::shared_ptr<VelkCoordinator>& coordinator) {
    // Added first, so the coordinator is already in the tree if start() routes further or looks
    // itself up.
    add(coordinator);
    coordinator->start();
}

// Two coordinators with the same root view controller count as duplicates, even if they are
// different objects: the one already in the list stays and the new one is ignored.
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

// Compares the coordinators themselves, unlike add(), which compares their view controllers.
// Removing one that is not in the list changes nothing.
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

// Works from the bottom up: each child empties its own subtree before this list is cleared, so a
// child someone else still holds does not keep its descendants.
void VelkCoordinator::removeAllChildCoordinators() {
    for (const auto& child : childCoordinators())
        child->removeAllChildCoordinators();
    setChildCoordinators({});
}

// Searches downwards, this coordinator first. The loop does not stop at a match, so if several
// children's subtrees contain the controller, the last one wins.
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
    // Collected first and removed afterwards, because remove() replaces the list of children that
    // this loop walks over.
    std::vector<std::shared_ptr<VelkCoordinator>> expired;
    for (const auto& child : childCoordinators())
        if (std::find(removedVC.begin(), removedVC.end(), child->rootViewController()) != removedVC.end())
            expired.push_back(child);
    remove(expired);
}

// ---- routing

void VelkCoordinator::whenOpens(const VelkLink& link, Opened then) {
    // Handed over already resolved: only checked (the gate asks afresh).
    if (auto carried = VelkOpening::carriedBy(link))
        return whenOpens(std::move(*carried), {}, then);
    // Answered while this call runs (nothing to wait for), the receiver is the caller's own.
    auto inCall = std::make_shared<bool>(true);
    std::weak_ptr<VelkCoordinator> weak = weak_from_this();
    // Routing is a later step of an opening: the answer the opening was given is not asked again.
    resolveLinkToScreenTypeAsync(
        link, true, false,
        [this, inCall, weak, then, link](const std::optional<VelkScreenType>& screenType) {
            // Apart from the check below, the locked pointer keeps the coordinator alive through
            // the nested whenOpens(), which works on this. An answer given during the call may go
            // on without it, since the caller then still holds the object.
            auto self = weak.lock();
            if (!self && !*inCall)
                return;
            // A link that resolves to nothing is routing's to report.
            if (!screenType)
                return then(std::nullopt, false);
            whenOpens(VelkOpening(link, *screenType), {}, then);
        },
        KeptAnswers::reuse);
    *inCall = false;
}

void VelkCoordinator::whenOpens(VelkOpening opening, VelkOpeningChecks checks,
                                std::function<void(VelkOpening, bool)> then) {
    // The child's gate comes last: the checks the caller gives (a deep link's eligibility) first.
    checks.push_back(childGateCheck(childGate()));
    // Shared by pointer because the callback can outlive this call. It is cleared only after
    // runOpeningChecks() returns: while it is true the answer came at once, afterwards the weak
    // pointer decides.
    auto inCall = std::make_shared<bool>(true);
    std::weak_ptr<VelkCoordinator> weak = weak_from_this();
    runOpeningChecks(std::move(opening), std::move(checks),
                     [inCall, weak, then = std::move(then)](VelkOpening checked, bool opens) {
                         // A look-up answered after the receiver went opens nothing.
                         if (!*inCall && weak.expired())
                             return;
                         then(std::move(checked), opens);
                     });
    *inCall = false;
}

void VelkCoordinator::open(const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
                           Routed routed) {
    platform::ui::requireMainThread("VelkCoordinator", "open");
    // The flag is ignored on purpose: route() asks the gate itself and returns shutToChild, so a
    // refusal reaches the caller as a result. An unresolved link has no opening to pass on, so the
    // second argument is then empty.
    whenOpens(link, [this, link, animated, presentationMode, routed](std::optional<VelkOpening> opening, bool) {
        if (!opening)
            return routed(RoutingResult::failure(VelkCoordinatorError::unresolveableLink(link.path)), std::nullopt);
        // The gate's refusal is route()'s to report, before any coordinator is made.
        routed(route(*opening, animated, presentationMode), opening);
    });
}

void VelkCoordinator::open(VelkOpening opening, bool animated, const VelkRoutingPresentType& presentationMode,
                           Routed routed) {
    platform::ui::requireMainThread("VelkCoordinator", "open");
    whenOpens(std::move(opening), {}, [this, animated, presentationMode, routed](VelkOpening checked, bool) {
        routed(route(checked, animated, presentationMode), checked);
    });
}

// Answers during the call, from the gate and from the verdict the opening already carries; it
// starts no look-up. A gate without channels holds nothing back.
bool VelkCoordinator::opensForChild(const VelkOpening& opening) const {
    const auto gate = childGate();
    const auto channels = gate->channels();
    if (!channels)
        return true;
    // An answer here is final, whether yes or no, and the verdict is not consulted. No value means
    // the destination could not be decided without a look-up.
    if (auto atOnce = gate->opensAtOnce(opening.destination))
        return *atOnce;
    // A look-up was needed: only its own verdict, for these channels, lets the screen open.
    return opening.verdict && opening.verdict->opens && opening.verdict->channels == channels;
}

VelkCoordinator::RoutingResult VelkCoordinator::route(const VelkOpening& opening, bool animated,
                                                      const VelkRoutingPresentType& presentationMode,
                                                      std::function<void()> completion) {
    platform::ui::requireMainThread("VelkCoordinator", "route");
    // Before any screen is made: a child's gate decides, whatever the screen's own code asks.
    if (!opensForChild(opening))
        return RoutingResult::failure(VelkCoordinatorError::shutToChild(opening.link.path));
    const auto& screenType = opening.screenType;
    std::shared_ptr<VelkCoordinator> coordinator = screenType.instantiateCoordinator();
    if (!coordinator)
        return RoutingResult::failure(VelkCoordinatorError::coordinatorInstantiation());
    // Parent and gate are set before the screen is shown, so anything it opens while loading is
    // held to the same gate. The gate is passed on as resolved here, and the new coordinator no
    // longer has to look up the chain for it.
    coordinator->setParentCoordinator(shared_from_this());
    coordinator->setChildGate(childGate());
    // A mode the screen type prefers overrides the caller's; the argument applies only where the
    // type has no preference.
    const auto mode = screenType.preferredPresentationMode().value_or(presentationMode);
    // On failure the new coordinator is dropped with this scope, as it has not been added to any
    // list. On success the caller receives it and still has to add it, which
    // processRoutingResult() does.
    if (auto error = route(coordinator->rootViewController(), animated, mode, std::move(completion)))
        return RoutingResult::failure(*error);
    return RoutingResult::success(coordinator);
}

// Resolves during the call and runs no opening checks. Where the gate needs a look-up, none has
// been made on this path; open() makes it before it routes.
VelkCoordinator::RoutingResult VelkCoordinator::route(const VelkLink& link, bool animated,
                                                      const VelkRoutingPresentType& presentationMode,
                                                      std::function<void()> completion) {
    platform::ui::requireMainThread("VelkCoordinator", "route");
    auto screenType = resolveLinkToScreenType(link);
    if (!screenType)
        return RoutingResult::failure(VelkCoordinatorError::unresolveableLink(link.path));
    return route(VelkOpening(link, *screenType), animated, presentationMode, std::move(completion));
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
        // Told while the old stack is still in place, so the coordinators of the controllers about
        // to go can be found by them.
        willReplaceNavViewControllers(nav->viewControllers());
        // The replacement takes its animation from the mode, not from the animated argument, which
        // applies to pushing and modal presentation.
        nav->setViewControllers({toVC}, mode.animated());
        // Runs as soon as the stack is set, without waiting for an animation. Only the modal case
        // hands the completion to the presentation itself.
        if (completion)
            completion();
        break;
    }
    case Case::modal: {
        ControllerPtr presented = toVC;
        // When embedded, the wrapping navigation controller is what gets presented, so the style
        // below must go on it and not on toVC.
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
    // Reached only when the screen was placed; a missing navigation controller has already
    // returned. The view is then loaded by the time the caller starts the coordinator.
    toVC->loadViewIfNeeded();
    return std::nullopt;
}

// The completion, if there is one, runs once on each path: with the coordinator after it was added
// to the tree, or with null after a failure.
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
    // The reason goes on a line of its own below the given message, for example "Something went
    // wrong loading selection." followed by "unable to resolve path /x.". Without an error message
    // the failure is only logged.
    if (errorMessage)
        displayAlertMessage(errorMessage->title, errorMessage->message + "\n" + error.localizedDescription());
    if (completion)
        completion(nullptr);
}

void VelkCoordinator::dismiss(const ControllerPtr& from, bool animated, std::function<void()> completion) {
    auto nav = from->navigationController();
    // Pops only a controller on top of a stack that has something beneath it. With two controllers
    // the upper one is popped; a controller alone in its stack, or covered by another, goes to
    // dismiss(), which also takes the completion.
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController() == from) {
        nav->popViewController(animated);
        if (completion)
            completion();
        return;
    }
    from->dismiss(animated, std::move(completion));
}

// Returns a completion to run after a push. If the stack was [A] and B was pushed, it leaves [B]
// and puts B's coordinator in A's place under A's parent. The closure holds this coordinator
// strongly, as the look-up below starts from it.
VelkCoordinator::CoordinatorCompletion VelkCoordinator::cleanupNavigationStackAfterPush() {
    auto self = shared_from_this();
    return [self](std::shared_ptr<VelkCoordinator> pushed) {
        if (!pushed)
            return;
        auto nav = pushed->rootViewController()->navigationController();
        if (!nav || nav->viewControllers().empty())
            return;
        // Has to be read before the stack is replaced, since afterwards the bottom controller is
        // the pushed one. If the bottom has no coordinator up the chain, or that one has no
        // parent, the stack is left as it is.
        auto bottom = self->lookupCoordinator(nav->viewControllers().front());
        if (!bottom)
            return;
        auto holder = bottom->parentCoordinator();
        if (!holder)
            return;
        holder->removeChild(bottom);
        holder->add(pushed);
        // route() made the routing coordinator the parent, and that may be the very one just
        // removed. The delegate below moves to the new parent for the same reason.
        pushed->setParentCoordinator(holder);
        auto dismissable = std::dynamic_pointer_cast<VelkCoordinatorDismissable>(holder);
        auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(pushed);
        if (dismissable && screen)
            dismissable->setAsDismissalDelegate(screen);
        // Done last and without animation: the pushed screen is already on top, so only the
        // controllers beneath it go.
        nav->setViewControllers({pushed->rootViewController()}, false);
    };
}

// Tries the root as a navigation controller, then the one that contains the root, then the main
// menu's. The result is null when none fits, which route() reports as an error.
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

// Climbs from this coordinator through its parents, where findCoordinator() searches down through
// the children. Siblings are not looked at.
std::shared_ptr<VelkCoordinator> VelkCoordinator::lookupCoordinator(const ControllerPtr& viewController) {
    for (auto c = shared_from_this(); c; c = c->parentCoordinator())
        if (c->rootViewController() == viewController)
            return c;
    return nullptr;
}

// A player already presented on the window's root has to be gone first, so the new one starts from
// the callback of its removal. If any step towards the presented controller is missing, there is
// no player to remove and playing starts at once.
void VelkCoordinator::removePresentedPlayerIfNeededThenPlay(const VelkLink& link) {
    auto root = rootViewController();
    auto window = root ? root->window() : nullptr;
    auto windowRoot = window ? window->rootViewController() : nullptr;
    auto presented = windowRoot ? windowRoot->presentedViewController() : nullptr;
    if (auto player = std::dynamic_pointer_cast<VelkLocalPlayerScreen>(presented)) {
        // A strong reference, so the coordinator is still there when the removal has finished and
        // the link is to be played.
        auto self = shared_from_this();
        player->removePlayerAndDismiss(true, [self, link] { self->presentPlayer_iOS(link); });
        return;
    }
    presentPlayer_iOS(link);
}

// Players are presented by the app coordinator; without one the call does nothing.
void VelkCoordinator::presentPlayer_iOS(const VelkLink& link) {
    if (auto root = appCoordinator())
        root->presentPlayer(link);
}

// ---- screen coordinators

void VelkScreenCoordinator::navigateToPreviousScreenOrAppInitialScreen() {
    auto controller = viewController();
    auto nav = controller ? controller->navigationController() : nullptr;
    // With more than one controller there is a previous screen to pop to. A single controller, or
    // none, leads to the initial screen instead.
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
    // The two classes are separate bases of the same object, so this is a cast across to the other
    // base, which needs dynamic_cast. It fails for a class that adopts this interface without
    // being a coordinator, and the program then stops.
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
    // A screen that does not delegate its dismissal is left as it is; that is no error.
    auto delegating = std::dynamic_pointer_cast<VelkDismissalDelegating>(onCoordinator);
    if (!delegating)
        return;
    // Starts from the coordinator's shared_from_this(), so the delegate pointer belongs to the
    // existing ownership and not to a second, independent one.
    delegating->delegate =
        std::dynamic_pointer_cast<VelkCoordinatorDismissable>(coordinator().shared_from_this());
}

void VelkCoordinatorDismissable::performStandardNavigationRouting(
    const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
    VelkCoordinator::CoordinatorCompletion completion) {
    coordinator().open(link, animated, presentationMode,
                       [this, completion](const VelkCoordinator::RoutingResult& result, const auto&) {
                           finishRouting(result, completion);
                       });
}

// Reports a failure or finishes a success. On success the order is: added to the tree, delegate
// set, started, completion. A failure arrives in the callback as null and goes on to the
// completion as null.
void VelkCoordinatorDismissable::finishRouting(const VelkCoordinator::RoutingResult& result,
                                               VelkCoordinator::CoordinatorCompletion completion) {
    coordinator().processRoutingResult(
        result, VelkCoordinator::ErrorMessage{"Loading Error", "Something went wrong loading selection."},
        [this, completion](std::shared_ptr<VelkCoordinator> c) {
            auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(c);
            if (!screen) {
                if (completion)
                    completion(nullptr);
                return;
            }
            // Set before start(), so a screen that asks to be dismissed while starting already
            // reaches its delegate.
            setAsDismissalDelegate(screen);
            screen->start();
            if (completion)
                completion(screen);
        });
}

// Returns false only if the link was found to lead nowhere during the call; a link that is still
// waiting, is refused by the gate or fails in routing gives true. The completion runs only when a
// screen is routed, not for an unresolved link or for the player.
bool VelkCoordinatorDismissable::performDeeplinkNavigationRouting(
    const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
    VelkCoordinator::CoordinatorCompletion completion) {
    // A link waiting on its remap answer counts as resolved until the answer says otherwise.
    auto resolved = std::make_shared<bool>(true);
    coordinator().whenOpens(link, [this, resolved, link, animated, presentationMode,
                                   completion](std::optional<VelkOpening> opening, bool) {
        auto& self = coordinator();
        if (!opening) {
            self.displayAlertMessage(std::nullopt, "Unable to perform routing request:\n " + link.path);
            *resolved = false;
            return;
        }
        // Handled before route(), so no coordinator is made for the player and it is not added to
        // the tree here. A refused player opens nothing and shows no alert.
        if (opening->screenType.is(VelkScreenType::Case::player)) {
            // The player is not routed here: the gate's refusal is this step's own.
            if (self.opensForChild(*opening))
                self.removePresentedPlayerIfNeededThenPlay(link);
            return;
        }
        finishRouting(self.route(*opening, animated, presentationMode), completion);
    });
    return *resolved;
}

} // namespace tovix
