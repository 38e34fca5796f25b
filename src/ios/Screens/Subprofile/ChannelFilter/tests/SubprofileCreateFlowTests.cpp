// The create steps without the network: the channel filter's default selection by age, its
// switch order and events, the year field's filter and NEXT, the name field's cleaning, the
// avatar grid's metrics and sections, and the coordinators' screen types.
#include "src/shared/Core/tests/ImmediateUserState.hpp"
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "platform/ui/Application.hpp"
#include "src/ios/Screens/Subprofile/AvatarList/SubprofileAvatarList.hpp"
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterCoordinator.hpp"
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputCoordinator.hpp"
#include "src/ios/Screens/Subprofile/YearOfBirthInput/SubprofileYOBInputCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace tovix::tests {
namespace {

// The name is valid from the start, so a test that passes only a year varies nothing else; passing
// none leaves the year unset.
std::shared_ptr<EditedSubprofile> edited(std::optional<std::int64_t> birthYear) {
    auto e = EditedSubprofile::create(std::nullopt);
    e->pendingName = "Pip";
    e->pendingBirthYear = birthYear;
    return e;
}

// One row of the age table: the expected filter string, with its ids in order, and the expected
// position of each switch.
struct DefaultCase {
    std::string name;
    std::optional<std::int64_t> ageYears; // none: no birth year
    std::string filter;
    bool tumbo, zinnet;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes. The other case types below have one for the same reason.
void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(ChannelDefaults, FollowTheChildsAge) {
    const auto& c = GetParam();
    // The birth year is worked out from the current year, so the case keeps its age whatever the
    // clock says: with 2026 and age 6 it is 2020.
    auto e = edited(c.ageYears ? std::optional(subprofiles::currentYear() - *c.ageYears) : std::nullopt);
    auto screen = SubprofileChannelFilterViewController::create(e);
    // Without an updater the screen reports no screen view, which keeps user state out of this
    // test.
    screen->userStateUpdater = nullptr;
    // Loading the view is what writes the default filter, so nothing may be checked before it.
    screen->loadViewIfNeeded();
    // A missing filter is compared as an empty string, so it fails here with a readable
    // difference.
    EXPECT_EQ(e->channelFilter().value_or(""), c.filter);
    EXPECT_EQ(screen->tumboChannelView()->toggleSwitch()->isOn(), c.tumbo);
    EXPECT_EQ(screen->zinnetChannelView()->toggleSwitch()->isOn(), c.zinnet);
    EXPECT_TRUE(screen->validateErrorView()->isHidden());
}

// Six and seven lie on the two sides of the age limit. The case without a year shows that an
// unknown age is treated like an older child, not a younger one.
INSTANTIATE_TEST_SUITE_P(Table, ChannelDefaults,
                         ::testing::Values(DefaultCase{"Six", 6, "velk4kids", true, false},
                                           DefaultCase{"Seven", 7, "velk4kids,velk3", true, true},
                                           DefaultCase{"NoYear", std::nullopt, "velk4kids,velk3", true, true}),
                         [](const auto& info) { return info.param.name; });

// Starts each test with both channels on and an empty event list, so a test counts only the events
// its own switch changes cause.
class ChannelSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        // The observer is in place before the screen exists, so whatever loading emits is caught
        // here and then dropped by the clear at the end of this method.
        token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            "Module.Interact", [this](const platform::notifications::Notification& n) {
                // An event whose value is no string is still stored, as "?", so the number of
                // events stays right.
                events.push_back(
                    n.userInfo[std::string(analytics::UserEventContext::Key::eventValue)].asString().value_or("?"));
            });
        screen = SubprofileChannelFilterViewController::create(e);
        screen->userStateUpdater = nullptr;
        screen->loadViewIfNeeded();
        // Work queued by loading has to run before the list is cleared; otherwise it could add
        // events in the middle of a test.
        pump.runUntilIdle();
        events.clear();
    }
    // Taps the switch as a user would, so the screen's own handler runs, then drains the queue so
    // that the posted event has arrived before the test goes on.
    void flip(const std::shared_ptr<SubprofileChannelSelectView>& row) {
        row->toggleSwitch()->tap();
        pump.runUntilIdle();
    }
    testing::MainQueuePump pump;
    // Eight years old is above the age limit, so both rows start on and the filter starts as
    // "velk4kids,velk3".
    std::shared_ptr<EditedSubprofile> e = edited(subprofiles::currentYear() - 8);
    std::shared_ptr<SubprofileChannelFilterViewController> screen;
    platform::notifications::NotificationToken token;
    std::vector<std::string> events;
};

