/*
 * Presents the local player's picture, controls, texts, progress and AirPlay information over one
 * queue player that it creates itself. After create has loaded the layout, configureUI has to run
 * before the view is used: it attaches the surface, wires the caller's events and adds the child
 * views. From then on the owner pushes state in through setters and refresh methods and reads
 * time, duration and external playback back from the player. Showing the controls can start a
 * one-shot timer; when it fires, shouldAutoHide decides whether they go, and hiding them may bring
 * up the classification notice.
 */
#include "src/ios/Screens/Player/Local/VelkPlayerView.hpp"

#include <cmath>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/VolumeView.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Screens/Player/Local/Classification/ClassificationView.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using plume::PlumeTextStyleName;

namespace {

// Turns an unconnected outlet into an immediate stop that names it, instead of a null dereference
// somewhere later.
template <class T> T& required(const std::shared_ptr<T>& value, const char* name) {
    if (!value)
        platform::fatal(std::string("Unexpectedly found nil while unwrapping an outlet: ") + name);
    return *value;
}
// Uses the field name twice: OUTLET(playButton) becomes required(elements_->playButton,
// "playButton"). It works only inside members that can see elements_.
#define OUTLET(name) required(elements_->name, #name)

std::string id(std::string_view value) {
    return std::string(value);
}

// The view must already have a superview, so each call follows addSubview. Remaking drops
// constraints set this way before, so a repeated call does not pile them up.
void pin(platform::ui::View& view) {
    view.remakeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview(); });
}

// Rejects NaN, infinity and negatives but accepts 0. Callers rely on it before casting to an
// unsigned integer, where such values would be undefined behaviour.
bool finiteAndNotNegative(float value) {
    return std::isfinite(value) && value >= 0;
}

} // namespace

// The layout is found by the class's own type name, so renaming the class means renaming the
// layout as well.
std::shared_ptr<VelkPlayerView> VelkPlayerView::create() {
    return platform::ui::LayoutFactories::loadView<VelkPlayerView>(
        platform::ui::simpleTypeName<VelkPlayerView>(), nullptr);
}

// The player and the child views exist from here on, but they join the view tree only in
// configureUI.
VelkPlayerView::VelkPlayerView(platform::ui::Rect frame)
    : View(frame), localStorage(VelkLocalStorage::shared()), velkConfig(VelkConfig::shared()),
      elements_(std::make_unique<Elements>()), player_(platform::media::QueuePlayer::create()),
      autoPlayView_(VelkAutoPlayView::create()), infoView_(VelkPlayingInfoView::create()),
      avPlayerView_(VelkAvPlayerView::create()) {}

VelkPlayerView::~VelkPlayerView() = default;

// ---- configuration

