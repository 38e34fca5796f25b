/*
 * Checks the drawing of plain, tinted, rounded and resized images by reading sizes, scales and
 * single pixels of the result. Each test runs in its own environment with a screen scale of 2, so
 * a result of scale 1 shows that a function does not follow the screen. Inputs without area are
 * covered too: depending on the function they give an image without a bitmap, a null with a
 * recorded error, or the end of the process.
 */
#include <gtest/gtest.h>

#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "platform/vendor/crashreporter/tests/ScopedCrashReporter.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

using platform::ui::Bitmap;
using platform::ui::Color;
using platform::ui::Environment;
using platform::ui::EnvironmentPreset;
using platform::ui::Image;
using platform::ui::Pixel;
namespace UIImage = tovix::UIImage;

namespace {

// A fresh phone environment per case, its main screen at scale 2.
class ImageDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment must exist before the scale is set, because the main screen belongs to
        // it.
        environment_.emplace(platform::ui::tests::scopedEnvironment(EnvironmentPreset::phonePortrait));
        platform::ui::Screen::main()->setScale(2);
    }
    void TearDown() override { environment_.reset(); }
    // Optional so that SetUp can create it and TearDown can end it at a fixed point, before the
    // fixture is destroyed.
    std::optional<platform::ui::tests::ScopedEnvironment> environment_;
};

TEST_F(ImageDrawing, ColourImageDefaultsToOnePixel) {
    const auto image = UIImage::withColor(tovix::UIColor::tovixStatusRed());
    ASSERT_TRUE(image->bitmap());
    EXPECT_EQ(image->size(), (platform::ui::Size{1, 1}));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->renderingMode(), platform::ui::ImageRenderingMode::automatic);
    EXPECT_EQ(image->bitmap()->width, 1u);
    EXPECT_EQ(image->bitmap()->at(0, 0), (Pixel{238, 0, 20, 255}));
}

TEST_F(ImageDrawing, ColourImagesOfSizeAndWithoutArea) {
    const auto image = UIImage::withColor(Color::rgb(0, 0, 1, 0.5), {3, 2});
    ASSERT_TRUE(image->bitmap());
    EXPECT_EQ(image->bitmap()->width, 3u);
    EXPECT_EQ(image->bitmap()->height, 2u);
    // 0.5 * 255 = 127.5 is stored as alpha 128, while blue stays 255: the channels are not
    // multiplied by alpha.
    EXPECT_EQ(image->bitmap()->at(2, 1), (Pixel{0, 0, 255, 128}));

    for (auto size : {platform::ui::Size{0, 4}, platform::ui::Size{-1, -1}}) {
        EXPECT_FALSE(UIImage::withColor(Color::white(), size)->bitmap());
        EXPECT_FALSE(UIImage::render(Color::white(), size)->bitmap());
        EXPECT_EQ(UIImage::render(Color::white(), size)->size(), platform::ui::Size{});
    }
}

TEST_F(ImageDrawing, SolidImageDrawsAtTheScreenScale) {
    const auto image = tovix::solidImage(Color::black(), {2, 3});
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (platform::ui::Size{2, 3}));
    ASSERT_TRUE(image->bitmap());
    // 2 points at scale 2 make 4 pixels, while render keeps scale 1 for the same size.
    EXPECT_EQ(image->bitmap()->width, 4u);
    EXPECT_EQ(UIImage::render(Color::black(), {2, 3})->scale(), 1);
}

