// The overlay's elements, configuration and refresh operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/VolumeView.hpp"
#include "src/ios/Screens/Player/Local/tests/OverlayTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityNotification;
using platform::ui::AccessibilityTraits;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::Environment;

// Gives "(none)" both when there is no image for the normal state and when the image has no name,
// so a row expecting "(none)" accepts either.
std::string imageName(const platform::ui::Button& button) {
    auto image = button.image(ControlState::normal());
    return image && image->name() ? *image->name() : "(none)";
}

// Sends each control event by hand and reads what the owner received, then checks the state that
// configure() leaves on the elements. A pair wired to the wrong event shows up as a missing or an
// extra entry.
TEST_F(OverlayTest, ConfigureUIWiresEveryPairOnItsEventAndSetsTheFixedState) {
    configure();
    // Each pair on its control event.
    e().playButton->setEnabled(true);
    // One control, the event sent to it, and the exact list the owner must hold afterwards; an
    // empty list means that nothing may arrive.
    struct Tap {
        std::shared_ptr<platform::ui::Control> control;
        ControlEvents events;
        std::vector<std::string> expected;
    };
    // The slider has two pairs. A changed value goes to scrubbing, while all three ways a touch
    // can end go to selected, so a drag that finishes outside the slider or is cancelled still
    // reports its selection. Touching down alone reports nothing.
    const std::vector<Tap> taps{
        {e().playButton, ControlEvents::primaryActionTriggered(), {"handlePlayPauseTap:"}},
        {e().closeButton, ControlEvents::primaryActionTriggered(), {"handleCloseTap:"}},
        {e().rewindButton, ControlEvents::primaryActionTriggered(), {"handleRewindTap:"}},
        {e().forwardButton, ControlEvents::primaryActionTriggered(), {"handleForwardTap:"}},
        {e().fullScreenButton, ControlEvents::primaryActionTriggered(), {"handleFullScreenTap:"}},
        {e().progressSlider, ControlEvents::valueChanged(), {"handleProgressValueScrubbing:"}},
        {e().progressSlider, ControlEvents::touchUpInside(), {"handleProgressValueSelected:"}},
        {e().progressSlider, ControlEvents::touchUpOutside(), {"handleProgressValueSelected:"}},
        {e().progressSlider, ControlEvents::touchCancel(), {"handleProgressValueSelected:"}},
        {e().progressSlider, ControlEvents::touchDown(), {}},
    };
    for (const auto& tap : taps) {
        // The list grows across rows, so it is emptied first; otherwise the closeButton row would
        // also find "handlePlayPauseTap:" from the row before it.
        owner->received.clear();
        tap.control->sendActions(tap.events);
        EXPECT_EQ(owner->received, tap.expected) << tap.control->kindName() << " " << tap.events;
    }

    // The fixed state of the steps.
    EXPECT_EQ(view->player()->actionAtItemEnd(), platform::media::ActionAtItemEnd::advance);
    EXPECT_TRUE(view->player()->allowsExternalPlayback());
    EXPECT_TRUE(view->player()->usesExternalPlaybackWhileExternalScreenIsActive());
    EXPECT_TRUE(e().lowerTextOverlayLabel->isHidden());
    EXPECT_EQ(e().lowerTextOverlayLabel->numberOfLines(), 4);
    EXPECT_EQ(e().lowerTextOverlayLabel->layer()->cornerRadius(), 5);
    EXPECT_TRUE(e().legacyCaptionContainer->isHidden());
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(e().airplayerContainer->subviews().size(), 1u);
    auto volume =
        std::dynamic_pointer_cast<platform::ui::VolumeView>(e().airplayerContainer->subviews().front());
    // The cast yields null for a subview of another type, and the next two checks would
    // dereference it.
    ASSERT_TRUE(volume);
    EXPECT_FALSE(volume->showsVolumeSlider());
    EXPECT_TRUE(volume->showsRouteButton());
    ASSERT_EQ(e().chromecastContainer->subviews().size(), 1u);
    EXPECT_EQ(e().playerContainer->backgroundColor(), platform::ui::Color::black());
    ASSERT_FALSE(e().playerContainer->subviews().empty());
    // The video surface has to be the first subview of its container. Converting to std::string
    // makes this a comparison of text, not of addresses.
    EXPECT_EQ(std::string(e().playerContainer->subviews().front()->kindName()), "VelkAvPlayerView");
    EXPECT_TRUE(e().playerContainer->subviews().front()->accessibilityIgnoresInvertColors());
    EXPECT_EQ(e().infoContainer->subviews().front(), view->infoView());
    EXPECT_EQ(view->autoPlayView()->superview(), view);
    EXPECT_TRUE(view->autoPlayView()->accessibilityViewIsModal());
    EXPECT_EQ(imageName(*e().rewindButton), "skip_back_fifteen/32");
    EXPECT_EQ(imageName(*e().forwardButton), "skip_forward_fifteen/32");
    EXPECT_EQ(imageName(*e().closeButton), "close/32");
    EXPECT_EQ(e().closeButton->accessibilityLabel(), "close player");
    // The traits are compared as a whole, so both must be set and no further one may be.
    EXPECT_EQ(e().currentTimeLabel->accessibilityTraits(),
              AccessibilityTraits::staticText() | AccessibilityTraits::updatesFrequently());
    EXPECT_FALSE(e().infoContainer->isVisible() && !e().infoContainer->isHidden()) << "the picture shows";
    EXPECT_TRUE(e().infoContainer->isHidden());
    EXPECT_FALSE(e().playerContainer->isHidden());
}

