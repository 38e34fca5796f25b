// Stream failure recovery: a refused main stream is queued once more with a fresh token; any
// other failure, or a second refusal, queues the neighbouring rendition; none left shows the
// error alert and reports the failure. The replacement goes on from where the failed stream was.
#include <cmath>

#include "platform/dispatch/Dispatch.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"

namespace tovix {

namespace {

// The one error code that earns a token refresh; a failure with another code goes straight to the
// next rendition.
constexpr std::int64_t kNoPermissionsToReadFile = -1102;
// The contexts go out as sdk_call_context and the messages as the report's text; the alert shown
// to the viewer takes neither.
constexpr const char* kRefreshContext = "refreshTokenThenRetry";
constexpr const char* kRefreshFailedMessage = "Error loading the token and startTime";
constexpr const char* kRefreshNoTokenMessage = "Error loading the token and startTime - token is empty";
constexpr const char* kNextQualityContext = "playNextQualityVideo";
constexpr const char* kNoRenditionMessage = "playNextQualityVideo - no next rendition available";

} // namespace

std::string VelkLocalPlayerError::localizedDescription() const {
    switch (case_) {
    case Case::refreshTokenThenRetryError:
        return "refreshTokenThenRetry error";
    case Case::playNextQualityVideoError:
        return "playNextQualityVideo error";
    }
    // Reached only by a value that matches neither enumerator. With no default in the switch, a
    // compiler can warn when a case is added and not handled.
    return {};
}

bool isNoPermissionsToReadFileError(const platform::Error& error) {
    return error.code() == kNoPermissionsToReadFile;
}

// Decided by looking up the asset's URL in the view model's playlist, not by the item's identity,
// so a replacement counts as main only if the view model knows its URL. A missing item, asset or
// view model gives false.
bool VelkLocalPlayerViewController::isVideoMainItem(const ItemPtr& item) const {
    if (!item || !item->asset() || !viewModel_)
        return false;
    const auto type = viewModel_->playlistItemType(item->asset()->url());
    return type == ItemType::program || type == ItemType::livestream;
}

// Gives the position a seek still has to reach, or nothing when none is owed. A failure outranks
// the chime: with a failure at 754.3 and a start time of 600 the answer is 754.3, and 600 if no
// failure position was recorded. While this holds a value, handlePeriodicTick leaves
// lastMainPosition_ alone.
std::optional<double> VelkLocalPlayerViewController::pendingResumePosition() const {
    if (!viewModel_)
        return std::nullopt;
    if (needResumeAfterFailedRequest_)
        return failedItemPosition_.value_or(static_cast<double>(viewModel_->mainVideoStartTime()));
    if (chimeResumePending_)
        return static_cast<double>(viewModel_->mainVideoStartTime());
    return std::nullopt;
}

// Only main items drive recovery; a preview that fails or becomes ready is ignored here. Ready
// pays off an owed seek, while failed records the position first and then picks a replacement.
void VelkLocalPlayerViewController::handleItemStatus(const ItemPtr& item, platform::media::PlayerItemStatus status) {
    if (!isVideoMainItem(item))
        return;
    switch (status) {
    case platform::media::PlayerItemStatus::unknown:
        return;
    case platform::media::PlayerItemStatus::readyToPlay:
        resumeVideoIfApplicable();
        return;
    case platform::media::PlayerItemStatus::failed:
        break;
    }
    // Where the stream failed; a replacement that fails before it plays keeps the first position.
    const double at = item->currentTime().seconds();
    // Zero or a non-finite time says nothing about where the viewer was. If the stream fails at
    // 754 and its replacement fails at 0, the 754 stays. The last ticked position is used only for
    // a first failure, when no position is held and no seek is owed.
    if (std::isfinite(at) && at > 0)
        failedItemPosition_ = at;
    else if (!failedItemPosition_ && !needResumeAfterFailedRequest_ && lastMainPosition_ && *lastMainPosition_ > 0)
        failedItemPosition_ = lastMainPosition_;
    // Set before a replacement is sought, so that progress written in the gap uses the owed
    // position instead of whatever the queue holds.
    needResumeAfterFailedRequest_ = true;
    const auto& error = item->error();
    if (error && isNoPermissionsToReadFileError(*error)) {
        const auto& url = item->asset()->url();
        // Each URL gets one token refresh. Once the view model has it marked as retried, another
        // refusal moves on to the neighbouring rendition, which keeps the recovery from looping.
        if (viewModel_ && !viewModel_->didRetryStreamURL(url))
            refreshTokenThenRetry(url);
        else
            playNextQualityVideo(item);
        return;
    }
    playNextQualityVideo(item);
}

void VelkLocalPlayerViewController::refreshTokenThenRetry(const platform::Url& problemURL) {
    // An earlier request is cancelled first, so that two answers cannot each queue a replacement.
    if (retryCancellable_)
        retryCancellable_->cancel();
    retryCancellable_.reset();
    auto d = delegate.lock();
    if (!d) {
        // Nothing can refresh the token: the viewer is told rather than left with a spinner.
        showErrorAlert();
        reportFailure(VelkLocalPlayerError::Case::refreshTokenThenRetryError, kRefreshFailedMessage, kRefreshContext);
        return;
    }
    // The screen stores the subscription, so a strong capture in the handlers would form a cycle
    // and keep both alive.
    auto weak = weakSelf();
    retryCancellable_ =
        d->refreshTokenAndStartTime()
            .receive(platform::dispatch::DispatchQueue::main())
            .sink(
                [weak](const platform::reactive::Completion<platform::Error>& completion) {
                    // A normal completion needs nothing more: the value handler has already dealt
                    // with the answer.
                    auto screen = weak.lock();
                    if (!screen || !completion.isFailure())
                        return;
                    screen->showErrorAlert();
                    screen->reportFailure(VelkLocalPlayerError::Case::refreshTokenThenRetryError,
                                          kRefreshFailedMessage, kRefreshContext);
                },
                [weak, problemURL](const SessionAttributes& attributes) {
                    auto screen = weak.lock();
                    if (!screen)
                        return;
                    // An empty token is no token: the stream would only be refused again.
                    if (!attributes.token || attributes.token->empty()) {
                        screen->showErrorAlert();
                        screen->reportFailure(VelkLocalPlayerError::Case::refreshTokenThenRetryError,
                                              kRefreshNoTokenMessage, kRefreshContext);
                        return;
                    }
                    if (!screen->viewModel_)
                        return;
                    // The order matters: the view model must hold the new token before
                    // retryItemWithUpdatedToken asks it for a refreshed URL.
                    screen->viewModel_->updateTokenAndStartTime(*attributes.token, attributes.startTime);
                    screen->retryItemWithUpdatedToken(problemURL);
                    // Marks the URL that failed, whether or not a replacement could be queued;
                    // handleItemStatus reads the mark through didRetryStreamURL.
                    screen->viewModel_->updateRetriedUnauthorisedStream(problemURL);
                });
}

void VelkLocalPlayerViewController::retryItemWithUpdatedToken(const platform::Url& problemURL) {
    auto url = viewModel_ ? viewModel_->refreshStreamURL(problemURL) : std::nullopt;
    if (!url) {
        showErrorAlert();
        return;
    }
    // The end-of-play registration comes before the insert, so the item is already watched when
    // the player can first reach it. The null second argument puts it at the end of the queue.
    auto item = platform::media::PlayerItem::create(*url);
    registItemDidPlayToEndTime(item);
    player()->insert(item, nullptr);
}

void VelkLocalPlayerViewController::playNextQualityVideo(const ItemPtr& failedItem) {
    // Stays empty when the item, its asset or the view model is missing, so those cases end in the
    // same alert and report as having no rendition left.
    std::optional<platform::Url> next;
    if (failedItem && failedItem->asset() && viewModel_)
        next = viewModel_->nextQualityStreamURL(failedItem->asset()->url(), localStorage->playVideoHighQuality());
    if (!next) {
        showErrorAlert();
        reportFailure(VelkLocalPlayerError::Case::playNextQualityVideoError, kNoRenditionMessage, kNextQualityContext);
        return;
    }
    auto item = platform::media::PlayerItem::create(*next);
    registItemDidPlayToEndTime(item);
    player()->insert(item, nullptr);
}

void VelkLocalPlayerViewController::resumeVideoIfApplicable() {
    if (!viewModel_ || !(needResumeAfterFailedRequest_ || viewModel_->chimeEnabled()))
        return;
    // The start time is the default, and a recorded failure position replaces it only while a
    // failure is owed.
    double target = static_cast<double>(viewModel_->mainVideoStartTime());
    if (needResumeAfterFailedRequest_ && failedItemPosition_)
        target = *failedItemPosition_;
    // The main item can become ready while another item is still current. Seeking then would move
    // the wrong item, so the flags stay set and the seek remains owed.
    auto current = player()->currentItem();
    if (!isVideoMainItem(current))
        return;
    if (!(target > 0)) {
        // A replacement that starts at 0 is where the failed stream was: nothing is owed.
        needResumeAfterFailedRequest_ = false;
        chimeResumePending_ = false;
        return;
    }
    // A replacement may be shorter than the failed stream: a target of 754 in an item of 700
    // seconds becomes 700. A live stream's duration is not finite and sets no limit.
    const double duration = current->duration().seconds();
    if (std::isfinite(duration) && duration > 0)
        target = std::min(target, duration);
    // Clearing the flags ends the owed state, so later ticks report the real position again.
    needResumeAfterFailedRequest_ = false;
    chimeResumePending_ = false;
    failedItemPosition_.reset();
    // Whole seconds with a timescale of 1, so 754.8 seeks to 754, slightly before the failure and
    // not after it.
    player()->seek(platform::media::MediaTime(static_cast<std::int64_t>(std::trunc(target)), 1));
}

void VelkLocalPlayerViewController::reportFailure(VelkLocalPlayerError::Case errorCase, const std::string& message,
                                                  const std::string& context) {
    VelkLocalPlayerError(errorCase).reportToSystemMonitor(
        analytics::Event::systemLog::Error, true, message,
        analytics::SystemLogErrorType(analytics::SystemLogErrorType::PreDefined::generic),
        {{"event", "Player"}, {"sdk_call_context", context}, {"user_logged_out", "false"}});
}

} // namespace tovix
