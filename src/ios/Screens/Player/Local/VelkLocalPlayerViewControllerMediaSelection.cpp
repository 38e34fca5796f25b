// Audio and captions on the player screen: the in-stream tracks, the audio-description setting
// and the picker, the caption toast, and the legacy caption files (WebVTT or XML) shown in the
// player view's caption label.
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "platform/dispatch/Reply.hpp"

#include <algorithm>
#include <cmath>

#include "platform/media/MediaSelection.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "src/ios/Extensions/Toastable.hpp"

namespace tovix {
namespace {

using platform::media::MediaSelectionGroup;
using platform::media::MediaSelectionGroupPtr;
using platform::media::MediaSelectionOptionPtr;
using State = MediaSelectionButtonViewModel::State;

constexpr const char* kCaptionsTitle = "Captions";
constexpr const char* kAudioTitle = "Audio";
constexpr const char* kCaptionsOffTitle = "Off";
constexpr const char* kOriginalAudioTitle = "Original audio track";
// Passed to asyncAfter by way of mediaSelectionUpdateDelay, and used only while AirPlay is active.
constexpr double kAirPlaySelectionDelay = 0.3;
constexpr double kCaptionToastDuration = 3.0;

// Gives null for a missing item, an item without an asset and an asset without such a group, so
// callers need one null check for all three cases.
MediaSelectionGroupPtr groupOf(const VelkLocalPlayerViewController::ItemPtr& item,
                               const platform::media::MediaCharacteristic& characteristic) {
    return item && item->asset() ? item->asset()->mediaSelectionGroup(characteristic) : nullptr;
}

// The group's options a picker offers: those in a language the device knows.
std::vector<MediaSelectionOptionPtr> pickerOptions(const MediaSelectionGroupPtr& group) {
    return MediaSelectionGroup::mediaSelectionOptions(group->options(),
                                                      platform::media::availableLocaleIdentifiers());
}

// The group's options in the viewer's languages, most preferred first.
std::vector<MediaSelectionOptionPtr> preferredOptions(const MediaSelectionGroupPtr& group) {
    return MediaSelectionGroup::mediaSelectionOptions(group->options(), platform::media::preferredLanguages());
}

} // namespace

// ---- the picker's content

double VelkLocalPlayerViewController::mediaSelectionUpdateDelay() const {
    // Shared by updateMediaSelectionIcon and the picker's rebuild after a choice. Even a delay of
    // 0 goes through asyncAfter on the main queue, so neither may count on the refresh having
    // happened when its call returns.
    return playerView_->isAirPlayActive() ? kAirPlaySelectionDelay : 0;
}

// Null means the item has no legible group, and mediaSelectionSections then leaves the section
// out. With a group the section is built even when no option passes the language filter; it then
// holds "Off" alone.
std::shared_ptr<MediaSelectionSectionViewModel> VelkLocalPlayerViewController::captionSection() const {
    const auto item = player()->currentItem();
    const auto group = groupOf(item, platform::media::MediaCharacteristicLegible);
    if (!group)
        return nullptr;
    const auto options = pickerOptions(group);
    const auto count = static_cast<std::ptrdiff_t>(options.size());
    const auto current = item->currentMediaSelection().selectedMediaOption(group);
    std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items;
    // "Off" takes position 1 and is counted in the total, so the tracks start at i + 2: with three
    // tracks, "Off" is 1 of 4 and the tracks are 2, 3 and 4 of 4. It is marked selected only when
    // the group has no selection at all; if the selected track was filtered out of the options, no
    // button is marked.
    items.push_back(MediaSelectionButtonViewModel::create(State::none(kCaptionsOffTitle, current == nullptr), 1, count + 1));
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const auto& option = options[static_cast<std::size_t>(i)];
        items.push_back(MediaSelectionButtonViewModel::create(
            option == current ? State::selected(option, group) : State::normal(option, group), i + 2, count + 1));
    }
    return MediaSelectionSectionViewModel::create(kCaptionsTitle, std::move(items), "captions");
}

