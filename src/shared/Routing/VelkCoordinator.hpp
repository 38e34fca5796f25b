#pragma once
// The coordinator protocols and the routing engine.
//
// A parent owns its children (childCoordinators); a child points back weakly
// (parentCoordinator). Adding dedupes by root view controller (identity), removing goes by
// coordinator identity; findCoordinator returns the last match of a depth-first walk.
//
// Routing a link: resolve (once, into an opening), check (the child's gate), create, set parent,
// present (the screen type's preferred mode wins over the caller's), add as child, make the
// receiver the dismissal delegate, start once, then the caller's completion. Main thread only;
// a remap answer or a gate look-up is waited for without holding the main queue. Completions
// of navReplace and navPush run inside the call, those of modal presentations in a later turn,
// from the toolkit.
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
#include "src/shared/Routing/VelkOpening.hpp"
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
    // Every screen opens as one value, a VelkOpening: its link is resolved once, then checked.
    // whenOpens resolves the link (a link that carries its own opening, VelkOpening::carried, is
    // not resolved again), runs the child's gate over the opening (the second form: the checks
    // given first, then the gate), and gives `then` the opening with whether every check let it
    // open: at once where nothing waits (no remap answer to fetch, no catalogue look-up), else on
    // a later main turn, and then only while this coordinator lives. No opening for a link that
    // resolves to nothing.
    using Opened = std::function<void(std::optional<VelkOpening> opening, bool opens)>;
    void whenOpens(const VelkLink& link, Opened then);
    void whenOpens(VelkOpening opening, VelkOpeningChecks checks, std::function<void(VelkOpening, bool opens)> then);
    // The one way a link is opened: whenOpens, then route() of its opening. `routed` gets the
    // result (a screen kept shut fails with shutToChild, before any coordinator is made) and the
    // opening (none, and unresolveableLink, for a link that resolves to nothing).
    using Routed = std::function<void(const RoutingResult& result, const std::optional<VelkOpening>& opening)>;
    void open(const VelkLink& link, bool animated, const VelkRoutingPresentType& presentationMode, Routed routed);
    // The same for an opening already resolved (a screen type the caller knows): only checked.
    void open(VelkOpening opening, bool animated, const VelkRoutingPresentType& presentationMode, Routed routed);
    // Whether the child's gate lets the opening's screen open now (always for an adult): what the
    // gate tells at once, else the verdict it gave the opening for the channels still active.
    // route() asks it before it makes a coordinator, and so does every routing that opens a
    // screen another way.
    bool opensForChild(const VelkOpening& opening) const;
    // Fails with shutToChild, before any coordinator is made, when the child's gate keeps the
    // screen shut.
    RoutingResult route(const VelkOpening& opening, bool animated, const VelkRoutingPresentType& presentationMode,
                        std::function<void()> completion = {});
    // The link resolved now and routed; no gate look-up is made, so a screen that needs one (a
    // show, a video) fails closed for a child: open() is the way that asks.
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
    // The standard ending of a routing: the loading-error alert, or dismissal delegate and start.
    void finishRouting(const VelkCoordinator::RoutingResult& result, VelkCoordinator::CoordinatorCompletion completion);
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