// Switching Tumbo off leaves "velk3". Switching it on again appends its id instead of restoring
// its first place, which gives "velk3,velk4kids".
TEST_F(ChannelSwitches, TheIdSwitchedOnLastComesLastAndEachChangeEmitsOnce) {
    flip(screen->tumboChannelView());
    EXPECT_EQ(e->channelFilter(), "velk3");
    flip(screen->tumboChannelView());
    EXPECT_EQ(e->channelFilter(), "velk3,velk4kids");
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ChannelSwitches, BothOffShowsTheErrorOnBothRowsAndNextSendsNothing) {
    // The first change leaves Zinnet on, which is still a valid selection; only the second one
    // empties the filter and brings the error.
    flip(screen->tumboChannelView());
    flip(screen->zinnetChannelView());
    EXPECT_FALSE(screen->validateErrorView()->isHidden());
    const std::string error = SubprofileValidateErrorMessage::invalidChannelFilterForCreating;
    // The error is appended to the row's normal label after a comma, so the user still hears which
    // channel the row stands for.
    EXPECT_EQ(screen->tumboChannelView()->accessibilityLabel(),
              "Tumbo, Shows for preschool children to explore, " + error);
    EXPECT_EQ(screen->zinnetChannelView()->accessibilityLabel(),
              "Zinnet, Shows to entertain school aged children, " + error);
    // The change that made the selection invalid is reported like the other one.
    EXPECT_EQ(events.size(), 2u);
    // One channel is enough, so a single row switched on again hides the error without NEXT being
    // pressed.
    flip(screen->zinnetChannelView());
    EXPECT_TRUE(screen->validateErrorView()->isHidden());
}

TEST_F(ChannelSwitches, BusyTurnsTheFourControlsOff) {
    screen->setUserInteractionEnabled(false);
    for (const auto& v : screen->userInteractableViews())
        EXPECT_FALSE(v->isUserInteractionEnabled());
    // The loops would also pass over an empty list; the count makes sure that NEXT, "View Policy"
    // and both rows are really in it.
    EXPECT_EQ(screen->userInteractableViews().size(), 4u);
    // The way back matters as much as the way there: after a failed request the same call gives
    // the controls back.
    screen->setUserInteractionEnabled(true);
    for (const auto& v : screen->userInteractableViews())
        EXPECT_TRUE(v->isUserInteractionEnabled());
}

// ---- screen views: one per appearance of every step

using tovix::testsupport::ImmediateUserState;

// The factory takes the updater and returns the base controller type, so one test body can drive
// screens of different classes.
struct StepCase {
    std::string name;
    std::function<std::shared_ptr<platform::ui::ViewController>(std::shared_ptr<VelkUserStateUpdating>)> make;
    std::string uri;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}
class CreateStepScreenViews : public ::testing::TestWithParam<StepCase> {};

// The screen is pushed, covered by a plain controller and uncovered again. That makes two
// appearances but a single load, so a report sent on loading would give one address instead of
// two.
TEST_P(CreateStepScreenViews, OnePerAppearance) {
    const auto& c = GetParam();
    testing::MainQueuePump pump;
    analytics::events_test::PostedEvents posted;
    auto screen = c.make(std::make_shared<ImmediateUserState>());
    // The root is a plain controller, so the screen under test is pushed onto a stack that is
    // already showing and gets an appearance of its own.
    auto navigation = VelkNavigationController::create(platform::ui::ViewController::create());
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // The queue is drained after each navigation step, so that one appearance is finished and
    // reported before the next step begins.
    pump.runUntilIdle();
    navigation->pushViewController(screen, false);
    pump.runUntilIdle();
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    pump.runUntilIdle();
    navigation->popViewController(false);
    pump.runUntilIdle();
    std::vector<std::string> uris;
    // Other events may be posted as well; only screen views count, and their order is kept.
    for (const auto& p : posted.all())
        if (p.name == "Screen.Viewed")
            if (const auto* v = p.context.find("URI"))
                uris.push_back(v->asString().value_or("?"));
    // Comparing the whole list catches a missing report, a double one and a wrong address in a
    // single check.
    EXPECT_EQ(uris, (std::vector<std::string>{c.uri, c.uri}));
}

// Both avatar cases use the same controller; only the context passed to it changes the reported
// address from "choose" to "edit". An empty picture list is enough for them, since only the
// appearance matters.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateStepScreenViews,
    ::testing::Values(
        StepCase{"Name",
                 [](std::shared_ptr<VelkUserStateUpdating> u) {
                     auto s = SubprofileNameInputViewController::create();
                     s->userStateUpdater = std::move(u);
                     return std::static_pointer_cast<platform::ui::ViewController>(s);
                 },
                 "tovix://screen/name-sub-profile"},
        StepCase{"YearOfBirth",
                 [](std::shared_ptr<VelkUserStateUpdating> u) {
                     auto s = SubprofileYOBInputViewController::create(edited(std::nullopt));
                     s->userStateUpdater = std::move(u);
                     return std::static_pointer_cast<platform::ui::ViewController>(s);
                 },
                 "tovix://screen/birth-year-sub-profile"},
        StepCase{"Channels",
                 [](std::shared_ptr<VelkUserStateUpdating> u) {
                     auto s = SubprofileChannelFilterViewController::create(edited(2020));
                     s->userStateUpdater = std::move(u);
                     return std::static_pointer_cast<platform::ui::ViewController>(s);
                 },
                 "tovix://screen/recommend-channel-sub-profile"},
        StepCase{"ChooseAvatar",
                 [](std::shared_ptr<VelkUserStateUpdating> u) {
                     auto s = SubprofileAvatarListViewController::create(
                         std::make_shared<SubprofileAvatarListViewModel>(std::vector<restkit::Image>{}),
                         SubprofilesScreenAnalytics::Context::create);
                     s->userStateUpdater = std::move(u);
                     return std::static_pointer_cast<platform::ui::ViewController>(s);
                 },
                 "tovix://screen/choose-avatar-sub-profile"},
        StepCase{"EditAvatar",
                 [](std::shared_ptr<VelkUserStateUpdating> u) {
                     auto s = SubprofileAvatarListViewController::create(
                         std::make_shared<SubprofileAvatarListViewModel>(std::vector<restkit::Image>{}),
                         SubprofilesScreenAnalytics::Context::edit);
                     s->userStateUpdater = std::move(u);
                     return std::static_pointer_cast<platform::ui::ViewController>(s);
                 },
                 "tovix://screen/edit-avatar-sub-profile"}),
    [](const auto& info) { return info.param.name; });

