#pragma once
// Images the app draws: plain colour images, tinted, capsule-clipped, resized and squared
// copies, and PNG equality. Every call makes a new image. Main thread (the main screen's scale
// is read by the operations that draw at it).
#include <memory>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"

namespace tovix {

// The class-level members of the platform image type.
namespace UIImage {

// The colour over the whole size at scale 1; the empty image when the size has no area.
std::shared_ptr<platform::ui::Image> render(const platform::ui::Color& color,
                                            platform::ui::Size size = {1, 1});
// A new image of render's bitmap (scale 1, automatic rendering); the empty image when there is
// no bitmap.
std::shared_ptr<platform::ui::Image> withColor(const platform::ui::Color& color,
                                               platform::ui::Size size = {1, 1});
// A new image of the bitmap of the asset's image in the app's bundle (after the rendering mode is
// applied): scale 1, automatic rendering. None when the bundle has no such image.
std::shared_ptr<platform::ui::Image>
withAsset(VelkImageAsset asset,
          platform::ui::ImageRenderingMode renderMode = platform::ui::ImageRenderingMode::alwaysOriginal);
// The icon's image from the app's package; the empty image when the package lacks it.
std::shared_ptr<platform::ui::Image> icon(VelkIconAsset name);

} // namespace UIImage

// The colour over the whole size at the main screen's scale; the empty image when the size
// has no area.
std::shared_ptr<platform::ui::Image> solidImage(const platform::ui::Color& color, platform::ui::Size size);

// The colour in the shape of the image's opaque pixels, at the image's size and scale. An image
// without area has nothing to tint and comes back as it is.
std::shared_ptr<platform::ui::Image> tint(const std::shared_ptr<platform::ui::Image>& image,
                                          const platform::ui::Color& color);
// Equal when both PNG encodings exist and are byte for byte the same, or neither exists.
bool isEqualToImage(const platform::ui::Image& image, const platform::ui::Image& other);
// The image clipped to a capsule (corner radius its height, limited to half the shorter side)
// at the main screen's scale. When no image comes out, a non-fatal "app.imagerendering" error
// is recorded with the crash reporter and the result is none.
std::shared_ptr<platform::ui::Image> roundImage(const platform::ui::Image& image);
// Scaled to width, keeping the aspect ratio, at the main screen's scale. Stops with "Failed to
// create image" when nothing can be drawn (no area, or a width that is not positive).
std::shared_ptr<platform::ui::Image> resizeImage(const platform::ui::Image& image, double toWidth);
// Drawn over a square of the image's width at scale 1 (a non-square image is stretched). Stops
// with "Failed to create image" when nothing can be drawn.
std::shared_ptr<platform::ui::Image> squareImage(const platform::ui::Image& image);

} // namespace tovix
