#pragma once
// A localisable text: a key looked up in the main bundle's strings (falling back to the key
// itself), with inserted arguments. "%@" takes the next text argument, "%lld" and "%d" the
// next integer, "%%" is a percent sign; a placeholder without its argument stays as written.
#include <string>
#include <variant>
#include <vector>

namespace platform::declarative {

struct LocalizedText {
    using Argument = std::variant<std::string, long long>;

    std::string key;
    std::vector<Argument> arguments;

    // Plain text, never looked up.
    static LocalizedText verbatim(std::string text);
    // The text in the current language with the arguments inserted.
    std::string resolved() const;

    bool isVerbatim = false;
};

} // namespace platform::declarative
