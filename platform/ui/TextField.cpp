/*
 * Keeps one line of text as UTF-16 with a selection in the same units, converting from and to
 * UTF-8 at the edges. Typing and deleting both end in replaceCharacters, which checks state and
 * range, asks the delegate, edits and then notifies; clear and pressReturn put questions of their
 * own to the delegate. Editing starts in becomeFirstResponder and ends in endEditingNow, reached
 * by resigning or by leaving the window.
 */
#include "platform/ui/TextField.hpp"

#include "platform/core/Text.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<TextField> TextField::create(Rect frame) {
    return std::make_shared<TextField>(frame);
}

TextField::TextField(Rect frame) : Control(frame) {
    setContentVerticalAlignment(ContentVerticalAlignment::center);
}

std::string TextField::describe() const {
    std::string out = View::describe();
    // Secure text gives one asterisk per UTF-16 unit, so an emoji stored as a surrogate pair
    // counts as two.
    if (!text_.empty())
        out += " \"" + (isSecureTextEntry() ? std::string(text_.size(), '*') : text()) + "\"";
    else if (placeholder())
        out += " placeholder \"" + *placeholder() + "\"";
    if (isEditing())
        out += " editing";
    return out;
}

std::string TextField::text() const {
    return fromUtf16(text_);
}

void TextField::setText(std::optional<std::string> text) {
    requireMainThread(kindName(), "setText");
    text_ = text ? toUtf16(*text) : std::u16string();
    // The caret goes to the end, as a selection kept from the old text could reach past the new
    // one.
    selection_ = {text_.size(), 0};
}

void TextField::setSelectedRange(TextRange range) {
    requireMainThread(kindName(), "setSelectedRange");
    // Clamps instead of refusing. The location goes first so that the subtraction below cannot
    // wrap: in a text of 5 units {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
    if (range.location > text_.size())
        range.location = text_.size();
    range.length = std::min(range.length, text_.size() - range.location);
    selection_ = range;
}

void TextField::setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) {
    requireMainThread(kindName(), "setDelegate");
    delegate_ = delegate;
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool TextField::canResignFirstResponder() const {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::becomeFirstResponder() {
    requireMainThread(kindName(), "becomeFirstResponder");
    if (isFirstResponder())
        return true;
    if (!window() || !canBecomeFirstResponder())
        return false;
    // Keeps the field alive to the end of the call even if a callback drops the last outside
    // reference; the field must already be owned by a shared_ptr.
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    editing_ = true;
    // Emptied before did begin is sent, so the delegate finds the text already cleared.
    if (clearsOnBeginEditing())
        setText(std::nullopt);
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvents::editingDidBegin());
    return true;
}

bool TextField::resignFirstResponder() {
    requireMainThread(kindName(), "resignFirstResponder");
    if (!isFirstResponder())
        return true;
    auto self = shared_from_this();
    if (!Control::resignFirstResponder())
        return false;
    endEditingNow();
    return true;
}

void TextField::endEditingNow() {
    // Cleared first, so isEditing() already answers false in the callbacks below.
    editing_ = false;
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActions(ControlEvents::editingDidEnd());
}

bool TextField::tap() {
    requireMainThread(kindName(), "tap");
    if (!canReceiveTouch())
        return false;
    return becomeFirstResponder();
}

bool TextField::replaceCharacters(TextRange range, std::string_view replacement) {
    requireMainThread(kindName(), "replaceCharacters");
    // The location is tested before the length, since a location past the end would make the
    // unsigned subtraction wrap and accept a bad range.
    if (!isEditing() || isBehind() || range.location > text_.size() || range.length > text_.size() - range.location)
        return false;
    auto self = shared_from_this();
    std::string utf8(replacement);
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharactersIn(*this, range, utf8))
        return false;
    auto inserted = toUtf16(utf8);
    text_.replace(range.location, range.length, inserted);
    selection_ = {range.location + inserted.size(), 0};
    sendActions(ControlEvents::editingChanged());
    return true;
}

bool TextField::typeText(std::string_view text) {
    return replaceCharacters(selection_, text);
}

bool TextField::deleteBackward() {
    requireMainThread(kindName(), "deleteBackward");
    if (isBehind())
        return false;
    if (selection_.length > 0)
        return replaceCharacters(selection_, "");
    if (selection_.location == 0)
        return false;
    // The whole character before the caret: an emoji or a joined sequence is one.
    std::string before = fromUtf16(std::u16string_view(text_).substr(0, selection_.location));
    std::size_t graphemes = graphemeCount(before);
    // The start is the UTF-16 length of all graphemes but the last. With "a" and a two-unit emoji
    // before the caret at 3, one grapheme stays, start is 1 and the range {1, 2} goes.
    std::size_t start = graphemes ? platform::utf16Length(prefixGraphemes(before, graphemes - 1)) : 0;
    return replaceCharacters({start, selection_.location - start}, "");
}

bool TextField::clear() {
    requireMainThread(kindName(), "clear");
    if (!isEditing() || text_.empty() || isBehind())
        return false;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return false;
    text_.clear();
    selection_ = {};
    sendActions(ControlEvents::editingChanged());
    return true;
}

bool TextField::pressReturn() {
    requireMainThread(kindName(), "pressReturn");
    if (!isEditing() || isBehind())
        return false;
    auto self = shared_from_this();
    // A refusal still answers true: the key was taken, though no event is sent and editing goes
    // on.
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this))
        return true;
    // Read before sending, so an action that changes the registrations does not alter whether this
    // press resigns.
    bool dismisses = allControlEvents().intersects(ControlEvents::editingDidEndOnExit());
    sendActions(ControlEvents::editingDidEndOnExit() | ControlEvents::primaryActionTriggered());
    if (dismisses)
        resignFirstResponder();
    return true;
}

void TextField::didMoveToWindow() {
    Control::didMoveToWindow();
    // Tests the raw flag, because isEditing() also needs first responder status, which belongs to
    // the window just left.
    if (editing_ && !window()) {
        auto self = shared_from_this();
        endEditingNow();
    }
}

std::optional<std::string> TextField::accessibilityValue() const {
    if (auto own = Control::accessibilityValue())
        return own;
    if (text_.empty())
        return placeholder();
    if (isSecureTextEntry())
        return std::string(text_.size(), '*');
    return text();
}

} // namespace platform::ui
