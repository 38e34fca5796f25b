// The edit screen as a viewer uses it: the rows of each kind of sub-profile, what every
// appearance shows and writes back, typing, DONE's order with VoiceOver on and off, the delete
// confirmation and its screen views, the channel switches, the keyboard insets and a view model
// of another kind. The screen sits in a navigation controller in a window; the delegate records.
#include "src/shared/Core/tests/ImmediateUserState.hpp"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileViewController.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace edit_subprofile_screen_tests {
namespace {

using namespace tovix;
using platform::ui::AccessibilityNotification;
using platform::ui::AlertActionStyle;
using platform::ui::AlertController;
using platform::ui::ReturnKeyType;
using subprofiletest::profile;

// Each callback appends one word to the same vector, so a single comparison checks which calls
// came, how often and in what order. An unexpected extra call fails a test just as a lacking one
// does.
class RecordingDelegate final : public EditSubprofileViewControllerDelegate {
public:
    std::vector<std::string> calls;
    void didTapAvatarButton() override { calls.push_back("avatar"); }
    void didFinishEditing() override { calls.push_back("finish"); }
    void didTapPrivacyButton() override { calls.push_back("privacy"); }
    void didTapHistoryButton() override { calls.push_back("history"); }
    void didRequestDeleteProfile() override { calls.push_back("delete"); }
    // The controller passed in is ignored. No test here expects "dismissed", so such a report
    // would break the exact comparisons of calls.
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {
        calls.push_back("dismissed");
    }
};

using tovix::testsupport::ImmediateUserState;

enum class Kind { main, adult, child };

// Main and adult differ in id and birth year alone; both have isChild false. The child's filter
// names one channel, so its form starts with the Tumbo switch on and the Zinnet switch off. Tests
// that tap a switch depend on that start.
restkit::Subprofile record(Kind kind, std::optional<std::string> name = "Kit") {
    switch (kind) {
    case Kind::main:
        return profile("acct", {.displayName = name, .isChild = false, .birthYear = 1984});
    case Kind::adult:
        return profile("a1", {.displayName = name, .isChild = false, .birthYear = 1990});
    case Kind::child:
        // The child leaves the switch so that the function ends in a return. A Kind added without
        // its own case would also come out as the child record.
        break;
    }
    return profile("c1", {.displayName = name, .isChild = true, .birthYear = 2017, .channelFilter = "velk4kids"});
}

// A test calls show() first; until then edited, screen, navigation and window are null. After it,
// the test drives the controls and reads the results from edited, delegate and posted.
class EditScreen : public platform::ui::tests::UiTest {
protected:
    // The window goes before the base class tears down. Members are destroyed only after TearDown,
    // so without the reset the window would still be up while the base cleans up.
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }
    // Puts the screen up by a real push, so its appearance code has run when this returns. The
    // record is wrapped in edited, which the test keeps in order to read the pending values the
    // screen writes back.
    void show(const restkit::Subprofile& subprofile) {
        edited = EditedSubprofile::create(subprofile, manager);
        screen = EditSubprofileViewController::create(edited);
        // The updater and the delegate are set before the push, so both are in place when the
        // screen first appears.
        screen->userStateUpdater = userState;
        screen->delegate = delegate;
        navigation = VelkNavigationController::create(platform::ui::ViewController::create());
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // The placeholder root settles in the window first, and the screen is then pushed onto a
        // stack already on display. The second run below lets the push and the appearance finish.
        runUntilIdle();
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }
    // Null when nothing is presented or when what is presented is no alert, so callers assert on
    // the result before using it.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(screen->presentedViewController());
    }
    // Lists the URIs of the viewed screens in the order they were posted. An event without a URI
    // is left out, while a URI that is not text becomes "?" and so shows up in a failed
    // comparison.
    std::vector<std::string> screenViews() const {
        std::vector<std::string> out;
        for (const auto& p : posted.all())
            if (p.name == "Screen.Viewed")
                if (const auto* v = p.context.find("URI"))
                    out.push_back(v->asString().value_or("?"));
        return out;
    }
    // The setting lives in the shared environment and not in the screen, so a test can change it
    // after show().
    void setVoiceOver(bool on) {
        platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, on);
    }

    std::shared_ptr<SubprofilesManager> manager =
        SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), nullptr);
    // The fixture holds its own reference, so the recorded calls stay readable after a test resets
    // the screen's delegate.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ImmediateUserState> userState = std::make_shared<ImmediateUserState>();
    // Built with the fixture and so before show() runs, which is why the screen view of the first
    // appearance is among the events.
    analytics::events_test::PostedEvents posted;
    std::shared_ptr<EditedSubprofile> edited;
    std::shared_ptr<EditSubprofileViewController> screen;
    std::shared_ptr<VelkNavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
};

