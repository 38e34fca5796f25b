#pragma once
// A text label. The plain text and the attributed text are two views of one content: setting
// the text makes an attributed text of it in the label's font, colour and alignment; setting
// the attributed text makes the text its characters. A label is an accessibility element with
// the static-text trait whose label is its text unless one is set.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class Label : public View {
public:
    static std::shared_ptr<Label> create(Rect frame = {});
    explicit Label(Rect frame = {});
    const char* kindName() const override { return "Label"; }
    std::string describe() const override;

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);

    // The system font of 17 points by default.
    const Font& font() const { return font_; }
    void setFont(Font font);
    // Black by default.
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);

    VELK_UI_PROPERTY(int, numberOfLines, setNumberOfLines, 1)
    VELK_UI_PROPERTY(LineBreakMode, lineBreakMode, setLineBreakMode, LineBreakMode::byTruncatingTail)
    VELK_UI_PROPERTY(bool, adjustsFontSizeToFitWidth, setAdjustsFontSizeToFitWidth, false)
    VELK_UI_PROPERTY(double, minimumScaleFactor, setMinimumScaleFactor, 0)
    VELK_UI_PROPERTY(bool, adjustsFontForContentSizeCategory, setAdjustsFontForContentSizeCategory, false)
    VELK_UI_PROPERTY(double, preferredMaxLayoutWidth, setPreferredMaxLayoutWidth, 0)
    VELK_UI_PROPERTY(bool, isHighlighted, setHighlighted, false)
    VELK_UI_PROPERTY(std::optional<Color>, highlightedTextColor, setHighlightedTextColor)
    VELK_UI_PROPERTY(bool, isEnabled, setEnabled, true)

    std::optional<std::string> accessibilityLabel() const override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    void rebuildAttributedText();
    std::optional<std::string> text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
};

} // namespace platform::ui
