/*
 * Stores text, colour and font for a scrolling view on the main thread, and offers the text as its
 * spoken value.
 */
#include "platform/ui/TextView.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<TextView> TextView::create(Rect frame) {
    return std::make_shared<TextView>(frame);
}

TextView::TextView(Rect frame) : ScrollView(frame) {}

std::string TextView::describe() const {
    return ScrollView::describe() + " \"" + text_ + "\"";
}

void TextView::setText(std::string text) {
    requireMainThread(kindName(), "setText");
    text_ = std::move(text);
    // New text marks the view for layout; colour and font are stored without a mark.
    setNeedsLayout();
}

void TextView::setTextColor(Color color) {
    requireMainThread(kindName(), "setTextColor");
    textColor_ = std::move(color);
}

void TextView::setFont(Font font) {
    requireMainThread(kindName(), "setFont");
    font_ = std::move(font);
}

std::optional<std::string> TextView::accessibilityValue() const {
    // A value found by the base class wins over the text.
    if (auto value = ScrollView::accessibilityValue())
        return value;
    return text_;
}

} // namespace platform::ui
