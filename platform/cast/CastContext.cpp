/*
 * Keeps the process-wide context slot and works out one cast state from two sources, the session
 * manager's connection and the device list. Code that alters either source calls
 * stateMayHaveChanged afterwards, which compares with the last announced state and queues a
 * notification if it differs. Notifications and control updates run in a later main queue turn and
 * hold the context weakly, so they lapse if it is gone by then. The context owns its expanded
 * controls but only observes the mini ones.
 */
#include "platform/cast/CastContext.hpp"

#include <algorithm>

#include "platform/cast/ExpandedMediaControlsViewController.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/MiniMediaControlsViewController.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"

namespace platform::cast {

namespace {
// A function-local static is built on first use, so the slot does not depend on the initialization
// order of other globals. It is returned by reference because callers assign to it.
std::shared_ptr<CastContext>& sharedSlot() {
    static std::shared_ptr<CastContext> shared;
    return shared;
}
} // namespace

void CastContext::setSharedInstance(CastOptions options) {
    detail::requireMainThread("CastContext.setSharedInstance");
    if (sharedSlot())
        fatal("CastContext.setSharedInstance: the shared cast context is already set up");
    sharedSlot() = create(std::move(options));
}

bool CastContext::isSharedInstanceInitialized() {
    return sharedSlot() != nullptr;
}

std::shared_ptr<CastContext> CastContext::sharedInstance() {
    detail::requireMainThread("CastContext.sharedInstance");
    if (!sharedSlot())
        fatal("CastContext.sharedInstance: setSharedInstance must be called first");
    return sharedSlot();
}

void CastContext::resetSharedInstance() {
    detail::requireMainThread("CastContext.resetSharedInstance");
    sharedSlot().reset();
}

std::shared_ptr<CastContext> CastContext::installedSharedInstance() {
    detail::requireMainThread("CastContext.installedSharedInstance");
    return sharedSlot();
}

// Unlike setSharedInstance this replaces whatever is in the slot without complaint. After
// installing null, sharedInstance is fatal again and setSharedInstance may run once more.
void CastContext::installSharedInstance(std::shared_ptr<CastContext> context) {
    detail::requireMainThread("CastContext.installSharedInstance");
    sharedSlot() = std::move(context);
}

std::shared_ptr<CastContext> CastContext::create(CastOptions options,
                                                 std::shared_ptr<notifications::NotificationCenter> center) {
    detail::requireMainThread("CastContext.create");
    if (!center)
        center = notifications::NotificationCenter::defaultCenter();
    // The constructor is private, so make_shared cannot reach it. The session manager comes second
    // because it is given the finished context; castState dereferences it and must not be called
    // before that.
    std::shared_ptr<CastContext> context(new CastContext(std::move(options), std::move(center)));
    context->sessionManager_ = std::make_shared<SessionManager>(context);
    return context;
}

CastContext::CastContext(CastOptions options, std::shared_ptr<notifications::NotificationCenter> center)
    : options_(std::move(options)), center_(std::move(center)) {}

CastState CastContext::castState() const {
    // The session outranks the device list: with a connected session the state stays connected
    // even when the list is empty. A session that is disconnecting still counts as connected, so
    // the button does not change until the end is complete.
    switch (sessionManager_->connectionState()) {
    case ConnectionState::connected:
    case ConnectionState::disconnecting:
        return CastState::connected;
    case ConnectionState::connecting:
        return CastState::connecting;
    case ConnectionState::disconnected:
        break;
    }
    return devices_.empty() ? CastState::noDevicesAvailable : CastState::notConnected;
}

// lastState_ moves at once, not when the notification is posted. Adding the first device and
// removing it in the same turn therefore queues two posts, notConnected (1) and then
// noDevicesAvailable (0), each carrying the state captured for it. Adding a second device leaves
// the state at notConnected and posts nothing.
void CastContext::stateMayHaveChanged() {
    const CastState state = castState();
    if (state == lastState_)
        return;
    lastState_ = state;
    std::weak_ptr<CastContext> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak, state] {
        if (auto self = weak.lock())
            self->center_->post(kCastStateDidChangeNotification, self,
                                AnyMap{{kCastStateKey, AnyValue(static_cast<std::int64_t>(state))}});
    });
}

