/*
 * Produces solid-colour and asset images and derives tinted, round and resized ones from existing
 * images. The UIImage helpers and squareImage draw at scale 1, while solidImage, roundImage and
 * resizeImage use the main screen's scale. Failure is answered differently from function to
 * function: an empty image, null, the unchanged input or a fatal stop, so check which one applies
 * before relying on a result.
 */
#include "src/ios/Extensions/UIImageDrawing.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/vendor/crashreporter/CrashReporter.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Size;

namespace {
double mainScreenScale() {
    return platform::ui::Screen::main()->scale();
}
} // namespace

namespace UIImage {

std::shared_ptr<Image> render(const Color& color, Size size) {
    auto image = Image::solid(color, size, 1);
    return image ? image : Image::empty();
}

std::shared_ptr<Image> withColor(const Color& color, Size size) {
    const auto rendered = render(color, size);
    // A failed render arrives here as the empty image rather than null, so the bitmap is tested
    // before it is dereferenced.
    if (!rendered->bitmap())
        return Image::empty();
    return Image::create(*rendered->bitmap(), 1);
}

std::shared_ptr<Image> withAsset(VelkImageAsset asset, platform::ui::ImageRenderingMode renderMode) {
    const auto named = Image::named(std::string(platform::rawValue(asset)));
    if (!named)
        return nullptr;
    const auto rendered = named->withRenderingMode(renderMode);
    if (!rendered->bitmap())
        return nullptr;
    // Redrawn at scale 1, as a package image already is; it keeps its name, which the shell shows.
    return named->withRenderingMode(platform::ui::ImageRenderingMode::automatic);
}

std::shared_ptr<Image> icon(VelkIconAsset name) {
    auto image = Image::named(std::string(platform::rawValue(name)));
    return image ? image : Image::empty();
}

} // namespace UIImage

std::shared_ptr<Image> solidImage(const Color& color, Size size) {
    auto image = Image::solid(color, size, mainScreenScale());
    return image ? image : Image::empty();
}

std::shared_ptr<Image> tint(const std::shared_ptr<Image>& image, const Color& color) {
    if (!image)
        return image;
    // Template mode comes first so that the image serves as a mask for the colour instead of
    // showing its own colours.
    auto tinted = image->withRenderingMode(platform::ui::ImageRenderingMode::alwaysTemplate)->tinted(color);
    return tinted ? tinted : image;
}

bool isEqualToImage(const Image& image, const Image& other) {
    const auto mine = image.pngData();
    const auto theirs = other.pngData();
    // Two images without PNG data count as equal; if just one lacks it, they differ.
    if (!mine && !theirs)
        return true;
    return mine && theirs && *mine == *theirs;
}

std::shared_ptr<Image> roundImage(const Image& image) {
    auto round = image.capsuleClipped(mainScreenScale());
    if (round)
        return round;
    // A failed clip is recorded and answered with null instead of stopping the app, so callers
    // must check the result.
    platform::crashreporter::CrashReporter::sharedInstance()->record(
        platform::Error::make("app.imagerendering", 0,
                              {{platform::kLocalizedDescriptionKey,
                                platform::AnyValue("Failed to get image from current image context")}}));
    return nullptr;
}

std::shared_ptr<Image> resizeImage(const Image& image, double toWidth) {
    // Keeps the proportions: a 200 by 100 image taken to width 50 has factor 0.25 and height 25.
    // The source width is the divisor and must not be zero.
    const double factor = toWidth / image.size().width;
    const double height = image.size().height * factor;
    auto resized = image.resized({toWidth, height}, mainScreenScale());
    if (!resized)
        platform::fatal("Failed to create image");
    return resized;
}

std::shared_ptr<Image> squareImage(const Image& image) {
    const double width = image.size().width;
    // The height is not consulted: a 200 by 100 image is asked for at 200 by 200.
    auto square = image.resized({width, width}, 1);
    if (!square)
        platform::fatal("Failed to create image");
    return square;
}

} // namespace tovix
