#include "platform/store/StringTable.hpp"

#include <fstream>
#include <sstream>

namespace platform::store {

namespace {

struct ParseError {
    std::string detail;
};

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::size_t line() const { return line_; }

    void skipSpaceAndComments() {
        for (;;) {
            while (i_ < s_.size() && isSpace(s_[i_]))
                advance();
            if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n')
                    advance();
            } else if (s_.substr(i_, 2) == "/*") {
                advance();
                advance();
                while (i_ < s_.size() && s_.substr(i_, 2) != "*/")
                    advance();
                if (i_ >= s_.size())
                    throw ParseError{"unterminated comment"};
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    void expect(char c, const char* what) {
        if (peek() != c)
            throw ParseError{what};
        advance();
    }

    std::string text() {
        if (peek() == '"')
            return quoted();
        std::string out;
        while (i_ < s_.size() && isBare(s_[i_])) {
            out.push_back(s_[i_]);
            advance();
        }
        if (out.empty())
            throw ParseError{"expected a text"};
        return out;
    }

private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }
    static bool isBare(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-' || c == '$' || c == ':' || c == '/' || c == '+';
    }
    void advance() {
        if (s_[i_] == '\n')
            ++line_;
        ++i_;
    }

    std::uint32_t hex4() {
        if (i_ + 4 > s_.size())
            throw ParseError{"short \\u escape"};
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s_[i_];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                throw ParseError{"bad \\u escape"};
            advance();
        }
        return v;
    }

    std::string quoted() {
        advance(); // opening quote
        std::string out;
        for (;;) {
            if (i_ >= s_.size())
                throw ParseError{"unterminated text"};
            char c = s_[i_];
            advance();
            if (c == '"')
                return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i_ >= s_.size())
                throw ParseError{"unterminated text"};
            char e = s_[i_];
            advance();
            switch (e) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case '0':
                out.push_back('\0');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'u':
            case 'U': {
                std::uint32_t cp = hex4();
                if (cp >= 0xd800 && cp <= 0xdbff && s_.substr(i_, 2) == "\\u") {
                    advance();
                    advance();
                    std::uint32_t low = hex4();
                    if (low < 0xdc00 || low > 0xdfff)
                        throw ParseError{"unpaired surrogate"};
                    cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                } else if (cp >= 0xd800 && cp <= 0xdfff) {
                    throw ParseError{"unpaired surrogate"};
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                out.push_back(e);
                break; // \" \\ \' and any other character stand for themselves
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::size_t line_ = 1;
};

} // namespace

Result<StringTable> StringTable::parse(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    StringTable table;
    Parser p(text);
    try {
        for (;;) {
            p.skipSpaceAndComments();
            if (p.atEnd())
                break;
            std::string key = p.text();
            p.skipSpaceAndComments();
            std::string value = key;
            if (p.peek() == '=') {
                p.expect('=', "expected '='");
                p.skipSpaceAndComments();
                value = p.text();
                p.skipSpaceAndComments();
            }
            p.expect(';', "expected ';'");
            table.entries_[key] = std::move(value);
        }
    } catch (const ParseError& e) {
        return Result<StringTable>::failure(StringTableError(p.line(), e.detail));
    }
    return Result<StringTable>::success(std::move(table));
}

Result<StringTable> StringTable::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Result<StringTable>::success(StringTable());
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

std::optional<std::string> StringTable::find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return std::nullopt;
    return it->second;
}

std::string StringTable::localizedString(const std::string& key, const std::string& value) const {
    if (auto v = find(key))
        return *v;
    return value.empty() ? key : value;
}

} // namespace platform::store