// ---- the name

struct NameDelegate final : SubprofileNameInputViewControllerDelegate {
    // Each name handed on is kept, so an empty list proves that NEXT was refused and a list of one
    // that it was passed on once.
    std::vector<std::string> names;
    void didFinishInput(const std::string& name, bool) override { names.push_back(name); }
    void didTapPrivacyButton() override {}
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {}
};

// The shown text is compared with the field and, when no error is expected, also with the name
// that NEXT hands on.
struct NameCase {
    std::string name;
    std::string typed; // one character at a time
    std::string shown;
    bool error;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}
// Puts the name screen into a visible window with its field focused. The setup must not ask for
// the parameter, because the plain tests further down use this fixture without one.
class NameField : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        // The setting is shared by the whole process, so it is put back both before and after each
        // test; one test below turns it on.
        platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, false);
        screen = SubprofileNameInputViewController::create();
        screen->userStateUpdater = nullptr;
        screen->delegate = delegate;
        window = platform::ui::Window::create();
        window->setRootViewController(VelkNavigationController::create(screen));
        window->makeKeyAndVisible();
        pump.runUntilIdle();
        field()->becomeFirstResponder();
        // Showing the screen and focusing the field may post notifications of their own; clearing
        // them lets the tests count from zero.
        platform::ui::AccessibilityBus::shared().clear();
    }
    void TearDown() override {
        platform::ui::AccessibilityBus::shared().clear();
        platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, false);
    }
    const std::shared_ptr<platform::ui::TextField>& field() const { return screen->nameInputView()->textField(); }
    // Typing key by key lets the screen clean the text after every character, which a single paste
    // of the whole string would not exercise.
    void type(const std::string& text) {
        // One user-perceived character per key (U+FFFC and ASCII here).
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = static_cast<unsigned char>(text[i]) >= 0xE0 ? 3 : 1;
            field()->typeText(text.substr(i, n));
            i += n;
        }
        pump.runUntilIdle();
    }
    std::size_t screenChangedPosts() const {
        std::size_t n = 0;
        for (const auto& p : platform::ui::AccessibilityBus::shared().posts())
            n += p.notification == platform::ui::AccessibilityNotification::screenChanged;
        return n;
    }

    testing::MainQueuePump pump;
    std::shared_ptr<NameDelegate> delegate = std::make_shared<NameDelegate>();
    std::shared_ptr<SubprofileNameInputViewController> screen;
    std::shared_ptr<platform::ui::Window> window;
};

// The error is checked before NEXT is tapped, so the blank name must already be marked while
// typing; NEXT must then hand nothing on.
TEST_P(NameField, CleansWhatIsTypedAndShowsTheErrorOfAnEmptyName) {
    const auto& c = GetParam();
    type(c.typed);
    EXPECT_EQ(field()->text(), c.shown);
    EXPECT_EQ(!screen->nameInputView()->errorView()->isHidden(), c.error);
    screen->nextButton()->tap();
    pump.runUntilIdle();
    if (c.error) {
        EXPECT_TRUE(delegate->names.empty());
        EXPECT_EQ(screen->nameInputView()->errorView()->label()->text(),
                  std::optional<std::string>(SubprofileValidateErrorMessage::invalidName));
    } else {
        // The list must hold exactly one entry, and it is the cleaned name, not the characters
        // that were typed.
        EXPECT_EQ(delegate->names, (std::vector<std::string>{c.shown}));
    }
}

