#pragma once
// A button: a control with a title, attributed title, title colour, image and background image
// per control state. A state without its own value shows the normal state's. The title label
// and the image view show the current values; each becomes a subview once it has something to
// show. A button is an accessibility element with the button trait (plus not-enabled and
// selected while it is so) whose label is its current title unless one is set.
// A plain button performs no action itself (canPerformAction is false), so every target–action
// it is given stays registered (Control.hpp).
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RecordProperty.hpp"

namespace platform::ui {

enum class ButtonType { custom, system, detailDisclosure, infoLight, infoDark, contactAdd, close };

class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::custom);
    explicit Button(ButtonType type = ButtonType::custom, Rect frame = {});
    const char* kindName() const override { return "Button"; }
    std::string describe() const override;

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlState state);
    std::optional<std::string> title(ControlState state) const;
    void setAttributedTitle(std::optional<AttributedString> title, ControlState state);
    std::optional<AttributedString> attributedTitle(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state);
    // Without one set: white for a custom button, the tint colour otherwise.
    Color titleColor(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> image(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;

    std::optional<std::string> currentTitle() const { return title(state()); }
    std::optional<AttributedString> currentAttributedTitle() const { return attributedTitle(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<Image> currentImage() const { return image(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImage(state()); }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    VELK_UI_PROPERTY(EdgeInsets, contentEdgeInsets, setContentEdgeInsets)
    VELK_UI_PROPERTY(EdgeInsets, titleEdgeInsets, setTitleEdgeInsets)
    VELK_UI_PROPERTY(EdgeInsets, imageEdgeInsets, setImageEdgeInsets)
    VELK_UI_PROPERTY(bool, adjustsImageWhenHighlighted, setAdjustsImageWhenHighlighted, true)
    VELK_UI_PROPERTY(bool, showsTouchWhenHighlighted, setShowsTouchWhenHighlighted, false)
    // Whether the image grows with the accessibility text sizes (a record, as on the image view).
    VELK_UI_PROPERTY(bool, adjustsImageSizeForAccessibilityContentSizeCategory,
                     setAdjustsImageSizeForAccessibilityContentSizeCategory, false)

    void stateDidChange() override;
    void tintColorDidChange() override;
    // The image at the left of the content area, the title label in the rest.
    void layoutSubviews() override;

    std::optional<std::string> accessibilityLabel() const override;
    AccessibilityTraits accessibilityTraits() const override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    template <typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    void refresh();

    ButtonType type_;
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, AttributedString> attributedTitles_;
    std::map<ControlState, Color> titleColors_;
    std::map<ControlState, std::shared_ptr<Image>> images_;
    std::map<ControlState, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

} // namespace platform::ui
