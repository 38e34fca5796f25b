/*
 * Checks the prompt card through the node tree that its hosting controller renders, reading kinds,
 * modifiers and texts instead of pixels. A test first sets the environment's width if it matters,
 * then calls render(), which shows the view and drains the main queue, and then looks nodes up
 * through card() or plumeText(). A compact width gives a column, while a regular or unspecified
 * one gives a row. The strings are looked up when a view value is made, so a test that changes the
 * string table has to mind which comes first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/declarative/HostingController.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptView.hpp"
#include "src/ios/Components/SubprofilePrompt/tests/PromptTestSupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix::tests {
namespace {

using namespace platform::declarative;
using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::EnvironmentPreset;
using platform::ui::UserInterfaceSizeClass;

// How the environment leaves the horizontal size class.
enum class Width { compact, regular, none };

// Steps down one level only; a node without a custom view, or one with no children, comes back as
// it is.
const Node& unwrap(const Node& node) {
    // A custom view's node holds its body as its one child.
    return node.view && !node.children.empty() ? node.children.front() : node;
}

// Gives an empty string when the node has no clipShape, so a missing clip fails a comparison
// instead of being dereferenced.
std::string shapeOf(const Node& node) {
    const auto* clip = modifier(node, "clipShape");
    return clip ? clip->values["shape"].asString().value_or("") : "";
}

class PromptViewTest : public PromptPackageTest {
protected:
    // Has to run before render(), which builds the tree from the environment as it then stands.
    void useWidth(Width width) {
        switch (width) {
        case Width::compact:
            usePreset(EnvironmentPreset::phonePortrait);
            break;
        case Width::regular:
            usePreset(EnvironmentPreset::tablet);
            break;
        case Width::none: {
            // Starts from the tablet metrics and clears one field, so this case differs from the
            // regular one by the horizontal size class alone.
            auto metrics = platform::ui::EnvironmentMetrics::of(EnvironmentPreset::tablet);
            metrics.horizontalSizeClass = UserInterfaceSizeClass::unspecified;
            platform::ui::Environment::shared()->apply(metrics);
            break;
        }
        }
    }
    // The default argument is evaluated at the call, so a plain render() makes its view, and looks
    // up its strings, after whatever the test has set up before it.
    void render(VelkSubprofilePromptView view = VelkSubprofilePromptView()) {
        controller = show(std::move(view));
        runUntilIdle();
    }
    // The card: the body of the prompt view.
    const Node& card() const {
        // The kind is checked on each call, so a wrong root is reported by whichever test asks for
        // the card.
        const auto& root = *controller->renderedTree();
        EXPECT_EQ(root.kind, "VelkSubprofilePromptView");
        return unwrap(root);
    }
    // Looks for the PlumeText node around a Text with exactly this string, because colour, padding
    // and background sit on the outer node. The result is null when nothing matches.
    const Node* plumeText(const std::string& text) const {
        return card().find([&](const Node& n) {
            return n.kind == "PlumeText" &&
                   n.find([&](const Node& t) { return t.kind == "Text" && t.text == text; });
        });
    }
    std::shared_ptr<HostingController> controller;
};

// What differs between the layouts: the stack's kind, whether the card has the button trait, and
// how the message is aligned. What the layouts share is written out in the test body.
struct LayoutCase {
    std::string name;
    Width width;
    std::string stack;
    bool buttonTrait;
    std::string messageAlignment;
};
// GoogleTest calls this to describe the parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PromptLayoutTest : public PromptViewTest, public ::testing::WithParamInterface<LayoutCase> {};

// Runs once for each width; the third case shows that an unspecified size class falls to the row,
// just as the regular one does.
TEST_P(PromptLayoutTest, TheCardIsOneLabelledElementOnATranslucentRoundedPlate) {
    const auto& c = GetParam();
    useWidth(c.width);
    render();
    const auto& stack = card();
    EXPECT_EQ(stack.kind, c.stack);
    // The children are ignored for accessibility, so the card's own label has to carry both texts.
    EXPECT_EQ(stack.childBehavior, AccessibilityChildBehavior::ignore);
    // The two texts joined and lower-cased, with the word button at the end: "Create a Profile for
    // your Kids" becomes "create a profile for your kids". The word is there in the row as well,
    // where the trait is absent.
    EXPECT_EQ(stack.accessibilityLabel, "create a profile for your kids, get started, button");
    EXPECT_EQ(stack.traits().contains(AccessibilityTraits::button()), c.buttonTrait);

    // The plate covers the stack; the margins (23 at the sides, 30 below, none above) come
    // after it, and the whole is clipped to corners of 20.
    EXPECT_EQ(modifierNames(stack),
              (std::vector<std::string>{"layout", "background", "padding", "padding", "clipShape"}));
    EXPECT_EQ(padding(stack, Edge::leading), 23);
    EXPECT_EQ(padding(stack, Edge::trailing), 23);
    EXPECT_EQ(padding(stack, Edge::bottom), 30);
    EXPECT_EQ(padding(stack, Edge::top), 0);
    EXPECT_EQ(shapeOf(stack), "roundedRectangle");
    EXPECT_EQ(number(stack, "clipShape", "cornerRadius"), 20);
    ASSERT_TRUE(stack.backgroundNode);
    EXPECT_EQ(stack.backgroundNode->kind, "Color");
    EXPECT_EQ(stack.backgroundNode->color, UIColor::fromHexString("D9D9D9", 0.1));
    // The outer clip is applied after the margins and so rounds the larger, padded box; the plate
    // inside needs a clip of its own to have round corners.
    EXPECT_EQ(shapeOf(*stack.backgroundNode), "roundedRectangle");
    EXPECT_EQ(number(*stack.backgroundNode, "clipShape", "cornerRadius"), 20);

    const auto* text = plumeText(kMiddleText);
    ASSERT_TRUE(text);
    EXPECT_EQ(modifier(*text, "multilineTextAlignment")->values["alignment"].asString(), c.messageAlignment);
    EXPECT_EQ(text->color, Color::rgb(250 / 255.0, 250 / 255.0, 250 / 255.0));
    // Two insets add up at the top, 5 + 16 = 21, while the leading edge has the 16 alone.
    EXPECT_EQ(padding(*text, Edge::top), 5 + 16);
    EXPECT_EQ(padding(*text, Edge::leading), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, PromptLayoutTest,
    ::testing::Values(LayoutCase{"CompactIsAColumnButton", Width::compact, "VStack", true, "center"},
                      LayoutCase{"RegularIsARow", Width::regular, "HStack", false, "leading"},
                      LayoutCase{"NoSizeClassIsARow", Width::none, "HStack", false, "leading"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PromptViewTest, TheColumnStacksThePicturesTheCentredMessageAndTheCallToAction) {
    useWidth(Width::compact);
    render();
    const auto& column = card();
    ASSERT_EQ(column.children.size(), 3u);
    // No spacing is given at all, which is not the same as a spacing of 0.
    EXPECT_EQ(number(column, "layout", "spacing"), std::nullopt) << "the default spacing";
    EXPECT_EQ(modifier(column, "layout")->values["alignment"].asString(), "center");

    const auto& top = column.children[0];
    EXPECT_EQ(top.kind, "HStack");
    EXPECT_EQ(padding(top, Edge::top), 36);
    const auto& middle = column.children[1];
    // The message stands between two spacers in a stack of its own, and their equal share of the
    // free space centres it.
    ASSERT_EQ(middle.children.size(), 3u);
    EXPECT_EQ(middle.children[0].kind, "Spacer");
    EXPECT_EQ(middle.children[1].kind, "PlumeText");
    EXPECT_EQ(middle.children[2].kind, "Spacer");
    const auto& bottom = column.children[2];
    EXPECT_EQ(bottom.kind, "PlumeText");
    // In the column the call to action has 30 more below it, 14 + 30 = 44; the row test expects
    // the bare 14.
    EXPECT_EQ(padding(bottom, Edge::bottom), 14 + 30);
}

TEST_F(PromptViewTest, TheRowSpreadsItsPartsBetweenFlexibleSpace) {
    useWidth(Width::regular);
    render();
    const auto& row = card();
    EXPECT_EQ(number(row, "layout", "spacing"), 23);
    std::vector<std::string> kinds;
    for (const auto& child : row.children) {
        kinds.push_back(child.kind);
    }
    // The spacers stand at the two ends only, so spare width goes outside the group while its
    // parts keep the stack's spacing.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Spacer", "HStack", "PlumeText", "PlumeText", "Spacer"}));
    EXPECT_EQ(padding(row.children[1], Edge::top), 25);
    EXPECT_EQ(padding(row.children[1], Edge::bottom), 25);
    EXPECT_EQ(padding(row.children[3], Edge::bottom), 14) << "no extra inset on the call to action";
}

TEST_F(PromptViewTest, ThePictureKeepsItsColoursAndThePlusBadgeIsAWhiteRing) {
    render();
    // Found by its spacing of 16 as well as its kind, because in the row layout the card is an
    // HStack too, with a spacing of 23.
    const auto* top =
        card().find([](const Node& n) { return n.kind == "HStack" && number(n, "layout", "spacing") == 16; });
    ASSERT_TRUE(top);
    ASSERT_EQ(top->children.size(), 2u);
    const auto& picture = top->children[0];
    EXPECT_EQ(picture.kind, "Image");
    // For an image node the text field holds the asset's name.
    EXPECT_EQ(picture.text, "KIDS_Awareness");
    EXPECT_EQ(number(picture, "frame", "width"), 70);
    EXPECT_EQ(number(picture, "frame", "height"), 70);
    EXPECT_EQ(shapeOf(picture), "circle");
    EXPECT_EQ(modifier(picture, "aspectRatio")->values["contentMode"].asString(), "fill");
    EXPECT_TRUE(modifier(picture, "accessibilityIgnoresInvertColors"));

    const auto& badge = top->children[1];
    EXPECT_EQ(badge.text, "plus/vector");
    EXPECT_EQ(padding(badge, Edge::top), 18);
    EXPECT_EQ(padding(badge, Edge::trailing), 18);
    EXPECT_EQ(number(badge, "frame", "width"), 70);
    EXPECT_EQ(badge.color, Color::white());
    EXPECT_EQ(shapeOf(badge), "circle");
    // The ring is a separate node laid over the badge, a stroked circle, so its colour and line
    // width are read from the overlay and not from the badge.
    ASSERT_TRUE(badge.overlayNode);
    EXPECT_EQ(badge.overlayNode->text, "Circle");
    EXPECT_EQ(badge.overlayNode->color, Color::white());
    EXPECT_EQ(number(*badge.overlayNode, "stroke", "lineWidth"), 2);
}

TEST_F(PromptViewTest, TheCallToActionLooksLikeAButtonButCarriesNoAction) {
    render();
    const auto* cta = plumeText(kBottomText);
    ASSERT_TRUE(cta);
    EXPECT_EQ(cta->color, Color::black());
    EXPECT_EQ(padding(*cta, Edge::leading), 36);
    EXPECT_EQ(padding(*cta, Edge::trailing), 36);
    EXPECT_EQ(padding(*cta, Edge::top), 14);
    ASSERT_TRUE(cta->backgroundNode);
    EXPECT_EQ(cta->backgroundNode->kind, "Rectangle");
    EXPECT_EQ(cta->backgroundNode->color, UIColor::tovixTovixPrimary());
    EXPECT_EQ(number(*cta->backgroundNode, "cornerRadius", "radius"), 4);
    // Searches the whole card for an action, and then for a Button node, so neither can slip in at
    // a deeper level.
    EXPECT_FALSE(card().find([](const Node& n) { return static_cast<bool>(n.action); }));
    EXPECT_FALSE(card().find([](const Node& n) { return n.kind == "Button"; }));
    // The texts take their design styles.
    const auto* ctaText = cta->findKind("Text");
    ASSERT_TRUE(ctaText);
    EXPECT_EQ(ctaText->styleName, "bodyBold");
    const auto* messageText = plumeText(kMiddleText)->findKind("Text");
    EXPECT_EQ(messageText->styleName, "navTitle");
}

TEST_F(PromptViewTest, AMissingKeyShowsTheKeyAndTheLabelLowerCasesIt) {
    // Must come before render(): the view made there looks its strings up at once, and a later
    // write would not reach it.
    writeStrings(true, false);
    render();
    EXPECT_TRUE(plumeText("home.subprofileprompt.bottomText"));
    // The fallback key passes through the same lower-casing as a real text, so bottomText turns
    // into bottomtext in the label, though the card shows the key unchanged.
    EXPECT_EQ(card().accessibilityLabel,
              "create a profile for your kids, home.subprofileprompt.bottomtext, button");
}

TEST_F(PromptViewTest, AValueKeepsTheTextsItLookedUpWhenMade) {
    // Made while both strings exist; the table is emptied afterwards, and only the value made
    // after that falls back to the key.
    VelkSubprofilePromptView view;
    writeStrings(false, false);
    EXPECT_EQ(view.middleText(), kMiddleText);
    EXPECT_EQ(VelkSubprofilePromptView().middleText(), "home.subprofileprompt.middleText");
    render(view);
    EXPECT_TRUE(plumeText(kBottomText));
}

TEST_F(PromptViewTest, AWidthSwitchRendersTheOtherLayout) {
    useWidth(Width::compact);
    render();
    EXPECT_EQ(card().kind, "VStack");
    // Taken before the preset changes, since traitCollectionDidChange() is given the previous
    // traits.
    auto before = controller->traitCollection();
    platform::ui::Environment::shared()->applyPreset(EnvironmentPreset::tablet);
    controller->traitCollectionDidChange(before);
    runUntilIdle();
    // render() was not called again, so the same controller has swapped the column for the row.
    EXPECT_EQ(card().kind, "HStack");
}

// The reader passed in reports compact on a tablet environment and gets the column; the
// environment's own reader, on the same tablet, gets the row again.
TEST_F(PromptViewTest, AGivenSizeClassReaderWinsOverTheEnvironment) {
    useWidth(Width::regular);
    render(
        VelkSubprofilePromptView([](const EnvironmentValues&) { return UserInterfaceSizeClass::compact; }));
    EXPECT_EQ(card().kind, "VStack");
    render(VelkSubprofilePromptView(VelkSubprofilePromptView::environmentSizeClass()));
    EXPECT_EQ(card().kind, "HStack");
}

} // namespace
} // namespace tovix::tests