// "  Pip " loses its spaces at both ends and 55 letters are cut to 50. Three spaces alone stay
// visible in the field but still count as an empty name.
INSTANTIATE_TEST_SUITE_P(Table, NameField,
                         ::testing::Values(NameCase{"APlainName", "Pip", "Pip", false},
                                           NameCase{"SpacesAtTheEndsGo", "  Pip ", "Pip", false},
                                           NameCase{"ObjectReplacementCharactersGo", "P\uFFFCip\uFFFC", "Pip", false},
                                           NameCase{"NoMoreThanFifty", std::string(55, 'a'), std::string(50, 'a'), false},
                                           NameCase{"OnlySpacesIsAnError", "   ", "   ", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NameField, ReturnOnlyClosesTheKeyboard) {
    type("Pip");
    EXPECT_TRUE(field()->isFirstResponder());
    // The delegate method is called directly in place of the return key. The name is valid here,
    // so an empty list afterwards can't be explained by validation.
    EXPECT_TRUE(screen->textFieldShouldReturn(*field()));
    EXPECT_FALSE(field()->isFirstResponder());
    EXPECT_TRUE(delegate->names.empty()) << "return is not NEXT";
}

TEST_F(NameField, AnInvalidNextMovesVoiceOverToTheFieldOrElseScrolls) {
    // Nothing has been typed, so NEXT is invalid both times and only the VoiceOver setting differs
    // between the two taps.
    screen->nextButton()->tap();
    pump.runUntilIdle();
    EXPECT_EQ(screenChangedPosts(), 0u) << "without VoiceOver the field is scrolled to";
    platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, true);
    screen->nextButton()->tap();
    pump.runUntilIdle();
    // Has to stop the test on failure, because the next line takes the last post of the list.
    ASSERT_EQ(screenChangedPosts(), 1u);
    const auto& post = platform::ui::AccessibilityBus::shared().posts().back();
    // The post refers to its element weakly, so it is locked first. The target is the whole name
    // input view, not the text field inside it.
    EXPECT_EQ(post.element.lock(), std::static_pointer_cast<platform::ui::AccessibilityElement>(screen->nameInputView()));
    EXPECT_TRUE(delegate->names.empty());
}

// ---- the year of birth

struct YearDelegate final : SubprofileYOBInputViewControllerDelegate {
    // Works like the list of names above: empty means that NEXT handed nothing on.
    std::vector<std::int64_t> years;
    void didFinishInput(std::int64_t yob) override { years.push_back(yob); }
    void didTapPrivacyButton() override {}
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {}
};

// The error while typing and the result of NEXT are separate columns because they can differ:
// "202" shows no error until NEXT is tapped.
struct YearCase {
    std::string name;
    std::string typed; // one key at a time
    std::string shown;
    bool errorWhileTyping;
    std::optional<std::int64_t> next; // the year NEXT hands on, none: the error shows
};
void PrintTo(const YearCase& c, std::ostream* os) {
    *os << c.name;
}
// Pushes the year screen onto a stack that is already visible, so its first appearance happens as
// in the app, and a test can cover and uncover it to cause a second one.
class YearStep : public ::testing::TestWithParam<YearCase> {
protected:
    void SetUp() override {
        platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, false);
        screen = SubprofileYOBInputViewController::create(e);
        screen->userStateUpdater = nullptr;
        screen->delegate = delegate;
        navigation = VelkNavigationController::create(platform::ui::ViewController::create());
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        pump.runUntilIdle();
        navigation->pushViewController(screen, false);
        pump.runUntilIdle();
        // Drops what was announced while the screen came up, so the last announcement a test reads
        // comes from its own typing.
        platform::ui::AccessibilityBus::shared().clear();
    }
    void TearDown() override { platform::ui::AccessibilityBus::shared().clear(); }
    bool errorShown() const { return !screen->validateErrorView()->isHidden(); }

    testing::MainQueuePump pump;
    // The record has no birth year, so the year in a test comes only from the keys it types.
    std::shared_ptr<EditedSubprofile> e = edited(std::nullopt);
    std::shared_ptr<YearDelegate> delegate = std::make_shared<YearDelegate>();
    std::shared_ptr<SubprofileYOBInputViewController> screen;
    std::shared_ptr<VelkNavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
};

// Follows one input through both checks: the range check that speaks up while typing, and the
// complete check on NEXT that also refuses years that are too short.
TEST_P(YearStep, FiltersTypingRangeErrorsAtOnceFourDigitsOnNext) {
    const auto& c = GetParam();
    auto field = screen->textField();
    // The test never focuses the field itself, so this fails if the screen doesn't open the
    // keyboard.
    ASSERT_TRUE(field->isFirstResponder()) << "the keyboard opens on the first appearance";
    for (char key : c.typed) {
        // Each byte is sent as one key, so the typed text of a case must be ASCII.
        field->typeText(std::string(1, key));
        pump.runUntilIdle();
    }
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_EQ(errorShown(), c.errorWhileTyping);
    const std::string invalid = SubprofileValidateErrorMessage::invalidYOB;
    if (c.errorWhileTyping) {
        // The error is announced as well as shown, since VoiceOver stays on the field while the
        // user types; the field's label carries it too.
        EXPECT_EQ(platform::ui::AccessibilityBus::shared().announcements().back(), invalid);
        EXPECT_EQ(field->accessibilityLabel(), std::optional<std::string>("Child's year of birth, " + invalid));
    }
    screen->nextButton()->tap();
    pump.runUntilIdle();
    if (c.next) {
        // One tap must hand on one year, as a number and not as text.
        EXPECT_EQ(delegate->years, (std::vector<std::int64_t>{*c.next}));
        EXPECT_FALSE(errorShown());
        EXPECT_FALSE(field->isFirstResponder()) << "a valid year closes the keyboard";
        // The label returns to its plain form, so an error from earlier typing would not go on
        // being read out.
        EXPECT_EQ(field->accessibilityLabel(), std::optional<std::string>("Child's year of birth"));
    } else {
        // Whether the error appeared during typing or only now, an invalid year ends in the same
        // state: the line is visible and nothing is handed on.
        EXPECT_TRUE(delegate->years.empty());
        EXPECT_TRUE(errorShown());
        EXPECT_EQ(screen->validateErrorView()->label()->text(), std::optional<std::string>(invalid));
    }
}