void VelkPlayerView::configureUI(const TargetEvent& playPauseEvent, const TargetEvent& closeEvent,
                                 const TargetEvent& rewindEvent, const TargetEvent& forwardEvent,
                                 const TargetEvent& progressValueSelectedEvent,
                                 const TargetEvent& progressValueScrubbingEvent) {
    // Requires the view to be owned by a shared pointer already, which rules out calling this from
    // the constructor.
    auto self = std::static_pointer_cast<VelkPlayerView>(shared_from_this());
    const auto primary = ControlEvents::primaryActionTriggered();

    // 1. The surface and the queue player.
    avPlayerView_->setPlayer(player_);
    player_->setAllowsExternalPlayback(true);
    player_->setUsesExternalPlaybackWhileExternalScreenIsActive(true);
    // The queue moves on by itself when an item ends, so items given to play follow one another
    // without further calls.
    player_->setActionAtItemEnd(platform::media::ActionAtItemEnd::advance);

    // 2. The lower warning text.
    auto& lower = OUTLET(lowerTextOverlayLabel);
    lower.setHidden(true);
    lower.setText(std::string());
    lower.setBackgroundColor(tovix::alpha(Color::black(), 0.5));
    // A line count of 0 means no limit, so text in the accessibility sizes is not cut off after
    // four lines.
    lower.setNumberOfLines(isAccessibilityCategory() ? 0 : 4);
    lower.layer()->setCornerRadius(5);
    lower.setClipsToBounds(true);

    // 3. Legacy captions.
    OUTLET(legacyCaptionLabel).setText(std::string());
    auto& captions = OUTLET(legacyCaptionContainer);
    captions.setHidden(true);
    captions.layer()->setCornerRadius(5);
    captions.setClipsToBounds(true);

    // 4. Titles.
    OUTLET(titleLabel).setText(std::string());
    OUTLET(subTitleLabel).setText(std::string());

    // 5. The route button, without its volume slider.
    auto& airplay = OUTLET(airplayerContainer);
    airplay.setBackgroundColor(Color::clear());
    // Walks a copy of the list, because each removal changes the parent's own list of subviews and
    // would break the iteration.
    for (auto child : std::vector<std::shared_ptr<platform::ui::View>>(airplay.subviews()))
        child->removeFromSuperview();
    auto volume = platform::ui::VolumeView::create(airplay.bounds());
    volume->setShowsVolumeSlider(false);
    volume->setShowsRouteButton(true);
    airplay.addSubview(volume);
    pin(*volume);

    // 6. The cast button.
    auto cast = createChromeCastButton();
    cast->setElementKey("cast");
    OUTLET(chromecastContainer).addSubview(cast);
    pin(*cast);

    // 7. The two invisible tap targets.
    OUTLET(showControlsButton)
        .addTarget(self, "handleToggleControlsTap:", &VelkPlayerView::handleToggleControlsTap, primary);
    OUTLET(hideControlsButton)
        .addTarget(self, "hideControlsWithAnimation:", &VelkPlayerView::hideControlsWithAnimation, primary);

    // 8. The surface fills the black player container.
    auto& playerContainer = OUTLET(playerContainer);
    playerContainer.setBackgroundColor(Color::black());
    playerContainer.addSubview(avPlayerView_);
    pin(*avPlayerView_);

    // 9. Skip buttons.
    auto& rewind = OUTLET(rewindButton);
    registerTargetEvent(rewind, rewindEvent, primary);
    rewind.setImage(plume::PlumeImageAsset::SkipBackFifteen::_32().image(), ControlState::normal());
    rewind.setTintColor(Color::white());
    auto& forward = OUTLET(forwardButton);
    registerTargetEvent(forward, forwardEvent, primary);
    forward.setImage(plume::PlumeImageAsset::SkipForwardFifteen::_32().image(), ControlState::normal());
    forward.setTintColor(Color::white());

    // 10. Play and pause, disabled until the first refresh that plays.
    auto& playButton = OUTLET(playButton);
    registerTargetEvent(playButton, playPauseEvent, primary);
    playButton.setEnabled(false);

    // 11. Close.
    auto& close = OUTLET(closeButton);
    registerTargetEvent(close, closeEvent, primary);
    close.setImage(plume::PlumeImageAsset::Close::_32().image(), ControlState::normal());
    close.setTintColor(Color::white());
    close.setAccessibilityLabel("close player");

    // 12. The slider: scrubbing on every change, the selection when the finger lifts.
    auto& slider = OUTLET(progressSlider);
    registerTargetEvent(slider, progressValueScrubbingEvent, ControlEvents::valueChanged());
    // Lifting outside the slider and a cancelled touch count as a selection too; without them a
    // scrub could begin and never be concluded.
    registerTargetEvent(slider, progressValueSelectedEvent,
                        ControlEvents::touchUpInside() | ControlEvents::touchUpOutside() |
                            ControlEvents::touchCancel());

    // 13. The key art fills its container.
    OUTLET(infoContainer).addSubview(infoView_);
    pin(*infoView_);

    // 14. Identifiers and the reading order.
    close.setAccessibilityIdentifier(id(AccessibilityIds::Player::closeButton));
    playButton.setAccessibilityIdentifier(id(AccessibilityIds::Player::playPauseButton));
    rewind.setAccessibilityIdentifier(id(AccessibilityIds::Player::rewind15Button));
    forward.setAccessibilityIdentifier(id(AccessibilityIds::Player::forward15Button));
    OUTLET(mediaSelectionButton).setAccessibilityIdentifier(id(AccessibilityIds::Player::captionsButton));
    OUTLET(titleLabel).setAccessibilityIdentifier(id(AccessibilityIds::Player::videoTitle));
    slider.setAccessibilityIdentifier(id(AccessibilityIds::Player::scrubber));
    OUTLET(fullScreenButton).setAccessibilityIdentifier(id(AccessibilityIds::Player::fullScreenButton));
    OUTLET(endDurationLabel).setAccessibilityIdentifier(id(AccessibilityIds::Player::duration));
    OUTLET(currentTimeLabel).setAccessibilityIdentifier(id(AccessibilityIds::Player::elapsedTime));
    std::vector<std::shared_ptr<platform::ui::AccessibilityElement>> order;
    // Missing elements are left out here rather than stopping the app as OUTLET would, so the
    // reading order tolerates a layout without some of them.
    auto push = [&order](const std::shared_ptr<platform::ui::View>& element) {
        if (element)
            order.push_back(element);
    };
    auto& e = *elements_;
    // The order of these calls is the order in which the screen reader moves through the player;
    // moving a line changes navigation, not layout.
    push(e.showControlsButton);
    push(e.closeButton);
    push(e.prerollLabel);
    push(e.titleLabel);
    push(e.classificationViewForAccessibility.lock());
    push(e.airplayerContainer);
    push(e.chromecastContainer);
    push(e.mediaSelectionButton);
    push(autoPlayView_);
    push(e.rewindButton);
    push(e.playButton);
    push(e.forwardButton);
    push(e.airplayTitleLabel);
    push(e.hideControlsButton);
    push(e.fullScreenButton);
    push(e.currentTimeLabel);
    push(e.progressSlider);
    push(e.endDurationLabel);
    setAccessibilityElements(order);

    // 15. The countdown lies over everything and is modal for the screen reader.
    addSubview(autoPlayView_);
    autoPlayView_->setAccessibilityViewIsModal(true);

    // 16. The picture shows.
    showPlayer();

    // 17. Larger text.
    if (isAccessibilityCategorySetAboveSmall(OUTLET(controlsContainer))) {
        for (auto* label : {&OUTLET(titleLabel), &OUTLET(subTitleLabel)}) {
            label->setAdjustsFontSizeToFitWidth(true);
            label->setNumberOfLines(0);
        }
    }

    // 18. The elapsed time is read as static text that changes often.
    OUTLET(currentTimeLabel)
        .setAccessibilityTraits(platform::ui::AccessibilityTraits::staticText() |
                                platform::ui::AccessibilityTraits::updatesFrequently());
}