// Pins a one-way switch: the button is off after configure(), stays off through a refresh with
// (false, false), comes on with (true, true), and a repeat of (false, false) no longer turns it
// off. A paused video therefore keeps a button that can be tapped.
TEST_F(OverlayTest, ThePlayButtonStartsDisabledAndIsOnlyEverEnabled) {
    configure();
    EXPECT_FALSE(e().playButton->isEnabled());
    view->refreshPausePlayButton(false, false);
    EXPECT_FALSE(e().playButton->isEnabled());
    // The first argument is the hidden flag, so the button becomes enabled by the very refresh
    // that hides it.
    view->refreshPausePlayButton(true, true);
    EXPECT_TRUE(e().playButton->isEnabled());
    view->refreshPausePlayButton(false, false);
    EXPECT_TRUE(e().playButton->isEnabled());
}

TEST_F(OverlayTest, IdentifiersAndReadingOrder) {
    configure();
    const std::vector<std::pair<std::shared_ptr<platform::ui::View>, std::string>> ids{
        {e().closeButton, "closeButton"},
        {e().playButton, "playPauseButton"},
        {e().rewindButton, "rewind15Button"},
        {e().forwardButton, "forward15Button"},
        {e().mediaSelectionButton, "captionsButton"},
        {e().titleLabel, "videoTitle"},
        {e().progressSlider, "scrubber"},
        {e().fullScreenButton, "fullScreenButton"},
        {e().endDurationLabel, "duration"},
        {e().currentTimeLabel, "elapsedTime"}};
    for (const auto& [element, id] : ids)
        EXPECT_EQ(element->accessibilityIdentifier(), id);

    // The order in which a screen reader meets the elements. The whole list is compared, element
    // by element and by pointer, so adding, dropping or swapping an entry in the overlay requires
    // the same change here. The classification view is held weakly and has to be locked for the
    // comparison.
    std::vector<std::shared_ptr<platform::ui::AccessibilityElement>> expected{
        e().showControlsButton,
        e().closeButton,
        e().prerollLabel,
        e().titleLabel,
        e().classificationViewForAccessibility.lock(),
        e().airplayerContainer,
        e().chromecastContainer,
        e().mediaSelectionButton,
        view->autoPlayView(),
        e().rewindButton,
        e().playButton,
        e().forwardButton,
        e().airplayTitleLabel,
        e().hideControlsButton,
        e().fullScreenButton,
        e().currentTimeLabel,
        e().progressSlider,
        e().endDurationLabel};
    // The list is optional and is dereferenced on the next line, so the test stops here if it was
    // never set.
    ASSERT_TRUE(view->accessibilityElements());
    EXPECT_EQ(*view->accessibilityElements(), expected);
}

// Image and label name what a tap will do, not the present state: true, already full screen, gives
// the minimise image and "Exit fullscreen". The comparison is exact, including the capital in only
// one of the two labels.
TEST_F(OverlayTest, FullScreenButtonImageAndLabel) {
    configure();
    view->updateFullScreenButton(true);
    EXPECT_EQ(imageName(*e().fullScreenButton), "full_screen_minimize/32");
    EXPECT_EQ(e().fullScreenButton->accessibilityLabel(), "Exit fullscreen");
    view->updateFullScreenButton(false);
    EXPECT_EQ(imageName(*e().fullScreenButton), "full_screen/32");
    EXPECT_EQ(e().fullScreenButton->accessibilityLabel(), "fullscreen");
}

