/*
 * Keeps a normal and a highlighted picture and picks between them on demand, so flipping the flag
 * only changes what displayedImage() returns. The intrinsic size and the requested URL follow the
 * normal image alone, while describe() reports the displayed one. A loader that shows a named
 * placeholder has to set it before recording its URL, because assigning a named image, or none,
 * clears that URL.
 */
#include "platform/ui/ImageView.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<ImageView> ImageView::create(std::shared_ptr<Image> image) {
    Rect frame;
    if (image)
        frame.size = image->size();
    auto view = std::make_shared<ImageView>(frame);
    // Going through setImage counts this as the first assignment; with no image the count stays 0
    // and the frame is zero.
    if (image)
        view->setImage(std::move(image));
    return view;
}

std::shared_ptr<ImageView> ImageView::create(Rect frame) {
    return std::make_shared<ImageView>(frame);
}

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

std::string ImageView::describe() const {
    std::string out = View::describe();
    if (auto shown = displayedImage()) {
        if (shown->name())
            out += " image \"" + *shown->name() + "\"";
        else if (shown->url())
            out += " image " + shown->url()->absoluteString();
        else
            out += " image";
    }
    return out;
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    requireMainThread(kindName(), "setImage");
    image_ = std::move(image);
    ++assignments_;
    // No image, or one of the bundle, ends what a loader was asked for; its image arriving does not.
    if (!image_ || image_->name())
        requestedImageURL_.reset();
    invalidateIntrinsicContentSize();
}

void ImageView::setRequestedImageURL(std::optional<Url> url) {
    requireMainThread(kindName(), "setRequestedImageURL");
    requestedImageURL_ = std::move(url);
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    requireMainThread(kindName(), "setHighlightedImage");
    highlightedImage_ = std::move(image);
}

void ImageView::setHighlighted(bool highlighted) {
    requireMainThread(kindName(), "setHighlighted");
    highlighted_ = highlighted;
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (highlighted_ && highlightedImage_)
        return highlightedImage_;
    return image_;
}

Size ImageView::intrinsicContentSize() const {
    // With an override or no image the base class answers. The highlighted image has no part in
    // this, so its setters invalidate no size.
    if (!intrinsicContentSizeOverride() && image_)
        return image_->size();
    return View::intrinsicContentSize();
}

} // namespace platform::ui
