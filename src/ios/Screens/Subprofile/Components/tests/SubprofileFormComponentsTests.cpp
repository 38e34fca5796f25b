// The form parts: the form scaffold's heading and keyboard inset, the field's state table, the
// border modes, the spoken labels, the channel row's spoken state and activation, the logo sizes,
// the call-to-action look.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/ActiveConstraint.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileChannelSelectView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"

namespace tovix::tests {
namespace {

using State = SubprofileInputValidateState;
// Serves both as the message set on the field and as the tail of the expected spoken label, so the
// cases hold whatever its wording.
constexpr const char* kNameMessage = SubprofileValidateErrorMessage::invalidName;

// One row of the state table. The result can depend on the path and not just on the last state,
// which is why a row holds a sequence.
struct FieldCase {
    std::string name;
    std::vector<State> states; // set in order on a new field titled "Your name"
    bool errorHidden;
    platform::ui::Color border;
    bool bar; // the 8-point editing bar in the left view
    // The text field's whole accessibility label: the title, followed by a comma and the message
    // while the state is invalid.
    std::string spoken;
};
// Makes GoogleTest print the row's name in failure messages rather than the bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

// The fields here are never put in a window or focused, so a valid state is expected to give the
// idle border; the focused case has its own test below.
class FieldStates : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldStates, SetTheBorderTheErrorLineAndTheSpokenLabel) {
    const auto& c = GetParam();
    auto field = SubprofileInputFieldView::create("Your name");
    for (const auto& s : c.states)
        field->setValidateState(s);
    EXPECT_EQ(field->errorView()->isHidden(), c.errorHidden);
    EXPECT_EQ(field->textField()->layer()->borderColor(), c.border);
    // The bar is the left view's only subview, so the count tells whether it is there; a bar left
    // over from an earlier mode would show up as an extra one.
    EXPECT_EQ(field->textField()->leftView()->subviews().size(), c.bar ? 1u : 0u);
    // A missing label is compared as an empty string, so it fails the check instead of throwing.
    EXPECT_EQ(field->textField()->accessibilityLabel().value_or(""), c.spoken);
}

// Going back to notValidated hides the error line and shortens the spoken label but leaves the
// error border; an unfocused field gets its white border back on valid. The row with messages "a"
// and "b" relies on two invalid states being unequal when their messages differ, since an equal
// state would be ignored. The first row sets no state and so checks what create() builds.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldStates,
    ::testing::Values(
        FieldCase{"New", {}, true, platform::ui::Color::white(), false, "Your name"},
        FieldCase{"Invalid", {State::invalid(kNameMessage)}, false, borderColor(SubprofileEditingMode::error), false,
                  std::string("Your name, ") + kNameMessage},
        FieldCase{"InvalidThenNotValidatedKeepsTheErrorBorder",
                  {State::invalid(kNameMessage), State::notValidated()},
                  true,
                  borderColor(SubprofileEditingMode::error),
                  false,
                  "Your name"},
        FieldCase{"InvalidThenValidUnfocused", {State::invalid(kNameMessage), State::valid()}, true,
                  platform::ui::Color::white(), false, "Your name"},
        FieldCase{"AnotherMessageReplacesTheText", {State::invalid("a"), State::invalid("b")}, false,
                  borderColor(SubprofileEditingMode::error), false, "Your name, b"}),
    [](const auto& info) { return info.param.name; });

// ---- the form scaffold

struct ScaffoldCase {
    // Used as the test's name suffix, so letters and digits only.
    std::string name;
    std::optional<std::string> description;
    // Handed to install(); when false, the insets must stay zero even while the keyboard shows.
    bool keyboardInsets;
    // The title's leading inset in the content: the fields' inset, or none beside a description.
    bool titleAtFieldInset;
};
void PrintTo(const ScaffoldCase& c, std::ostream* os) {
    *os << c.name;
}
class FormScaffold : public platform::ui::tests::UiTest,
                     public ::testing::WithParamInterface<ScaffoldCase> {};

