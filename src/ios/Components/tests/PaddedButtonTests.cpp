/*
 * Checks a padded button by the constraints it records, not by the frames that result. The fixture
 * puts a fresh button in a container; a test changes the button or the shared text size, lets
 * runUntilIdle() run the layout pass, then reads the constraints through on() and
 * recordedInsets(). Checks placed between a setter and runUntilIdle() pin down what takes effect
 * at once and what waits for layout, so their order matters. Constraints are remade at each pass,
 * so a constraint fetched before one must be fetched again after it.
 */
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;
using platform::ui::EdgeInsets;
using platform::ui::LayoutAttribute;
using platform::ui::LayoutConstraint;
using platform::ui::LayoutRelation;
using platform::ui::Rect;
using platform::ui::Size;
using Rule = VelkPaddedButton::PaddingRule;

class PaddedButton : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = VelkPaddedButton::create();
        container->addSubview(button);
    }
    static void setTextSize(ContentSizeCategory category) {
        // The text size belongs to the shared environment and not to one view, so it also reaches
        // buttons that a test creates itself.
        platform::ui::Environment::shared()->setPreferredContentSizeCategory(category);
    }
    // The one builder constraint of a view on an attribute.
    static std::shared_ptr<LayoutConstraint> on(const platform::ui::View& view, LayoutAttribute attribute) {
        // Matches on the first attribute only. Without a match the result is null, which callers
        // assert against or use to show that a constraint is absent; a second match fails the
        // test.
        std::shared_ptr<LayoutConstraint> found;
        for (auto& c : view.builderConstraints())
            if (c->firstAttribute() == attribute) {
                EXPECT_FALSE(found) << "two constraints on " << name(attribute);
                found = c;
            }
        return found;
    }
    // The content insets as the recorded constraints of the content view give them.
    EdgeInsets recordedInsets() const {
        const auto& content = *button->contentView();
        auto top = on(content, LayoutAttribute::top), left = on(content, LayoutAttribute::left),
             bottom = on(content, LayoutAttribute::bottom), right = on(content, LayoutAttribute::right);
        // A missing edge is reported here, and zero insets are returned so that the code below
        // does not dereference null.
        if (!top || !left || !bottom || !right) {
            ADD_FAILURE() << "the content view lacks an edge constraint";
            return {};
        }
        // The edges must be inequalities at priority 500, each tied to the same edge of the
        // button. Being below the required priority, they can give way when the layout cannot
        // satisfy everything.
        for (auto& c : {top, left, bottom, right}) {
            EXPECT_EQ(c->relation(), LayoutRelation::greaterThanOrEqual) << c->describe();
            EXPECT_EQ(c->priority(), 500) << c->describe();
            EXPECT_TRUE(c->secondItem().refersTo(*button)) << c->describe();
            EXPECT_EQ(c->secondAttribute(), c->firstAttribute()) << c->describe();
            EXPECT_TRUE(c->isActive());
        }
        // Bottom and right are negated because the content ends before the button's edge: an inset
        // of 14 is recorded as the constant -14. The order is top, left, bottom, right.
        return {top->constant(), left->constant(), -bottom->constant(), -right->constant()};
    }

    std::shared_ptr<platform::ui::View> container = platform::ui::View::create(Rect{0, 0, 390, 200});
    // The container holds the button as well, so a test that wants it destroyed has to remove it
    // from there before resetting this pointer.
    std::shared_ptr<VelkPaddedButton> button;
};

struct InsetCase {
    ContentSizeCategory category;
    EdgeInsets insets;
};
// Lets gtest print the category's name when a case fails; without it the struct would be shown as
// raw bytes.
void PrintTo(const InsetCase& c, std::ostream* os) {
    *os << name(c.category);
}

