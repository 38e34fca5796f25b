#pragma once
// The styling of the ready-made cast views: colours and images per section, kept as set.
// A record only: the stand-in's controls do not draw with it.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/Color.hpp"
#include "platform/ui/Image.hpp"

namespace platform::cast {

struct UIStyleAttributes {
    std::optional<ui::Color> backgroundColor;
    std::optional<ui::Color> headingTextColor;
    std::optional<ui::Color> bodyTextColor;
    std::optional<ui::Color> captionTextColor;
    std::optional<ui::Color> headingTextShadowColor;
    std::optional<ui::Color> captionTextShadowColor;
    std::optional<ui::Color> buttonTextColor;
    std::optional<ui::Color> iconTintColor;
    std::optional<ui::Color> sliderProgressColor;
    std::optional<ui::Color> sliderUnseekableProgressColor;
    std::shared_ptr<ui::Image> closedCaptionsImage;
    std::shared_ptr<ui::Image> playImage;
    std::shared_ptr<ui::Image> pauseImage;
    std::shared_ptr<ui::Image> stopImage;
    std::shared_ptr<ui::Image> subtitlesTrackImage;
    std::shared_ptr<ui::Image> audioTrackImage;
};

class UIStyle {
public:
    struct MediaControl : UIStyleAttributes {
        UIStyleAttributes expandedController;
        // Comes with its own play, pause and stop images (white 24-point squares).
        UIStyleAttributes miniController;
        UIStyleAttributes trackSelector;
    };
    struct CastViews : UIStyleAttributes {
        MediaControl mediaControl;
        UIStyleAttributes deviceControl;
    };

    static UIStyle& sharedInstance();
    // Tests and the shell: the style of a new device.
    static void reset();

    CastViews castViews;
    // Counted: the app asks for the style to be applied after changing it.
    void applyStyle() { ++applied_; }
    int applyStyleCount() const { return applied_; }

private:
    UIStyle();
    int applied_ = 0;
};

} // namespace platform::cast