void CastContext::sessionsChanged() {
    std::weak_ptr<CastContext> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->expanded_ && self->expanded_->isViewLoaded())
            self->expanded_->refresh();
        // Mini controllers leave no word when they are destroyed; their expired entries are swept
        // out here.
        std::erase_if(self->minis_, [](const auto& m) { return m.expired(); });
        // The loop walks a copy, because a mini controller's update could lead to a new one being
        // created, and the push_back on minis_ would invalidate the iterators.
        for (const auto& m : std::vector(self->minis_))
            if (auto mini = m.lock())
                mini->sessionsChanged();
    });
}

// Compares pointers, so two receivers with equal properties still count as different devices.
bool CastContext::offers(const std::shared_ptr<SimulatedReceiver>& device) const {
    return std::find(devices_.begin(), devices_.end(), device) != devices_.end();
}

void CastContext::addDevice(const std::shared_ptr<SimulatedReceiver>& device) {
    detail::requireMainThread("CastContext.addDevice");
    if (!device || offers(device))
        return;
    devices_.push_back(device);
    stateMayHaveChanged();
}

// A null device is never in the list, so it returns at the first check, as does a device removed
// twice.
void CastContext::removeDevice(const std::shared_ptr<SimulatedReceiver>& device) {
    detail::requireMainThread("CastContext.removeDevice");
    if (!offers(device))
        return;
    // The device leaves the list before it is disconnected, so a castState read during the
    // disconnect already sees the shorter list.
    std::erase(devices_, device);
    auto session = sessionManager_->currentSession();
    if (session && session->device() == device && session->connectionState() == ConnectionState::connected)
        device->disconnect();
    stateMayHaveChanged();
}

bool CastContext::presentCastInstructionsViewControllerOnce() {
    detail::requireMainThread("CastContext.presentCastInstructionsViewControllerOnce");
    // A call made while no device is listed returns false without using up the single showing.
    if (instructionsShown_ || devices_.empty())
        return false;
    instructionsShown_ = true;
    return true;
}

std::shared_ptr<ExpandedMediaControlsViewController> CastContext::defaultMediaControlsViewController() {
    detail::requireMainThread("CastContext.defaultMediaControlsViewController");
    // Made on first request and then kept. The controller gets only a weak pointer back, so the
    // two do not own each other in a cycle.
    if (!expanded_)
        expanded_ = ExpandedMediaControlsViewController::create(weak_from_this());
    return expanded_;
}

bool CastContext::presentDefaultExpandedMediaControls() {
    detail::requireMainThread("CastContext.presentDefaultExpandedMediaControls");
    auto controls = defaultMediaControlsViewController();
    if (controls->presentingViewController())
        return false;
    auto window = ui::Application::shared()->keyWindow();
    if (!window || !window->rootViewController())
        return false;
    auto top = window->rootViewController();
    // Climbs the chain of presented controllers but stops below one on its way out, which would
    // take the controls with it. If the root presents A and A presents B while B is being
    // dismissed, the controls go over A.
    while (auto presented = top->presentedViewController()) {
        if (presented->isBeingDismissed())
            break;
        top = presented;
    }
    controls->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
    top->present(controls, true);
    // The result is read back from the controller, so a presentation that did not take hold
    // returns false.
    return controls->presentingViewController() != nullptr;
}

std::shared_ptr<MiniMediaControlsViewController> CastContext::createMiniMediaControlsViewController() {
    detail::requireMainThread("CastContext.createMiniMediaControlsViewController");
    auto mini = MiniMediaControlsViewController::create(weak_from_this());
    // Only a weak reference is kept: the caller must hold the returned controller or it is
    // destroyed.
    minis_.push_back(mini);
    return mini;
}

} // namespace platform::cast
