/*
 * Checks drawing and text layout by inspecting the operations a graphics context records, so
 * expected values are exact rectangles, points and strings. Views and image contexts are tested
 * first, then the measurer, then text flowing from storage through the layout manager into
 * containers. The layout cases build on the measurer's simple metric, 5 points a unit for 10-point
 * text, which makes line breaks easy to work out by hand. The drawing code finds its target
 * through the current context, so a context has to be begun before drawing and its image taken
 * before it is ended.
 */
#include <gtest/gtest.h>

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/TextMeasurer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace platform::ui::tests {
namespace {

using Kind = DrawOperation::Kind;

class PaintingView : public View {
public:
    using View::View;
    // Keeps the rect it was given, so a case can tell whether the bounds, the frame or a partial
    // rect was passed.
    void draw(const Rect& rect) override {
        drawnRect = rect;
        auto context = GraphicsContext::current();
        context->setFillColor(Color::grey(0.7, 0.5));
        context->setLineWidth(0);
        // Two rects in one path are recorded as two operations by the single fillPath(), so with
        // the plain fill below a full draw gives three. Filling also empties the path, which the
        // case checks afterwards.
        context->addRects({{0, 0, 10, 10}, {20, 0, 10, 10}});
        context->fillPath();
        context->setFillColor(Color::black());
        context->fill({1, 2, 3, 4});
    }
    Rect drawnRect;
};

class Drawing : public UiTest {};

TEST_F(Drawing, DisplayRunsDrawInAContextOfTheBoundsAtTheDisplayScale) {
    // The origin of 5, 5 is there to tell bounds from frame: draw() must get 0, 0, 100, 50.
    auto owner = std::make_shared<PaintingView>(Rect{5, 5, 100, 50});
    PaintingView& view = *owner;
    auto context = display(view);
    EXPECT_EQ(view.drawnRect, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(context->size(), (Size{100, 50}));
    EXPECT_EQ(context->scale(), 3); // the phone preset
    ASSERT_EQ(context->operations().size(), 3u);
    EXPECT_EQ(context->operations()[0].rect, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(context->operations()[1].rect, (Rect{20, 0, 10, 10}));
    EXPECT_EQ(context->operations()[1].color, Color::grey(0.7, 0.5));
    EXPECT_EQ(context->operations()[2].color, Color::black());
    EXPECT_TRUE(context->path().empty());
    EXPECT_EQ(GraphicsContext::current(), nullptr); // popped again

    // An explicit rect reaches draw() as it is, in place of the whole bounds.
    display(view, Rect{0, 0, 10, 10});
    EXPECT_EQ(view.drawnRect, (Rect{0, 0, 10, 10}));
}

TEST_F(Drawing, AnImageContextHandsItsRecordingOnAsAnImage) {
    // With no image context begun there is nothing to hand on, so the result is null.
    EXPECT_EQ(imageFromCurrentImageContext(), nullptr);
    beginImageContext({40, 20}, false, 1);
    GraphicsContext::current()->fill({0, 0, 4, 4});
    // Taken while the context is still current, since the call reads the current context. The
    // image stays usable after the context has ended.
    auto image = imageFromCurrentImageContext();
    endImageContext();
    endImageContext(); // nothing left to end
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{40, 20}));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_FALSE(image->bitmap());
    ASSERT_TRUE(image->drawing());
    ASSERT_EQ(image->drawing()->operations.size(), 1u);

    beginImageContext({10, 10}, true, 0); // 0: the main screen's scale
    EXPECT_EQ(GraphicsContext::current()->scale(), 3);
    // Drawing an image records one operation that points at the same image object. The fill
    // recorded inside it is not copied into the outer list.
    GraphicsContext::current()->draw(image, {0, 0, 5, 5});
    auto outer = imageFromCurrentImageContext();
    endImageContext();
    ASSERT_EQ(outer->drawing()->operations.size(), 1u);
    EXPECT_EQ(outer->drawing()->operations[0].kind, Kind::image);
    EXPECT_EQ(outer->drawing()->operations[0].image, image);
}

// 10-point system text: 5 points a unit, 12.34 high a line (0.952 + 0.241 at 10 points).
AttributedString text(std::string_view s, double maxLineHeight = 0) {
    TextAttributes a;
    a.font = Font::systemFont(10);
    // Zero means no limit, and the text then carries no paragraph style at all.
    if (maxLineHeight > 0) {
        ParagraphStyle p;
        p.maximumLineHeight = maxLineHeight;
        a.paragraphStyle = p;
    }
    return AttributedString::fromUtf8(s, a);
}

// Owns the storage, manager and container together, so all three stay alive for the length of a
// case.
struct Stack {
    std::shared_ptr<TextStorage> storage;
    std::shared_ptr<LayoutManager> manager = LayoutManager::create();
    std::shared_ptr<TextContainer> container;
    Stack(AttributedString s, Size size, double padding) {
        storage = TextStorage::create(std::move(s));
        container = TextContainer::create(size);
        // Set on each stack because a container starts with a padding of 5, which would shift the
        // widths worked out in the cases.
        container->setLineFragmentPadding(padding);
        manager->addTextContainer(container);
        storage->addLayoutManager(manager);
    }
};

TEST_F(Drawing, TheMeasurerIsHalfAnEmPerUnitPlusKern) {
    auto t = text("abc");
    // Three units at half of 10 points each: 3 * 5 = 15.
    EXPECT_DOUBLE_EQ(textmeasurer::width(t, {0, 3}), 15);
    TextAttributes kerned;
    kerned.kern = 1.5;
    t.addAttributes(kerned, {0, 3});
    // Kern is added after each unit, the last included: 3 * (5 + 1.5) = 19.5.
    EXPECT_DOUBLE_EQ(textmeasurer::width(t, {0, 3}), 19.5);
    EXPECT_DOUBLE_EQ(textmeasurer::lineHeight(t, {0, 3}), Font::systemFont(10).lineHeight());
    // The paragraph style's maximum of 4 wins over the font's taller natural line.
    EXPECT_DOUBLE_EQ(textmeasurer::lineHeight(text("abc", 4), {0, 3}), 4);
    // Text without attributes falls back to the 12-point system font, so even an empty string has
    // a line height.
    EXPECT_DOUBLE_EQ(textmeasurer::lineHeight(AttributedString(), {}), Font::systemFont(12).lineHeight());
}

// One wrapping example. The ranges in lines are a start and a length, and they join up: each
// starts where the one before ended, so spaces and line breaks belong to the line they end.
struct WrapCase {
    const char* name;
    const char* text;
    double width, padding;
    std::vector<TextRange> lines;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWrap : public UiTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, LinesBreakAtWordsAndLineBreaks) {
    const auto& c = GetParam();
    // The height is unlimited, so the width and padding alone decide the lines.
    Stack stack(text(c.text), {c.width, TextContainer::greatestFiniteMagnitude}, c.padding);
    std::vector<TextRange> lines;
    for (const auto& line : stack.manager->lineFragments())
        lines.push_back(line.glyphRange);
    EXPECT_EQ(lines, c.lines);
}

// Padding comes off both sides: a width of 25 with padding 5 leaves 15, so "aa bb" at 25 points
// wraps. Trailing spaces may run past the edge: "aa" and three spaces take 25 points yet stay on a
// 12-point line. A line takes at least one unit even when no width is left, which keeps layout
// from looping forever.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        // "aa bb cc": words of 10 points, spaces of 5.
        WrapCase{"AllOnOneLine", "aa bb cc", 40, 0, {{0, 8}}},
        WrapCase{"ExactFitWithoutPadding", "aa bb", 25, 0, {{0, 5}}},
        WrapCase{"SameWidthWrapsWithPadding", "aa bb", 25, 5, {{0, 3}, {3, 2}}},
        WrapCase{"TrailingSpacesStayOnTheLine", "aa   bb", 12, 0, {{0, 5}, {5, 2}}},
        WrapCase{"LongWordBreaksBetweenCharacters", "abcdefg", 15, 0, {{0, 3}, {3, 3}, {6, 1}}},
        WrapCase{"ZeroWidthStillMovesOn", "ab", 0, 5, {{0, 1}, {1, 1}}},
        WrapCase{"LineBreaksEndLines", "aa\n\nbb", 100, 0, {{0, 3}, {3, 1}, {4, 2}}},
        WrapCase{"EmptyTextHasNoLines", "", 100, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, TheGlyphRangeHoldsTheLinesThatFitTheContainersHeight) {
    const double line = Font::systemFont(10).lineHeight();
    // At 15 points a line holds one word and its space, and 2.5 lines of height fit two whole
    // lines. That gives "aa bb ", 6 glyphs, with a used width of 10 because the trailing spaces
    // don't count.
    Stack stack(text("aa bb cc dd"), {15, line * 2.5}, 0);
    EXPECT_EQ(stack.manager->glyphRange(*stack.container), (TextRange{0, 6}));
    Rect used = stack.manager->usedRect(*stack.container);
    EXPECT_DOUBLE_EQ(used.size.height, line * 2);
    EXPECT_DOUBLE_EQ(used.size.width, 10);

    // The rest flows into a second container.
    auto second = TextContainer::create({15, 100});
    // The default padding of 5 would leave only 5 of the 15 points, half a word.
    second->setLineFragmentPadding(0);
    stack.manager->addTextContainer(second);
    EXPECT_EQ(stack.manager->glyphRange(*second), (TextRange{6, 5}));

    // Resizing a container lays the text out again. With no height no line fits, so both the range
    // and the used rect are empty.
    stack.container->setSize({15, 0});
    EXPECT_EQ(stack.manager->glyphRange(*stack.container), (TextRange{0, 0}));
    EXPECT_EQ(stack.manager->usedRect(*stack.container), Rect{});

    // This container was never added to the manager, so it gets an empty range.
    TextContainer stranger({100, 100});
    EXPECT_EQ(stack.manager->glyphRange(stranger), (TextRange{0, 0}));
}

TEST_F(Drawing, DrawGlyphsRecordsOneRunPerLineInsideThePadding) {
    // Padding leaves 20 of the 30 points, so "aa bb" (25) wraps, and the line height is capped at
    // 8. Drawn from 16, 40, the runs start at x = 16 + 5 = 21 and at y = 40, 48 and 56.
    Stack stack(text("aa bb\ncc", 8), {30, 100}, 5);
    beginImageContext({100, 100}, false, 1);
    stack.manager->drawGlyphs({0, 8}, {16, 40});
    auto image = imageFromCurrentImageContext();
    endImageContext();
    const auto& ops = image->drawing()->operations;
    ASSERT_EQ(ops.size(), 3u); // "aa ", "bb" (the break is not drawn), "cc"
    EXPECT_EQ(ops[0].text.utf8(), "aa ");
    EXPECT_EQ(ops[0].point, (Point{21, 40}));
    EXPECT_EQ(ops[1].text.utf8(), "bb");
    EXPECT_EQ(ops[1].point, (Point{21, 48}));
    EXPECT_EQ(ops[2].text.utf8(), "cc");
    EXPECT_EQ(ops[2].point, (Point{21, 56}));

    // Only the glyphs asked for, and nothing without a context.
    beginImageContext({100, 100}, false, 1);
    // The range ends inside the first line, so the run is cut to "aa" without its space.
    stack.manager->drawGlyphs({0, 2}, {});
    EXPECT_EQ(GraphicsContext::current()->operations().size(), 1u);
    EXPECT_EQ(GraphicsContext::current()->operations()[0].text.utf8(), "aa");
    endImageContext();
    // No context is current here, and the call has to return without crashing.
    stack.manager->drawGlyphs({0, 8}, {});
}

TEST_F(Drawing, TheStackIsConnectedInOrder) {
    Stack stack(text("x"), {10, 20}, 0);
    EXPECT_EQ(stack.container->layoutManager(), stack.manager);
    EXPECT_EQ(stack.manager->textStorage(), stack.storage);
    EXPECT_EQ(TextContainer().lineFragmentPadding(), 5);
    // Replacing the text is enough to make the manager lay it out again; the next query already
    // sees both units.
    stack.storage->setAttributedString(text("yy"));
    EXPECT_EQ(stack.manager->glyphRange(*stack.container), (TextRange{0, 2}));
}


// One measuring example; the expected width is that of the widest line, without trailing spaces.
struct MeasureCase {
    const char* name;
    const char* text;
    Size size;
    StringDrawingOptions options;
    Size expected;
};
void PrintTo(const MeasureCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMeasure : public UiTest, public ::testing::WithParamInterface<MeasureCase> {};

// 10-point text: 5 points a unit, lines of the font's line height.
TEST_P(TextMeasure, BoundingRectWrapsAtTheWidthWithNoPadding) {
    const auto& c = GetParam();
    auto rect = boundingRect(text(c.text), c.size, c.options);
    EXPECT_DOUBLE_EQ(rect.size.width, c.expected.width);
    EXPECT_DOUBLE_EQ(rect.size.height, c.expected.height);
    EXPECT_EQ(rect.origin, (Point{0, 0}));
}

// Set during static initialisation, before a fixture is set up. Initialisers in one file run from
// top to bottom, so this has to stay above the cases that use it.
const double kLine = Font::systemFont(10).lineHeight();
// "ab cd" is 25 points on one line. At 15 it breaks into two lines of 10, and at zero width "abc"
// gives three lines of 5. Without usesLineFragmentOrigin the given size is ignored, so 15 by 1
// still measures one full line of 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeasure,
    ::testing::Values(
        MeasureCase{"OneLineThatFits", "ab cd", {100, TextContainer::greatestFiniteMagnitude},
                    StringDrawingOptions::usesLineFragmentOrigin, {25, kLine}},
        MeasureCase{"TwoLinesAtAWordBreak", "ab cd", {15, TextContainer::greatestFiniteMagnitude},
                    StringDrawingOptions::usesLineFragmentOrigin, {10, 2 * kLine}},
        MeasureCase{"AZeroWidthStillPlacesEveryUnit", "abc", {0, TextContainer::greatestFiniteMagnitude},
                    StringDrawingOptions::usesLineFragmentOrigin, {5, 3 * kLine}},
        MeasureCase{"EmptyTextIsNothing", "", {100, 100}, StringDrawingOptions::usesLineFragmentOrigin, {0, 0}},
        MeasureCase{"WithoutLineFragmentOriginOneLine", "ab cd", {15, 1}, StringDrawingOptions::none, {25, kLine}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, TheFramesetterSuggestsTheLinesThatFitItsConstraints) {
    auto size = suggestFrameSize(text("ab cd ef"), {15, TextContainer::greatestFiniteMagnitude});
    EXPECT_DOUBLE_EQ(size.width, 10);
    EXPECT_DOUBLE_EQ(size.height, 3 * kLine);
    // A height of exactly two lines keeps both, and the third is left out of the suggested size.
    auto cut = suggestFrameSize(text("ab cd ef"), {15, kLine * 2});
    EXPECT_DOUBLE_EQ(cut.height, 2 * kLine);
}

} // namespace
} // namespace platform::ui::tests
