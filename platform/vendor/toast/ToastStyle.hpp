#pragma once
// The look of a toast, a plain record. The defaults are the toast view's own; apps start from
// them and change a few fields.
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::toast {

enum class ToastPosition { top, center, bottom };

struct ToastStyle {
    ui::Color backgroundColor = ui::Color::black().withAlphaComponent(0.8);
    ui::Color titleColor = ui::Color::white();
    ui::Color messageColor = ui::Color::white();
    // Of the hosting view's width and height.
    double maxWidthPercentage = 0.8;
    double maxHeightPercentage = 0.8;
    double horizontalPadding = 10;
    double verticalPadding = 10;
    double cornerRadius = 10;
    ui::Font titleFont = ui::Font::boldSystemFont(16);
    ui::Font messageFont = ui::Font::systemFont(16);
    ui::TextAlignment titleAlignment = ui::TextAlignment::left;
    ui::TextAlignment messageAlignment = ui::TextAlignment::left;
    // 0: as many lines as needed.
    int titleNumberOfLines = 0;
    int messageNumberOfLines = 0;
    bool displayShadow = false;
    ui::Color shadowColor = ui::Color::black();
    double shadowOpacity = 0.8;
    double shadowRadius = 6;
    ui::Size shadowOffset{4, 4};
    ui::Size imageSize{80, 80};
    ui::Size activitySize{100, 100};
    // Seconds of the fade in and of the fade out.
    double fadeDuration = 0.2;
};

} // namespace platform::toast
