/*
 * Tests the helpers that build and arrange views: the pill button, title underlines, adding
 * children with a configuring callback, pinning a child to its parent, and joining attributed
 * strings. Most tests build a small view tree, call one helper and then look at the constraints it
 * left behind through constraintOf. Where the result is a frame, a layout pass has to run first,
 * because constraints alone do not move a view.
 */
#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;
using platform::ui::LayoutAttribute;
using platform::ui::LayoutConstraint;
using platform::ui::TextAttributes;

namespace {

class ViewConveniences : public apptest::AppAccessTest {
protected:
    // The constraint the view keeps for the attribute.
    static std::shared_ptr<LayoutConstraint> constraintOf(const platform::ui::View& view,
                                                          LayoutAttribute attribute) {
        // Searches only the constraints stored on the view itself, not those held by its
        // superview, and skips inactive ones. The first match wins and null means there is none,
        // so tests check the result before using it where absence is a likely failure.
        for (const auto& c : view.constraints())
            if (c->firstItem().refersTo(view) && c->firstAttribute() == attribute && c->isActive())
                return c;
        return nullptr;
    }
};

} // namespace

TEST_F(ViewConveniences, APillButtonIsStyledGreyRoundedAndThirtyPointsHigh) {
    // Set before the button is made, since the expected title is built for this same text size.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        ContentSizeCategory::extraExtraLarge);
    auto button = tovix::pillButton("Episodes");
    const auto expected = plume::attributedString("Episodes", ContentSizeCategory::extraExtraLarge,
                                                  plume::PlumeTextStyleName::topic, Color::grey(1, 1));
    // Both titles may be absent, so they are checked before being dereferenced below.
    ASSERT_TRUE(expected);
    ASSERT_TRUE(button->attributedTitle(platform::ui::ControlState::normal()));
    EXPECT_EQ(*button->attributedTitle(platform::ui::ControlState::normal()), *expected);
    EXPECT_EQ(button->attributedTitle(platform::ui::ControlState::normal())->attributes(0).foregroundColor,
              Color::grey(1, 1));
    EXPECT_EQ(button->buttonType(), platform::ui::ButtonType::custom);
    // Half of the fixed height of 30, which makes the ends fully round.
    EXPECT_EQ(button->layer()->cornerRadius(), 15);
    EXPECT_TRUE(button->clipsToBounds());
    EXPECT_EQ(button->backgroundColor(), tovix::UIColor::tovixGrey());
    // Pins the named colour itself to a grey of 51 / 255 = 0.2 at full opacity, so the comparison
    // above cannot hide a changed definition.
    EXPECT_EQ(tovix::UIColor::tovixGrey(), Color::grey(51.0 / 255.0, 1));
    EXPECT_EQ(button->contentEdgeInsets(), (platform::ui::EdgeInsets{0, 10, 0, 10}));
    auto height = constraintOf(*button, LayoutAttribute::height);
    ASSERT_TRUE(height);
    EXPECT_EQ(height->constant(), 30);
    // No second item means the height is a fixed number and does not depend on another view.
    EXPECT_TRUE(height->secondItem().isEmpty());
    // The helper leaves the width free, so it can follow the title and the insets of 10 on each
    // side.
    EXPECT_FALSE(constraintOf(*button, LayoutAttribute::width));
}

TEST_F(ViewConveniences, AnEmptyPillButtonIsAGreyButtonWithInsetsOnly) {
    auto button = tovix::pillButton("");
    // Accepts an absent title as well as an empty one.
    EXPECT_EQ(button->currentTitle().value_or(""), "");
    EXPECT_EQ(button->backgroundColor(), tovix::UIColor::tovixGrey());
    EXPECT_EQ(constraintOf(*button, LayoutAttribute::height)->constant(), 30);
}

TEST_F(ViewConveniences, EachUnderlineIsALineUnderTheTitleLabel) {
    auto button = platform::ui::Button::create();
    button->setTitle("More", platform::ui::ControlState::normal());
    // The two calls differ in thickness, colour and offset, so the checks below can tell the lines
    // apart. The second call adds a line and does not replace the first.
    tovix::underlineButtonTitle(*button, 2, Color::rgb(1, 0, 0), 0);
    tovix::underlineButtonTitle(*button, 1, Color::black(), 4);
    std::vector<std::shared_ptr<platform::ui::View>> lines;
    // Skips the button's own label and image view; what remains are the added lines, in the order
    // of the calls.
    for (const auto& v : button->subviews())
        if (v != button->titleLabel() && v != button->imageView())
            lines.push_back(v);
    ASSERT_EQ(lines.size(), 2u);
    const auto& label = button->titleLabel();
    // The thickness and bottom offset passed to each call, in call order.
    const std::pair<double, double> heightsAndOffsets[] = {{2, 0}, {1, 4}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& line = *lines[i];
        EXPECT_EQ(constraintOf(line, LayoutAttribute::height)->constant(), heightsAndOffsets[i].first);
        for (auto attribute :
             {LayoutAttribute::leading, LayoutAttribute::trailing, LayoutAttribute::bottom}) {
            auto c = constraintOf(line, attribute);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->secondItem().view(), label);
            EXPECT_EQ(c->secondAttribute(), attribute);
            EXPECT_EQ(c->constant(), attribute == LayoutAttribute::bottom ? heightsAndOffsets[i].second : 0);
        }
    }
    EXPECT_EQ(lines[0]->backgroundColor(), Color::rgb(1, 0, 0));
    EXPECT_EQ(lines[1]->backgroundColor(), Color::black());
}

