#pragma once
// Text with attributes: UTF-16 text and runs of attributes over it. Every range counts UTF-16
// code units, as the platform's text ranges do, so an emoji outside the basic plane is two
// units long. A range outside the text is a programming fault and stops the program, as the
// platform raises. Adjacent runs with equal attributes merge. Plain values: any thread.
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"

namespace platform::ui {

// A range of UTF-16 code units.
struct TextRange {
    std::size_t location = 0, length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const TextRange& r) {
    return os << "{" << r.location << ", " << r.length << "}";
}

enum class TextAlignment { left, center, right, justified, natural };
enum class LineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle
};

// A paragraph style; zero line heights mean no limit.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double lineSpacing = 0;
    double lineHeightMultiple = 0;
    double paragraphSpacing = 0;
    bool operator==(const ParagraphStyle&) const = default;
};

enum class UnderlineStyle { none, single, thick, double_ };

// The attributes of one run; an absent field is not set.
struct TextAttributes {
    std::optional<Font> font = std::nullopt;
    std::optional<Color> foregroundColor = std::nullopt;
    std::optional<Color> backgroundColor = std::nullopt;
    std::optional<double> kern = std::nullopt; // points
    std::optional<ParagraphStyle> paragraphStyle = std::nullopt;
    std::optional<UnderlineStyle> underlineStyle = std::nullopt;
    std::optional<Color> underlineColor = std::nullopt;
    std::optional<double> baselineOffset = std::nullopt;

    // The fields set in other replace these; the rest stay.
    void merge(const TextAttributes& other);
    bool empty() const { return *this == TextAttributes{}; }
    bool operator==(const TextAttributes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TextAttributes& a);

struct AttributeRun {
    TextRange range;
    TextAttributes attributes;
    bool operator==(const AttributeRun&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const AttributeRun& r) {
    return os << "{" << r.range.location << ", " << r.range.length << "} " << r.attributes;
}

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::u16string text, const TextAttributes& attributes = {});
    static AttributedString fromUtf8(std::string_view text, const TextAttributes& attributes = {});

    const std::u16string& string() const { return text_; }
    std::string utf8() const;
    std::size_t length() const { return text_.size(); }

    // The runs, in order, covering the whole text.
    std::vector<AttributeRun> runs() const;
    // The attributes at index and the run's range.
    TextAttributes attributes(std::size_t index, TextRange* effectiveRange = nullptr) const;

    void setAttributes(const TextAttributes& attributes, TextRange range);
    void addAttributes(const TextAttributes& attributes, TextRange range);
    void append(const AttributedString& other);
    // The new text takes the attributes of the first replaced unit, else of the unit before.
    void replaceCharacters(TextRange range, std::u16string_view text);
    AttributedString substring(TextRange range) const;

    bool operator==(const AttributedString&) const = default;

private:
    struct Span {
        std::size_t length;
        TextAttributes attributes;
        bool operator==(const Span&) const = default;
    };
    void check(TextRange range, const char* operation) const;
    // Splits so that a span starts at offset; returns that span's index.
    std::size_t splitAt(std::size_t offset);
    void normalise();

    std::u16string text_;
    std::vector<Span> spans_;
};

} // namespace platform::ui