class PaddedButtonInsets : public PaddedButton, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(PaddedButtonInsets, PredefinedInsetsFollowTheTextSize) {
    // Set before the first pass, so a single pass has to arrive at the final insets.
    setTextSize(GetParam().category);
    button->setTitle("Sign in", Color::white());
    runUntilIdle();
    // The same insets are checked twice, as the function's result and as recorded constraints, so
    // a failure tells whether the table or its use is wrong.
    EXPECT_EQ(buttonContentInset(GetParam().category), GetParam().insets);
    EXPECT_EQ(recordedInsets(), GetParam().insets);
    // The content is centred, required.
    auto x = on(*button->contentView(), LayoutAttribute::centerX);
    auto y = on(*button->contentView(), LayoutAttribute::centerY);
    ASSERT_TRUE(x && y);
    // The edge constraints can give way, so the position has to come from these two: equal
    // centres, offset 0, at required priority.
    for (auto& c : {x, y}) {
        EXPECT_EQ(c->relation(), LayoutRelation::equal);
        EXPECT_EQ(c->priority(), platform::ui::layoutPriorityRequired);
        EXPECT_EQ(c->constant(), 0);
        EXPECT_TRUE(c->secondItem().refersTo(*button));
    }
}

// Shared by the text sizes up to and including accessibilityLarge.
constexpr EdgeInsets standard{14, 24, 14, 24};
// The rows cover both sides of each step: 14 and 24 become 16 and 26 at accessibilityExtraLarge,
// and at the largest size only the horizontal inset grows again, to 28.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaddedButtonInsets,
    ::testing::Values(InsetCase{ContentSizeCategory::extraSmall, standard},
                      InsetCase{ContentSizeCategory::large, standard},
                      InsetCase{ContentSizeCategory::extraExtraExtraLarge, standard},
                      InsetCase{ContentSizeCategory::accessibilityMedium, standard},
                      InsetCase{ContentSizeCategory::accessibilityLarge, standard},
                      InsetCase{ContentSizeCategory::accessibilityExtraLarge, {16, 26, 16, 26}},
                      InsetCase{ContentSizeCategory::accessibilityExtraExtraLarge, {16, 26, 16, 26}},
                      InsetCase{ContentSizeCategory::accessibilityExtraExtraExtraLarge, {16, 28, 16, 28}}),
    [](const auto& info) { return std::string(name(info.param.category)); });

TEST_F(PaddedButton, ANewButtonIsPredefinedAndPaddedAtLayoutOnly) {
    EXPECT_TRUE(button->paddingRule().isPredefined());
    // Creation makes no padding constraints; the first layout pass does.
    EXPECT_TRUE(button->contentView()->builderConstraints().empty());
    runUntilIdle();
    // No title and no image: the predefined insets alone.
    EXPECT_EQ(recordedInsets(), standard);
    EXPECT_TRUE(platform::ui::diagnostics::all().empty()); // remade at each pass without a layout loop
}

TEST_F(PaddedButton, CustomAndNoneIgnoreTheTextSize) {
    // The largest size has insets of 16 and 28, unlike the standard, custom and zero ones, so a
    // rule that was ignored would show.
    setTextSize(ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    runUntilIdle();
    // Four different numbers, so a swapped edge cannot pass unnoticed.
    button->setPaddingRule(Rule::custom({1, 2, 3, 4}));
    EXPECT_EQ(recordedInsets(), (EdgeInsets{16, 28, 16, 28})); // marked, not yet laid out
    runUntilIdle();
    EXPECT_EQ(recordedInsets(), (EdgeInsets{1, 2, 3, 4}));
    // This rule still records all four edges, with constant 0; recordedInsets() would fail if they
    // were left out.
    button->setPaddingRule(Rule::none());
    runUntilIdle();
    EXPECT_EQ(recordedInsets(), EdgeInsets::zero());
}

TEST_F(PaddedButton, ATextSizeChangeRemakesTheInsetsAtTheNextPass) {
    // Settles the button first, so that needsLayout() below can only be true because of the text
    // size change.
    runUntilIdle();
    setTextSize(ContentSizeCategory::accessibilityExtraLarge);
    EXPECT_TRUE(button->needsLayout());
    runUntilIdle();
    EXPECT_EQ(recordedInsets(), (EdgeInsets{16, 26, 16, 26}));
}

TEST_F(PaddedButton, EveryPassRemakesTheConstraints) {
    runUntilIdle();
    // This copy keeps the old constraints alive after they are replaced, so their state can still
    // be read and their addresses cannot be reused by new ones.
    auto before = button->contentView()->builderConstraints();
    button->setNeedsLayout();
    runUntilIdle();
    auto after = button->contentView()->builderConstraints();
    ASSERT_EQ(after.size(), before.size());
    // The count is unchanged but the object is a new one, so constraints are replaced and not
    // updated in place. The old one must be inactive, or each pass would pile another set on the
    // last.
    EXPECT_NE(after.front(), before.front());
    EXPECT_FALSE(before.front()->isActive());
    // Counts the constraints in force on the content view, including those of the title that refer
    // to it. Leftovers from the first pass would push the count above this sum.
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*button->contentView()).size(),
              after.size() + 4); // and the title's four edges
}