TEST_F(ViewConveniences, AddAndAddArrangedGiveTheChildItsParentBeforeConfiguring) {
    auto parent = platform::ui::View::create();
    // A child that is already there, so that finding the label last shows it was appended.
    parent->addSubview(platform::ui::View::create());
    bool hadParent = false;
    auto label = tovix::add(*parent, platform::ui::Label::create(), [&](platform::ui::Label& l) {
        // Recorded inside the callback, because constraints against the parent need both views in
        // one hierarchy by then.
        hadParent = l.superview() == parent;
        l.setText("Hi");
    });
    // The caller gets back the concrete type and can go on using label methods without a cast.
    static_assert(std::is_same_v<decltype(label), std::shared_ptr<platform::ui::Label>>);
    EXPECT_TRUE(hadParent);
    EXPECT_EQ(parent->subviews().back(), label);
    EXPECT_EQ(label->text(), std::optional<std::string>("Hi"));

    auto stack = platform::ui::StackView::create();
    stack->addArrangedSubview(platform::ui::View::create());
    bool arranged = false;
    auto child = tovix::addArranged(*stack, platform::ui::View::create(), [&](platform::ui::View& v) {
        // The emptiness test comes first, as back() on an empty list is undefined. Addresses are
        // compared because the callback receives a reference and not the shared pointer.
        arranged = !stack->arrangedSubviews().empty() && stack->arrangedSubviews().back().get() == &v;
    });
    EXPECT_TRUE(arranged);
    EXPECT_EQ(stack->arrangedSubviews().size(), 2u);
    EXPECT_EQ(stack->arrangedSubviews().back(), child);
}

TEST_F(ViewConveniences, SnapToSuperViewPinsAllEdgesAndTakesItsFrame) {
    auto parent = platform::ui::View::create({0, 0, 200, 100});
    // Starts with a frame unlike the parent's, so the final frame can only come from the
    // constraints.
    auto child = platform::ui::View::create({5, 5, 10, 10});
    parent->addSubview(child);
    tovix::snapToSuperView(*child);
    for (auto attribute :
         {LayoutAttribute::top, LayoutAttribute::left, LayoutAttribute::bottom, LayoutAttribute::right}) {
        auto c = constraintOf(*child, attribute);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->secondItem().view(), parent);
        EXPECT_EQ(c->constant(), 0);
    }
    // The new constraints reach the frame only when the parent is laid out.
    parent->layoutIfNeeded();
    EXPECT_EQ(child->frame(), (platform::ui::Rect{0, 0, 200, 100}));
    EXPECT_EQ(tovix::safeArea(*child), child->safeAreaLayoutGuide());
}

TEST_F(ViewConveniences, SnapToSuperViewWithoutAParentStops) {
    auto lonely = platform::ui::View::create();
    // The call runs in a child process, so its abort does not end the test run. The message is
    // matched as a regular expression, hence the escaped full stop.
    EXPECT_DEATH(tovix::snapToSuperView(*lonely),
                 "an attempt to snap to superview edges when superview is nil\\.");
}

TEST(AttributedJoin, KeepsEachPartsAttributes) {
    EXPECT_EQ(tovix::toAttributedString({}).length(), 0u);
    TextAttributes red;
    red.foregroundColor = Color::rgb(1, 0, 0);
    TextAttributes bold;
    bold.font = platform::ui::Font::boldSystemFont(12);
    // The empty middle part adds no characters, and its attributes must not spill over to its
    // neighbours. Indices 0 and 1 stay red, 2 and 3 are bold.
    auto joined = tovix::toAttributedString({AttributedString::fromUtf8("ab", red),
                                             AttributedString::fromUtf8("", bold),
                                             AttributedString::fromUtf8("cd", bold)});
    EXPECT_EQ(joined.utf8(), "abcd");
    EXPECT_EQ(joined.attributes(0), red);
    EXPECT_EQ(joined.attributes(1), red);
    EXPECT_EQ(joined.attributes(2), bold);
    EXPECT_EQ(joined.attributes(3), bold);
}