// The configuration flag gates the whole section, so with audio description disabled the viewer is
// offered no audio choice, even for an item with several audible tracks.
std::shared_ptr<MediaSelectionSectionViewModel> VelkLocalPlayerViewController::audioSection() const {
    if (!velkConfig->audioDescriptionEnabled())
        return nullptr;
    const auto item = player()->currentItem();
    const auto group = groupOf(item, platform::media::MediaCharacteristicAudible);
    if (!group)
        return nullptr;
    const auto options = pickerOptions(group);
    // The group exists but none of its tracks is in a language the device knows. A single button,
    // 1 of 1 and already marked selected, stands in for them. It carries no option, so
    // handleMediaSelectionUserAction recognises it by its text; the title constant must stay the
    // same in both places.
    if (options.empty())
        return MediaSelectionSectionViewModel::create(
            kAudioTitle, {MediaSelectionButtonViewModel::create(State::none(kOriginalAudioTitle, true), 1, 1)},
            "audio");
    const auto count = static_cast<std::ptrdiff_t>(options.size());
    const auto current = item->currentMediaSelection().selectedMediaOption(group);
    std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const auto& option = options[static_cast<std::size_t>(i)];
        // There is no "Off" button here, so positions run from i + 1 up to count: two tracks are 1
        // of 2 and 2 of 2.
        items.push_back(MediaSelectionButtonViewModel::create(
            option == current ? State::selected(option, group) : State::normal(option, group), i + 1, count));
    }
    return MediaSelectionSectionViewModel::create(kAudioTitle, std::move(items), "audio");
}

// Audio comes before captions, and a null section is skipped. The result is built afresh from the
// current item's selection each time, and may be empty.
MediaSelectionSections VelkLocalPlayerViewController::mediaSelectionSections() const {
    MediaSelectionSections sections;
    for (auto section : {audioSection(), captionSection()})
        if (section)
            sections.push_back(std::move(section));
    return sections;
}

void VelkLocalPlayerViewController::updateMediaSelectionIcon() {
    if (!viewModel_)
        return;
    // The view model is the one held at the time of the call, kept alive by the capture, while the
    // sections and ccEvent are read when the block runs. A selection made just before the call
    // therefore has the delay in which to take effect.
    platform::dispatch::DispatchQueue::main()->asyncAfter(
        mediaSelectionUpdateDelay(), [weak = weakSelf(), viewModel = viewModel_] {
            auto screen = weak.lock();
            if (!screen)
                return;
            const auto item = viewModel->mediaSelectionItem(screen->mediaSelectionSections());
            screen->playerView_->refreshMediaSelectionButton(item, screen->ccEvent());
        });
}

// ---- the picker

void VelkLocalPlayerViewController::handleClosedCaptionTap(const Sender&) {
    // Pauses the player directly and leaves userInitiatedPauseAction_ untouched. When the picker
    // closes, that flag still tells whether the viewer had paused before opening it.
    player()->pause();
    playerView_->showControls(false, false);
    // While this is set, handleWillEnterForeground does not resume playback, so returning to the
    // app with the picker open does not start the video behind it.
    isMediaSelectModalPresented_ = true;
    auto model = MediaSelectionViewModel::create(mediaSelectionSections());
    auto controller = MediaSelectionUIHostingController::create(model);
    // The picker holds its model; the sink holds neither (the model's publisher holds the sink), and
    // a new picker's subscription replaces the last one, so a closed picker goes with its model.
    mediaSelectionSubscription_ = model->userAction.publisher().sink(
        [weak = weakSelf(), weakModel = std::weak_ptr<MediaSelectionViewModel>(model),
         weakController = std::weak_ptr<MediaSelectionUIHostingController>(controller)](
            const MediaSelectionViewModel::UserAction& action) {
            // An action is dropped if the screen, the model or the controller is gone. The locked
            // pointers keep all three alive for the length of the call, even when the action
            // dismisses the picker.
            auto screen = weak.lock();
            auto model = weakModel.lock();
            auto controller = weakController.lock();
            if (screen && model && controller)
                screen->handleMediaSelectionUserAction(action, model, controller);
        });
    present(controller, true);
}