// ---- rows by kind

struct KindCase {
    std::string name;
    Kind kind;
    std::string title;
    // Counts the arranged subviews of the form's stack: 1 for main and adult, 3 for a child.
    std::size_t formRows;
    // Also decides which view the test expects below DONE: the delete button if true, the "For
    // help" label if false.
    bool deleteShown;
    ReturnKeyType nameReturnKey;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// EditScreen already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second test base.
class EditScreenKinds : public EditScreen, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EditScreenKinds, ShowTheirTitleRowsAndReturnKey) {
    const auto& c = GetParam();
    show(record(c.kind));
    EXPECT_EQ(screen->titleLabel()->text(), c.title);
    EXPECT_EQ(screen->inputFormStackView()->arrangedSubviews().size(), c.formRows);
    EXPECT_EQ(!screen->deleteProfileButton()->isHidden(), c.deleteShown);
    EXPECT_EQ(screen->nameInputView()->textField()->returnKeyType(), c.nameReturnKey);
    // Below DONE: the delete button, or "For help" on the account's own profile; 40 apart.
    ASSERT_TRUE(screen->belowDoneConstraint());
    // The count is asserted before the element is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(screen->belowDoneConstraint()->layoutConstraints().size(), 1u);
    const auto& below = *screen->belowDoneConstraint()->layoutConstraints()[0];
    // The button and the label are of different classes, so the cast gives both branches of the
    // conditional the common type View.
    const platform::ui::View& expected = c.deleteShown ? static_cast<const platform::ui::View&>(*screen->deleteProfileButton())
                                                       : *screen->privacyHelpLabel();
    EXPECT_TRUE(below.firstItem().refersTo(expected));
    EXPECT_TRUE(below.secondItem().refersTo(*screen->doneButton()));
    // The 40 is a minimum: the view below may sit further from DONE but not closer.
    EXPECT_EQ(below.relation(), platform::ui::LayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(below.constant(), 40);
    // Every kind keeps the history, DONE and support controls.
    EXPECT_EQ(screen->viewingHistoryButton()->accessibilityLabel(), "VIEWING HISTORY");
    EXPECT_EQ(screen->doneButton()->accessibilityLabel(), "DONE");
    EXPECT_EQ(screen->viewPolicyButton()->accessibilityLabel(), "TOVIX SUPPORT");
    EXPECT_EQ(screen->privacyHelpLabel()->text(), "For help");
    EXPECT_EQ(screen->avatarButton()->accessibilityHint(), "Double tap to change avatar image");
}

// The lambda turns each case's name into the test's suffix, such as "Main", in place of an index.
// Names must be unique in the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EditScreenKinds,
    ::testing::Values(KindCase{"Main", Kind::main, "Edit Profile", 1, false, ReturnKeyType::default_},
                      KindCase{"Adult", Kind::adult, "Edit Profile", 1, true, ReturnKeyType::default_},
                      KindCase{"Child", Kind::child, "Edit Child\u2019s Profile", 3, true, ReturnKeyType::next}),
    [](const auto& info) { return info.param.name; });

// Return in the name field hands focus to the year field, which then closes through its toolbar.
// The test calls the toolbar's handler directly instead of tapping the button.
TEST_F(EditScreen, AChildsYearIsANumberPadWithADoneToolbarReachedByNext) {
    show(record(Kind::child));
    const auto& year = screen->yobInputView()->textField();
    EXPECT_EQ(year->keyboardType(), platform::ui::KeyboardType::numberPad);
    EXPECT_EQ(year->returnKeyType(), ReturnKeyType::done);
    EXPECT_TRUE(year->inputAccessoryView());
    ASSERT_TRUE(screen->nameInputView()->textField()->becomeFirstResponder());
    EXPECT_TRUE(screen->nameInputView()->textField()->pressReturn());
    EXPECT_TRUE(year->isFirstResponder());
    screen->didTapInputAccessoryDoneButton();
    EXPECT_FALSE(year->isFirstResponder());
    // The error text is set from the start and only the view's visibility changes. It is hidden
    // here because the stored filter already has one channel on.
    EXPECT_EQ(screen->channelValidateErrorView()->label()->text(),
              "At least one selection is required for a child\u2019s profile");
    EXPECT_TRUE(screen->channelValidateErrorView()->isHidden());
    EXPECT_TRUE(screen->tumboChannelView()->toggleSwitch()->isOn());
    EXPECT_FALSE(screen->zinnetChannelView()->toggleSwitch()->isOn());
}