// In "20a2x0" the letters are dropped, and "202015" stops at four digits, so both give 2020. 1890
// and 2099 have four digits but lie out of range and fail at once; 2026 is the current year and
// still valid.
INSTANTIATE_TEST_SUITE_P(
    Table, YearStep,
    ::testing::Values(YearCase{"AValidYear", "2020", "2020", false, 2020},
                      YearCase{"LettersAreRefused", "20a2x0", "2020", false, 2020},
                      YearCase{"AFifthDigitIsRefused", "202015", "2020", false, 2020},
                      YearCase{"ThreeDigitsOnlyOnNext", "202", "202", false, std::nullopt},
                      YearCase{"NothingTypedOnNext", "", "", false, std::nullopt},
                      YearCase{"TooOldWhileTyping", "1890", "1890", true, std::nullopt},
                      YearCase{"NotBornYetWhileTyping", "2099", "2099", true, std::nullopt},
                      YearCase{"ThisYear", "2026", "2026", false, 2026}),
    [](const auto& info) { return info.param.name; });

TEST_F(YearStep, TheTitleAndTheKeyboardOnlyOnTheFirstAppearance) {
    // The case for the current year in the table above relies on this value, so a different clock
    // is reported here by its cause.
    EXPECT_EQ(subprofiles::currentYear(), 2026) << "the manual clock's year";
    // The keyboard is closed first; otherwise a field that had merely kept its focus would look
    // like one that was opened again.
    screen->textField()->resignFirstResponder();
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    pump.runUntilIdle();
    navigation->popViewController(false);
    pump.runUntilIdle();
    EXPECT_FALSE(screen->textField()->isFirstResponder()) << "not again on a later appearance";
    // The title uses the typographic apostrophe U+2019, while the field's spoken label is written
    // with a plain one, so the two strings can't be swapped in a check.
    EXPECT_EQ(std::string(SubprofileYOBInputViewController::title), "Child\u2019s year of birth");
}

// ---- the avatar grid

struct GridCase {
    std::string name;
    bool compact;
    double viewWidth;
    // Expected gap between columns, gap between rows, and the margin on each side of the grid.
    double interItem, line, inset;
    // Defaults to portrait, so only the landscape row of the table has to name it.
    bool landscape = false;
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}
class AvatarGrid : public ::testing::TestWithParam<GridCase> {};

// The layout is computed directly from the traits and a width, without a collection view, while
// the orientation comes from the environment set up here.
TEST_P(AvatarGrid, CentresTheColumns) {
    const auto& c = GetParam();
    // The orientation is the environment's while a key window exists.
    platform::ui::Application::resetShared();
    auto environment = platform::ui::Environment::create(c.compact ? platform::ui::EnvironmentPreset::phonePortrait
                                                                   : platform::ui::EnvironmentPreset::tablet);
    // The orientation has to be changed before the environment is installed and the window is
    // created, since the layout is computed after both.
    if (c.landscape) {
        auto metrics = environment->metrics();
        metrics.orientation = platform::ui::InterfaceOrientation::landscapeRight;
        environment->apply(metrics);
    }
    auto installed = platform::ui::tests::scopedEnvironment(environment);
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    platform::ui::TraitCollection traits;
    traits.horizontalSizeClass = c.compact ? platform::ui::UserInterfaceSizeClass::compact
                                           : platform::ui::UserInterfaceSizeClass::regular;
    const SubprofileAvatarListLayout layout(traits, c.viewWidth);
    EXPECT_EQ(layout.interItemSpacing, c.interItem);
    EXPECT_EQ(layout.lineSpacing, c.line);
    EXPECT_DOUBLE_EQ(layout.contentInset, c.inset);
    // The cell size depends on the size class alone: 80 wide on compact widths and 100 on regular
    // ones, whatever the view's width.
    EXPECT_EQ(layout.itemSize.width, c.compact ? 80 : 100);
    // The window goes first, so that it doesn't outlive the shared application that is reset next.
    window.reset();
    platform::ui::Application::resetShared();
}

// The inset is half of what the columns leave. At 320, three cells of 80 and two gaps of 24 take
// 288, leaving 16 a side. At 375 the gap grows to 36: 240 + 72 = 312, so 31.5. The tablet fits
// four cells of 100 in portrait (508 of 768, so 130) and five in landscape (644 of 1024, so 190).
INSTANTIATE_TEST_SUITE_P(Table, AvatarGrid,
                         ::testing::Values(GridCase{"Phone320", true, 320, 24, 20, 16},
                                           GridCase{"Phone374", true, 374, 24, 20, 43},
                                           GridCase{"Phone375", true, 375, 36, 20, 31.5},
                                           GridCase{"Tablet768Portrait", false, 768, 36, 36, 130},
                                           GridCase{"Tablet1024Landscape", false, 1024, 36, 36, 190, true}),
                         [](const auto& info) { return info.param.name; });

// The number becomes the id, the picture's address and the text, so avatar 3 reads "Avatar 3". The
// child flag adds the "velk4kids" entry, which is what puts a picture into the second section.
restkit::Image avatar(int n, bool child) {
    restkit::Image image(std::to_string(n), "http://127.0.0.1/avatar-" + std::to_string(n) + ".png", std::nullopt,
                         "avatar", child ? std::vector<std::string>{"velk4kids"} : std::vector<std::string>{},
                         std::nullopt, std::nullopt, std::nullopt, "Avatar " + std::to_string(n));
    return image;
}