void VelkPlayerView::configureFullScreenButton(const TargetEvent& fullScreenEvent) {
    auto& button = OUTLET(fullScreenButton);
    registerTargetEvent(button, fullScreenEvent, ControlEvents::primaryActionTriggered());
    button.setTintColor(Color::white());
    // Sets the first icon from the present orientation; later changes have to come through
    // updateFullScreenButton.
    updateFullScreenButton(isLandscape());
}

// Icon and label name what a tap will do, not the present state: in full screen the button offers
// the way out.
void VelkPlayerView::updateFullScreenButton(bool isFullScreen) {
    auto& button = OUTLET(fullScreenButton);
    if (isFullScreen) {
        button.setImage(plume::PlumeImageAsset::FullScreenMinimize::_32().image(), ControlState::normal());
        button.setAccessibilityLabel("Exit fullscreen");
    } else {
        button.setImage(plume::PlumeImageAsset::FullScreen::_32().image(), ControlState::normal());
        button.setAccessibilityLabel("fullscreen");
    }
}

void VelkPlayerView::configureProgressSliderDelegate(
    const std::weak_ptr<VelkVideoProgressSliderAccessibilityDelegate>& delegate) {
    OUTLET(progressSlider).delegate = delegate;
}

// ---- texts

void VelkPlayerView::setTitleText(std::optional<std::string> text) {
    titleText_ = std::move(text);
    auto& label = OUTLET(titleLabel);
    if (!titleText_) {
        label.setText(std::string());
        return;
    }
    tovixText(label, {*titleText_, PlumeTextStyleName::bodyBold, Color::white()});
    // The title's label speaks for both lines: "News" with the subtitle "Part 2" is read as "News,
    // Part 2". setSubTitleText does not touch this label, so the subtitle has to be set before the
    // title.
    std::string spoken = *titleText_;
    if (subTitleText_)
        spoken += ", " + *subTitleText_;
    label.setAccessibilityLabel(spoken);
}