// A button whose own traits leave the text size unspecified.
class UnspecifiedTraitsButton : public VelkPaddedButton {
public:
    using VelkPaddedButton::VelkPaddedButton;
    platform::ui::TraitCollection traitCollection() const override { return {}; }
};

TEST_F(PaddedButton, TextSizeIsTheTraitsElseTheApplications) {
    setTextSize(ContentSizeCategory::extraLarge);
    EXPECT_EQ(button->contentSizeCategory(), ContentSizeCategory::extraLarge);
    // Built directly and never added to a view tree, so the application's setting is its only
    // source for the text size.
    UnspecifiedTraitsButton unspecified(plume::PlumeTextStyleName::button);
    EXPECT_EQ(unspecified.contentSizeCategory(), ContentSizeCategory::extraLarge);
    setTextSize(ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    // The answer follows the change without a layout pass.
    EXPECT_EQ(unspecified.contentSizeCategory(), ContentSizeCategory::accessibilityExtraExtraExtraLarge);
}

TEST_F(PaddedButton, TheTitleIsStyledAtLayout) {
    setTextSize(ContentSizeCategory::extraExtraLarge);
    const Color colour = Color::fromHex(0x23DDD9);
    // Text, colour and accessibility label are in place at once; the styled string is made only by
    // the layout pass, as the pair of checks around runUntilIdle() shows.
    button->setTitle("Sign in", colour);
    EXPECT_EQ(button->titleLabel()->text(), "Sign in");
    EXPECT_EQ(button->titleLabel()->textColor(), colour);
    EXPECT_EQ(button->accessibilityLabel(), "Sign in");
    // Built from the same text size, style and colour that the button should use. The ASSERT rules
    // out an absent result, which would prove nothing in the comparisons.
    const auto expected = plume::attributedString("Sign in", ContentSizeCategory::extraExtraLarge,
                                                  plume::PlumeTextStyleName::button, colour);
    ASSERT_TRUE(expected);
    EXPECT_NE(button->titleLabel()->attributedText(), expected);
    runUntilIdle();
    EXPECT_EQ(button->titleLabel()->attributedText(), expected);
    EXPECT_EQ(button->titleLabel()->text(), "Sign in");
}

TEST_F(PaddedButton, ItsOwnStyleNamesTheTitle) {
    // A style passed to create() must win over the one the fixture's button gets by default.
    auto headline = VelkPaddedButton::create(plume::PlumeTextStyleName::headlineSmall);
    container->addSubview(headline);
    headline->setTitle("More", Color::black());
    runUntilIdle();
    EXPECT_EQ(headline->titleStyle(), plume::PlumeTextStyleName::headlineSmall);
    // The size is asked of the button itself, so the expectation holds whatever text size is set.
    EXPECT_EQ(headline->titleLabel()->attributedText(),
              plume::attributedString("More", headline->contentSizeCategory(),
                                      plume::PlumeTextStyleName::headlineSmall, Color::black()));
}

TEST_F(PaddedButton, WithoutAnImageTheTitleFillsTheContent) {
    button->setTitle("Sign in", Color::white());
    runUntilIdle();
    const auto& title = *button->titleLabel();
    // Exactly four, equal and required with constant 0: the content is as large as the title, and
    // the padding comes from the content's own constraints.
    ASSERT_EQ(title.builderConstraints().size(), 4u);
    for (auto& c : title.builderConstraints()) {
        EXPECT_EQ(c->relation(), LayoutRelation::equal);
        EXPECT_EQ(c->constant(), 0);
        EXPECT_EQ(c->priority(), platform::ui::layoutPriorityRequired);
        EXPECT_TRUE(c->secondItem().refersTo(*button->contentView()));
    }
    // With no image set, the image view must stay out of the layout.
    EXPECT_TRUE(button->imageView()->builderConstraints().empty());
}

TEST_F(PaddedButton, WithAnImageTheTitleFollowsIt) {
    button->setTitle("Share", Color::white());
    // The bitmap is 16 by 16 but 20 by 20 is asked for, so the checks below can tell the preferred
    // size from the image's own. The 8 is the gap before the title.
    button->setImage(platform::ui::Image::solid(Color::white(), {16, 16}), 8, Size{20, 20});
    runUntilIdle();
    const auto& image = *button->imageView();
    const auto& content = *button->contentView();
    auto width = on(image, LayoutAttribute::width), height = on(image, LayoutAttribute::height);
    ASSERT_TRUE(width && height);
    EXPECT_EQ(width->constant(), 20);
    EXPECT_EQ(height->constant(), 20);
    auto imageLeft = on(image, LayoutAttribute::left);
    ASSERT_TRUE(imageLeft);
    EXPECT_TRUE(imageLeft->secondItem().refersTo(content));
    EXPECT_EQ(imageLeft->constant(), 0);
    for (auto attribute : {LayoutAttribute::top, LayoutAttribute::bottom}) {
        auto c = on(image, attribute);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->relation(), LayoutRelation::greaterThanOrEqual);
        EXPECT_EQ(c->priority(), 500);
    }

    const auto& title = *button->titleLabel();
    // The title now hangs on the image's right edge and not on the content's left: the row reads
    // content edge, image, gap of 8, title.
    auto titleLeft = on(title, LayoutAttribute::left);
    ASSERT_TRUE(titleLeft);
    EXPECT_TRUE(titleLeft->secondItem().refersTo(image));
    EXPECT_EQ(titleLeft->secondAttribute(), LayoutAttribute::right);
    EXPECT_EQ(titleLeft->constant(), 8);
    for (auto attribute : {LayoutAttribute::top, LayoutAttribute::bottom}) {
        auto c = on(title, attribute);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->relation(), LayoutRelation::greaterThanOrEqual);
        // Required here, while the image's top and bottom are at 500, so in a conflict the image's
        // constraints give way and the title's hold.
        EXPECT_EQ(c->priority(), platform::ui::layoutPriorityRequired);
    }
    ASSERT_TRUE(on(title, LayoutAttribute::right));
    EXPECT_TRUE(on(title, LayoutAttribute::right)->secondItem().refersTo(content));
    ASSERT_TRUE(on(title, LayoutAttribute::centerY));

    // Spacing and size written directly show at the next pass; an absent size drops the size.
    button->setImageTitleSpacing(12);
    button->setPreferredImageSize(std::nullopt);
    // Unlike setPaddingRule(), these two setters do not mark the button for layout. The old gap of
    // 8 stays until setNeedsLayout() is called and the pass has run.
    EXPECT_FALSE(button->needsLayout());
    EXPECT_EQ(on(title, LayoutAttribute::left)->constant(), 8);
    button->setNeedsLayout();
    runUntilIdle();
    EXPECT_EQ(on(title, LayoutAttribute::left)->constant(), 12);
    EXPECT_FALSE(on(image, LayoutAttribute::width));
    // The image keeps its place in the row; only width and height are gone.
    EXPECT_EQ(image.builderConstraints().size(), 4u);
}

