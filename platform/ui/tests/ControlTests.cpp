/*
 * Tests the controls and simple content views: buttons, switch, page control, slider, volume and
 * cast buttons, spinner, progress bar, bar items, labels and image views. Most tests create a
 * view, register an action that writes to a log or counter, act on the view as a user or as the
 * program would, and compare the record. Tables cover target-action dispatch, button titles per
 * state, and the address an image view remembers as being loaded. A recurring rule is that changes
 * made by the program are silent, while changes made by the viewer send an event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bundle/Bundle.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CastButton.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/VolumeView.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/TempFolder.hpp"

namespace {

using namespace platform::ui;

class ControlsTest : public platform::ui::tests::UiTest {
protected:
};

// A target that records the actions it receives.
struct Recorder {
    std::vector<std::string> log;
    // One action takes no argument and the other takes the sending control, so the two forms of
    // handler that addTarget accepts are both used.
    void tapped() { log.push_back("tapped"); }
    void pressed(Control&) { log.push_back("pressed"); }
};

// One registration: which action on which event.
struct Registration {
    // Serves twice: as the name under which the action is registered and as the key by which the
    // test picks the method to run.
    const char* action;
    ControlEvents events;
};

struct TargetActionCase {
    const char* name;
    std::vector<Registration> registrations;
    ControlEvents sent;
    // The full log in order, so an extra, lost or swapped call fails the case.
    std::vector<std::string> expected;
};
std::ostream& operator<<(std::ostream& os, const TargetActionCase& c) {
    return os << c.name;
}

class TargetActionTable : public ControlsTest, public ::testing::WithParamInterface<TargetActionCase> {};

// Registers every row entry on one button with one target, sends the events once and compares the
// log.
TEST_P(TargetActionTable, RegistrationsAccumulateAndEachRunsOncePerSend) {
    const auto& c = GetParam();
    auto button = Button::create();
    auto target = std::make_shared<Recorder>();
    for (const auto& r : c.registrations) {
        // Compared as std::string, because comparing two char pointers would compare addresses.
        // Any name other than "tapped" runs pressed.
        if (std::string(r.action) == "tapped")
            button->addTarget(target, r.action, &Recorder::tapped, r.events);
        else
            button->addTarget(target, r.action, &Recorder::pressed, r.events);
    }
    // Equal registrations are not merged, so the count must match the row even when it lists the
    // same one twice.
    EXPECT_EQ(button->targetActions().size(), c.registrations.size());
    button->sendActions(c.sent);
    EXPECT_EQ(target->log, c.expected);
}

// Each registration that shares at least one event with the send runs once. In
// severalEventsInOneSendRunOnce both events match, yet the log has a single entry. In
// sameRegistrationTwiceRunsTwice a single event matches two registrations and gives two entries.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetActionTable,
    ::testing::Values(TargetActionCase{"oneRegistration",
                                       {{"tapped", ControlEvents::touchUpInside()}},
                                       ControlEvents::touchUpInside(),
                                       {"tapped"}},
                      TargetActionCase{"sameRegistrationTwiceRunsTwice",
                                       {{"tapped", ControlEvents::touchUpInside()},
                                        {"tapped", ControlEvents::touchUpInside()}},
                                       ControlEvents::touchUpInside(),
                                       {"tapped", "tapped"}},
                      TargetActionCase{"otherEventDoesNotRun",
                                       {{"tapped", ControlEvents::touchUpInside()}},
                                       ControlEvents::valueChanged(),
                                       {}},
                      TargetActionCase{"registrationOrderIsKept",
                                       {{"pressed", ControlEvents::touchUpInside()},
                                        {"tapped", ControlEvents::touchUpInside()}},
                                       ControlEvents::touchUpInside(),
                                       {"pressed", "tapped"}},
                      TargetActionCase{"severalEventsInOneSendRunOnce",
                                       {{"tapped", ControlEvents::touchUpInside() |
                                                       ControlEvents::primaryActionTriggered()}},
                                       ControlEvents::touchUpInside() |
                                           ControlEvents::primaryActionTriggered(),
                                       {"tapped"}},
                      TargetActionCase{"allEventsHearsEverything",
                                       {{"pressed", ControlEvents::allEvents()}},
                                       ControlEvents::editingChanged(),
                                       {"pressed"}},
                      TargetActionCase{"noRegistration", {}, ControlEvents::touchUpInside(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// canPerformAction asks about the button itself, not about its registered targets. It stays false
// after the first addTarget, so the check in the loop prevents nothing, and three rounds leave
// three registrations.
TEST_F(ControlsTest, APlainButtonCannotPerformAndSoEveryConfigureAddsAgain) {
    auto button = Button::create();
    auto target = std::make_shared<Recorder>();
    // What a configuring caller does on every reuse: add unless the button performs it itself.
    for (int i = 0; i < 3; ++i)
        if (!button->canPerformAction("tapped", target))
            button->addTarget(target, "tapped", &Recorder::tapped, ControlEvents::touchUpInside());
    EXPECT_EQ(button->actions(target, ControlEvents::touchUpInside()),
              (std::vector<std::string>{"tapped", "tapped", "tapped"}));
    EXPECT_TRUE(button->tap());
    // One tap runs all three registrations, while allTargets counts the single target once.
    EXPECT_EQ(target->log.size(), 3u);
    EXPECT_EQ(button->allTargets().size(), 1u);
}

TEST_F(ControlsTest, TargetsAreHeldWeaklyAndRemovalKeepsOtherEvents) {
    auto button = Button::create();
    auto kept = std::make_shared<Recorder>();
    {
        // Goes out of scope before anything is sent. Its registration must neither run nor count
        // as a target.
        auto gone = std::make_shared<Recorder>();
        button->addTarget(gone, "tapped", &Recorder::tapped, ControlEvents::touchUpInside());
    }
    button->addTarget(kept, "pressed", &Recorder::pressed,
                      ControlEvents::touchUpInside() | ControlEvents::touchDown());
    int closures = 0;
    button->addAction("count", ControlEvents::touchUpInside(), [&](Control&) { ++closures; });
    button->sendActions(ControlEvents::touchUpInside());
    EXPECT_EQ(kept->log, std::vector<std::string>{"pressed"});
    EXPECT_EQ(closures, 1);
    // Only the living target counts: neither the one that is gone nor the closure action adds to
    // it.
    EXPECT_EQ(button->allTargets().size(), 1u);

    // No action name means every action of this target. The registration covers two events, and
    // only the named one is taken away, so touchDown still leads to the same action.
    button->removeTarget(kept, std::nullopt, ControlEvents::touchUpInside());
    EXPECT_FALSE(button->actions(kept, ControlEvents::touchUpInside()));
    EXPECT_EQ(button->actions(kept, ControlEvents::touchDown()), std::vector<std::string>{"pressed"});
    // With neither a target nor an action given, everything goes, including the closure and the
    // entry of the target that is gone.
    button->removeTarget(nullptr, std::nullopt, ControlEvents::allEvents());
    EXPECT_TRUE(button->targetActions().empty());
}

TEST_F(ControlsTest, ATapReachesOnlyAnEnabledVisibleControl) {
    auto parent = View::create();
    auto button = Button::create();
    parent->addSubview(button);
    std::vector<std::string> events;
    button->addAction("down", ControlEvents::touchDown(), [&](Control& c) {
        // The highlight is recorded inside the handlers, because it lasts only for the press: it
        // is on when touchDown is sent and already off again when touchUpInside is sent.
        events.push_back(std::string("down highlighted=") + (c.isHighlighted() ? "1" : "0"));
    });
    button->addAction("up", ControlEvents::touchUpInside(), [&](Control& c) {
        events.push_back(std::string("up highlighted=") + (c.isHighlighted() ? "1" : "0"));
    });
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(events, (std::vector<std::string>{"down highlighted=1", "up highlighted=0"}));

    // Each obstacle is removed before the next is set, so every refused tap has a single cause.
    // Hiding and disabling interaction are done on the parent, so tap has to look at the ancestors
    // as well as the button.
    events.clear();
    button->setEnabled(false);
    EXPECT_FALSE(button->tap());
    button->setEnabled(true);
    parent->setHidden(true);
    EXPECT_FALSE(button->tap());
    parent->setHidden(false);
    parent->setUserInteractionEnabled(false);
    EXPECT_FALSE(button->tap());
    // A refused tap sends nothing at all, not even touchDown.
    EXPECT_TRUE(events.empty());
}

struct StateCase {
    const char* name;
    bool highlighted, selected, enabled;
    const char* title;
};
std::ostream& operator<<(std::ostream& os, const StateCase& c) {
    return os << c.name;
}

class ButtonStateTitles : public ControlsTest, public ::testing::WithParamInterface<StateCase> {};

// Titles are set for normal, selected and highlighted only. The states left without one must show
// the normal title, in the label and for accessibility alike.
TEST_P(ButtonStateTitles, AStateWithoutItsOwnTitleShowsTheNormalOne) {
    const auto& c = GetParam();
    auto button = Button::create();
    button->setTitle("Play", ControlState::normal());
    button->setTitle("Playing", ControlState::selected());
    button->setTitle("Pressed", ControlState::highlighted());
    button->setHighlighted(c.highlighted);
    button->setSelected(c.selected);
    button->setEnabled(c.enabled);
    EXPECT_EQ(button->currentTitle(), c.title);
    EXPECT_EQ(button->titleLabel()->text(), c.title);
    EXPECT_EQ(button->accessibilityLabel(), c.title);
    // The traits follow the flags, not the title shown: a button that is both selected and
    // highlighted shows the normal title but is still announced as selected.
    EXPECT_EQ(button->accessibilityTraits().contains(AccessibilityTraits::selected()), c.selected);
    EXPECT_EQ(button->accessibilityTraits().contains(AccessibilityTraits::notEnabled()), !c.enabled);
}

// The title is looked up for the exact combination of states. The last row has titles for selected
// and for highlighted separately but none for both together, so it falls back to "Play" instead of
// choosing one of the two.
INSTANTIATE_TEST_SUITE_P(Table, ButtonStateTitles,
                         ::testing::Values(StateCase{"normal", false, false, true, "Play"},
                                           StateCase{"selected", false, true, true, "Playing"},
                                           StateCase{"highlighted", true, false, true, "Pressed"},
                                           StateCase{"disabledFallsBack", false, false, false, "Play"},
                                           StateCase{"selectedAndHighlightedFallsBack", true, true, true,
                                                     "Play"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ButtonImagesAndAttributedTitlesPerState) {
    auto button = Button::create();
    auto normal = Image::solid(Color::rgb(1, 0, 0), {1, 1});
    auto pressed = Image::solid(Color::rgb(0, 0, 1), {1, 1});
    button->setBackgroundImage(normal, ControlState::normal());
    button->setBackgroundImage(pressed, ControlState::highlighted());
    EXPECT_EQ(button->currentBackgroundImage(), normal);
    button->setHighlighted(true);
    EXPECT_EQ(button->currentBackgroundImage(), pressed);
    button->setHighlighted(false);

    // The background images set above must not create subviews; only an image or a title does
    // that.
    EXPECT_TRUE(button->subviews().empty()); // nothing to show yet
    button->setImage(normal, ControlState::normal());
    EXPECT_EQ(button->imageView()->image(), normal);
    auto title = AttributedString::fromUtf8("Watch", {.foregroundColor = Color::white()});
    button->setAttributedTitle(title, ControlState::normal());
    EXPECT_EQ(button->currentTitle(), "Watch");
    EXPECT_EQ(button->titleLabel()->attributedText(), title);
    // The image view and the title label.
    EXPECT_EQ(button->subviews().size(), 2u);
    // Both kinds of title are cleared, because currentTitle can come from either one, as the
    // attributed title "Watch" showed above.
    button->setTitle(std::nullopt, ControlState::normal());
    button->setAttributedTitle(std::nullopt, ControlState::normal());
    EXPECT_FALSE(button->currentTitle());
}

// One counter serves all three controls and is set back to 0 before each new one, so every
// expected number belongs to one control.
TEST_F(ControlsTest, ValueControlsSendValueChangedOnlyForTheViewer) {
    int changes = 0;
    auto count = [&](Control&) { ++changes; };

    auto toggle = Switch::create();
    toggle->addAction("changed", ControlEvents::valueChanged(), count);
    // A change by the program sends no event, even when animated. The tap that follows flips the
    // switch back to off and is the one change counted.
    toggle->setOn(true, true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(toggle->tap());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggle->accessibilityValue(), "0");

    changes = 0;
    auto pages = PageControl::create();
    pages->addAction("changed", ControlEvents::valueChanged(), count);
    pages->setNumberOfPages(3);
    // Page indexes start at 0, so with three pages the request for 7 is limited to 2.
    pages->setCurrentPage(7);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_TRUE(pages->selectPage(0));
    // Choosing the current page still returns true, so the return value tells that the choice was
    // accepted, not that the page changed.
    EXPECT_TRUE(pages->selectPage(0)); // same page: no change
    EXPECT_EQ(changes, 1);
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
    pages->setHidesForSinglePage(true);
    EXPECT_FALSE(pages->showsIndicators());

    changes = 0;
    auto slider = Slider::create();
    slider->addAction("changed", ControlEvents::valueChanged(), count);
    // A new slider ranges from 0 to 1, so 4 is limited to 1, and no event is sent.
    slider->setValue(4);
    EXPECT_EQ(slider->value(), 1);
    // While the slider is continuous, each of the two positions of the drag sends an event.
    EXPECT_TRUE(slider->slide({0.2f, 0.4f}));
    EXPECT_EQ(changes, 2);
    slider->setContinuous(false);
    // When it isn't continuous, the whole drag sends one event, which takes the count from 2 to 3.
    // The last position, -1, is limited to 0.
    EXPECT_TRUE(slider->slide({0.6f, -1.0f}));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(ControlsTest, ScreenReaderAdjustsASliderByATenthOfItsRangeAndReportsIt) {
    auto slider = Slider::create();
    std::vector<float> seen;
    slider->addAction("changed", ControlEvents::valueChanged(),
                      [&](Control& c) { seen.push_back(static_cast<Slider&>(c).value()); });
    slider->setMaximumValue(200);
    slider->setValue(50);
    slider->accessibilityIncrement();
    slider->accessibilityDecrement();
    slider->accessibilityDecrement();
    // A tenth of 0 to 200 is 20, so 50 goes to 70, back to 50 and down to 30. The list has no
    // entry for the 50 set by the program.
    EXPECT_EQ(seen, (std::vector<float>{70, 50, 30}));
    slider->setValue(195);
    // 195 + 20 would be 215.
    slider->accessibilityIncrement(); // clamped at the maximum
    EXPECT_EQ(slider->value(), 200);
    slider->setMinimumValue(100);
    slider->setValue(105);
    // The step follows the new range of 100 to 200 and is now 10, so 105 would drop to 95.
    slider->accessibilityDecrement(); // a tenth of 100, clamped at the minimum
    EXPECT_EQ(slider->value(), 100);
}

TEST_F(ControlsTest, VolumeViewOpensTheRouteListOnlyWhileItsRouteButtonShows) {
    auto volume = VolumeView::create();
    EXPECT_TRUE(volume->showsVolumeSlider());
    EXPECT_TRUE(volume->showsRouteButton());
    volume->setShowsVolumeSlider(false);
    // Works with the volume slider turned off: the route button depends only on its own setting
    // and on the view being visible.
    EXPECT_TRUE(volume->tapRouteButton());
    EXPECT_TRUE(volume->isAccessibilityElement());
    volume->setShowsRouteButton(false);
    EXPECT_FALSE(volume->tapRouteButton());
    // With both parts turned off there is nothing left to operate, so the view is no accessibility
    // element either.
    EXPECT_FALSE(volume->isAccessibilityElement());
    volume->setShowsRouteButton(true);
    volume->setHidden(true);
    EXPECT_FALSE(volume->tapRouteButton());
    // Three taps were tried, and only the first found the button showing.
    EXPECT_EQ(volume->routeListPresentations(), 1);
}

TEST_F(ControlsTest, AViewFollowsColourInversionUnlessItIgnoresIt) {
    auto view = View::create();
    EXPECT_FALSE(view->accessibilityIgnoresInvertColors());
    view->setAccessibilityIgnoresInvertColors(true);
    EXPECT_TRUE(view->accessibilityIgnoresInvertColors());
}

TEST_F(ControlsTest, SpinnerAndProgressKeepTheirRecords) {
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorStyle::large);
    // A new spinner is at rest and hides while at rest; starting shows it and stopping hides it
    // again.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->isAnimating());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    // With hiding at rest turned off, the spinner is shown by hand first, so the check after
    // stopping proves that stopAnimating leaves the visibility alone.
    spinner->setHidden(false);
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());

    auto bar = ProgressView::create(ProgressViewStyle::bar);
    // Progress is limited to the range up to 1.
    bar->setProgress(1.5f);
    EXPECT_EQ(bar->progress(), 1.0f);
    bar->setProgress(0.25f, true);
    EXPECT_EQ(bar->progress(), 0.25f);
    EXPECT_TRUE(bar->lastChangeAnimated());
    bar->setTrackTintColor(Color::grey(0, 0.2));
    EXPECT_EQ(bar->trackTintColor(), Color::grey(0, 0.2));
    EXPECT_EQ(bar->progressViewStyle(), ProgressViewStyle::bar);
}

TEST_F(ControlsTest, BarButtonItemsRunTheirOneActionWhileEnabled) {
    auto target = std::make_shared<Recorder>();
    auto item = BarButtonItem::withTitle("Done", BarButtonItemStyle::done);
    item->setTarget(target, "tapped", &Recorder::tapped);
    EXPECT_EQ(item->action(), "tapped");
    EXPECT_TRUE(item->press());
    item->setEnabled(false);
    EXPECT_FALSE(item->press());
    EXPECT_EQ(target->log.size(), 1u);
    // A spacer has no target and no action, so pressing it reports that nothing ran.
    EXPECT_FALSE(BarButtonItem::flexibleSpace()->press());
    EXPECT_EQ(BarButtonItem::fixedSpace(12)->width(), 12);
    // Enabled again first, so the failed press below can only come from the lost target. It also
    // shows that the item doesn't keep its target alive.
    item->setEnabled(true);
    target.reset();
    EXPECT_FALSE(item->press()); // the target is gone
}

TEST_F(ControlsTest, CastButtonOpensTheDialogOnlyWhenItTriggersIt) {
    auto cast = CastButton::create();
    EXPECT_TRUE(cast->tap());
    cast->setTriggersDefaultCastDialog(false);
    // The tap succeeds in both settings; only the dialog depends on the setting, so two taps give
    // one presentation.
    EXPECT_TRUE(cast->tap());
    EXPECT_EQ(cast->castDialogPresentations(), 1);
}

TEST_F(ControlsTest, CastButtonReadsTheLabelOfItsStateElseItsOwn) {
    auto cast = CastButton::create();
    cast->setAccessibilityLabel(std::string("Cast"));
    cast->setAccessibilityLabel(std::string("connecting"), CastButtonState::connecting);
    cast->setAccessibilityLabel(std::string("unavailable"), CastButtonState::noDevicesAvailable);
    // Read before any state is set, so this also fixes the starting state of a new button: no
    // devices available.
    EXPECT_EQ(cast->accessibilityLabel(), "unavailable");
    cast->setCastState(CastButtonState::notConnected);
    // This state has no label of its own, so the general one is read.
    EXPECT_EQ(cast->accessibilityLabel(), "Cast");
    cast->setCastState(CastButtonState::connecting);
    EXPECT_EQ(cast->accessibilityLabel(), "connecting");
    // Passing no label removes the one for this state, and the general label applies again without
    // a change of state.
    cast->setAccessibilityLabel(std::nullopt, CastButtonState::connecting);
    EXPECT_EQ(cast->accessibilityLabel(), "Cast");

    auto off = Image::solid(Color::white(), {24, 24});
    auto on = Image::solid(Color::black(), {24, 24});
    cast->setInactiveIcon(off, on, {off, on});
    EXPECT_EQ(cast->inactiveIcon(), off);
    EXPECT_EQ(cast->activeIcon(), on);
    ASSERT_EQ(cast->animationIcons().size(), 2u);
    EXPECT_EQ(cast->animationIcons()[1], on);
}

TEST_F(ControlsTest, LabelTextAndAttributedTextAreOneContent) {
    auto label = Label::create();
    EXPECT_TRUE(label->isAccessibilityElement());
    EXPECT_TRUE(label->accessibilityTraits().contains(AccessibilityTraits::staticText()));
    label->setFont(Font::boldSystemFont(20));
    label->setTextColor(Color::rgb(1, 0, 0));
    label->setText("Live \U0001F534");
    ASSERT_TRUE(label->attributedText());
    // The length counts UTF-16 units: five for "Live " and two for the emoji, which lies outside
    // the basic plane.
    EXPECT_EQ(label->attributedText()->length(), 7u);
    auto runs = label->attributedText()->runs();
    // Text set as a plain string appears as one run that carries the label's font and colour.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].attributes.font, Font::boldSystemFont(20));
    EXPECT_EQ(runs[0].attributes.foregroundColor, Color::rgb(1, 0, 0));
    EXPECT_EQ(label->accessibilityLabel(), "Live \U0001F534");

    label->setAttributedText(AttributedString::fromUtf8("Styled", {.kern = 1.5}));
    EXPECT_EQ(label->text(), "Styled");
    EXPECT_EQ(label->attributedText()->attributes(0).kern, 1.5);
    // A label set explicitly wins over the text, which is otherwise what a screen reader gets, as
    // checked above.
    label->setAccessibilityLabel("Spoken");
    EXPECT_EQ(label->accessibilityLabel(), "Spoken");
    // Plain and attributed text are two views of one content, so clearing one clears the other.
    label->setText(std::nullopt);
    EXPECT_FALSE(label->attributedText());
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), LineBreakMode::byTruncatingTail);
}

TEST_F(ControlsTest, ImageViewShowsTheHighlightedImageAndSizesToTheImage) {
    auto image = Image::solid(Color::rgb(0, 1, 0), {24, 12}, 2);
    auto view = ImageView::create(image);
    // The view takes the image's size of 24 by 12 as given; the scale of 2 must not double or
    // halve it.
    EXPECT_EQ(view->frame().size, (Size{24, 12}));
    EXPECT_EQ(view->intrinsicContentSize(), (Size{24, 12}));
    auto highlighted = Image::solid(Color::rgb(0, 0, 1), {1, 1});
    view->setHighlightedImage(highlighted);
    view->setHighlighted(true);
    EXPECT_EQ(view->displayedImage(), highlighted);
    view->setIntrinsicContentSizeOverride(Size{5, 5});
    EXPECT_EQ(view->intrinsicContentSize(), (Size{5, 5}));
    view->setImage(nullptr);
    // Counts the image given at creation and the nullptr set just above. The highlighted image is
    // no assignment.
    EXPECT_EQ(view->imageAssignments(), 2);
    EXPECT_FALSE(view->isAccessibilityElement());
}

// What an image view was asked to show, step by step: a loader sets the address as its load
// starts, the image arriving keeps it, and the view set to no image or a bundle's forgets it.
enum class ImageStep { ask, ask2, arrive, arriveProcessed, highlightNamed, none, named };
// One row: the steps are played in order on a single view, and expected is the address remembered
// at the end, or nothing.
struct RequestedCase {
    const char* name;
    std::vector<ImageStep> steps;
    std::optional<std::string> expected;
};
std::ostream& operator<<(std::ostream& os, const RequestedCase& c) {
    return os << c.name;
}

// Adds a folder holding one real PNG, so that an image can be loaded by name from a bundle as well
// as drawn in memory.
class RequestedImage : public ControlsTest, public ::testing::WithParamInterface<RequestedCase> {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // An empty path means that the folder could not be made; the test stops here instead of
        // writing the picture somewhere else.
        ASSERT_FALSE(folder_.path().empty());
        const auto png = *Image::solid(Color::rgb(0, 0, 1), {2, 2})->pngData();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any bundle reads it. Binary mode keeps line-end translation from
        // damaging the picture.
        std::ofstream(folder_.path() / "Placeholder.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Opens the bundle on the test's folder and asks for the picture without its extension.
    std::shared_ptr<Image> named() const {
        return Image::named("Placeholder", platform::bundle::Bundle::open(folder_.path()));
    }
    ::testing::TempFolder folder_{"velk-requested-image"};
};

// Two different addresses, so that a row can tell whether the first or the second request is the
// one remembered.
constexpr const char* kFirstAddress = "http://img.test/images/ZW1002A001S00?width=640";
constexpr const char* kSecondAddress = "http://img.test/images/ZW1002A002S00?width=640";

TEST_P(RequestedImage, FollowsTheLoadsAskedFor) {
    auto view = ImageView::create(Rect{0, 0, 100, 60});
    EXPECT_FALSE(view->requestedImageURL());
    // The address asked for last. The arrive step dereferences it, so in a row that step must come
    // after an ask step.
    std::optional<platform::Url> asked;
    for (auto step : GetParam().steps) {
        switch (step) {
        case ImageStep::ask:
        case ImageStep::ask2:
            asked = platform::Url::parse(step == ImageStep::ask ? kFirstAddress : kSecondAddress);
            view->setRequestedImageURL(asked);
            break;
        case ImageStep::arrive:
            // This image carries its address with it, as a picture delivered by a loader does.
            view->setImage(Image::solid(Color::white(), {10, 10})->withURL(*asked));
            break;
        case ImageStep::arriveProcessed: // a loaded picture drawn anew (clipped, tinted)
            // This image has no address, and yet the view must keep the one it was asked for. A
            // missing address alone therefore can't be the reason to forget the request; only no
            // image or a bundle's image is.
            view->setImage(Image::solid(Color::white(), {10, 10}));
            break;
        case ImageStep::highlightNamed:
            // Only the highlighted image comes from the bundle here. The main image is untouched,
            // so the request must survive even while the other picture is displayed.
            view->setHighlightedImage(named());
            view->setHighlighted(true);
            break;
        case ImageStep::none:
            view->setImage(nullptr);
            break;
        case ImageStep::named:
            // Without this check, a picture that failed to load would be set as no image, and the
            // row would pass for the wrong reason, because that forgets the address too.
            ASSERT_TRUE(named());
            view->setImage(named());
            break;
        }
    }
    const auto& requested = view->requestedImageURL();
    // Turned into optional text, so that a missing address and a wrong one are compared in the
    // same way.
    EXPECT_EQ(requested ? std::optional<std::string>(requested->absoluteString()) : std::nullopt, GetParam().expected);
}

// The rows fall into three groups: a request that lasts through its own image arriving, a newer
// request that replaces the older one, and a request that is dropped. The last row shows that
// dropping isn't final: asking again after a named image is remembered as usual.
INSTANTIATE_TEST_SUITE_P(
    Steps, RequestedImage,
    ::testing::Values(
        RequestedCase{"ALoadStarted", {ImageStep::ask}, kFirstAddress},
        RequestedCase{"ItsImageArrived", {ImageStep::ask, ImageStep::arrive}, kFirstAddress},
        RequestedCase{"ItsImageArrivedDrawnAnew", {ImageStep::ask, ImageStep::arriveProcessed}, kFirstAddress},
        RequestedCase{"AReusedViewAskedForAnotherWhileTheFirstShows",
                      {ImageStep::ask, ImageStep::arrive, ImageStep::ask2}, kSecondAddress},
        RequestedCase{"ANamedHighlightedImageIsNotTheLoads", {ImageStep::ask, ImageStep::highlightNamed}, kFirstAddress},
        RequestedCase{"SetToNoImage", {ImageStep::ask, ImageStep::arrive, ImageStep::none}, std::nullopt},
        RequestedCase{"SetToANamedImage", {ImageStep::ask, ImageStep::named}, std::nullopt},
        RequestedCase{"AskedAgainAfterANamedImage", {ImageStep::ask, ImageStep::named, ImageStep::ask2}, kSecondAddress}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The setting is off by default on both kinds of view and is stored for each view separately.
// Setting it on a button doesn't pass it on to the image view inside, so code that wants it there
// must read or set it on that view itself.
TEST_F(ControlsTest, ImagesDoNotGrowWithTheTextSizeUntilAsked) {
    auto button = Button::create();
    auto imageView = ImageView::create();
    EXPECT_FALSE(button->adjustsImageSizeForAccessibilityContentSizeCategory());
    EXPECT_FALSE(imageView->adjustsImageSizeForAccessibilityContentSizeCategory());
    button->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    imageView->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    EXPECT_TRUE(button->adjustsImageSizeForAccessibilityContentSizeCategory());
    EXPECT_TRUE(imageView->adjustsImageSizeForAccessibilityContentSizeCategory());
    // The button's own image view is a separate record.
    EXPECT_FALSE(button->imageView()->adjustsImageSizeForAccessibilityContentSizeCategory());
}