// Pictures 1 and 2 carry no channel and go to section 0 in the order given; picture 5 goes to
// section 1 although it stands between them in the list.
TEST(AvatarListViewModel, SplitsBySectionInCatalogueOrder) {
    SubprofileAvatarListViewModel model({avatar(1, false), avatar(5, true), avatar(2, false)});
    EXPECT_EQ(model.numberOfItemsFor(0), 2u);
    EXPECT_EQ(model.numberOfItemsFor(1), 1u);
    // There is no third section: asking for it gives zero items, no picture and no insets instead
    // of an error.
    EXPECT_EQ(model.numberOfItemsFor(2), 0u);
    EXPECT_EQ(model.avatarFor({0, 1})->id, "2");
    EXPECT_FALSE(model.avatarFor({2, 0}));
    // Until a layout has been set the insets are zero, even for a section that has pictures.
    EXPECT_EQ(model.sectionInsetFor(1), platform::ui::EdgeInsets{});
    model.setLayout(SubprofileAvatarListLayout({80, 80}, 24, 20, 16));
    // The sides take the layout's content inset of 16. Only the second section has space above and
    // below it: 60 at the top and 16 at the bottom.
    EXPECT_EQ(model.sectionInsetFor(1), (platform::ui::EdgeInsets{60, 16, 16, 16}));
    EXPECT_EQ(model.sectionInsetFor(0), (platform::ui::EdgeInsets{0, 16, 0, 16}));
    EXPECT_EQ(model.sectionInsetFor(2), platform::ui::EdgeInsets{});
}

// Alternative text comes before accessibility text here, but the Image constructor takes them the
// other way round, third and last; swapping them would turn the precedence cases below upside
// down.
restkit::Image picture(std::optional<std::string> id, std::optional<std::string> url, std::optional<std::string> altText,
                       std::optional<std::string> accessibilityText) {
    return restkit::Image(std::move(id), std::move(url), std::move(accessibilityText), "avatar", {}, std::nullopt,
                          std::nullopt, std::nullopt, std::move(altText));
}

// The last three fields are what the record should hold after the tap, not properties of the
// picture.
struct PendingCase {
    std::string name;
    restkit::Image avatar;
    std::optional<std::int64_t> id;
    std::optional<std::string> url, text;
};
void PrintTo(const PendingCase& c, std::ostream* os) {
    *os << c.name;
}
class AvatarPending : public ::testing::TestWithParam<PendingCase> {};

// Editing: the tap writes the pending picture and goes back; an earlier id 2 shows what stays.
TEST_P(AvatarPending, WritesThePictureThenPopsWhenEditing) {
    const auto& c = GetParam();
    testing::MainQueuePump pump;
    auto e = edited(2017);
    e->pendingAvatarId = 2;
    auto coordinator = SubprofileAvatarListCoordinator::create(
        VelkScreenType::subprofileAvatarList(SubprofileScreenContext::editting(e), true, {c.avatar}));
    ASSERT_TRUE(coordinator);
    auto screen = coordinator->subprofileAvatarListViewController();
    screen->userStateUpdater = nullptr;
    // Kept in a variable because the test later checks that this very controller is on top again.
    auto root = platform::ui::ViewController::create();
    auto navigation = VelkNavigationController::create(root);
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(screen, false);
    pump.runUntilIdle();
    // Calls the coordinator directly, so the result doesn't depend on the grid having laid out a
    // cell to tap.
    coordinator->didSelectAvatar(c.avatar);
    pump.runUntilIdle();
    // The three values are compared one by one because they follow different rules when the
    // picture lacks them.
    EXPECT_EQ(e->pendingAvatarId, c.id);
    EXPECT_EQ(e->pendingAvatarURL, c.url);
    EXPECT_EQ(e->pendingAvatarAccessibilityText, c.text);
    EXPECT_EQ(navigation->topViewController(), root) << "editing goes back to the edit screen";
    // In the editing context a choice only changes the pending record, so no creation may have
    // begun.
    EXPECT_FALSE(coordinator->isCreatingSubprofile());
}

// A missing id leaves the earlier 2 in place, while an id that isn't a number, such as "seven",
// clears it. When both texts exist the alternative text wins, so "Avatar 7" is kept and not
// "Seven".
INSTANTIATE_TEST_SUITE_P(
    Table, AvatarPending,
    ::testing::Values(
        PendingCase{"AltTextBeforeAccessibilityText", picture("7", "http://a/7.png", "Avatar 7", "Seven"), 7,
                    "http://a/7.png", "Avatar 7"},
        PendingCase{"AccessibilityTextAlone", picture("5", "http://a/5.png", std::nullopt, "Five"), 5, "http://a/5.png",
                    "Five"},
        PendingCase{"NoIdKeepsTheEarlierOne", picture(std::nullopt, "http://a/x.png", "X", std::nullopt), 2,
                    "http://a/x.png", "X"},
        PendingCase{"ANonNumericIdClearsIt", picture("seven", std::nullopt, "Y", std::nullopt), std::nullopt,
                    std::nullopt, "Y"}),
    [](const auto& info) { return info.param.name; });