// ---- texts

TEST_F(OverlayTest, OnlyTheTitleRebuildsTheSpokenTitleAndNoneKeepsIt) {
    configure();
    // The subtitle comes first because only setTitleText() joins the two into the spoken title;
    // the other way round, "Episode 4" would not be in it yet.
    view->setSubTitleText("Episode 4");
    view->setTitleText("Bluey");
    EXPECT_EQ(e().titleLabel->text(), "Bluey");
    EXPECT_EQ(e().titleLabel->accessibilityLabel(), "Bluey, Episode 4");
    // The visible subtitle changes at once, but the spoken title still says "Episode 4" until the
    // title is next assigned.
    view->setSubTitleText("Episode 5");
    EXPECT_EQ(e().subTitleLabel->text(), "Episode 5");
    EXPECT_EQ(e().titleLabel->accessibilityLabel(), "Bluey, Episode 4");
    view->setTitleText("Bluey"); // the same value runs its update too
    EXPECT_EQ(e().titleLabel->accessibilityLabel(), "Bluey, Episode 5");
    // None empties the visible text yet leaves the spoken title at its last value, so the two can
    // differ until a real title arrives.
    view->setTitleText(std::nullopt);
    EXPECT_EQ(e().titleLabel->text(), "");
    EXPECT_EQ(e().titleLabel->accessibilityLabel(), "Bluey, Episode 5");
    view->setSubTitleText(std::nullopt);
    EXPECT_EQ(e().subTitleLabel->text(), "");
    // With no subtitle left, the title is spoken alone and without a trailing comma.
    view->setTitleText("Alone");
    EXPECT_EQ(e().titleLabel->accessibilityLabel(), "Alone");
}

TEST_F(OverlayTest, LowerTextAndLegacyCaptionsShowOnlyWithText) {
    configure();
    // None may arrive before any text has been set, and must simply leave the label hidden.
    view->setLowerOverlayText(std::nullopt);
    EXPECT_TRUE(e().lowerTextOverlayLabel->isHidden());
    view->setLowerOverlayText("This programme contains violence");
    EXPECT_FALSE(e().lowerTextOverlayLabel->isHidden());
    EXPECT_EQ(e().lowerTextOverlayLabel->text(), "This programme contains violence");
    EXPECT_EQ(e().lowerTextOverlayLabel->plumeTextStyleName(), plume::PlumeTextStyleName::headlineMedium);
    // Removing the text both hides the label and empties it, so no old warning is left in it.
    view->setLowerOverlayText(std::nullopt);
    EXPECT_TRUE(e().lowerTextOverlayLabel->isHidden());
    EXPECT_EQ(e().lowerTextOverlayLabel->text(), "");

    // Captions are hidden through their container, whereas the warning above hides its own label;
    // hence the different elements in the checks.
    view->setLegacyCaptionText("[music]");
    EXPECT_FALSE(e().legacyCaptionContainer->isHidden());
    EXPECT_EQ(e().legacyCaptionLabel->text(), "[music]");
    view->setLegacyCaptionText(std::nullopt);
    EXPECT_TRUE(e().legacyCaptionContainer->isHidden());
    EXPECT_EQ(e().legacyCaptionLabel->text(), "");
}

// ---- progress

struct ProgressCase {
    // Serves as the suffix of the generated test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    float current, duration;
    std::string elapsed, elapsedSpoken, total, totalSpoken;
    float value, maximum;
};
// GoogleTest finds this overload through the struct's namespace and prints the case name on
// failure; without it the report would show the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// The overlay fixture supplies the view, the second base supplies GetParam(); TEST_P needs both.
class ProgressLabels : public OverlayTest, public ::testing::WithParamInterface<ProgressCase> {};