// Handles a request to close and the choice of an option. A choice leaves the picker open and ends
// by rebuilding its sections, so that the marks follow the new selection.
void VelkLocalPlayerViewController::handleMediaSelectionUserAction(
    const MediaSelectionViewModel::UserAction& action, const std::shared_ptr<MediaSelectionViewModel>& model,
    const std::shared_ptr<MediaSelectionUIHostingController>& controller) {
    if (action.isRequestToClose()) {
        // Has to be cleared on closing, or handleWillEnterForeground would go on refusing to
        // resume playback.
        isMediaSelectModalPresented_ = false;
        controller->dismiss(false);
        if (!userInitiatedPauseAction_)
            player()->play();
        playerView_->showControls(false, false);
        playerView_->focusOnMediaSelectionButton();
        return;
    }
    // Any other kind of action gives null here. A tap on the option already selected also stops at
    // this point: no preference is written, no toast shown and no section rebuilt.
    const auto* state = action.asDidSelectAVMediaSelectionOption();
    if (!state || state->isSelected())
        return;
    if (const auto* none = state->asNone()) {
        // The audio section's "Original audio track" stands for no track to choose: it must not
        // switch captions off.
        if (none->text == kOriginalAudioTitle)
            return;
        toggleClosedCaptions(false);
    } else if (const auto* normal = state->asNormal()) {
        if (normal->option->hasMediaCharacteristic(platform::media::MediaCharacteristicLegible)) {
            toggleClosedCaptions(true);
            refreshClosedCaption();
            refreshInactionTimer();
        } else {
            // Stores whether the chosen track is a described one, so that refreshAudioDescription
            // makes the same kind of choice for later items. The current item gets the tapped
            // track itself, through the select call that follows.
            setAudioDescriptionPreference(
                normal->option->hasMediaCharacteristic(platform::media::MediaCharacteristicDescribesVideoForAccessibility));
            if (auto item = player()->currentItem())
                item->select(normal->option, normal->group);
            refreshInactionTimer();
        }
    }
    // Capturing the model by shared pointer keeps it alive until the block has run. The sections
    // are recomputed after the delay because they are read back from the item's current selection;
    // if the screen has gone, the model is left with none.
    platform::dispatch::DispatchQueue::main()->asyncAfter(mediaSelectionUpdateDelay(), [weak = weakSelf(), model] {
        auto screen = weak.lock();
        model->sections = screen ? screen->mediaSelectionSections() : MediaSelectionSections{};
    });
}

// ---- the caption preference

void VelkLocalPlayerViewController::toggleClosedCaptions(bool closedCaptions) {
    // The setting must be written first: refreshClosedCaption and the toast take no argument and
    // both read it back from localStorage.
    localStorage->setClosedCaptions(closedCaptions);
    refreshClosedCaption();
    showClosedCaptionsOnOffModal();
    refreshInactionTimer();
}

void VelkLocalPlayerViewController::showClosedCaptionsOnOffModal() {
    const std::string message = std::string("Closed Captions ") + (localStorage->closedCaptions() ? "On" : "Off");
    platform::toast::makeToast(view(), message, kCaptionToastDuration, platform::toast::ToastPosition::top,
                               std::nullopt, nullptr, tovixDefaultStyle());
}

// An item's tracks are known once it is ready: until then the choice waits for it (for as long as
// the item stays current).
bool VelkLocalPlayerViewController::deferUntilItemIsReady(void (VelkLocalPlayerViewController::*member)()) {
    // False means the caller should carry on now: there is no item, or its status is already
    // settled, which includes a failed one. True means the member will be called again later and
    // the caller must return.
    const auto item = player()->currentItem();
    if (!item || item->status() != platform::media::PlayerItemStatus::unknown)
        return false;
    // Waits are cleared only when the item has changed. playlistItemDidStart calls
    // refreshClosedCaption and then refreshAudioDescription for the same item, and the second call
    // must not wipe out the wait of the first.
    if (readyWaitItem_.lock() != item) {
        readyWaits_.clear();
        readyWaitItem_ = item;
    }
    // The publisher can deliver more than one status, so this flag, shared with the sink, lets
    // each wait run its member once at most. It belongs to one wait, not to the item: two deferred
    // calls run two members.
    auto done = std::make_shared<bool>(false);
    item->statusPublisher()
        .sink([run = platform::dispatch::each(weakSelf(), [member](VelkLocalPlayerViewController& screen) {
                   (screen.*member)();
               }),
               done](platform::media::PlayerItemStatus status) {
            // A status other than readyToPlay leaves the wait in place. If the item never becomes
            // ready, the wait does nothing until another item's first wait clears it.
            if (*done || status != platform::media::PlayerItemStatus::readyToPlay)
                return;
            *done = true;
            run();
        })
        .store(readyWaits_);
    return true;
}

