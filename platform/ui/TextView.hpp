#pragma once
// A scrolling, optionally editable text view. Headless: it keeps its text and the switches a
// screen sets on it; editing is what a caller writes through setText. Main thread only.
#include <optional>
#include <string>

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/ScrollView.hpp"

namespace platform::ui {

class TextView : public ScrollView {
public:
    static std::shared_ptr<TextView> create(Rect frame = {});
    explicit TextView(Rect frame = {});
    const char* kindName() const override { return "TextView"; }
    std::string describe() const override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Black by default, as the platform's.
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color);
    // The system font of 12 points by default.
    const Font& font() const { return font_; }
    void setFont(Font font);
    VELK_UI_PROPERTY(bool, isEditable, setEditable, true)
    VELK_UI_PROPERTY(bool, isSelectable, setSelectable, true)

    std::optional<std::string> accessibilityValue() const override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    std::string text_;
    Color textColor_ = Color::black();
    Font font_ = Font::systemFont(12);
};

} // namespace platform::ui