// An adult's form has no year row to go on to, so Return gives up focus instead of passing it
// along.
TEST_F(EditScreen, AnAdultsReturnKeyClosesTheKeyboard) {
    show(record(Kind::adult));
    const auto& name = screen->nameInputView()->textField();
    ASSERT_TRUE(name->becomeFirstResponder());
    EXPECT_TRUE(name->pressReturn());
    EXPECT_FALSE(name->isFirstResponder());
}

// ---- appearance

TEST_F(EditScreen, AnAppearanceTrimsTheNameAndWritesOnlyWhatDiffersFromTheStoredRecord) {
    // The stored name has two spaces before and one after. The appearance shows "Kit", which is
    // not equal to the stored "  Kit ", so the trimmed name becomes pending although nobody typed.
    show(record(Kind::child, "  Kit "));
    EXPECT_EQ(screen->nameInputView()->textField()->text(), "Kit");
    EXPECT_EQ(edited->pendingName, "Kit") << "the trimmed name differs from the stored one";
    EXPECT_EQ(screen->yobInputView()->textField()->text(), "2017");
    EXPECT_FALSE(edited->pendingBirthYear) << "the stored year is no change";
    EXPECT_TRUE(screen->nameInputView()->validateState().isValid());
    EXPECT_TRUE(screen->yobInputView()->validateState().isValid());
}

// Pending means different from the stored record, not touched. "Kit" plus "ty" makes "Kitty"
// pending; two deletions bring back "Kit", which equals the stored name, and the pending change is
// gone.
TEST_F(EditScreen, AnUnchangedRecordHasNothingPendingAfterItsAppearance) {
    show(record(Kind::child));
    EXPECT_FALSE(edited->hasPendingChanges());
    // Changed and changed back: nothing pending again.
    ASSERT_TRUE(screen->nameInputView()->textField()->becomeFirstResponder());
    screen->nameInputView()->textField()->typeText("ty");
    EXPECT_EQ(edited->pendingName, "Kitty");
    screen->nameInputView()->textField()->deleteBackward();
    screen->nameInputView()->textField()->deleteBackward();
    EXPECT_FALSE(edited->hasPendingChanges());
}

TEST_F(EditScreen, TheYearFieldKeepsWhatWasTypedWhileTheRecordGetsTheYear) {
    show(record(Kind::child));
    const auto& year = screen->yobInputView()->textField();
    ASSERT_TRUE(year->becomeFirstResponder());
    // The range covers all four digits of the stored 2017, so the field holds just the new year.
    year->replaceCharacters({0, 4}, "2016");
    EXPECT_EQ(year->text(), "2016");
    EXPECT_EQ(edited->pendingBirthYear, 2016);
    // Leaves "201" in the field, which is too short. The error appears, but the last valid year,
    // 2016, stays pending.
    year->deleteBackward();
    EXPECT_EQ(screen->yobInputView()->validateState(),
              SubprofileInputValidateState::invalid("Please enter a 4 digit year of birth Eg. 2016"));
    EXPECT_EQ(edited->pendingBirthYear, 2016) << "an invalid year leaves the record as it was";
}

// ---- typing

struct EditCase {
    std::string name;
    bool yearField;
    // The field's text before typing. For a name it comes from the record; for a year it is put in
    // through the field.
    std::string start;
    std::string typed;
    std::string expected;
};
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}
class EditScreenTyping : public EditScreen, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditScreenTyping, RefusesWhatTheRulesRefuse) {
    const auto& c = GetParam();
    // A year case keeps the valid name "Kit"; a name case stores its start text as the display
    // name. Both branches must be an optional string for the conditional to compile.
    show(record(Kind::child, c.yearField ? std::optional<std::string>("Kit") : std::optional(c.start)));
    const auto& field = c.yearField ? screen->yobInputView()->textField() : screen->nameInputView()->textField();
    ASSERT_TRUE(field->becomeFirstResponder());
    // record() gives every child the year 2017, so a start such as "201" has to replace the
    // field's whole text before the typing under test.
    if (c.yearField)
        field->replaceCharacters({0, field->text().size()}, c.start);
    field->typeText(c.typed);
    EXPECT_EQ(field->text(), c.expected);
}