// When deferred, the whole method runs again once the item is ready, and the check above then lets
// it through. The button is not refreshed before that either.
void VelkLocalPlayerViewController::refreshClosedCaption() {
    if (deferUntilItemIsReady(&VelkLocalPlayerViewController::refreshClosedCaption))
        return;
    // A native track wins. The legacy files are considered only when no native track was selected,
    // which is also the path that switches legacy captions off.
    if (!updateNativeClosedCaptionText())
        updateLegacyClosedCaptions();
    updateMediaSelectionIcon();
}

// True only when a native caption track was selected. Turning captions off gives false even though
// the group was handled, so that refreshClosedCaption goes on to updateLegacyClosedCaptions and
// stops the service there.
bool VelkLocalPlayerViewController::updateNativeClosedCaptionText() {
    const auto item = player()->currentItem();
    const auto group = groupOf(item, platform::media::MediaCharacteristicLegible);
    if (!group)
        return false;
    const auto options = preferredOptions(group);
    if (localStorage->closedCaptions() && !options.empty()) {
        item->select(options.front(), group);
        return true;
    }
    const auto type = currentPlaylistType();
    // Reached when captions are off, but also when they are on and no track is in a preferred
    // language. Clearing the selection keeps a track the viewer did not ask for off the screen.
    // Other item types keep the selection they have.
    if (type == ItemType::livestream || type == ItemType::program)
        item->select(nullptr, group);
    return false;
}

void VelkLocalPlayerViewController::updateLegacyClosedCaptions() {
    const auto url = currentPlaylistVttCaptionUrlString();
    if (!url)
        return;
    if (localStorage->closedCaptions()) {
        startCaptions(url);
        return;
    }
    // The service is stopped before it is released, and the label is cleared last so that the cue
    // on display does not stay there.
    if (legacyCaptionService_)
        legacyCaptionService_->stopCaptions();
    legacyCaptionService_.reset();
    playerView_->setLegacyCaptionText(std::nullopt);
}

// Finds the playlist entry by comparing the asset's URL text, not by the item's place in the
// queue. The two can differ: createAVPlaylistItems skips unparsable URLs and may insert the chime,
// so entries A and B can be queued as A, chime, B. The chime itself matches nothing and gives no
// caption URL.
std::optional<std::string> VelkLocalPlayerViewController::currentPlaylistVttCaptionUrlString() const {
    if (!viewModel_)
        return std::nullopt;
    const auto item = player()->currentItem();
    if (!item || !item->asset())
        return std::nullopt;
    const auto text = item->asset()->url().absoluteString();
    const auto urls = viewModel_->authVideoUrls();
    for (std::size_t i = 0; i < urls.size(); ++i)
        if (urls[i] == text)
            return viewModel_->playlistItemVttCaptionUrlString(static_cast<std::int64_t>(i));
    return std::nullopt;
}

void VelkLocalPlayerViewController::startCaptions(const std::optional<std::string>& webVttUrlString) {
    if (!webVttUrlString)
        return;
    // The old service is stopped before its replacement is made, since both would use this screen
    // as delegate and write to the same label.
    if (legacyCaptionService_)
        legacyCaptionService_->stopCaptions();
    legacyCaptionService_ = TXCaptionService::create();
    // Set before loading starts, because the result of the load comes back through the delegate's
    // captionService callback.
    legacyCaptionService_->setDelegate(std::static_pointer_cast<TXCaptionServiceDelegate>(self()));
    legacyCaptionService_->loadCaptionsForUrl(platform::Url::parse(*webVttUrlString));
}

// The playback time the service schedules from: the exact position, not the whole second, so a
// cue starting on a fraction of a second is not found (and shown) again; once a cue shows, never
// from before its own lead start.
double VelkLocalPlayerViewController::captionScheduleTime(const TXCaptionPtr& shown) const {
    auto time = playerView_->currentPlaybackTime();
    // A missing or non-finite position falls back to currentTime(), so the comparison below works
    // on a usable number.
    double t = time && std::isfinite(*time) ? *time : currentTime();
    // For a cue starting at 12.0 the lower bound is 10.0 on a live stream, where cues lead by 2
    // seconds, and 12.0 otherwise. A live position of 9.9 is thus raised to 10.0, while 10.4 stays
    // as it is.
    if (shown && legacyCaptionService_)
        t = std::max(t, shown->startTime - (legacyCaptionService_->isLive() ? 2.0 : 0.0));
    return t;
}