// Position and duration are judged separately. A rejected one leaves its label, its spoken text
// and its slider property as they were, even when the other is accepted in the same call.
TEST_P(ProgressLabels, TakeEachValueOnlyWhenFiniteAndNotNegative) {
    configure();
    // Leaves 00:10 of 01:40 on the labels and 10 of 100 on the slider. Starting from values other
    // than zero tells a kept value from one that was reset.
    view->updatePlayProgress(10, 100); // what was there before
    const auto& c = GetParam();
    view->updatePlayProgress(c.current, c.duration);
    EXPECT_EQ(e().currentTimeLabel->text(), c.elapsed);
    EXPECT_EQ(e().currentTimeLabel->accessibilityLabel(), c.elapsedSpoken);
    EXPECT_EQ(e().endDurationLabel->text(), c.total);
    EXPECT_EQ(e().endDurationLabel->accessibilityLabel(), c.totalSpoken);
    EXPECT_EQ(e().progressSlider->maximumValue(), c.maximum);
    // The slider keeps the fraction that the labels drop: 309.9 reads "05:09" but stays 309.9
    // here.
    EXPECT_EQ(e().progressSlider->value(), c.value);
}

// Neither value is caught by a plain test for being below zero: NaN compares false with
// everything, and infinity is positive.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// The spoken form of the first update, 10 of 100 seconds, expected wherever the second update
// rejects that half.
const std::string kBeforeElapsed = "Current position, 10 seconds";
const std::string kBeforeTotal = "Total video duration, 1 minute 40 seconds";

// 3909 seconds are 3600 + 5 x 60 + 9, shown as "1:05:09"; below an hour the hour part is left out,
// as in "05:09". Speech skips units that are zero, so 7200 is just "2 hours" and 0 leaves nothing
// after the comma. With NaN and 120 only the duration moves; with -1 and infinity neither does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLabels,
    ::testing::Values(ProgressCase{"hourLong", 3909, 7200, "1:05:09",
                                   "Current position, 1 hour 5 minutes 9 seconds", "2:00:00",
                                   "Total video duration, 2 hours", 3909, 7200},
                      ProgressCase{"fractionDropped", 309.9f, 3725, "05:09",
                                   "Current position, 5 minutes 9 seconds", "1:02:05",
                                   "Total video duration, 1 hour 2 minutes 5 seconds", 309.9f, 3725},
                      ProgressCase{"zeroDuration", 0, 0, "00:00", "Current position, ", "00:00",
                                   "Total video duration, ", 0, 0},
                      ProgressCase{"notANumberThen120", kNaN, 120, "00:10", kBeforeElapsed, "02:00",
                                   "Total video duration, 2 minutes", 10, 120},
                      ProgressCase{"negativeAndInfinite", -1, kInf, "00:10", kBeforeElapsed, "01:40",
                                   kBeforeTotal, 10, 100},
                      ProgressCase{"oneMinute", 60, 61, "01:00", "Current position, 1 minute", "01:01",
                                   "Total video duration, 1 minute 1 second", 60, 61}),
    [](const auto& info) { return std::string(info.param.name); });

// Resuming must format and position exactly as updatePlayProgress() does: 125 seconds are 2 x 60 +
// 5, hence "02:05", and 1800 are 30 minutes.
TEST_F(OverlayTest, ResumePositionGoesThroughTheSameUpdate) {
    configure();
    view->updatePlayProgressForResumePlayback(125, 1800);
    EXPECT_EQ(e().currentTimeLabel->text(), "02:05");
    EXPECT_EQ(e().endDurationLabel->text(), "30:00");
    EXPECT_EQ(e().progressSlider->value(), 125);
}

// ---- play and pause

struct PlayCase {
    const char* name;
    // Passed to refreshPausePlayButton() in this order; the compiler would not notice two swapped
    // flags.
    bool hidden, playing;
    std::string image, label;
    bool buttonsHidden;
};
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}
class PlayPause : public OverlayTest, public ::testing::WithParamInterface<PlayCase> {};

// One refresh decides the image and spoken label of the play button and the visibility of all
// three transport buttons.
TEST_P(PlayPause, ImageLabelAndHiddenState) {
    configure();
    const auto& c = GetParam();
    view->refreshPausePlayButton(c.hidden, c.playing);
    EXPECT_EQ(imageName(*e().playButton), c.image);
    // The label is optional; the fallback lets a row state its absence as plain text.
    EXPECT_EQ(e().playButton->accessibilityLabel().value_or("(none)"), c.label);
    // The skip buttons follow the play button: a single hidden flag covers all three.
    for (auto& b : {e().playButton, e().rewindButton, e().forwardButton})
        EXPECT_EQ(b->isHidden(), c.buttonsHidden);
}

