#include "src/shared/Routing/VelkNavigationController.hpp"

#include <algorithm>

#include "platform/dispatch/Dispatch.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace tovix {

// Standard push and pop transitions: it adds nothing to the platform's delegate defaults.
class VelkNavigationDelegate final : public platform::ui::NavigationControllerDelegate {};

VelkNavigationController::VelkNavigationController()
    : velkNavDelegate_(std::make_shared<VelkNavigationDelegate>()) {
    commonInit();
}

VelkNavigationController::VelkNavigationController(
    std::shared_ptr<platform::ui::ViewController> rootViewController)
    : platform::ui::NavigationController(std::move(rootViewController)),
      velkNavDelegate_(std::make_shared<VelkNavigationDelegate>()) {
    commonInit();
}

VelkNavigationController::~VelkNavigationController() = default;

std::shared_ptr<VelkNavigationController>
VelkNavigationController::create(std::shared_ptr<platform::ui::ViewController> rootViewController) {
    return rootViewController ? std::make_shared<VelkNavigationController>(std::move(rootViewController))
                              : std::make_shared<VelkNavigationController>();
}

void VelkNavigationController::commonInit() {
    setDelegate(velkNavDelegate_);
}

void VelkNavigationController::viewDidLoad() {
    platform::ui::NavigationController::viewDidLoad();
    paintBehindPages();
}

void VelkNavigationController::viewWillAppear(bool animated) {
    platform::ui::NavigationController::viewWillAppear(animated);
    // The presentation style is set after the controller is made, before it shows.
    paintBehindPages();
}

void VelkNavigationController::paintBehindPages() {
    using Style = platform::ui::ModalPresentationStyle;
    const bool showsBelow = modalPresentationStyle == Style::overFullScreen ||
                            modalPresentationStyle == Style::overCurrentContext;
    const auto root = view();
    root->setOpaque(!showsBelow);
    root->setBackgroundColor(
        showsBelow ? std::nullopt
                   : std::optional(VelkBrandTheme(VelkBrandTheme::defaultTheme).backgroundColor()));
}

namespace {

using ControllerPtr = std::shared_ptr<platform::ui::ViewController>;

bool isShown(const ControllerPtr& c) {
    return c && (c->parent() || c->presentingViewController());
}

// Whether a coordinator below `c` still has its controller on a stack or on screen.
bool holdsAShownScreen(const VelkCoordinator& c) {
    for (const auto& child : c.childCoordinators())
        if (isShown(child->rootViewController()) || holdsAShownScreen(*child))
            return true;
    return false;
}

// Drops, anywhere below `holder`, the children whose root controller is one of `left`; one
// whose own children still show a screen stays, so that screen keeps its coordinator.
void dropCoordinatorsOf(VelkCoordinator& holder, const std::vector<ControllerPtr>& left) {
    std::vector<std::shared_ptr<VelkCoordinator>> expired;
    for (const auto& child : holder.childCoordinators()) {
        if (std::find(left.begin(), left.end(), child->rootViewController()) != left.end() &&
            !holdsAShownScreen(*child))
            expired.push_back(child);
        else
            dropCoordinatorsOf(*child, left);
    }
    holder.remove(expired);
}

void reportDepartures(const std::vector<ControllerPtr>& removed) {
    for (const auto& controller : removed)
        if (auto dismissable = std::dynamic_pointer_cast<VelkViewControllerDismissable>(controller))
            dismissable->didDismissViewController(controller);
    // A controller pushed again since then keeps its coordinator.
    std::vector<ControllerPtr> left;
    std::copy_if(removed.begin(), removed.end(), std::back_inserter(left),
                 [](const auto& c) { return !isShown(c); });
    if (left.empty())
        return;
    if (auto root = std::dynamic_pointer_cast<VelkCoordinator>(appCoordinator()))
        dropCoordinatorsOf(*root, left);
}

} // namespace

void VelkNavigationController::didRemoveViewControllers(const std::vector<ControllerPtr>& removed) {
    // A turn of its own: what a report starts (routing, another stack change) never runs inside
    // the navigation controller's own transition.
    platform::dispatch::DispatchQueue::main()->async([removed] { reportDepartures(removed); });
}

platform::ui::InterfaceOrientationMask VelkNavigationController::supportedInterfaceOrientations() const {
    return traitCollection().isRegularWidth() ? platform::ui::InterfaceOrientationMask::all()
                                              : platform::ui::InterfaceOrientationMask::portrait();
}

} // namespace tovix