void VelkPlayerView::setSubTitleText(std::optional<std::string> text) {
    subTitleText_ = std::move(text);
    auto& label = OUTLET(subTitleLabel);
    if (!subTitleText_) {
        label.setText(std::string());
        return;
    }
    tovixText(label, {*subTitleText_, PlumeTextStyleName::body, Color::white()});
}

void VelkPlayerView::setLowerOverlayText(std::optional<std::string> text) {
    lowerOverlayText_ = std::move(text);
    auto& label = OUTLET(lowerTextOverlayLabel);
    // Without text the whole label is hidden, since its translucent background would otherwise
    // remain over the picture.
    if (!lowerOverlayText_) {
        label.setText(std::string());
        label.setHidden(true);
        return;
    }
    tovixText(label,
              {*lowerOverlayText_,
               isRegularWidth() ? PlumeTextStyleName::headlineLarge : PlumeTextStyleName::headlineMedium,
               Color::white()});
    label.setHidden(false);
}

void VelkPlayerView::setLegacyCaptionText(std::optional<std::string> text) {
    legacyCaptionText_ = std::move(text);
    // The container is hidden together with the text, because the rounded box is its own view and
    // would stay behind empty.
    if (!legacyCaptionText_) {
        OUTLET(legacyCaptionLabel).setText(std::string());
        OUTLET(legacyCaptionContainer).setHidden(true);
        return;
    }
    OUTLET(legacyCaptionLabel).setText(*legacyCaptionText_);
    OUTLET(legacyCaptionContainer).setHidden(false);
}

// ---- progress

void VelkPlayerView::updatePlayProgress(float currentPlaybackTime, float videoDuration) {
    updateProgress(currentPlaybackTime, videoDuration);
}

// Lets the bar show a known resume point from whole seconds, without asking the player for its
// time or duration.
void VelkPlayerView::updatePlayProgressForResumePlayback(std::int64_t startTime, std::int64_t duration) {
    updateProgress(static_cast<float>(startTime), static_cast<float>(duration));
}

// Position and duration are checked separately, so an unreadable one leaves its own display as it
// was and the other still updates. With 75.6 of 1800 the slider stands at 75.6 while the elapsed
// label is made from 75.
void VelkPlayerView::updateProgress(float current, float duration) {
    auto& slider = OUTLET(progressSlider);
    // The maximum goes first: the slider clamps its value to the bounds it has, so a position
    // set before a longer duration would stay cut to the old maximum.
    if (finiteAndNotNegative(duration))
        slider.setMaximumValue(duration);
    if (finiteAndNotNegative(current)) {
        slider.setValue(current);
        // The cast drops the fraction, so the label changes only once a full second has been
        // reached; the check above makes the conversion defined.
        const auto seconds = static_cast<std::uint64_t>(current);
        auto& label = OUTLET(currentTimeLabel);
        tovixText(label, {formatVideoTime(seconds), PlumeTextStyleName::timecode, Color::white()});
        label.setAccessibilityLabel("Current position, " + formatVideoTrackPositionAccessible(seconds));
    }
    if (finiteAndNotNegative(duration)) {
        const auto seconds = static_cast<std::uint64_t>(duration);
        auto& label = OUTLET(endDurationLabel);
        tovixText(label, {formatVideoTime(seconds), PlumeTextStyleName::timecode, Color::white()});
        label.setAccessibilityLabel("Total video duration, " + formatVideoTrackPositionAccessible(seconds));
    }
}

// ---- play, pause and skip

