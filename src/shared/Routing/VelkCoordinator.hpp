#pragma once
// The coordinator protocols and the routing engine.
//
// A parent owns its children (childCoordinators); a child points back weakly
// (parentCoordinator). Adding dedupes by root view controller (identity), removing goes by
// coordinator identity; findCoordinator returns the last match of a depth-first walk.
//
// Routing a link: resolve, create, set parent, present (the screen type's preferred mode wins
// over the caller's), add as child, make the receiver the dismissal delegate, start once,
// then the caller's completion. Main thread only; link resolution (and its remap wait of at
// most 10 seconds) runs inside the routing call. Completions of navReplace and navPush run
// inside the call, those of modal presentations in a later turn, from the toolkit.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkRoutingPresentType.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"

namespace tovix {

struct VelkLink;
class ChildGate;
class VelkScreenCoordinator;
class VelkCoordinatorDismissable;

class VelkCoordinator : public VelkAlertDisplayable,
                        public VelkScreenTypeResolver,
                        public std::enable_shared_from_this<VelkCoordinator> {
public:
    using ControllerPtr = std::shared_ptr<platform::ui::ViewController>;
    using RoutingResult = platform::Result<std::shared_ptr<VelkCoordinator>, VelkCoordinatorError>;
    using CoordinatorCompletion = std::function<void(std::shared_ptr<VelkCoordinator>)>;
    struct ErrorMessage {
        std::optional<std::string> title;
        std::string message;
    };

    ~VelkCoordinator() override = default;

    // ---- requirements
    virtual ControllerPtr rootViewController() const = 0;
    virtual std::vector<std::shared_ptr<VelkCoordinator>> childCoordinators() const {
        return childCoordinators_;
    }
    virtual void setChildCoordinators(std::vector<std::shared_ptr<VelkCoordinator>> children) {
        childCoordinators_ = std::move(children);
    }
    virtual std::shared_ptr<VelkCoordinator> parentCoordinator() const { return parentCoordinator_.lock(); }
    virtual void setParentCoordinator(const std::shared_ptr<VelkCoordinator>& parent) {
        parentCoordinator_ = parent;
    }
    virtual void start() = 0;
    // Called with the whole current stack just before routing replaces it.
    virtual void willReplaceNavViewControllers(const std::vector<ControllerPtr>& controllers) {
        removeExpiredChildCoordinators(controllers);
    }

    // ---- the child's gate
    // The gate this coordinator asks, for its own lists and requests and before it routes to a
    // screen: the one handed to it, else its parent's, else the shared sub-profile manager's.
    // Routing hands each coordinator it makes the router's gate.
    std::shared_ptr<const ChildGate> childGate() const;
    void setChildGate(std::shared_ptr<const ChildGate> gate) { childGate_ = std::move(gate); }

    // ---- the tree
    void startChild(const std::shared_ptr<VelkCoordinator>& coordinator);
    void add(const std::shared_ptr<VelkCoordinator>& childCoordinator);
    void add(const std::vector<std::shared_ptr<VelkCoordinator>>& childCoordinators);
    void removeChild(const std::shared_ptr<VelkCoordinator>& coordinator) { remove(coordinator); }
    void remove(const std::shared_ptr<VelkCoordinator>& childCoordinator);
    void remove(const std::vector<std::shared_ptr<VelkCoordinator>>& childCoordinators);
    void removeAllChildCoordinators();
    std::shared_ptr<VelkCoordinator> findCoordinator(const ControllerPtr& viewController);
    void keepOnly(const std::shared_ptr<VelkCoordinator>& childCoordinator);
    void removeExpiredChildCoordinators(const std::vector<ControllerPtr>& removedVC);

    // ---- routing
    // Runs `then` once the link can be resolved without waiting: at once for a link that needs
    // no remap answer (or has it kept), else on a later main turn when the answer has come,
    // and then only while this coordinator lives. route() of such a link reads the kept answer.
    // For a child, `then` runs once the gate has told whether the screen opens: at once where
    // that needs no look-up, else after the catalogue's answer, which only a route() inside
    // `then` reads; a screen kept shut is refused by that route() (the child stays where it was).
    void whenResolvable(const VelkLink& link, std::function<void()> then);
    // The screen type of a link being routed: inside whenResolvable's `then`, the one it resolved
    // (a link is resolved once per tap), else resolved now.
    std::optional<VelkScreenType> screenTypeToRoute(const VelkLink& link) const;
    // Whether the child's gate lets the screen open now (always for an adult): route() asks it
    // before it makes a coordinator, and so does every routing that opens a screen another way.
    bool opensForChild(const VelkScreenType& screenType) const;
    // Fails with shutToChild, before any coordinator is made, when the child's gate keeps the
    // screen shut; a screen that needs a catalogue look-up (a show, a video) opens only inside
    // the whenResolvable that made it, so a route() of its own fails closed.
    RoutingResult route(const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
                        std::function<void()> completion = {});
    std::optional<VelkCoordinatorError> route(const ControllerPtr& toVC, bool animated,
                                              const VelkRoutingPresentType& mode,
                                              std::function<void()> completion = {});
    void processRoutingResult(const RoutingResult& result, const std::optional<ErrorMessage>& errorMessage,
                              const CoordinatorCompletion& completion);
    void dismiss(const ControllerPtr& from, bool animated = true, std::function<void()> completion = {});
    // A closure that holds the receiver; pass it as the completion of a navPush routing.
    CoordinatorCompletion cleanupNavigationStackAfterPush();

    std::shared_ptr<platform::ui::NavigationController> retrieveNavViewController() const;
    std::shared_ptr<VelkCoordinator> lookupCoordinator(const ControllerPtr& viewController);
    void removePresentedPlayerIfNeededThenPlay(const VelkLink& link);
    void presentPlayer_iOS(const VelkLink& link);

private:
    std::vector<std::shared_ptr<VelkCoordinator>> childCoordinators_;
    std::weak_ptr<VelkCoordinator> parentCoordinator_;
    std::shared_ptr<const ChildGate> childGate_;
    // The link whenResolvable resolved, while its `then` runs: route() and the deep-link routing
    // read its screen type instead of resolving the link again, and a gate look-up that let it
    // open (with the channels it was asked for) lets that screen open.
    struct Opening {
        VelkLink link;
        VelkScreenType screenType;
        bool lookedUp = false;
        std::optional<std::vector<std::string>> channels;
    };
    std::optional<Opening> opening_;
    void whenGateOpens(const VelkLink& link, const std::optional<VelkScreenType>& screenType,
                       const std::function<void()>& then);
    void runOpening(Opening opening, const std::function<void()>& then);
};

// A coordinator made for one destination.
class VelkScreenCoordinator : public VelkCoordinator {
public:
    virtual VelkScreenType screenType() const = 0;
    virtual ControllerPtr viewController() const = 0;