TEST_F(PaddedButton, DisablingAddsTheNotEnabledTraitOnly) {
    button->setTitle("Sign in", Color::white());
    runUntilIdle();
    EXPECT_TRUE(button->isAccessibilityElement());
    EXPECT_EQ(button->accessibilityTraits(), AccessibilityTraits::button());
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    // The trait is added beside the button trait, so the disabled control is still announced as a
    // button.
    EXPECT_EQ(button->accessibilityTraits(), AccessibilityTraits::button() | AccessibilityTraits::notEnabled());
    // It looks the same.
    EXPECT_EQ(button->alpha(), 1);
    EXPECT_EQ(button->titleLabel()->textColor(), Color::white());
    // Enabling and disabling touch traits only, so no layout pass is asked for.
    EXPECT_FALSE(button->needsLayout());
    button->setEnabled(true);
    EXPECT_EQ(button->accessibilityTraits(), AccessibilityTraits::button());
}

TEST_F(PaddedButton, TheViewerReachesTheControlNotItsParts) {
    // The content view lies over the button, so it must not take touches meant for the control.
    EXPECT_FALSE(button->contentView()->isUserInteractionEnabled());
    EXPECT_FALSE(button->titleLabel()->isAccessibilityElement());
    EXPECT_FALSE(button->imageView()->isAccessibilityElement());
    // As in UIKit, 0 means no limit on the number of lines, so a long title can wrap.
    EXPECT_EQ(button->titleLabel()->numberOfLines(), 0);
    // Hugging at 1000 keeps the title from growing beyond its text, while compression resistance
    // at 250 lets it shrink early when space is short.
    EXPECT_EQ(button->titleLabel()->contentHuggingPriority(false), 1000);
    EXPECT_EQ(button->titleLabel()->contentCompressionResistancePriority(false), 250);
    EXPECT_EQ(button->imageView()->contentHuggingPriority(true), 1000);
    int taps = 0;
    button->addAction("tapped", platform::ui::ControlEvents::touchUpInside(),
                      [&](platform::ui::Control&) { ++taps; });
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(taps, 1);
}