void VelkLocalPlayerViewController::captionService(const std::shared_ptr<TXCaptionService>&,
                                                   bool didDetermineWhetherCaptionsExist,
                                                   const std::optional<platform::Url>&) {
    // Starts the chain of cues once the file is loaded; no cue is showing yet, so null leaves the
    // position unadjusted. The service is checked because captions may have been turned off during
    // the load.
    if (didDetermineWhetherCaptionsExist && legacyCaptionService_)
        legacyCaptionService_->scheduleNextCaptionFromInterval(captionScheduleTime(nullptr));
}

void VelkLocalPlayerViewController::display(const TXCaptionPtr& caption) {
    playerView_->setLegacyCaptionText(caption->text);
    // Each cue shown schedules the next one, which keeps the chain going. Passing the cue makes
    // captionScheduleTime apply its lower bound.
    if (legacyCaptionService_)
        legacyCaptionService_->scheduleNextCaptionFromInterval(captionScheduleTime(caption));
}

// Only clears the label. The next cue was already scheduled by display.
void VelkLocalPlayerViewController::hide(const TXCaptionPtr&) {
    playerView_->setLegacyCaptionText(std::nullopt);
}

// ---- audio description

void VelkLocalPlayerViewController::setAudioDescriptionPreference(bool isAudioDescription) {
    // Only records the choice. Switching the track is left to the caller or to
    // refreshAudioDescription.
    localStorage->setAudioDescriptionTrack(isAudioDescription);
}

void VelkLocalPlayerViewController::refreshAudioDescription() {
    if (deferUntilItemIsReady(&VelkLocalPlayerViewController::refreshAudioDescription))
        return;
    const auto item = player()->currentItem();
    const auto group = groupOf(item, platform::media::MediaCharacteristicAudible);
    if (!group)
        return;
    MediaSelectionOptionPtr described, main;
    // Keeps the first described and the first plain track in the viewer's order of languages. With
    // English, English described and French, in that order, the pair is the two English tracks and
    // French is passed over.
    for (const auto& option : preferredOptions(group)) {
        const bool describes =
            option->hasMediaCharacteristic(platform::media::MediaCharacteristicDescribesVideoForAccessibility);
        if (describes && !described)
            described = option;
        if (!describes && !main)
            main = option;
    }
    // Without both kinds there is nothing to switch between, so the item keeps the audio selection
    // it has.
    if (!described || !main)
        return;
    // The stored wish counts only while the configuration allows audio description; with the
    // feature disabled the plain track is selected whatever was stored.
    const bool wantsDescription = localStorage->audioDescriptionTrack() && velkConfig->audioDescriptionEnabled();
    item->select(wantsDescription ? described : main, group);
}

// Shared by the system's audio-description setting and the app's own stored one. The track is
// switched before the analytics context is built.
void VelkLocalPlayerViewController::handleAudibleMediaSettingsChanged() {
    refreshAudioDescription();
    if (viewModel_)
        emitUserEvent(analytics::Event::user::modify, viewModel_->modifyEventAnalyticsContext());
}

void VelkLocalPlayerViewController::addAudioDescrptionsAvaliabilityChangeObserver() {
    const std::string key(platform::rawValue(VelkLocalStorage::StorageKeys::audioDescriptionKey));
    // The new value is ignored and only the key is passed on, because refreshAudioDescription
    // reads the setting from localStorage itself.
    audioDescriptionObservation_ = localStorage->standard()->observe(
        // Runs on the writing thread: the screen is reached only on main.
        key, [run = platform::dispatch::each(weakSelf(), [](VelkLocalPlayerViewController& screen,
                                                            const std::string& keyPath) {
                  screen.observeAudioDescriptionSetting(keyPath);
              })](const std::string& keyPath, const std::optional<platform::AnyValue>&) { run(keyPath); });
    didObserveAudioDescriptionKey_ = true;
}

void VelkLocalPlayerViewController::removeUserDefaultObserver() {
    // Makes a second call harmless: after the first, the flag is false. Both the flag and a valid
    // observation are needed before anything is invalidated.
    if (!audioDescriptionObservation_.isValid() || !didObserveAudioDescriptionKey_)
        return;
    audioDescriptionObservation_.invalidate();
    didObserveAudioDescriptionKey_ = false;
}

} // namespace tovix
