#pragma once
// An immutable image: a size in points, a scale (pixels per point), a rendering mode, an
// optional RGBA bitmap and the name or URL it came from. The drawing operations stand in for
// the platform's image contexts: they sample the source by nearest pixel, never blend edges,
// and so give the same pixels (and PNG bytes) for the same input every time.
// Images are values behind shared pointers: create, read and share them on any thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Bitmap.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::ui {

enum class ImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

struct Drawing; // GraphicsContext.hpp

class Image {
public:
    // An image of a bitmap; its size is the bitmap's pixels over the scale.
    static std::shared_ptr<Image> create(Bitmap bitmap, double scale = 1,
                                         ImageRenderingMode mode = ImageRenderingMode::automatic);
    // The platform's empty image: no bitmap, size 0 by 0, scale 1.
    static std::shared_ptr<Image> empty();
    // An image of PNG bytes; none when they do not decode.
    static std::shared_ptr<Image> withData(const Data& png, double scale = 1);
    // "<name>.png" among the bundle's resources (the main bundle when none is given); name may
    // hold "/" for a subfolder. Scale 1. The rendering mode is the name's entry in
    // "RenderingModes.json" at the bundle's root ("template" or "original"), else automatic.
    // None when the file is missing or not a PNG. Its pixels are decoded at their first use (a
    // file whose pixels then do not decode gives no bitmap).
    static std::shared_ptr<Image> named(const std::string& name,
                                        const std::shared_ptr<bundle::Bundle>& bundle = nullptr);

    // An image context of size filled with colour. None when the size or the scale is not positive
    // (there is no context to draw in).
    static std::shared_ptr<Image> solid(const Color& color, Size size, double scale = 1);

    // The image of an image context's recording (GraphicsContext.hpp): no bitmap.
    static std::shared_ptr<Image> recorded(Size size, double scale, std::shared_ptr<const Drawing> drawing);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    ImageRenderingMode renderingMode() const { return mode_; }
    // A bundle picture's pixels are decoded at the first call (any thread).
    const std::optional<Bitmap>& bitmap() const;
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<Url>& url() const { return url_; }
    // What an image context drew into this image; null for other images.
    const std::shared_ptr<const Drawing>& drawing() const { return drawing_; }

    std::shared_ptr<Image> withRenderingMode(ImageRenderingMode mode) const;
    // The same image recording the URL it was loaded from.
    std::shared_ptr<Image> withURL(Url url) const;

    // The bitmap as PNG; none when the image has no bitmap.
    std::optional<Data> pngData() const;

    // Drawing the image in template mode in the colour: the colour, its alpha times each pixel's
    // alpha. At the image's own size and scale; none when the image has no area.
    std::shared_ptr<Image> tinted(const Color& color) const;
    // Drawn over a context of size at scale; none when size or scale is not positive.
    std::shared_ptr<Image> resized(Size size, double scale) const;
    // Drawn at its size into a context at scale clipped to a rounded rectangle of cornerRadius,
    // limited to half the shorter side; pixels outside are clear. None when there is no area.
    std::shared_ptr<Image> clippedToRoundedRect(double cornerRadius, double scale) const;
    // Corner radius equal to the height: a capsule, a circle for a square image.
    std::shared_ptr<Image> capsuleClipped(double scale) const {
        return clippedToRoundedRect(size_.height, scale);
    }

private:
    Image() = default;
    Size size_;
    double scale_ = 1;
    ImageRenderingMode mode_ = ImageRenderingMode::automatic;
    std::optional<Bitmap> bitmap_;
    // A bundle picture's bytes until its pixels are first asked for, shared with its copies:
    // most pictures a screen names are only ever shown by name, never drawn.
    struct PendingPng;
    std::shared_ptr<PendingPng> pending_;
    std::optional<std::string> name_;
    std::optional<Url> url_;
    std::shared_ptr<const Drawing> drawing_;
};

} // namespace platform::ui
