/*
 * Follows a text cell from content writes to the picture it shows. Writing a headline or an image
 * asks for redisplay, prepareForDisplay() renders the content into an offline image, and drawing
 * only copies that image. The tests therefore count displayRequests(), compare container sizes
 * with textHeight(), and read recorded drawing operations instead of pixels. Size changes have a
 * test of their own, because they leave the glyph ranges and the offline image as they were.
 */
#include <gtest/gtest.h>

#include "design-components/src/common/PlumeTextKitCell.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace plume::tests {
namespace {

using platform::ui::AttributedString;
using platform::ui::DrawOperation;
using platform::ui::Image;
using platform::ui::Rect;

class TextKitCell : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        platform::ui::Application::resetShared();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
        // Later numbers rest on this frame: 320 is the wrapping width, and a 16:9 picture that
        // wide is 320 * 9 / 16 = 180 points high.
        cell = std::make_shared<PlumeTextKitCell>(Rect{0, 0, 320, 400});
    }
    void TearDown() override {
        cell.reset();
        platform::ui::Application::resetShared();
        uiEnvironment_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    std::shared_ptr<PlumeTextKitCell> cell;
};

TEST_F(TextKitCell, ConstructionStylesTheCarriersAndSizesTheContainers) {
    EXPECT_EQ(cell->headingLabel->plumeTextStyleName(), PlumeTextStyleName::headlineLarge);
    EXPECT_EQ(cell->descriptionLabel->plumeTextStyleName(), PlumeTextStyleName::bodyCard);
    // Until there is content a container has the cell's full size; a content write then cuts its
    // height down to that of the text.
    EXPECT_EQ(cell->headlineContainer()->size(), (platform::ui::Size{320, 400}));
    EXPECT_EQ(cell->headlineContainer()->lineFragmentPadding(), 5); // the platform's default
    EXPECT_EQ(cell->headlineGlyphRange(), std::nullopt);
    EXPECT_EQ(cell->offlineImage(), nullptr);
    // Nothing has been prepared yet, so displaying the cell records no operation at all.
    EXPECT_TRUE(platform::ui::display(*cell)->operations().empty());
}

TEST_F(TextKitCell, EstimateAtWidth320) {
    cell->setHeadline("A headline long enough to wrap onto a second line of the card");
    cell->setDescriptionText("The description");
    const double headline = PlumeTextKitCell::textHeight(cell->headingLabel->attrString(), 320);
    const double description = PlumeTextKitCell::textHeight(cell->descriptionLabel->attrString(), 320);
    EXPECT_GT(headline, 0);
    EXPECT_GT(description, 0);
    // 244 is the part of the height that does not depend on the texts at this width; the two text
    // heights are added to it.
    EXPECT_DOUBLE_EQ(cell->estimateHeight(320), 244 + headline + description);

    cell->setHeadline("");
    cell->setDescriptionText("");
    EXPECT_DOUBLE_EQ(cell->estimateHeight(320), 244); // our layout reports 0 for an empty text
}

TEST_F(TextKitCell, EveryContentWriteLaysOutAndAsksForRedisplay) {
    const int before = cell->displayRequests();
    cell->setHeadline("News");
    EXPECT_EQ(cell->displayRequests(), before + 1);
    // A range is a start and a length, so the four letters of the headline give 0 and 4.
    EXPECT_EQ(cell->headlineGlyphRange(), (platform::ui::TextRange{0, 4}));
    EXPECT_EQ(cell->headlineTextStorage()->attributedString(), cell->headingLabel->attrString());
    // The expected height is measured from the label's attrString(), the same string the text
    // storage must hold, so storage and container are checked against one source.
    const double h = PlumeTextKitCell::textHeight(cell->headingLabel->attrString(), 320);
    EXPECT_EQ(cell->headlineContainer()->size(), (platform::ui::Size{320, h}));
    cell->setHeadline("News"); // unchanged, still a write
    EXPECT_EQ(cell->displayRequests(), before + 2);
    cell->setImage(Image::solid(platform::ui::Color::white(), {16, 9}));
    EXPECT_EQ(cell->displayRequests(), before + 3);
    EXPECT_EQ(cell->offlineImage(), nullptr); // only prepareForDisplay renders
}