void VelkPlayerView::refreshPausePlayButton(bool isHidden, bool isPlaying) {
    auto& button = OUTLET(playButton);
    // A hidden button keeps its old image and label; they are brought up to date by the next call
    // that shows it.
    if (!isHidden) {
        if (isPlaying) {
            button.setImage(plume::PlumeImageAsset::Pause::_32().image(), ControlState::normal());
            button.setAccessibilityLabel("Pause");
        } else {
            button.setImage(plume::PlumeImageAsset::PlayFilled::_32().image(), ControlState::normal());
            button.setAccessibilityLabel("Play");
        }
        button.setTintColor(Color::white());
    }
    // Enabling goes one way: a pause does not disable the button again. After configureUI it
    // therefore stays disabled until the first call with isPlaying true, even if that call hides
    // it.
    if (isPlaying)
        button.setEnabled(true);
    button.setHidden(isHidden);
    // The skip buttons follow the play button on every call, so a value set through
    // setRewindButtonHidden or setForwardButtonHidden lasts only until the next refresh.
    OUTLET(rewindButton).setHidden(isHidden);
    OUTLET(forwardButton).setHidden(isHidden);
}

bool VelkPlayerView::isRewindButtonHidden() const {
    return OUTLET(rewindButton).isHidden();
}
void VelkPlayerView::setRewindButtonHidden(bool hidden) {
    OUTLET(rewindButton).setHidden(hidden);
}
bool VelkPlayerView::isForwardButtonHidden() const {
    return OUTLET(forwardButton).isHidden();
}
void VelkPlayerView::setForwardButtonHidden(bool hidden) {
    OUTLET(forwardButton).setHidden(hidden);
}

// ---- audio and captions

void VelkPlayerView::refreshMediaSelectionButton(const std::optional<ButtonItem>& item,
                                                 const TargetEvent& ccEvent) {
    auto& button = OUTLET(mediaSelectionButton);
    // No item means there is nothing to choose, so the button goes away and its previous
    // configuration stays untouched.
    if (!item) {
        button.setHidden(true);
        return;
    }
    configureButton(button, item, ccEvent, std::nullopt, Color::white());
    button.setAccessibilityHint("Double tap to select audio and caption options");
    button.setHidden(false);
}

void VelkPlayerView::focusOnMediaSelectionButton() {
    // Kept as a shared pointer because the notification below needs the object itself, not just a
    // reference to it.
    auto button = elements_->mediaSelectionButton;
    required(button, "mediaSelectionButton").becomeFirstResponder();
    // Passing the button with a layout change moves the screen reader's focus to it; becoming
    // first responder alone does not do that.
    platform::ui::Environment::shared()->accessibilityBus().post(
        platform::ui::AccessibilityNotification::layoutChanged, button);
}

// ---- spinner, slider, preroll

void VelkPlayerView::showSpinner(bool show) {
    auto& spinner = OUTLET(activityIndicator);
    if (show)
        spinner.startAnimating();
    else
        spinner.stopAnimating();
}

// The slider and its two time labels are hidden and shown as one, so no time is left standing
// without its bar.
void VelkPlayerView::showProgressSlider(bool show) {
    OUTLET(progressSlider).setHidden(!show);
    OUTLET(currentTimeLabel).setHidden(!show);
    OUTLET(endDurationLabel).setHidden(!show);
}

void VelkPlayerView::enableProgressSlider(bool enabled) {
    OUTLET(progressSlider).setEnabled(enabled);
    OUTLET(currentTimeLabel).setEnabled(enabled);
    OUTLET(endDurationLabel).setEnabled(enabled);
}

void VelkPlayerView::configurePrerollText(bool show) {
    auto& container = OUTLET(prerollLabelContainer);
    // Shape and text are applied on every call, so nothing has to be set up before the first one.
    container.layer()->setCornerRadius(15);
    auto& label = OUTLET(prerollLabel);
    tovixText(label, {"Preview now playing", PlumeTextStyleName::body, Color::black()});
    container.setHidden(!show);
    // The label leaves the reading order along with its container, so a finished preview is no
    // longer announced.
    label.setIsAccessibilityElement(show);
}

// ---- classification

