#pragma once
// An image view: an image and a highlighted image, shown by the highlighted flag. Its
// intrinsic size is the image's size unless overridden. Not an accessibility element by
// default. Main thread only.
#include <memory>
#include <optional>

#include "platform/core/Url.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(std::shared_ptr<Image> image = nullptr);
    static std::shared_ptr<ImageView> create(Rect frame);
    explicit ImageView(Rect frame = {});
    const char* kindName() const override { return "ImageView"; }
    std::string describe() const override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image shown now: the highlighted one while highlighted, when there is one.
    std::shared_ptr<Image> displayedImage() const;
    // How many times an image was set (a reused cell's view is set again and again).
    int imageAssignments() const { return assignments_; }
    // The address an image loader was last asked to show here: set as its load starts (a
    // reused view's is replaced by the next), kept when the image arrives, and cleared when the
    // view is set to no image or a named one. What the view stands for while its picture is
    // still on the way, or still the previous one.
    const std::optional<Url>& requestedImageURL() const { return requestedImageURL_; }
    void setRequestedImageURL(std::optional<Url> url);

    Size intrinsicContentSize() const override;

    // Whether the image grows with the accessibility text sizes (a record: nothing is redrawn).
    VELK_UI_PROPERTY(bool, adjustsImageSizeForAccessibilityContentSizeCategory,
                     setAdjustsImageSizeForAccessibilityContentSizeCategory, false)

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    int assignments_ = 0;
    std::optional<Url> requestedImageURL_;
};

} // namespace platform::ui