// The name limit is 50: fifty letters and a "b" would make 51, so the "b" is refused. AFourthDigit
// is the accepted counterpart, where "201" and "7" give "2017"; it shows that the year field does
// not simply refuse all typing.
INSTANTIATE_TEST_SUITE_P(
    Table, EditScreenTyping,
    ::testing::Values(EditCase{"The51stNameCharacter", false, std::string(50, 'a'), "b", std::string(50, 'a')},
                      EditCase{"ATrailingSpaceGoesAtOnce", false, "Kit", " ", "Kit"},
                      EditCase{"ALetterInTheYear", true, "201", "x", "201"},
                      EditCase{"AFifthDigit", true, "2017", "1", "2017"},
                      EditCase{"AFourthDigit", true, "201", "7", "2017"}),
    [](const auto& info) { return info.param.name; });

// One deletion empties "K". The test neither leaves the field nor taps DONE, so the error has to
// come from the edit itself.
TEST_F(EditScreen, AnEmptiedNameShowsItsErrorAtOnce) {
    show(record(Kind::adult, "K"));
    ASSERT_TRUE(screen->nameInputView()->textField()->becomeFirstResponder());
    screen->nameInputView()->textField()->deleteBackward();
    EXPECT_EQ(screen->nameInputView()->validateState(),
              SubprofileInputValidateState::invalid("Please enter a profile name with at least ONE character"));
    EXPECT_FALSE(screen->nameInputView()->errorView()->isHidden());
}

// ---- DONE

struct DoneCase {
    std::string name;
    // The empty string stands for an invalid name here; the year and the channels are made invalid
    // later, through the controls.
    std::optional<std::string> displayName;
    std::string year;
    bool channelsOff;
    bool voiceOver;
    // What VoiceOver is moved to ("name", "year", "tumbo"), or "" for none.
    std::string focus;
    bool finished;
};
void PrintTo(const DoneCase& c, std::ostream* os) {
    *os << c.name;
}
class EditScreenDone : public EditScreen, public ::testing::WithParamInterface<DoneCase> {};

// The inputs are checked in the order name, year, channels. With VoiceOver on, the first invalid
// one receives the focus; with it off, no focus is posted. In both cases an invalid form keeps
// DONE from reporting "finish".
TEST_P(EditScreenDone, MovesToTheFirstInvalidInputOrFinishes) {
    const auto& c = GetParam();
    show(record(Kind::child, c.displayName));
    setVoiceOver(c.voiceOver);
    const auto& year = screen->yobInputView()->textField();
    ASSERT_TRUE(year->becomeFirstResponder());
    year->replaceCharacters({0, year->text().size()}, c.year);
    year->resignFirstResponder();
    // Tumbo is the one channel the child record has on, so a single tap leaves none selected.
    if (c.channelsOff)
        screen->tumboChannelView()->toggleSwitch()->tap();
    runUntilIdle();
    // The bus is shared and may already hold screen changes from showing the screen. The count is
    // taken after the run loop is idle, so only a post made after it is attributed to DONE.
    const auto before = platform::ui::AccessibilityBus::shared().posts(AccessibilityNotification::screenChanged).size();
    screen->doneButton()->tap();
    runUntilIdle();
    auto posts = platform::ui::AccessibilityBus::shared().posts(AccessibilityNotification::screenChanged);
    std::string focus;
    if (posts.size() > before) {
        // The bus is asked for the element through a weak reference. If that has expired, or names
        // another view, the result is "other", which no row expects, so the case fails.
        auto element = posts.back().element.lock();
        if (element == screen->nameInputView())
            focus = "name";
        else if (element == screen->yobInputView())
            focus = "year";
        else if (element == screen->tumboChannelView())
            focus = "tumbo";
        else
            focus = "other";
    }
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(delegate->calls, c.finished ? std::vector<std::string>{"finish"} : std::vector<std::string>{});
}

// In the NameFirst rows all three inputs are invalid: "", "20" and no channel, and the name wins.
// With "Kit" the year "20" comes next, and with "2017" as well only the channels are left, where
// the focus goes to the Tumbo row.
INSTANTIATE_TEST_SUITE_P(
    Table, EditScreenDone,
    ::testing::Values(DoneCase{"AllValid", "Kit", "2017", false, true, "", true},
                      DoneCase{"NameFirstWithVoiceOver", "", "20", true, true, "name", false},
                      DoneCase{"NameFirstWithoutVoiceOver", "", "20", true, false, "", false},
                      DoneCase{"YearNextWithVoiceOver", "Kit", "20", true, true, "year", false},
                      DoneCase{"YearNextWithoutVoiceOver", "Kit", "1800", true, false, "", false},
                      DoneCase{"ChannelsLastWithVoiceOver", "Kit", "2017", true, true, "tumbo", false},
                      DoneCase{"ChannelsLastWithoutVoiceOver", "Kit", "2017", true, false, "", false}),
    [](const auto& info) { return info.param.name; });

