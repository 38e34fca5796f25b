/*
 * Shows the current session's media in three labels and a button, all filled by refresh. Loading,
 * appearing, media status updates, the live-content option and a timer lead there. Each refresh
 * looks up the session and client anew, registers as listener, rewrites the parts and then either
 * schedules the next tick or cancels the pending one through tickGeneration_. The button only
 * sends a command; its title changes when a later refresh reads a new player state.
 */
#include "platform/cast/ExpandedMediaControlsViewController.hpp"

#include <cmath>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include <algorithm>
#include <cstdio>

namespace platform::cast {

namespace {
// Formats whole seconds as h:mm:ss, rounding down: 3725.9 becomes 3725 and prints 1:02:05.
// Negative and non-finite input prints 0:00:00, which also keeps infinity out of the integer cast,
// where it would be undefined.
std::string clockText(double seconds) {
    const long long s =
        std::isfinite(seconds) ? static_cast<long long>(std::max(0.0, std::floor(seconds))) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buffer;
}
} // namespace

std::shared_ptr<ExpandedMediaControlsViewController>
ExpandedMediaControlsViewController::create(std::weak_ptr<CastContext> context) {
    return std::make_shared<ExpandedMediaControlsViewController>(std::move(context));
}

ExpandedMediaControlsViewController::ExpandedMediaControlsViewController(std::weak_ptr<CastContext> context)
    : context_(std::move(context)) {}

void ExpandedMediaControlsViewController::setHideStreamPositionControlsForLiveContent(bool hide) {
    detail::requireMainThread(
        "ExpandedMediaControlsViewController.setHideStreamPositionControlsForLiveContent");
    hideLivePosition_ = hide;
    if (isViewLoaded())
        refresh();
}

// Lets the label and button accessors load the view first, since the parts are null until loadView
// has made them.
ExpandedMediaControlsViewController& ExpandedMediaControlsViewController::loaded() {
    loadViewIfNeeded();
    return *this;
}

void ExpandedMediaControlsViewController::loadView() {
    ViewController::loadView();
    auto root = view();
    title_ = ui::Label::create();
    device_ = ui::Label::create();
    position_ = ui::Label::create();
    playPause_ = ui::Button::create();
    playPause_->setElementKey("play-pause");
    root->addSubview(title_);
    root->addSubview(device_);
    root->addSubview(position_);
    root->addSubview(playPause_);
    auto self = std::static_pointer_cast<ExpandedMediaControlsViewController>(shared_from_this());
    playPause_->addTarget(self, "togglePlayback", &ExpandedMediaControlsViewController::togglePlayback,
                          ui::ControlEvents::touchUpInside());
    // Must come after all four parts exist, because refresh writes to them without null checks.
    refresh();
}

void ExpandedMediaControlsViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    refresh();
}

void ExpandedMediaControlsViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    ++tickGeneration_; // nothing to follow off screen
}

void ExpandedMediaControlsViewController::scheduleTick(double position) {
    // Taking a new generation makes an older pending tick find a mismatch and do nothing, so at
    // most one tick is live however often refresh runs.
    const std::uint64_t generation = ++tickGeneration_;
    // The delay reaches to the next whole second, when the label's text changes: at 12.3 it is 13
    // - 12.3 = 0.7 seconds, at 12.0 a full second.
    const double next = std::isfinite(position) ? std::floor(position) + 1 - position : 1.0;
    std::weak_ptr<ExpandedMediaControlsViewController> weak =
        std::static_pointer_cast<ExpandedMediaControlsViewController>(shared_from_this());
    // For a huge position adding 1 can be lost to rounding and leave a delay of 0; falling back to
    // one second avoids refreshing in a tight loop.
    dispatch::DispatchQueue::main()->asyncAfter(next > 0 ? next : 1.0, [weak, generation] {
        auto self = weak.lock();
        if (self && self->tickGeneration_ == generation)
            self->refresh();
    });
}

void ExpandedMediaControlsViewController::remoteMediaClientDidUpdateMediaStatus(
    const std::shared_ptr<RemoteMediaClient>&, const std::shared_ptr<const MediaStatus>&) {
    if (isViewLoaded())
        refresh();
}

// Null when the context is gone, when there is no session, or when the session has not yet
// connected.
std::shared_ptr<RemoteMediaClient> ExpandedMediaControlsViewController::client() const {
    auto context = context_.lock();
    if (!context)
        return nullptr;
    auto session = context->sessionManager()->currentSession();
    return session ? session->remoteMediaClient() : nullptr;
}

void ExpandedMediaControlsViewController::refresh() {
    detail::requireMainThread("ExpandedMediaControlsViewController.refresh");
    if (!isViewLoaded())
        return;
    auto context = context_.lock();
    auto session = context ? context->sessionManager()->currentSession() : nullptr;
    device_->setText(session ? "Casting to " + session->device()->friendlyName()
                             : std::string("Not casting"));
    auto c = client();
    if (c) // a session that started while the controls were up is followed too
        c->addListener(std::static_pointer_cast<ExpandedMediaControlsViewController>(shared_from_this()));
    auto status = c ? c->mediaStatus() : nullptr;
    std::string title;
    bool live = false;
    double duration = 0;
    if (status && status->mediaInformation) {
        const MediaInformation& info = *status->mediaInformation;
        if (info.metadata)
            title = info.metadata->string("title").value_or("");
        // An endless or unknown length counts as live whatever the stream type says, so clockText
        // is given only a finite duration below.
        live = info.streamType == MediaStreamType::live || !std::isfinite(info.streamDuration);
        duration = info.streamDuration;
    }
    title_->setText(title);
    const bool playing = status && status->playerState == MediaPlayerState::playing;
    playPause_->setTitle(playing ? "Pause" : "Play", ui::ControlState::normal());
    playPause_->setHidden(!status || !status->mediaInformation);
    // A visible position implies a status, and a status comes only from a client, so c is not null
    // where the position is read below.
    const bool hidePosition = !status || !status->mediaInformation || (live && hideLivePosition_);
    position_->setHidden(hidePosition);
    if (!hidePosition) {
        std::string text = clockText(c->approximateStreamPosition());
        text += live ? " / live" : " / " + clockText(duration);
        position_->setText(text);
    }
    // Each tick calls refresh, which comes back here and sets up the next, so the chain runs until
    // one of these conditions fails. The else branch then invalidates a tick that is still
    // pending.
    if (playing && !hidePosition && presentingViewController())
        scheduleTick(c->approximateStreamPosition());
    else
        ++tickGeneration_;
}

void ExpandedMediaControlsViewController::togglePlayback() {
    auto c = client();
    auto status = c ? c->mediaStatus() : nullptr;
    if (!status)
        return;
    // Any state other than playing sends play. Nothing is sent without a status, but a status
    // without media information is not filtered out here.
    if (status->playerState == MediaPlayerState::playing)
        c->pause();
    else
        c->play();
}

} // namespace platform::cast
