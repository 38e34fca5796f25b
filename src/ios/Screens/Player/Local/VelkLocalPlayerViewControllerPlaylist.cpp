// The player screen's queue: building it from the view model's playlist, telling the items
// apart, the start and end of each item, and the next-episode countdown.
#include <cmath>
#include <iostream>

#include "platform/dispatch/Reply.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Screens/Player/AudioDescriptionChime.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"

namespace tovix {

using ItemType = restkit::PlaylistItem::ItemType;

// Returns nullopt, never an empty list, when there is nothing to play, so a caller that gets a
// value can rely on at least one item.
std::optional<std::vector<VelkLocalPlayerViewController::ItemPtr>>
VelkLocalPlayerViewController::createAVPlaylistItems() {
    if (!viewModel_)
        return std::nullopt;
    const auto urls = viewModel_->authVideoUrls();
    if (urls.empty())
        return std::nullopt;
    std::vector<ItemPtr> items;
    for (const auto& text : urls) {
        auto url = platform::Url::parse(text);
        // An address that does not parse is left out and the rest still play. An item's index can
        // therefore differ from the index of its URL in the view model.
        if (!url)
            continue;
        auto item = platform::media::PlayerItem::create(*url);
        items.push_back(item);
        // Registered for playlist items only. The chime is added after this loop without it, so
        // its end does not run playlistItemDidEnd.
        registItemDidPlayToEndTime(item);
    }
    const auto chime = AudioDescriptionChime().path;
    // The viewer's setting, the configuration and the title must all allow audio description. The
    // check for an empty list also protects the end() - 1 below.
    if (chime && !items.empty() && localStorage->audioDescriptionTrack() && velkConfig->audioDescriptionEnabled() &&
        viewModel_->model().audioDescriptionAvailable()) {
        auto item = platform::media::PlayerItem::create(platform::Url::fileUrl(*chime));
        // Goes in just before the last item: preroll, programme becomes preroll, chime, programme,
        // and a single programme becomes chime, programme.
        items.insert(items.end() - 1, item);
    }
    // Reached when the view model had URLs but none of them parsed.
    if (items.empty())
        return std::nullopt;
    return items;
}

// The filter limits the notification to this one item. The subscription goes into cancellables_
// and not the per-item set, which currentItemDidChange empties at each change.
void VelkLocalPlayerViewController::registItemDidPlayToEndTime(const ItemPtr& item) {
    platform::reactive::notificationPublisher(platform::media::PlayerItemDidPlayToEndTimeNotification,
                                              platform::notifications::ObjectFilter(item))
        .sink(platform::dispatch::observer(weakSelf(), [](VelkLocalPlayerViewController& screen,
                                                          const platform::notifications::Notification& notification) {
            screen.playlistItemDidEnd(notification);
        }))
        .store(cancellables_);
}

// ---- types

std::optional<ItemType> VelkLocalPlayerViewController::typeOfItem(const ItemPtr& item) const {
    // The type is looked up by the asset's URL, not by place in the queue. Nullopt covers a
    // missing item, asset or view model as well as a URL the view model has no type for.
    if (!item || !item->asset() || !viewModel_)
        return std::nullopt;
    return viewModel_->playlistItemType(item->asset()->url());
}

std::optional<ItemType> VelkLocalPlayerViewController::currentPlaylistType() const {
    return typeOfItem(player()->currentItem());
}

std::optional<ItemType> VelkLocalPlayerViewController::nextPlaylistType() const {
    auto current = player()->currentItem();
    if (!current)
        return std::nullopt;
    const auto items = player()->items();
    // The search gives nullopt both for an item that is no longer in the queue and for the last
    // one. The second test must come after the first, since at + 1 is not allowed on end().
    auto at = std::find(items.begin(), items.end(), current);
    if (at == items.end() || at + 1 == items.end())
        return std::nullopt;
    return typeOfItem(*(at + 1));
}

// The chime is recognised by its path, because it does not come from the view model's playlist.
// Without a chime path no item counts as one.
bool VelkLocalPlayerViewController::isChimeItem(const ItemPtr& item) const {
    if (!item || !item->asset())
        return false;
    const auto chime = AudioDescriptionChime().path;
    return chime && item->asset()->relativePath() == *chime;
}

bool VelkLocalPlayerViewController::isCurrentItemChime() const { return isChimeItem(player()->currentItem()); }

// ---- start and end of an item

void VelkLocalPlayerViewController::playListItemWillStart() {
    playerView_->showPlayer();
    refreshPausePlayButton();
    updatePlayProgress();
}

// Called through currentItemDidChange each time the player moves to a new item. It first resets
// the controls to common defaults and then lets the type's case change what it needs, so nothing
// carries over from the previous item.
void VelkLocalPlayerViewController::playlistItemDidStart() {
    auto type = currentPlaylistType();
    // An item without a type gets none of the set-up below. For the chime the overlay text is
    // cleared, so that a warning from a rating item does not stay up while it sounds.
    if (!type) {
        if (isCurrentItemChime())
            playerView_->setLowerOverlayText(std::nullopt);
        return;
    }
    // The item's tracks may not be known yet. Both calls then wait for it to become ready, while
    // the rest of this method goes on at once.
    refreshClosedCaption();
    refreshAudioDescription();
    player()->setUsesExternalPlaybackWhileExternalScreenIsActive(!playerView_->isExternalScreenPresentCableOnly());
    if (playerView_->isAirPlayActive())
        player()->play();
    showControlsAlwaysWhenAnA11yFeatureIsOn();
    hideProgressSliderOnLiveStream();
    // Defaults for all types: slider enabled, no overlay text, skip buttons hidden, preroll text
    // off. They must stay ahead of the switch, or they would undo what its cases set.
    playerView_->enableProgressSlider(true);
    playerView_->setLowerOverlayText(std::nullopt);
    playerView_->setRewindButtonHidden(true);
    playerView_->setForwardButtonHidden(true);
    playerView_->configurePrerollText(false);
    auto context = analyticData();
    const bool voiceOver = platform::ui::Environment::shared()->isVoiceOverRunning();
    bool emitsPlayed = false;
    switch (*type) {
    case ItemType::program:
        // Reset only for a programme that has a classification, which marks it as not shown yet
        // for this item.
        if (viewModel_ && viewModel_->model().classification())
            playerView_->didShowClassification = false;
        playerView_->showProgressSlider(true);
        playerView_->setRewindButtonHidden(false);
        playerView_->setForwardButtonHidden(false);
        setupPictureInPicture();
        emitsPlayed = true;
        break;
    case ItemType::rating:
        playerView_->enableProgressSlider(false);
        // The warning stays until the next item starts, when the defaults above clear it.
        playerView_->setLowerOverlayText(viewModel_ ? viewModel_->warningText() : std::nullopt);
        setupPictureInPicture();
        playerView_->configurePrerollText(voiceOver);
        break;
    case ItemType::viewerAdvice:
        break;
    case ItemType::preroll:
        playerView_->enableProgressSlider(false);
        // The preroll's title is added to the context built above. A missing context stays
        // missing, and the event is then sent without one.
        context = context ? addPrerollTitle(*context) : std::nullopt;
        playerView_->configurePrerollText(voiceOver);
        setupPictureInPicture();
        emitsPlayed = true;
        break;
    case ItemType::livestream:
        setupPictureInPicture();
        if (viewModel_)
            viewModel_->updateLiveStreamProgress(type);
        emitsPlayed = true;
        break;
    case ItemType::trailer:
        setupPictureInPicture();
        break;
    }
    // Sent after the switch so that a preroll's changed context is used. Programmes, prerolls and
    // live streams report being played; ratings, viewer advice and trailers do not.
    if (emitsPlayed)
        emitEvent(analytics::Event::media::played, context);
}

// Decides what follows an item: the countdown if it is showing, dismissal after the last item,
// otherwise preparation for the next. The analytics come first and are sent even if the
// notification carries no item.
void VelkLocalPlayerViewController::playlistItemDidEnd(const platform::notifications::Notification& notification) {
    playlistItemDidEndAnalytics();
    auto item = notification.objectAs<platform::media::PlayerItem>();
    if (!item) {
        std::cerr << "playlist item not provided from notification, unable to complete playlistItemDidEnd function."
                  << std::endl;
        return;
    }
    // With the countdown up, what comes next belongs to requestAutoPlayback. Only the position is
    // kept here; going on would dismiss the screen under the countdown.
    if (playerView_->autoPlayView()->isOnScreen) {
        updateUsersVideoProgress(currentTime());
        return;
    }
    const auto items = player()->items();
    // Nothing follows the last item, so the screen closes and the steps below are skipped.
    if (!items.empty() && items.back() == item) {
        removePlayerAndDismiss();
        return;
    }
    // A programme followed by another item (a trailer) keeps where it ended.
    if (isVideoMainItem(item))
        updateUsersVideoProgress(currentTime());
    if (auto next = nextPlaylistType())
        updateQualityOfServiceContentType(*next);
    playListItemWillStart();
}

// ---- the countdown

void VelkLocalPlayerViewController::checkAutoPlayState() {
    if (!viewModel_)
        return;
    auto cue = viewModel_->nextEpisodeCuePoint();
    auto title = viewModel_->nextEpisodeTitle();
    auto current = player()->currentItem();
    // All of these are needed: a cue point, a title to show, a current item and the viewer's
    // auto-play setting.
    if (!cue || !title || !current || !playerView_->localStorage->isAutoPlayEnabled())
        return;
    const auto items = player()->items();
    // The countdown belongs to the last item in the queue, so a preroll whose time happens to pass
    // the cue point does not start it.
    if (items.empty() || items.back() != current)
        return;
    // Until the item has read its playlist its duration is not known yet (invalid, not
    // indefinite): there is nothing to count down from, and nothing wrong to log.
    const auto duration = current->duration();
    if (!duration.valid)
        return;
    const float t = static_cast<float>(player()->currentTime().seconds());
    const float d = static_cast<float>(duration.seconds());
    const float c = *cue;
    // Comparisons with NaN are false, so without this check a bad value would fall through to the
    // end and hide a countdown that is showing.
    if (std::isnan(t) || std::isnan(d) || std::isnan(c)) {
        std::cerr << "invalid time value " << t << "," << d << "," << c << std::endl;
        return;
    }
    auto countdown = playerView_->autoPlayView();
    if (t >= c) {
        if (countdown->isEligbleToShowOnScreen()) {
            // Whole seconds left: with a duration of 1500 and a position of 1470.5, 29.5 becomes
            // 29. An infinite result is shown as 0, as it cannot be converted to an integer.
            const float left = std::trunc(d - t);
            countdown->show(*title, std::isfinite(left) ? static_cast<std::int64_t>(left) : 0);
            playerView_->hideControls(true);
        }
        return;
    }
    // Before the cue point, for instance after the viewer has sought back, a countdown already on
    // screen is taken down.
    if (countdown->isOnScreen)
        countdown->hide(true);
}

// The finished event is sent first, whichever way the method ends. The flag separates a tap from
// the countdown running out and is passed on to the delegate.
void VelkLocalPlayerViewController::requestAutoPlayback(bool userInitiated) {
    emitFinishedEvent(analyticData());
    const bool active =
        platform::ui::Application::shared()->applicationState() == platform::ui::ApplicationState::active;
    // When the app is not in the foreground and active, the next episode is not started and the
    // screen closes instead.
    if (!viewModel_ || !active) {
        removePlayerAndDismiss();
        return;
    }
    auto link = viewModel_->nextEpisodeLink();
    // Without a link there is nothing to open, so the viewer gets an alert whose only action is
    // the dismissing one.
    if (!link) {
        displayAlertMessage(std::string(errorTitle), std::string(nextVideoErrorMessage), self(), nullptr, nullptr,
                            platform::ui::AlertControllerStyle::alert,
                            std::vector<std::shared_ptr<platform::ui::AlertAction>>{okDismissAction()});
        return;
    }
    // The countdown running out is no viewer activity, but the position it ends on is kept.
    updateUsersVideoProgress(currentTime());
    if (userInitiated)
        refreshInactionTimer();
    // Opening the next episode is up to the delegate. It is held weakly, so if it has gone nothing
    // more happens here.
    if (auto d = delegate.lock())
        d->didSelectAutoPlayNextLink(*link, userInitiated);
}

// checkAutoPlayState hides the controls when the countdown appears, so cancelling applies the
// accessibility rule for showing them again.
void VelkLocalPlayerViewController::requestCancelAutoplay() { showControlsAlwaysWhenAnA11yFeatureIsOn(); }

} // namespace tovix