    // Pops when the screen has one below it, else asks the root coordinator for the
    // sub-profile's initial screen.
    void navigateToPreviousScreenOrAppInitialScreen();
};

// An object that lets go of finished children and becomes the dismissal delegate of new
// screen coordinators. Adopters are coordinators (the defaults and the two routing entry
// points need it).
class VelkCoordinatorDismissable {
public:
    virtual ~VelkCoordinatorDismissable() = default;
    // Default: removes the child.
    virtual void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator);
    // Default: sets the delegate of the screen coordinators that keep one (VelkDismissalDelegating).
    virtual void setAsDismissalDelegate(const std::shared_ptr<VelkScreenCoordinator>& onCoordinator);

    void performStandardNavigationRouting(
        const VelkLink& link, bool animated = true,
        const VelkRoutingPresentType& presentationMode = VelkRoutingPresentType::navPush(),
        VelkCoordinator::CoordinatorCompletion completion = {});
    // True when the link resolved, whatever the routing's outcome.
    bool performDeeplinkNavigationRouting(
        const VelkLink& link, bool animated = true,
        const VelkRoutingPresentType& presentationMode = VelkRoutingPresentType::navPush(),
        VelkCoordinator::CoordinatorCompletion completion = {});

private:
    VelkCoordinator& coordinator();
    void routeResolvable(const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode,
                         VelkCoordinator::CoordinatorCompletion completion);
};

// The weak delegate kept by the twenty screen coordinators that hand themselves back when
// their screen closes (collection, show, home, channel, category, A–Z, player, settings,
// external web, watch, continue watching, sign-up prompt, login prompt and the seven
// sub-profile screens). Those coordinators adopt it; no other does.
class VelkDismissalDelegating {
public:
    virtual ~VelkDismissalDelegating() = default;
    std::weak_ptr<VelkCoordinatorDismissable> delegate;
};

// Told by a screen when its view controller has been dismissed; no default.
class VelkViewControllerDismissable {
public:
    virtual ~VelkViewControllerDismissable() = default;
    virtual void
    didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) = 0;
};

} // namespace tovix
