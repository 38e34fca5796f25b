#pragma once
// A one-line text input. Text set in code tells no one. The viewer's edits (typeText,
// deleteBackward, replaceCharacters, clear, return) run only while the field is editing (first
// responder) and nothing is presented over it; each asks the delegate's should-change-characters with the range in UTF-16
// units and the replacement, applies it when allowed, and sends editing changed.
// becomeFirstResponder needs an enabled field in a window and the delegate's consent; the
// current first responder resigns first (and may refuse). Beginning sends the delegate's
// did begin and editing did begin; ending, did end and editing did end. Return asks
// should-return; when allowed the field sends editing did end on exit, and resigns when that
// event has registrations. Leaving the window ends editing even when the delegate refuses.
// The delegate is held weakly.
// Main thread only; delegate calls and actions run inline.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/TextInputTraits.hpp"

namespace platform::ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // range counts UTF-16 units of the current text.
    virtual bool textFieldShouldChangeCharactersIn(TextField&, TextRange /*range*/,
                                                   const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public Control {
public:
    static std::shared_ptr<TextField> create(Rect frame = {});
    explicit TextField(Rect frame = {});
    const char* kindName() const override { return "TextField"; }
    std::string describe() const override;

    std::string text() const;
    // None clears the text.
    void setText(std::optional<std::string> text);
    std::size_t utf16Length() const { return text_.size(); }
    // The selection (the caret when empty), in UTF-16 units.
    TextRange selectedRange() const { return selection_; }
    void setSelectedRange(TextRange range);

    VELK_UI_PROPERTY(std::optional<std::string>, placeholder, setPlaceholder)
    VELK_UI_PROPERTY(std::optional<AttributedString>, attributedPlaceholder, setAttributedPlaceholder)
    VELK_UI_PROPERTY(std::optional<Font>, font, setFont)
    VELK_UI_PROPERTY(std::optional<Color>, textColor, setTextColor)
    VELK_UI_PROPERTY(TextAlignment, textAlignment, setTextAlignment, TextAlignment::natural)
    VELK_UI_PROPERTY(TextBorderStyle, borderStyle, setBorderStyle, TextBorderStyle::none)
    VELK_UI_PROPERTY(TextFieldViewMode, clearButtonMode, setClearButtonMode, TextFieldViewMode::never)
    VELK_UI_PROPERTY(std::shared_ptr<View>, leftView, setLeftView)
    VELK_UI_PROPERTY(TextFieldViewMode, leftViewMode, setLeftViewMode, TextFieldViewMode::never)
    VELK_UI_PROPERTY(std::shared_ptr<View>, rightView, setRightView)
    VELK_UI_PROPERTY(TextFieldViewMode, rightViewMode, setRightViewMode, TextFieldViewMode::never)
    // Shown above the keyboard while editing (a toolbar, usually).
    VELK_UI_PROPERTY(std::shared_ptr<View>, inputAccessoryView, setInputAccessoryView)
    VELK_UI_PROPERTY(std::shared_ptr<View>, inputView, setInputView)
    VELK_UI_PROPERTY(KeyboardType, keyboardType, setKeyboardType, KeyboardType::default_)
    VELK_UI_PROPERTY(ReturnKeyType, returnKeyType, setReturnKeyType, ReturnKeyType::default_)
    VELK_UI_PROPERTY(KeyboardAppearance, keyboardAppearance, setKeyboardAppearance,
                     KeyboardAppearance::default_)
    VELK_UI_PROPERTY(TextAutocapitalizationType, autocapitalizationType, setAutocapitalizationType,
                     TextAutocapitalizationType::sentences)
    VELK_UI_PROPERTY(TextAutocorrectionType, autocorrectionType, setAutocorrectionType,
                     TextAutocorrectionType::default_)
    VELK_UI_PROPERTY(TextSpellCheckingType, spellCheckingType, setSpellCheckingType,
                     TextSpellCheckingType::default_)
    VELK_UI_PROPERTY(std::optional<std::string>, textContentType, setTextContentType)
    VELK_UI_PROPERTY(bool, isSecureTextEntry, setSecureTextEntry, false)
    VELK_UI_PROPERTY(bool, enablesReturnKeyAutomatically, setEnablesReturnKeyAutomatically, false)
    VELK_UI_PROPERTY(bool, clearsOnBeginEditing, setClearsOnBeginEditing, false)
    VELK_UI_PROPERTY(bool, adjustsFontSizeToFitWidth, setAdjustsFontSizeToFitWidth, false)

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate);

    // ---- first responder (the window's; View.hpp)
    bool isEditing() const { return editing_ && isFirstResponder(); }
    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;
    bool isTextInput() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // ---- the viewer's input; each answers whether the text changed (or the key was taken)
    // A tap starts editing.
    bool tap() override;
    // Replaces the selection with text.
    bool typeText(std::string_view text);
    // Deletes the selection, else the character (grapheme) before the caret.
    bool deleteBackward();
    // Replaces the UTF-16 range; a range outside the text is refused.
    bool replaceCharacters(TextRange range, std::string_view replacement);
    // The clear button.
    bool clear();
    // The return key.
    bool pressReturn();

    std::optional<std::string> accessibilityValue() const override;
    // Leaving the window ends editing, refusals notwithstanding.
    void didMoveToWindow() override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    // The delegate's did end and editing did end.
    void endEditingNow();
    std::u16string text_;
    TextRange selection_;
    bool editing_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

} // namespace platform::ui
