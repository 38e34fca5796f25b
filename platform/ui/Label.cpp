/*
 * Keeps a label's plain and attributed text in step. Setting the text, font, colour or alignment
 * regenerates the attributed form from the plain characters and the label's current style, whereas
 * setting an attributed text copies its characters back into the plain one.
 */
#include "platform/ui/Label.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Label> Label::create(Rect frame) {
    return std::make_shared<Label>(frame);
}

Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
    setAccessibilityTraits(AccessibilityTraits::staticText());
}

std::string Label::describe() const {
    return View::describe() + " \"" + text_.value_or("") + "\"";
}

void Label::setText(std::optional<std::string> text) {
    requireMainThread(kindName(), "setText");
    text_ = std::move(text);
    rebuildAttributedText();
    invalidateIntrinsicContentSize();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    requireMainThread(kindName(), "setAttributedText");
    // The characters are taken out before the move below, which leaves the parameter unusable.
    if (text)
        text_ = text->utf8();
    else
        text_.reset();
    attributedText_ = std::move(text);
    invalidateIntrinsicContentSize();
}

void Label::setFont(Font font) {
    requireMainThread(kindName(), "setFont");
    font_ = std::move(font);
    rebuildAttributedText();
    invalidateIntrinsicContentSize();
}

void Label::setTextColor(Color color) {
    requireMainThread(kindName(), "setTextColor");
    textColor_ = color;
    // No size invalidation here, unlike setFont: colour does not change the room the text needs.
    rebuildAttributedText();
}

void Label::setTextAlignment(TextAlignment alignment) {
    requireMainThread(kindName(), "setTextAlignment");
    alignment_ = alignment;
    rebuildAttributedText();
}

// The plain text's attributed form; an attributed text set directly stays until the text changes.
void Label::rebuildAttributedText() {
    // No text means no attributed text either, but an empty string still yields an attributed one.
    if (!text_) {
        attributedText_.reset();
        return;
    }
    ParagraphStyle style;
    style.alignment = alignment_;
    TextAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    attributes.paragraphStyle = style;
    attributedText_ = AttributedString::fromUtf8(*text_, attributes);
}

std::optional<std::string> Label::accessibilityLabel() const {
    // A label set explicitly wins. Empty text counts as none, so the result is never an empty
    // string taken from the text.
    if (auto own = View::accessibilityLabel())
        return own;
    if (text_ && !text_->empty())
        return text_;
    return std::nullopt;
}

} // namespace platform::ui
