/*
 * Shows the connected device's name, a fixed "Casting" line and a play/pause button, and tells a
 * delegate when the connected state flips. The session is read afresh from the context each time;
 * just the last state seen is stored, to detect a change. sessionsChanged drives both the view and
 * the delegate.
 */
#include "platform/cast/MiniMediaControlsViewController.hpp"

#include "platform/cast/CastContext.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/SimulatedReceiver.hpp"

namespace platform::cast {

std::shared_ptr<MiniMediaControlsViewController>
MiniMediaControlsViewController::create(std::weak_ptr<CastContext> context) {
    return std::make_shared<MiniMediaControlsViewController>(std::move(context));
}

MiniMediaControlsViewController::MiniMediaControlsViewController(std::weak_ptr<CastContext> context)
    : context_(std::move(context)) {
    // Recorded without telling anyone: if a session is already connected here, the delegate hears
    // nothing until it ends.
    lastActive_ = active();
}

bool MiniMediaControlsViewController::active() const {
    auto context = context_.lock();
    return context && context->sessionManager()->hasConnectedSession();
}

void MiniMediaControlsViewController::setDelegate(
    std::weak_ptr<MiniMediaControlsViewControllerDelegate> delegate) {
    detail::requireMainThread("MiniMediaControlsViewController.setDelegate");
    delegate_ = std::move(delegate);
}

// The label and button accessors pass through here, so their pointers are set before they are
// returned.
MiniMediaControlsViewController& MiniMediaControlsViewController::loaded() {
    loadViewIfNeeded();
    return *this;
}

void MiniMediaControlsViewController::loadView() {
    ViewController::loadView();
    auto root = view();
    title_ = ui::Label::create();
    subtitle_ = ui::Label::create();
    playPause_ = ui::Button::create();
    playPause_->setElementKey("mini-play-pause");
    root->addSubview(title_);
    root->addSubview(subtitle_);
    root->addSubview(playPause_);
    // Fills the new views at once, since session changes before loading skipped refresh.
    refresh();
}

void MiniMediaControlsViewController::sessionsChanged() {
    // refresh uses the labels and the button, which exist only after loadView.
    if (isViewLoaded())
        refresh();
    const bool now = active();
    if (now == lastActive_)
        return;
    // Stored before the callback, so a nested call compares against the new state, and stored even
    // when no delegate is left.
    lastActive_ = now;
    if (auto d = delegate_.lock())
        d->miniMediaControlsViewControllerShouldAppear(
            std::static_pointer_cast<MiniMediaControlsViewController>(shared_from_this()), now);
}

void MiniMediaControlsViewController::refresh() {
    auto context = context_.lock();
    auto session = context ? context->sessionManager()->currentSession() : nullptr;
    const bool connected = session && session->connectionState() == ConnectionState::connected;
    title_->setText(connected ? std::optional<std::string>(session->device()->friendlyName()) : std::nullopt);
    subtitle_->setText(connected ? std::optional<std::string>("Casting") : std::nullopt);
    playPause_->setHidden(!connected);
}

} // namespace platform::cast