void VelkPlayerView::setClassificationInfoViewModel(std::optional<VelkClassificationInfoViewModel> model) {
    classificationInfoViewModel_ = std::move(model);
    // Only the spoken element is refreshed. A new model does not clear didShowClassification, so
    // the visible notice does not come back by itself.
    updateClassification();
}

void VelkPlayerView::updateClassification() {
    // This element is held weakly, so it cannot go through OUTLET and has its own check with the
    // same kind of message.
    auto proxy = elements_->classificationViewForAccessibility.lock();
    if (!proxy)
        platform::fatal(
            "Unexpectedly found nil while unwrapping an outlet: classificationViewForAccessibility");
    if (!classificationInfoViewModel_) {
        proxy->setIsAccessibilityElement(false);
        proxy->setHidden(true);
        return;
    }
    // Builds one sentence from up to two parts: a type read as "Mature" with the advice "violence"
    // gives "Mature, including violence". A classification that matches no known type adds no type
    // text.
    std::string spoken;
    if (auto type =
            platform::fromRawValue<VelkClassificationType>(classificationInfoViewModel_->classification))
        spoken = std::string(accessibilityText(*type));
    if (classificationInfoViewModel_->classificationAdvice)
        spoken += ", including " + *classificationInfoViewModel_->classificationAdvice;
    proxy->setHidden(false);
    proxy->setAccessibilityLabel(spoken);
    proxy->setIsAccessibilityElement(true);
}

void VelkPlayerView::showClassificationAdvice() {
    // Shown once until didShowClassification is cleared. Without a model the flag stays unset, so
    // a model that arrives later still gets its notice the next time the controls hide.
    if (didShowClassification || !classificationInfoViewModel_)
        return;
    // Only one notice at a time: the earlier one leaves the container (which cancels its steps).
    if (classificationInfoViewViewController) {
        classificationInfoViewViewController->view()->removeFromSuperview();
        classificationInfoViewViewController.reset();
    }
    // Read once as the notice is created; changing the setting while it is on screen does not
    // affect it.
    const bool reduceMotion = platform::ui::Environment::shared()->isReduceMotionEnabled();
    auto controller = platform::declarative::HostingController::of(
        ClassificationView(*classificationInfoViewModel_, reduceMotion));
    // The member keeps the hosting controller alive while its view is on screen, and showControls
    // needs it to hide that view.
    classificationInfoViewViewController = controller;
    auto& container = OUTLET(playerContainer);
    const auto& noticeView = controller->view();
    noticeView->setBackgroundColor(Color::clear());
    container.addSubview(noticeView);
    pin(*noticeView);
    didShowClassification = true;
}

// ---- visibility and auto-hide

bool VelkPlayerView::isControlsHidden() const {
    // An exact comparison works because updateControlsVisibility sets the opacity to exactly 0 or
    // 1.
    return OUTLET(controlsContainer).alpha() == 0;
}

void VelkPlayerView::updateControlsVisibility(bool show, bool animated) {
    const double target = show ? 1 : 0;
    // The unanimated case takes the same route with a duration of 0, so opacity and constraints
    // change together either way.
    const double duration = animated ? controlsAnimationDuration : 0;
    std::weak_ptr<platform::ui::View> weakSelf = shared_from_this();
    // Starting from the current state lets a fade that is reversed halfway continue from the
    // opacity it has reached instead of jumping.
    platform::ui::ViewAnimation::animate(
        duration, 0, platform::ui::AnimationOptions{platform::ui::AnimationOptions::beginFromCurrentState},
        [this, weakSelf, target, show] {
            // The block uses the raw this pointer, so it must first make sure that the view still
            // exists.
            if (!weakSelf.lock())
                return;
            OUTLET(controlsContainer).setAlpha(target);
            // The two sets are alternatives: after this block one is active and the other is not.
            for (auto& c : elements_->activeConstraintsWhenControlsVisible)
                c->setActive(show);
            for (auto& c : elements_->activeConstraintsWhenControlsHidden)
                c->setActive(!show);
        });
    // Only the tap target that would do something is offered to the screen reader: show while
    // hidden, hide while visible.
    OUTLET(showControlsButton).setIsAccessibilityElement(!show);
    OUTLET(hideControlsButton).setIsAccessibilityElement(show);
}