// This profile has neither a birth year nor a channel filter, which would stop a child's form.
// DONE still reports "finish", and does so within the tap, without running the loop.
TEST_F(EditScreen, AnAdultsDoneIgnoresTheHiddenChildRows) {
    show(profile("a2", {.displayName = "Ana", .isChild = false}));
    screen->doneButton()->tap();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"finish"});
}

// ---- delete

TEST_F(EditScreen, DeleteAsksFirstAndReportsItsScreenViews) {
    // The alert counts as a screen of its own: opening it posts a delete view, and cancelling
    // posts the edit view again, because the edit screen is back in front.
    show(record(Kind::adult, "Ana"));
    EXPECT_EQ(screenViews(), std::vector<std::string>{"tovix://screen/edit-sub-profile"});
    screen->deleteProfileButton()->tap();
    runUntilIdle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Delete profile");
    EXPECT_EQ(shown->message, "Are you sure you want to delete Ana profile from your account?");
    // Asserted before the indexing below. Cancel is expected at index 0 and Delete at index 1.
    ASSERT_EQ(shown->actions().size(), 2u);
    EXPECT_EQ(shown->actions()[0]->title(), "Cancel");
    EXPECT_EQ(shown->actions()[0]->style(), AlertActionStyle::cancel);
    EXPECT_EQ(shown->actions()[1]->title(), "Delete");
    EXPECT_EQ(shown->actions()[1]->style(), AlertActionStyle::default_);
    EXPECT_EQ(screenViews(), (std::vector<std::string>{"tovix://screen/edit-sub-profile", "tovix://screen/delete-sub-profile"}));

    shown->tapAction("Cancel");
    runUntilIdle();
    EXPECT_EQ(screenViews(), (std::vector<std::string>{"tovix://screen/edit-sub-profile", "tovix://screen/delete-sub-profile", "tovix://screen/edit-sub-profile"}));
    EXPECT_TRUE(delegate->calls.empty());

    // The second round shows that the button still works after a cancel. The alert is fetched
    // anew, because shown still points to the dismissed one.
    screen->deleteProfileButton()->tap();
    runUntilIdle();
    ASSERT_TRUE(alert());
    alert()->tapAction("Delete");
    runUntilIdle();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"delete"});
}

// With no display name an empty text goes between the space after "delete" and the space before
// "profile", so the two spaces meet.
TEST_F(EditScreen, ANamelessProfileGetsTwoSpacesInTheDeleteMessage) {
    show(profile("a3", {.isChild = false}));
    screen->deleteProfileButton()->tap();
    runUntilIdle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Are you sure you want to delete  profile from your account?");
}

// ---- channels, keyboard, busy state, another view model

TEST_F(EditScreen, SwitchingZinnetOffEmitsItsRemovalAndBothOffShowsTheError) {
    // Both channels start on, which record() cannot provide. Switching Zinnet off takes "velk3"
    // out and leaves "velk4kids". The local variable hides the record() helper within this test.
    auto record = profile("c2", {.displayName = "Bo", .isChild = true, .birthYear = 2016, .channelFilter = "velk4kids,velk3"});
    show(record);
    screen->zinnetChannelView()->toggleSwitch()->tap();
    EXPECT_EQ(edited->channelFilter(), "velk4kids");
    // The event's texts: its action and the channel it names.
    std::vector<std::vector<std::string>> events;
    // Gathers the text values of each interaction event without their keys, so the checks below do
    // not depend on which field holds which value.
    for (const auto& p : posted.all()) {
        if (p.name != "Module.Interact")
            continue;
        events.emplace_back();
        for (const auto& [key, value] : p.context)
            if (auto text = value.asString())
                events.back().push_back(*text);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], ::testing::Contains("remove"));
    EXPECT_THAT(events[0], ::testing::Contains("velk3"));
    // The event names the channel that was removed, not the one that stays on. Contains compares
    // whole values, not parts of them.
    EXPECT_THAT(events[0], ::testing::Not(::testing::Contains("velk4kids")));
    EXPECT_TRUE(screen->channelValidateErrorView()->isHidden());
    // Now no channel is left. The error becomes visible and its text is also added to the end of
    // the row's accessibility label, so VoiceOver users hear it there.
    screen->tumboChannelView()->toggleSwitch()->tap();
    EXPECT_FALSE(screen->channelValidateErrorView()->isHidden());
    EXPECT_EQ(screen->tumboChannelView()->accessibilityLabel(),
              "Tumbo, Shows for preschool children to explore, At least one selection is required for a child\u2019s "
              "profile");
}