// Builds a real screen in a key window, checks the heading through its constraints, then raises
// and lowers the keyboard by moving focus to a text field in the content.
TEST_P(FormScaffold, LaysOutTheHeadingAndFollowsTheKeyboardOnlyWhenAsked) {
    const auto& c = GetParam();
    // A tablet is needed for its regular width. In a compact width the field inset is (428 - 428)
    // / 2 = 0, and a title at the field inset could not be told from one that spans the content.
    platform::ui::Environment::setShared(
        platform::ui::Environment::create(platform::ui::EnvironmentPreset::tablet));
    auto window = platform::ui::Window::create();
    auto screen = platform::ui::ViewController::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    SubprofileFormScaffold form;
    form.install(screen->view(), "Title", c.description,
                 {.keyboardDismissMode = platform::ui::KeyboardDismissMode::onDrag,
                  .keyboardInsets = c.keyboardInsets});
    // Exists only to bring up the keyboard; it must sit in the window's view tree to take focus.
    auto field = platform::ui::TextField::create();
    form.contentView()->addSubview(field);
    // refresh() works from the scroll view's width, so a layout pass has to come first to give it
    // one.
    screen->view()->layoutIfNeeded();
    const auto layout = form.refresh(screen->traitCollection());
    // Guards the title check below, which would prove nothing if the inset were 0.
    ASSERT_GT(layout.inputFieldInset, 0) << "a regular width insets the fields";

    EXPECT_EQ(form.scrollView()->superview(), screen->view());
    EXPECT_EQ(form.titleLabel()->text(), "Title");
    // Reads the constant of the title's active leading constraint, so the check does not depend on
    // where the centred text ends up.
    const auto leading =
        platform::ui::tests::activeConstraintOf(*form.titleLabel(), platform::ui::LayoutAttribute::leading);
    ASSERT_TRUE(leading);
    EXPECT_EQ(leading->constant(), c.titleAtFieldInset ? layout.inputFieldInset : 0);
    // Has to stop the test on a mismatch, because the label is dereferenced below when a
    // description is expected.
    ASSERT_EQ(form.descriptionLabel() != nullptr, c.description.has_value());
    if (c.description) {
        EXPECT_EQ(form.descriptionLabel()->text(), *c.description);
        EXPECT_EQ(form.headingBottom(), form.descriptionLabel());
    } else {
        EXPECT_EQ(form.headingBottom(), form.titleLabel());
    }

    // Taking focus shows the keyboard of the environment, which the form is expected to follow
    // only if asked.
    ASSERT_TRUE(field->becomeFirstResponder());
    const double height = platform::ui::Environment::shared()->keyboard().frame().size.height;
    // With a height of 0 the cases with and without keyboardInsets would expect the same insets.
    ASSERT_GT(height, 0);
    // Only the third value, the bottom inset, is expected to change.
    const platform::ui::EdgeInsets shown{0, 0, c.keyboardInsets ? height : 0, 0};
    EXPECT_EQ(form.scrollView()->contentInset(), shown);
    EXPECT_EQ(form.scrollView()->scrollIndicatorInsets(), shown);
    field->resignFirstResponder();
    // Holds for every case: a form that followed the keyboard must return to zero, and one that
    // did not never left it.
    EXPECT_EQ(form.scrollView()->contentInset(), platform::ui::EdgeInsets{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormScaffold,
    ::testing::Values(ScaffoldCase{"ATitleAloneLinesUpWithTheFields", std::nullopt, false, true},
                      ScaffoldCase{"ADescriptionSpansTheContent", "Pick one", false, false},
                      ScaffoldCase{"TheEditFormTakesTheKeyboardsHeight", std::nullopt, true, true}),
    [](const auto& info) { return info.param.name; });

// Puts the field in a look its state would not give, then sets the same state again. If the setter
// did its work twice, the error border would come back.
TEST(SubprofileInputFieldView, AnEqualStateChangesNothing) {
    auto field = SubprofileInputFieldView::create("Your name");
    field->setValidateState(State::invalid(kNameMessage));
    // A mode the screen applied itself stays when the same state comes again.
    setEditingMode(*field->textField(), SubprofileEditingMode::editing);
    // This is a new object with the same kind and message, so the test covers comparison by value.
    field->setValidateState(State::invalid(kNameMessage));
    EXPECT_EQ(field->textField()->layer()->borderColor(), borderColor(SubprofileEditingMode::editing));
}

// The look of a valid state depends on focus: a focused field takes the editing border and bar,
// where an unfocused one goes back to white.
TEST(SubprofileInputFieldView, ValidWhileFocusedShowsThePrimaryBorderAndTheBar) {
    auto window = platform::ui::Window::create();
    auto field = SubprofileInputFieldView::create("Your name");
    window->addSubview(field);
    window->makeKeyAndVisible();
    // The field must be in the key window before it is asked to take focus, and without focus the
    // checks below would test the wrong branch.
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    field->setValidateState(State::valid());
    EXPECT_EQ(field->textField()->layer()->borderColor(), borderColor(SubprofileEditingMode::editing));
    EXPECT_EQ(field->textField()->leftView()->subviews().size(), 1u);
    // The left view keeps the full 16 x 48 whether or not it holds the bar, so the text does not
    // shift between modes.
    EXPECT_EQ(field->textField()->leftView()->frame().size, (platform::ui::Size{16, 48}));
}

// Both themes go onto the same button, so the second call must also undo the enabled flag the
// first one set.
TEST(SubprofileTheme, EnabledAndDisabledLooks) {
    auto button = VelkPaddedButton::create();
    setSubprofileTheme(*button, SubprofileTheme::enabled, "NEXT");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->layer()->cornerRadius(), 4);
    setSubprofileTheme(*button, SubprofileTheme::disabled, "NEXT");
    EXPECT_FALSE(button->isEnabled());
}

// The row speaks as a single element whose label joins name, description and error with commas,
// and whose value is the switch's state as "0" or "1".
TEST(SubprofileChannelSelectView, SpeaksNameDescriptionAndTheErrorAsOneSwitch) {
    using T = SubprofileChannelSelectView::ChannelType;
    auto row = SubprofileChannelSelectView::create(T::tumbo);
    EXPECT_EQ(row->accessibilityLabel(), "Tumbo, Shows for preschool children to explore");
    EXPECT_EQ(row->accessibilityValue(), "0");
    row->updateA11YWithValidateState(State::invalid("Please select at least one option to continue."));
    EXPECT_EQ(row->accessibilityLabel(),
              "Tumbo, Shows for preschool children to explore, Please select at least one option to continue.");
    row->updateA11YWithValidateState(State::invalid(""));
    EXPECT_EQ(row->accessibilityLabel(), "Tumbo, Shows for preschool children to explore, ");
    // This state has no message, so the error part must disappear from the label rather than stay
    // from the call before.
    row->updateA11YWithValidateState(State::notValidated());
    EXPECT_EQ(row->accessibilityLabel(), "Tumbo, Shows for preschool children to explore");
    // The spoken value comes from the switch, so one set from outside must not replace it.
    row->setAccessibilityValue("x");
    EXPECT_EQ(row->accessibilityValue(), "0");
}

// Activating the row stands in for a tap on its switch: the state flips and the listeners of the
// switch hear of it.
TEST(SubprofileChannelSelectView, ActivationFlipsTheSwitchAndFiresOnce) {
    auto row = SubprofileChannelSelectView::create(SubprofileChannelSelectView::ChannelType::zinnet);
    int fired = 0;
    row->toggleSwitch()->addAction("count", platform::ui::ControlEvents::valueChanged(),
                                   [&](platform::ui::Control&) { ++fired; });
    EXPECT_TRUE(row->accessibilityActivate());
    EXPECT_TRUE(row->toggleSwitch()->isOn());
    EXPECT_EQ(row->accessibilityValue(), "1");
    // Exactly one event: none would leave the screen unaware of the change, and two would run its
    // action twice.
    EXPECT_EQ(fired, 1);
}

TEST(SubprofileChannelSelectView, LogoSizesReplaceEachOther) {
    using L = SubprofileChannelSelectView::LogoSizeType;
    auto row = SubprofileChannelSelectView::create(SubprofileChannelSelectView::ChannelType::tumbo);
    // No logo size is set until updateLogoSize() is called, so the optional starts out empty.
    EXPECT_FALSE(row->logoSize());
    row->updateLogoSize(L::small);
    EXPECT_EQ(row->holderSize(), (platform::ui::Size{55, 55}));
    EXPECT_EQ(row->logoSize(), (platform::ui::Size{41, 41}));
    row->updateLogoSize(L::large);
    // Setting large a second time checks that a repeated size gives the same result as a single
    // call.
    row->updateLogoSize(L::large);
    EXPECT_EQ(row->holderSize(), (platform::ui::Size{80, 80}));
    EXPECT_EQ(row->logoSize(), (platform::ui::Size{60, 60}));
    // The reported size alone could be right while the view is not, so the image view's laid-out
    // frame is compared too.
    EXPECT_EQ(row->logoImageView()->frame().size, (platform::ui::Size{60, 60}));
}

// The same contract as the channel row: activating the row flips the switch, and the value goes
// from "0" to "1".
TEST(SubprofileChildProfileToggleView, SpeaksAsOneSwitch) {
    auto row = SubprofileChildProfileToggleView::create();
    EXPECT_EQ(row->accessibilityLabel(), "Is this a child profile?");
    EXPECT_EQ(row->accessibilityValue(), "0");
    EXPECT_TRUE(row->accessibilityActivate());
    EXPECT_EQ(row->accessibilityValue(), "1");
    EXPECT_TRUE(row->isAccessibilityElement());
    // The row already speaks for the switch; if the switch were an element too, VoiceOver would
    // stop at the same control twice.
    EXPECT_FALSE(row->toggleSwitch()->isAccessibilityElement());
}

} // namespace
} // namespace tovix::tests