void VelkPlayerView::showControls(bool animated, bool autoHide) {
    updateControlsVisibility(true, animated);
    // Dropping the old timer restarts the countdown; otherwise controls shown again at the last
    // moment would vanish when the earlier timer fired.
    clearControlsVisibleTimer();
    // The notice is only hidden here; it is removed when showClassificationAdvice puts up another.
    if (classificationInfoViewViewController)
        classificationInfoViewViewController->view()->setHidden(true);
    if (autoHide) {
        // The strong capture keeps the view alive while the timer is pending, so an owner that is
        // finished with it should call clearTimers rather than wait.
        auto self = std::static_pointer_cast<VelkPlayerView>(shared_from_this());
        controlsVisibleTimer_ = platform::dispatch::Timer::scheduledTimer(
            autoHideInterval, false,
            [self](const std::shared_ptr<platform::dispatch::Timer>&) { self->hideControlsWithTimer(); });
    }
}

void VelkPlayerView::hideControls(bool animated) {
    // The timer goes before the AirPlay check, so a refused hide leaves no countdown behind and
    // the controls simply stay.
    clearControlsVisibleTimer();
    if (isAirPlayActive())
        return;
    updateControlsVisibility(false, animated);
    // Set by every hide that gets this far, by tap as well as by timer. shouldAutoHide uses it to
    // tell the first hide from later ones.
    wasControlsAutoHidden_ = true;
    // Has to follow updateControlsVisibility, which has just made the show target readable. While
    // the autoplay countdown is on screen that is undone, because handleToggleControlsTap ignores
    // taps then.
    OUTLET(showControlsButton).setIsAccessibilityElement(!autoPlayView_->isOnScreen);
    showClassificationAdvice();
}

void VelkPlayerView::clearTimers() {
    clearControlsVisibleTimer();
}

void VelkPlayerView::clearControlsVisibleTimer() {
    if (controlsVisibleTimer_)
        controlsVisibleTimer_->invalidate();
    controlsVisibleTimer_.reset();
}

// Decides, when the timer fires, whether controls may vanish under someone who would struggle to
// bring them back. With a hardware keyboard the first answer is true, even with assistive features
// on, and false after any hide. Without one, the answer depends on the assistive group alone.
bool VelkPlayerView::shouldAutoHide() const {
    auto env = platform::ui::Environment::shared();
    using platform::ui::AccessibilitySetting;
    const bool keyboard = env->keyboard().isHardwareKeyboardConnected();
    // AssistiveTouch counts only together with Guided Access, while VoiceOver, Switch Control or
    // the audio session's silence hint is enough alone.
    const bool assistive =
        env->isOn(AccessibilitySetting::voiceOverRunning) ||
        (env->isOn(AccessibilitySetting::assistiveTouchRunning) &&
         env->isOn(AccessibilitySetting::guidedAccessEnabled)) ||
        env->isOn(AccessibilitySetting::switchControlRunning) ||
        platform::media::AudioSession::sharedInstance()->secondaryAudioShouldBeSilencedHint();
    if (keyboard && !wasControlsAutoHidden_)
        return true;
    return !assistive && !keyboard;
}

void VelkPlayerView::hideControlsWithTimer() {
    // The timer's closure may hold the last reference to the view, and the reset below can destroy
    // that closure, so this one keeps the view alive to the end of the method.
    auto keepAlive = shared_from_this();
    controlsVisibleTimer_.reset();
    // A refusal schedules no new timer: the controls then stay until something else hides them.
    if (shouldAutoHide())
        hideControls(true);
}

void VelkPlayerView::handleToggleControlsTap() {
    if (autoPlayView_->isOnScreen)
        return;
    // This target only ever shows; hiding belongs to the other button, so a tap on visible
    // controls changes nothing here.
    if (isControlsHidden())
        showControls(true, true);
}

void VelkPlayerView::hideControlsWithAnimation() {
    hideControls(true);
}

// Returns a reference to the view's own list, which is valid only as long as the view lives.
const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>&
VelkPlayerView::activeConstraintsWhenControlsVisible() const {
    return elements_->activeConstraintsWhenControlsVisible;
}
const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>&
VelkPlayerView::activeConstraintsWhenControlsHidden() const {
    return elements_->activeConstraintsWhenControlsHidden;
}