// The button offers the opposite of what is happening, so playing shows "Pause". When hidden it
// has neither image nor label, whichever way the playing flag is set.
INSTANTIATE_TEST_SUITE_P(Cases, PlayPause,
                         ::testing::Values(PlayCase{"playing", false, true, "pause/32", "Pause", false},
                                           PlayCase{"paused", false, false, "play_filled/32", "Play", false},
                                           PlayCase{"hiddenPlaying", true, true, "(none)", "(none)", true},
                                           PlayCase{"hiddenPaused", true, false, "(none)", "(none)", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Besides the shared refresh, each skip button can be hidden by itself: with rewind hidden,
// forward still reports that it is visible.
TEST_F(OverlayTest, SkipButtonsHiddenStateIsTheButtonsOwn) {
    configure();
    view->setRewindButtonHidden(true);
    EXPECT_TRUE(e().rewindButton->isHidden());
    EXPECT_TRUE(view->isRewindButtonHidden());
    EXPECT_FALSE(view->isForwardButtonHidden());
    view->setForwardButtonHidden(true);
    EXPECT_TRUE(e().forwardButton->isHidden());
}

// ---- audio and captions

TEST_F(OverlayTest, MediaSelectionButtonWithAndWithoutAnItem) {
    configure();
    // Without an item the given pair is not registered at all, so the hidden button carries no
    // action.
    view->refreshMediaSelectionButton(std::nullopt, owner->pair("handleCCTap:"));
    EXPECT_TRUE(e().mediaSelectionButton->isHidden());
    EXPECT_TRUE(e().mediaSelectionButton->targetActions().empty()) << "no action registered";

    // The item's third text becomes the spoken label, while the hint is a fixed sentence that is
    // not taken from the item.
    view->refreshMediaSelectionButton(ButtonItem(std::nullopt, "Subtitles", "audio and caption settings"),
                                      owner->pair("handleCCTap:"));
    EXPECT_FALSE(e().mediaSelectionButton->isHidden());
    EXPECT_EQ(e().mediaSelectionButton->accessibilityHint(),
              "Double tap to select audio and caption options");
    EXPECT_EQ(e().mediaSelectionButton->accessibilityLabel(), "audio and caption settings");
    owner->received.clear();
    EXPECT_TRUE(e().mediaSelectionButton->tap());
    // Exactly one entry: the earlier call without an item left no action behind that would fire as
    // well.
    EXPECT_EQ(owner->received, std::vector<std::string>{"handleCCTap:"});
}

TEST_F(OverlayTest, FocusOnMediaSelectionPostsLayoutChangedWithTheButton) {
    configure();
    auto& bus = Environment::shared()->accessibilityBus();
    // Drops whatever was posted during set-up, so that the count below covers this one call.
    bus.clear();
    view->focusOnMediaSelectionButton();
    auto posts = bus.posts(AccessibilityNotification::layoutChanged);
    ASSERT_EQ(posts.size(), 1u);
    // The post refers to its element weakly, so it has to be locked before comparing.
    EXPECT_EQ(posts.front().element.lock(), e().mediaSelectionButton);
}

// ---- spinner, slider and preroll

TEST_F(OverlayTest, SpinnerSliderAndPreroll) {
    configure();
    view->showSpinner();
    EXPECT_TRUE(e().activityIndicator->isAnimating());
    view->showSpinner(false);
    EXPECT_FALSE(e().activityIndicator->isAnimating());
    // The two time labels go along with the slider, both when it is hidden here and when it is
    // disabled below.
    view->showProgressSlider(false);
    // The slider and the labels have different types, so the list needs the common base type
    // spelled out.
    for (auto& v : std::vector<std::shared_ptr<platform::ui::View>>{e().progressSlider, e().currentTimeLabel,
                                                                    e().endDurationLabel})
        EXPECT_TRUE(v->isHidden());
    view->enableProgressSlider(false);
    EXPECT_FALSE(e().progressSlider->isEnabled());
    EXPECT_FALSE(e().currentTimeLabel->isEnabled());
    EXPECT_FALSE(e().endDurationLabel->isEnabled());
    // Visibility sits on the container but the accessibility flag on the label, so both have to be
    // switched each time.
    view->configurePrerollText(true);
    EXPECT_EQ(e().prerollLabel->text(), "Preview now playing");
    EXPECT_EQ(e().prerollLabelContainer->layer()->cornerRadius(), 15);
    EXPECT_FALSE(e().prerollLabelContainer->isHidden());
    EXPECT_TRUE(e().prerollLabel->isAccessibilityElement());
    view->configurePrerollText(false);
    EXPECT_TRUE(e().prerollLabelContainer->isHidden());
    EXPECT_FALSE(e().prerollLabel->isAccessibilityElement());
}

// ---- classification

struct LabelCase {
    const char* name;
    // Code and advice feed the view model; the spoken text is matched exactly, blanks and commas
    // included.
    std::string code;
    std::optional<std::string> advice;
    std::string spoken;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}
class ClassificationLabel : public OverlayTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ClassificationLabel, SpeaksTheCodeThenTheAdvice) {
    configure();
    const auto& c = GetParam();
    view->setClassificationInfoViewModel(VelkClassificationInfoViewModel{c.code, c.advice});
    // The same view is checked with a model and again without one; it is kept and switched, not
    // replaced.
    auto proxy = e().classificationViewForAccessibility.lock();
    EXPECT_FALSE(proxy->isHidden());
    EXPECT_TRUE(proxy->isAccessibilityElement());
    EXPECT_EQ(proxy->accessibilityLabel(), c.spoken);
    view->setClassificationInfoViewModel(std::nullopt);
    EXPECT_TRUE(proxy->isHidden());
    EXPECT_FALSE(proxy->isAccessibilityElement());
}

// The phrase for the code comes first, then ", including " and the advice if there is any. A code
// without a phrase contributes nothing, so "ma" with "violence" is spoken as ", including
// violence" and without advice as an empty text. The phrase for G ends in a blank, which stays in
// front of the comma.
INSTANTIATE_TEST_SUITE_P(
    Codes, ClassificationLabel,
    ::testing::Values(
        LabelCase{"PG", "PG", std::nullopt, "p g for Parental Guidance for people aged under 15 years"},
        LabelCase{"PGWithAdvice", "PG", "coarse language",
                  "p g for Parental Guidance for people aged under 15 years, including coarse language"},
        LabelCase{"unknownLowerCase", "ma", "violence", ", including violence"},
        LabelCase{"unknownWithoutAdvice", "ma", std::nullopt, ""},
        LabelCase{"GKeepsItsTrailingBlank", "G", "mild themes", "g for general , including mild themes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the notice through two classified videos. While didShowClassification is false the
// notice is owed; hiding the controls then puts it on the picture and sets the flag again.
TEST_F(OverlayTest, TheNoticeIsOwedOnceAndOnlyOneIsEverInThePlayerContainer) {
    configure();
    view->setClassificationInfoViewModel(VelkClassificationInfoViewModel{"M", "violence"});
    // The container already holds the video surface, so notices are counted as growth over this
    // number.
    const auto baseline = e().playerContainer->subviews().size();
    view->hideControls(false);
    EXPECT_EQ(e().playerContainer->subviews().size(), baseline) << "nothing owed yet";

    view->didShowClassification = false;
    view->showControls(false, false);
    view->hideControls(false);
    ASSERT_TRUE(view->classificationInfoViewViewController);
    // Remembered so that later steps can tell by pointer whether the overlay still uses this
    // notice or has made another.
    auto first = view->classificationInfoViewViewController;
    EXPECT_EQ(first->view()->superview(), e().playerContainer);
    EXPECT_EQ(first->view()->backgroundColor(), platform::ui::Color::clear());
    EXPECT_TRUE(view->didShowClassification);
    EXPECT_EQ(e().playerContainer->subviews().size(), baseline + 1);

    // With the flag already true, a direct call must not build a second controller, which the
    // unchanged pointer shows.
    view->showClassificationAdvice(); // not owed again
    EXPECT_EQ(view->classificationInfoViewViewController, first);
    view->showControls(false, false);
    EXPECT_TRUE(first->view()->isHidden()) << "hidden, not removed";
    EXPECT_EQ(first->view()->superview(), e().playerContainer);
    view->hideControls(false);
    EXPECT_TRUE(first->view()->isHidden()) << "not brought back until owed again";

    // The next classified video: the earlier notice leaves before the new one comes.
    view->didShowClassification = false;
    view->showControls(false, false);
    view->hideControls(false);
    auto second = view->classificationInfoViewViewController;
    ASSERT_NE(second, first);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(second->view()->superview(), e().playerContainer);
    // Still only one more than the baseline: the first notice left as the second came. Had it
    // stayed, the count would be two more.
    EXPECT_EQ(e().playerContainer->subviews().size(), baseline + 1);
}

} // namespace
} // namespace tovix::tests