TEST_F(PaddedButton, EachUnderlineAddsOneLine) {
    button->setTitle("Clear", Color::white());
    // Taken after the title is set, so any difference below comes from the underlines alone.
    const auto before = button->subviews().size();
    button->underlineButtonTitle(1, Color::fromHex(0x23DDD9), 2);
    button->underlineButtonTitle(2, Color::white(), 4);
    ASSERT_EQ(button->subviews().size(), before + 2);
    runUntilIdle();
    // Lines are appended in call order: the last subview is the second line, and the one at index
    // before is the first. The second call's 2 must come back as the height and its 4 as the
    // constant on the bottom edge.
    const auto& second = *button->subviews().back();
    EXPECT_EQ(second.backgroundColor(), Color::white());
    auto height = on(second, LayoutAttribute::height), leading = on(second, LayoutAttribute::leading),
         trailing = on(second, LayoutAttribute::trailing), bottom = on(second, LayoutAttribute::bottom);
    ASSERT_TRUE(height && leading && trailing && bottom);
    EXPECT_EQ(height->constant(), 2);
    // Tied to the title and not to the button, so a line is as wide as the text's label and leaves
    // the padding free.
    for (auto& c : {leading, trailing, bottom})
        EXPECT_TRUE(c->secondItem().refersTo(*button->titleLabel()));
    EXPECT_EQ(bottom->constant(), 4);
    EXPECT_EQ(button->subviews()[before]->backgroundColor(), Color::fromHex(0x23DDD9));
    // A layout pass keeps both lines.
    button->setNeedsLayout();
    runUntilIdle();
    EXPECT_EQ(button->subviews().size(), before + 2);
}

TEST_F(PaddedButton, TheTextSizeObserverEndsWithTheButton) {
    // Watches the button without owning it, so expiry proves that nothing else holds it either.
    std::weak_ptr<VelkPaddedButton> weak = button;
    button->removeFromSuperview();
    button.reset();
    EXPECT_TRUE(weak.expired()); // the observer does not keep it
    setTextSize(ContentSizeCategory::accessibilityLarge); // reaches no button, and nothing breaks
    runUntilIdle();
}

// Needs no fixture, since no button is ever made. The parentheses are escaped because the message
// is matched as a regular expression.
TEST(PaddedButtonDeathTest, DecodingIsNotImplemented) {
    EXPECT_DEATH(VelkPaddedButton::decode(platform::ui::Coder{}), "init\\(coder:\\) has not been implemented");
}

} // namespace
} // namespace tovix::tests