TEST_F(ImageDrawing, TintKeepsTheShapeOfOpaquePixels) {
    Bitmap shape(2, 1);
    // Only the left pixel is made opaque; the right one is left unset and must be transparent
    // after the tint.
    shape.set(0, 0, {10, 20, 30, 255});
    const auto source = Image::create(shape, 1);
    const auto tinted = tovix::tint(source, Color::rgb(1, 0, 0));
    ASSERT_TRUE(tinted->bitmap());
    EXPECT_EQ(tinted->bitmap()->at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(tinted->bitmap()->at(1, 0).alpha, 0);
    // Nothing to tint: the image comes back as it is.
    const auto empty = Image::empty();
    EXPECT_EQ(tovix::tint(empty, Color::white()), empty);
}

TEST_F(ImageDrawing, PngEquality) {
    const auto red = UIImage::withColor(Color::rgb(1, 0, 0), {2, 2});
    EXPECT_TRUE(tovix::isEqualToImage(*red, *red));
    EXPECT_TRUE(tovix::isEqualToImage(*red, *UIImage::withColor(Color::rgb(1, 0, 0), {2, 2})));
    // 0.01 * 255 = 2.55, so the blue byte is no longer 0 and the encoded data differs.
    EXPECT_FALSE(tovix::isEqualToImage(*red, *UIImage::withColor(Color::rgb(1, 0, 0.01), {2, 2})));
    EXPECT_FALSE(tovix::isEqualToImage(*red, *UIImage::withColor(Color::rgb(1, 0, 0), {2, 1})));
    // Neither encodes: equal; only one encodes: not equal.
    EXPECT_TRUE(tovix::isEqualToImage(*Image::empty(), *Image::empty()));
    EXPECT_FALSE(tovix::isEqualToImage(*red, *Image::empty()));
    EXPECT_FALSE(tovix::isEqualToImage(*Image::empty(), *red));
}

TEST_F(ImageDrawing, RoundImageIsACapsuleAtScreenScale) {
    const auto square = UIImage::withColor(Color::white(), {4, 4});
    const auto round = tovix::roundImage(*square);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->scale(), 2);
    ASSERT_TRUE(round->bitmap());
    // The 4 point square covers 8 pixels a side at scale 2, so 0, 0 is a corner outside the shape
    // and 4, 4 is in the middle.
    EXPECT_EQ(round->bitmap()->at(0, 0).alpha, 0);
    EXPECT_EQ(round->bitmap()->at(4, 4).alpha, 255);
}

TEST_F(ImageDrawing, RoundImageWithoutAreaRecordsANonFatal) {
    auto recorder = std::make_shared<platform::crashreporter::CrashReporterRecorder>();
    {
        // The scoped reporter lasts only for this block; the recorder is shared with the test and
        // can be read after the block ends.
        auto reporter = platform::crashreporter::tests::scopedCrashReporter(recorder);
        EXPECT_EQ(tovix::roundImage(*Image::empty()), nullptr);
    }
    ASSERT_EQ(recorder->count(), 1u);
    const auto record = recorder->records().front();
    EXPECT_EQ(record.domain, "app.imagerendering");
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.userInfo[platform::kLocalizedDescriptionKey].asString(),
              std::optional<std::string>("Failed to get image from current image context"));
}

TEST_F(ImageDrawing, ResizeKeepsTheAspectRatioSquareStretches) {
    const auto wide = UIImage::withColor(Color::white(), {40, 20});
    // The width becomes 10 and the height follows: 20 * 10 / 40 = 5.
    const auto resized = tovix::resizeImage(*wide, 10);
    EXPECT_EQ(resized->size(), (platform::ui::Size{10, 5}));
    EXPECT_EQ(resized->scale(), 2);
    const auto square = tovix::squareImage(*wide);
    EXPECT_EQ(square->size(), (platform::ui::Size{40, 40}));
    EXPECT_EQ(square->scale(), 1);
}

using ImageDrawingDeathTest = ImageDrawing;

TEST_F(ImageDrawingDeathTest, ResizeAndSquareWithoutAreaStop) {
    // Threadsafe style starts the test binary anew for each death check instead of only forking,
    // which holds up better when other threads are running. The expected text is matched against
    // what the dying process writes to stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(tovix::resizeImage(*Image::empty(), 10), "Failed to create image");
    EXPECT_DEATH(tovix::squareImage(*Image::empty()), "Failed to create image");
    // A target width of 0 fails in the same way, even though the source image has pixels.
    EXPECT_DEATH(tovix::resizeImage(*UIImage::withColor(Color::white(), {4, 4}), 0),
                 "Failed to create image");
}

} // namespace