TEST_F(TextKitCell, TheOfflineImageComesOnlyFromPrepareForDisplay) {
    auto picture = Image::solid(platform::ui::Color::white(), {16, 9});
    cell->setHeadline("Headline");
    cell->setDescriptionText("Body");
    cell->setImage(picture);
    cell->prepareForDisplay();
    auto offline = cell->offlineImage();
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->size(), (platform::ui::Size{320, 400}));
    EXPECT_EQ(offline->scale(), 1); // one pixel per point, whatever the screen
    const auto& ops = offline->drawing()->operations;
    // The operations are read by index below, so their order matters: picture, headline,
    // description.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, DrawOperation::Kind::image);
    EXPECT_EQ(ops[0].rect, (Rect{16, 16, 320, 180})); // W wide: 16 points past the right edge
    EXPECT_EQ(ops[1].text.utf8(), "Headline");
    // Across, 16 is the margin and 5 the container's line fragment padding, which gives 21. Down,
    // the picture starts at 16 and is 180 high, and another 16 separates it from the text, which
    // gives 212.
    EXPECT_EQ(ops[1].point, (platform::ui::Point{16 + 5, 32 + 180}));
    EXPECT_EQ(ops[2].text.utf8(), "Body");
    // The description starts 16 points below the headline's container, so it moves down as the
    // headline wraps onto more lines.
    EXPECT_EQ(ops[2].point,
              (platform::ui::Point{16 + 5, 32 + 180 + cell->headlineContainer()->size().height + 16}));

    // Drawing blits the offline image into the rectangle drawn.
    auto shown = platform::ui::display(*cell, Rect{0, 0, 100, 50});
    // A single operation means that the texts and the picture are not drawn one by one again at
    // display time.
    ASSERT_EQ(shown->operations().size(), 1u);
    EXPECT_EQ(shown->operations()[0].image, offline);
    EXPECT_EQ(shown->operations()[0].rect, (Rect{0, 0, 100, 50}));

    // New content shows only after the next prepareForDisplay.
    cell->setHeadline("Other");
    // These checks compare pointers: the same image object stays until prepareForDisplay() puts a
    // new one in its place.
    EXPECT_EQ(cell->offlineImage(), offline);
    cell->prepareForDisplay();
    EXPECT_NE(cell->offlineImage(), offline);
    EXPECT_EQ(cell->offlineImage()->drawing()->operations[1].text.utf8(), "Other");
}

TEST_F(TextKitCell, ASizeChangeOnlyResizesTheContainers) {
    cell->setHeadline("A headline long enough to wrap onto a second line of the card");
    // Taken at width 320, so that the checks after the resize can show what did not move.
    const auto ranges = cell->headlineGlyphRange();
    const int requests = cell->displayRequests();
    cell->prepareForDisplay();
    const auto offline = cell->offlineImage();
    cell->setBounds(Rect{0, 0, 120, 400});
    // The height is measured again at 120, so the container fits the text as wrapped at the new
    // width, although no new layout has been stored.
    const double h = PlumeTextKitCell::textHeight(cell->headingLabel->attrString(), 120);
    EXPECT_EQ(cell->headlineContainer()->size(), (platform::ui::Size{120, h}));
    EXPECT_EQ(cell->headlineGlyphRange(), ranges); // those of the old width
    EXPECT_EQ(cell->displayRequests(), requests);
    EXPECT_EQ(cell->offlineImage(), offline);
    // The size can also change through the frame, and that route must reach the containers as
    // well.
    cell->setFrame(Rect{0, 0, 200, 400});
    EXPECT_EQ(cell->headlineContainer()->size().width, 200);
}

TEST_F(TextKitCell, PrepareBeforeAnyContentLeavesTheTextsOut) {
    cell->prepareForDisplay();
    ASSERT_TRUE(cell->offlineImage());
    // The image exists but is blank: without a content write the headline has no glyph range to
    // draw, and no picture was set.
    EXPECT_TRUE(cell->offlineImage()->drawing()->operations.empty());
}

} // namespace
} // namespace plume::tests