// Focus brings the keyboard up and losing it takes it down. The insets are read without running
// the loop, so they must change within those calls.
TEST_F(EditScreen, TheKeyboardsHeightBecomesTheBottomInsetUntilItHides) {
    show(record(Kind::adult));
    ASSERT_TRUE(screen->nameInputView()->textField()->becomeFirstResponder());
    const double height = platform::ui::Environment::shared()->keyboard().frame().size.height;
    // With a height of zero the inset checks would pass even if the screen ignored the keyboard.
    ASSERT_GT(height, 0);
    EXPECT_EQ(screen->scrollView()->contentInset(), (platform::ui::EdgeInsets{0, 0, height, 0}));
    EXPECT_EQ(screen->scrollView()->scrollIndicatorInsets(), (platform::ui::EdgeInsets{0, 0, height, 0}));
    screen->nameInputView()->textField()->resignFirstResponder();
    EXPECT_EQ(screen->scrollView()->contentInset(), platform::ui::EdgeInsets{});
    EXPECT_EQ(screen->scrollView()->scrollIndicatorInsets(), platform::ui::EdgeInsets{});
}

// A child's record is used because its form also has the year and channel rows. The vectors
// compare pointers position by position, so a changed order fails as well as a changed set.
TEST_F(EditScreen, BusyTurnsTheNineControlsOffInOrder) {
    show(record(Kind::child));
    const std::vector<std::shared_ptr<platform::ui::View>> expected{
        screen->avatarButton(),
        screen->nameInputView()->textField(),
        screen->yobInputView()->textField(),
        screen->tumboChannelView()->toggleSwitch(),
        screen->zinnetChannelView()->toggleSwitch(),
        screen->viewingHistoryButton(),
        screen->doneButton(),
        screen->deleteProfileButton(),
        screen->viewPolicyButton()};
    EXPECT_EQ(screen->userInteractableViews(), expected);
    // Interaction and the loading indicator are switched by separate calls, so a caller has to
    // make both, when work starts and again when it ends.
    screen->setUserInteractionEnabled(false);
    screen->setLoadingIndicator(true);
    for (const auto& v : expected)
        EXPECT_FALSE(v->isUserInteractionEnabled());
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    screen->setUserInteractionEnabled(true);
    screen->setLoadingIndicator(false);
    for (const auto& v : expected)
        EXPECT_TRUE(v->isUserInteractionEnabled());
    EXPECT_TRUE(screen->loadingIndicator()->isHidden());
}

// The rows and the title are fixed by the first view model. The new one only refills the fields,
// including the year field, which gets "2017" although an adult's form does not show it.
TEST_F(EditScreen, AViewModelOfAnotherKindChangesTheValuesNotTheRows) {
    show(record(Kind::adult, "Ana"));
    auto child = EditedSubprofile::create(record(Kind::child, "Kit"), manager);
    screen->updateViewModel(child);
    EXPECT_EQ(screen->titleLabel()->text(), "Edit Profile");
    EXPECT_EQ(screen->inputFormStackView()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(screen->nameInputView()->textField()->text(), "Kit");
    EXPECT_EQ(screen->yobInputView()->textField()->text(), "2017");
    EXPECT_EQ(screen->viewModel(), child);
}

TEST_F(EditScreen, TheOtherTapsReachTheDelegate) {
    show(record(Kind::adult));
    screen->avatarButton()->tap();
    screen->viewingHistoryButton()->tap();
    screen->viewPolicyButton()->tap();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"avatar", "history", "privacy"}));
    // Clears the screen's reference only; the recorder lives on in the fixture. Its count staying
    // at 3 shows that the two later taps are harmless and go unreported.
    screen->delegate.reset();
    screen->avatarButton()->tap();
    screen->doneButton()->tap();
    EXPECT_EQ(delegate->calls.size(), 3u) << "without a delegate nothing is reported";
}

} // namespace
} // namespace edit_subprofile_screen_tests