// ---- surface and external playback

void VelkPlayerView::play(const std::optional<std::vector<platform::media::PlayerItemPtr>>& items,
                          std::optional<std::int64_t> startTime) {
    // No list means carry on with the present queue, whereas an empty list clears it. Inserting
    // after null appends, so the items play in the order given.
    if (items) {
        player_->removeAllItems();
        for (const auto& item : *items)
            player_->insert(item, nullptr);
    }
    player_->play();
    // Whole seconds, applied to the item that is current once the queue has been filled; without a
    // start time the position is left alone.
    if (startTime)
        player_->seek(platform::media::MediaTime(*startTime, 1));
}

bool VelkPlayerView::isPlaying() const {
    // The rate is the requested speed, so a stream that is still buffering can count as playing; a
    // player with an error does not.
    return player_->rate() > 0 && !player_->error();
}

std::optional<double> VelkPlayerView::currentPlaybackTime() const {
    const double seconds = player_->currentTime().seconds();
    // An unreadable time becomes no value rather than 0, so callers can tell it from the real
    // beginning.
    if (!std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

// Zero stands for unknown. An indefinite duration, as live streams have, carries a timescale of 0
// and ends up there too, which also avoids dividing by zero.
double VelkPlayerView::videoDuration() const {
    auto item = player_->currentItem();
    if (!item || !item->asset())
        return 0;
    const auto duration = item->asset()->duration();
    if (duration.timescale <= 0)
        return 0;
    // The cast forces a fractional division: 4500 at a timescale of 600 gives 7.5, not 7.
    return static_cast<double>(duration.value) / duration.timescale;
}

std::shared_ptr<platform::media::PlayerLayer> VelkPlayerView::playerLayer() const {
    return avPlayerView_->playerLayerPtr();
}

bool VelkPlayerView::isPlayerHidden() const {
    return OUTLET(playerContainer).isHidden();
}

bool VelkPlayerView::isAirPlayActive() const {
    return player_->isExternalPlaybackActive();
}

bool VelkPlayerView::isExternalScreenPresent() const {
    // The device's own screen counts as one, so a second one means something is connected.
    return screenCount() >= 2;
}

bool VelkPlayerView::isExternalScreenPresentCableOnly() const {
    return isExternalScreenPresent() && !isAirPlayActive();
}

bool VelkPlayerView::isNonLocalPlaybackActive() const {
    // Works out true exactly when AirPlay is active: with AirPlay on the cable-only test is false,
    // and with it off a connected screen is by definition cable-only.
    return (isAirPlayActive() || isExternalScreenPresent()) && !isExternalScreenPresentCableOnly();
}

void VelkPlayerView::showPlayer() {
    OUTLET(infoContainer).setHidden(true);
    OUTLET(playerContainer).setHidden(false);
    refreshControlsForAirPlay();
}

void VelkPlayerView::showMediaInfo() {
    OUTLET(infoContainer).setHidden(false);
    OUTLET(playerContainer).setHidden(true);
    // Spinner and warning text belong to the picture on this device, which is now covered by the
    // programme information.
    showSpinner(false);
    setLowerOverlayText(std::nullopt);
    tovixText(OUTLET(airplayTitleLabel),
              {"Playing on Airplay", PlumeTextStyleName::bodyLargeBold, Color::white()});
    refreshControlsForAirPlay();
}

void VelkPlayerView::refreshControlsForAirPlay() {
    const bool airplay = isAirPlayActive();
    // Opacity is used instead of hiding, so these values do not disturb hidden states set
    // elsewhere. A fully transparent button takes no touches, which fits hideControls refusing to
    // act during AirPlay.
    OUTLET(fullScreenButton).setAlpha(airplay ? 0 : 1);
    OUTLET(hideControlsButton).setAlpha(airplay ? 0 : 1);
    OUTLET(airplayTitleLabel).setAlpha(airplay ? 1 : 0);
}

} // namespace tovix

#undef OUTLET
