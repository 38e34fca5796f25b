#pragma once
// The language of a text: the brand faces apply to English only.
#include <string>
#include <variant>

namespace plume {

class Language {
public:
    struct English {};
    struct NonEglish {
        std::string code;
    };

    static Language english() { return Language(English{}); }
    static Language nonEglish(std::string code) { return Language(NonEglish{std::move(code)}); }
    // Exactly "en" is English; any other code (upper case, with a region, empty) is kept as is.
    static Language with(const std::string& code) { return code == "en" ? english() : nonEglish(code); }

    bool isEnglish() const { return std::holds_alternative<English>(v_); }
    bool isNonEglish() const { return std::holds_alternative<NonEglish>(v_); }
    const NonEglish* asNonEglish() const { return std::get_if<NonEglish>(&v_); }

private:
    template <typename T> explicit Language(T v) : v_(std::move(v)) {}
    std::variant<English, NonEglish> v_;
};

} // namespace plume