TEST(AvatarListScreen, CreatingAChildGoesOnToTheYearOfBirth) {
    testing::MainQueuePump pump;
    // The makers are shared by the whole process, so ones installed elsewhere are removed before
    // this test adds its own.
    VelkCoordinatorMakers::reset();
    std::vector<VelkScreenType::Case> routed;
    // The maker notes which screen type was asked for and then builds the real coordinator, so the
    // navigation can go on as usual.
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileYOBInput,
                                   [&](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       routed.push_back(type.kind());
                                       return SubprofileYOBInputCoordinator::create(type);
                                   });
    auto e = edited(std::nullopt);
    auto coordinator = SubprofileAvatarListCoordinator::create(
        VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(e), true, {avatar(6, true)}));
    coordinator->subprofileAvatarListViewController()->userStateUpdater = nullptr;
    auto navigation = VelkNavigationController::create(platform::ui::ViewController::create());
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(coordinator->subprofileAvatarListViewController(), false);
    pump.runUntilIdle();
    coordinator->didSelectAvatar(avatar(6, true));
    pump.runUntilIdle();
    // The whole list is compared, so a second request for the same step would fail as well.
    EXPECT_EQ(routed, (std::vector<VelkScreenType::Case>{VelkScreenType::Case::subprofileYOBInput}));
    // The picture's id is the string "6" and reaches the record as a number.
    EXPECT_EQ(e->pendingAvatarId, 6);
    EXPECT_FALSE(coordinator->isCreatingSubprofile()) << "a child is created after its channels";
    // The installed maker holds a reference to a local list, so it must be gone before this test
    // returns.
    VelkCoordinatorMakers::reset();
}

// The distance is measured from the bottom edge of the navigation bar, so the cases hold whatever
// the height of the bar.
struct HeaderCase {
    std::string name;
    double belowBar; // the content offset is -(m + belowBar)
    bool hidden;
};
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}
class AvatarListHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(AvatarListHeader, TheBarTitleShowsOnceTheContentPassesUnderTheBar) {
    const auto& c = GetParam();
    testing::MainQueuePump pump;
    auto screen = SubprofileAvatarListViewController::create(
        std::make_shared<SubprofileAvatarListViewModel>(std::vector<restkit::Image>{avatar(1, false), avatar(5, true)}),
        SubprofilesScreenAnalytics::Context::create);
    screen->userStateUpdater = nullptr;
    auto navigation = VelkNavigationController::create(screen);
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    pump.runUntilIdle();
    // The bar's lower edge in points. If it were 100, the case of 26 would set an offset of -126
    // and the case of 25 one of -125.
    const double m = navigation->navigationBar()->frame().maxY();
    // A bar that has not been laid out would give 0 and make the distances meaningless, so the
    // test stops here.
    ASSERT_GT(m, 0);
    screen->collectionView()->setContentOffset(platform::ui::Point{0, -(m + c.belowBar)});
    // The scroll callback is called by hand, so the title is updated for the new offset whether or
    // not setting the offset reports a scroll.
    screen->scrollViewDidScroll(*screen->collectionView());
    EXPECT_EQ(screen->headerView()->isHidden(), c.hidden);
    // The bar's background and its title must change together; one without the other would leave
    // an empty strip or a title lying on the pictures.
    EXPECT_EQ(screen->headerTitleLabel()->isHidden(), c.hidden);
}

// 26 and 25 lie on the two sides of the limit. The negative distance stands for content that has
// already moved up beneath the bar.
INSTANTIATE_TEST_SUITE_P(Table, AvatarListHeader,
                         ::testing::Values(HeaderCase{"TwentySixBelowTheBarHides", 26, true},
                                           HeaderCase{"TwentyFiveBelowTheBarShows", 25, false},
                                           HeaderCase{"ScrolledUpShows", -100, false}),
                         [](const auto& info) { return info.param.name; });

// The picture has both texts, so the expected label also shows that "Avatar 3" is preferred to
// "Three"; the word "image" is added to it.
TEST(AvatarListScreen, ACellSpeaksTheAltTextAsAnImage) {
    SubprofileAvatarListViewModel model({picture("3", std::nullopt, "Avatar 3", "Three")});
    model.setLayout(SubprofileAvatarListLayout({80, 80}, 24, 20, 16));
    // The cell is created directly, because configuring it needs only the model and an index path.
    SubprofileAvatarCollectionViewCell cell;
    model.configure(cell, {0, 0});
    EXPECT_EQ(cell.accessibilityLabel(), std::optional<std::string>("Avatar 3 image"));
    EXPECT_TRUE(cell.isAccessibilityElement());
}

// Each factory gets one type from another step, for which it must return null, and its own type.
// The record is the same throughout, so only the type can decide.
TEST(SubprofileCreateCoordinators, OnlyTheirScreenTypesMakeThem) {
    auto e = edited(2020);
    EXPECT_FALSE(SubprofileNameInputCoordinator::create(VelkScreenType::subprofileYOBInput(e)));
    EXPECT_TRUE(SubprofileNameInputCoordinator::create(VelkScreenType::subprofileNameInput(e)));
    EXPECT_FALSE(SubprofileYOBInputCoordinator::create(VelkScreenType::subprofileNameInput(e)));
    EXPECT_TRUE(SubprofileYOBInputCoordinator::create(VelkScreenType::subprofileYOBInput(e)));
    EXPECT_FALSE(SubprofileChannelFilterCoordinator::create(VelkScreenType::subprofileYOBInput(e)));
    EXPECT_TRUE(SubprofileChannelFilterCoordinator::create(VelkScreenType::subprofileChannelFilter(e)));
    EXPECT_FALSE(SubprofileAvatarListCoordinator::create(VelkScreenType::subprofileYOBInput(e)));
    // An empty picture list is accepted; it is no reason to refuse the coordinator.
    EXPECT_TRUE(SubprofileAvatarListCoordinator::create(
        VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(e), true, {})));
}

