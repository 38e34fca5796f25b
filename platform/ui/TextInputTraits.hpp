/*
 * Plain scoped enumerations without logic, used by TextField as the types of its keyboard, border
 * and side view properties.
 */
#pragma once
// The keyboard a text input asks for: records only.
namespace platform::ui {

enum class KeyboardType {
    default_,
    asciiCapable,
    numbersAndPunctuation,
    URL,
    numberPad,
    phonePad,
    namePhonePad,
    emailAddress,
    decimalPad,
    twitter,
    webSearch,
    asciiCapableNumberPad
};
enum class ReturnKeyType {
    default_,
    go,
    google,
    join,
    next,
    route,
    search,
    send,
    yahoo,
    done,
    emergencyCall,
    continue_
};
enum class KeyboardAppearance { default_, dark, light };
// The zero value here is none, not a default_, so TextField names sentences explicitly as its
// starting value.
enum class TextAutocapitalizationType { none, words, sentences, allCharacters };
enum class TextAutocorrectionType { default_, no, yes };
enum class TextSpellCheckingType { default_, no, yes };
enum class TextBorderStyle { none, line, bezel, roundedRect };
enum class TextFieldViewMode { never, whileEditing, unlessEditing, always };

} // namespace platform::ui