// Without a valid pending name (a child: and year) the service would get "" or -1: each
// committing step refuses with its alert and starts nothing.
struct RefusedCase {
    // The name also tells which step is tested, because the table mixes cases for two
    // coordinators.
    std::string name;
    bool channels; // else the grown-up's avatar step
    std::optional<std::string> pendingName;
    std::optional<std::int64_t> pendingYear;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class CommitRefused : public ::testing::TestWithParam<RefusedCase> {};

// Both steps are brought to the point where they would create the sub-profile, and then the same
// three checks run: an alert is up, its title is right and no creation is under way.
TEST_P(CommitRefused, ShowsTheStepsAlertAndStartsNothing) {
    const auto& c = GetParam();
    testing::MainQueuePump pump;
    auto e = edited(c.pendingYear);
    // Overwrites the valid name that the helper sets, so the case alone decides both values.
    e->pendingName = c.pendingName;
    auto navigation = VelkNavigationController::create(platform::ui::ViewController::create());
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    std::shared_ptr<platform::ui::ViewController> screen;
    // The two coordinators have different types, so the flag is read through a function that the
    // checks below can call for either one.
    std::function<bool()> creating;
    // Holds a coordinator of either type beyond its branch. The channel screen refers to its
    // delegate only weakly, so a coordinator released early would leave NEXT without an effect and
    // no alert would appear.
    std::shared_ptr<void> keep;
    if (c.channels) {
        auto coordinator = SubprofileChannelFilterCoordinator::create(VelkScreenType::subprofileChannelFilter(e));
        coordinator->channelFilterViewController()->userStateUpdater = nullptr;
        screen = coordinator->channelFilterViewController();
        navigation->pushViewController(screen, false);
        pump.runUntilIdle();
        // The default selection is valid with a birth year of 2020 and without any year, so the
        // tap passes the screen's own check and the refusal comes from the coordinator.
        coordinator->channelFilterViewController()->nextButton()->tap();
        creating = [coordinator] { return coordinator->isCreatingSubprofile(); };
        keep = coordinator;
    } else {
        auto coordinator = SubprofileAvatarListCoordinator::create(
            VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(e), false, {avatar(3, false)}));
        coordinator->subprofileAvatarListViewController()->userStateUpdater = nullptr;
        screen = coordinator->subprofileAvatarListViewController();
        navigation->pushViewController(screen, false);
        pump.runUntilIdle();
        // On the grown-up's path choosing the picture is itself the committing step, so there is
        // no NEXT to tap.
        coordinator->didSelectAvatar(avatar(3, false));
        creating = [coordinator] { return coordinator->isCreatingSubprofile(); };
        keep = coordinator;
    }
    pump.runUntilIdle();
    // The cast gives null both when nothing is presented and when it is something other than an
    // alert, and the test then stops before reading the title.
    auto alert = std::dynamic_pointer_cast<platform::ui::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Something went wrong");
    EXPECT_FALSE(creating());
}

// The channel cases lack one thing at a time: those without a usable name have the year 2020, and
// the one without a year has the name "Pip". Two spaces count as no name.
INSTANTIATE_TEST_SUITE_P(Table, CommitRefused,
                         ::testing::Values(RefusedCase{"ChannelsWithoutAName", true, std::nullopt, 2020},
                                           RefusedCase{"ChannelsWithABlankName", true, "  ", 2020},
                                           RefusedCase{"ChannelsWithoutAYear", true, "Pip", std::nullopt},
                                           RefusedCase{"AvatarWithoutAName", false, std::nullopt, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

// Without a pending name the service would get "": the step refuses with its alert instead.
TEST(SubprofileChannelFilterCoordinator, ARecordWithoutANameIsRefusedWithTheAlert) {
    testing::MainQueuePump pump;
    auto e = edited(2020);
    // Only the name is removed; the year stays valid, so it can't be the reason for the refusal.
    e->pendingName.reset();
    auto coordinator = SubprofileChannelFilterCoordinator::create(VelkScreenType::subprofileChannelFilter(e));
    coordinator->channelFilterViewController()->userStateUpdater = nullptr;
    auto navigation = VelkNavigationController::create(platform::ui::ViewController::create());
    auto window = platform::ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // The screen has to be in the visible window before NEXT is tapped, because the alert is
    // presented on top of it.
    navigation->pushViewController(coordinator->channelFilterViewController(), false);
    pump.runUntilIdle();
    coordinator->channelFilterViewController()->nextButton()->tap();
    pump.runUntilIdle();
    auto alert = std::dynamic_pointer_cast<platform::ui::AlertController>(
        coordinator->channelFilterViewController()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Something went wrong");
    EXPECT_FALSE(coordinator->isCreatingSubprofile());
    // The spinner is checked along with the flag, because a refusal that left it turning would
    // look like a request still under way.
    EXPECT_FALSE(coordinator->channelFilterViewController()->loadingIndicator()->isAnimating());
}

} // namespace
} // namespace tovix::tests
