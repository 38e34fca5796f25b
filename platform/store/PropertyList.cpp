#include "platform/store/PropertyList.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "platform/core/CivilDate.hpp"
#include "platform/core/Date.hpp"

namespace platform::store {

namespace {

using Fail = PropertyListError;

struct Failure {
    std::string detail;
};

bool isPlistSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isPlistSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isPlistSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<AnyValue> parseInteger(std::string_view s) {
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    if (negative) {
        constexpr std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        if (magnitude > limit)
            return std::nullopt;
        if (magnitude == limit)
            return AnyValue(std::numeric_limits<std::int64_t>::min());
        return AnyValue(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return AnyValue(static_cast<unsigned long long>(magnitude));
    return AnyValue(static_cast<std::int64_t>(magnitude));
}

std::optional<double> parseReal(std::string_view s) {
    s = trim(s);
    std::string lower;
    for (char c : s)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    if (lower == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (lower == "inf" || lower == "+inf" || lower == "infinity" || lower == "+infinity")
        return std::numeric_limits<double>::infinity();
    if (lower == "-inf" || lower == "-infinity")
        return -std::numeric_limits<double>::infinity();
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return negative ? -d : d;
}

// "YYYY-MM-DDTHH:MM:SSZ", the property-list date form (UTC).
std::optional<Date> parseDate(std::string_view s) {
    s = trim(s);
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z')
        return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len) -> std::optional<unsigned> {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + len, v);
        if (ec != std::errc() || p != s.data() + at + len)
            return std::nullopt;
        return v;
    };
    auto y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2);
    if (!y || !mo || !d || !h || !mi || !se)
        return std::nullopt;
    if (*mo < 1 || *mo > 12 || *d < 1 || *h > 23 || *mi > 59 || *se > 60)
        return std::nullopt;
    static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    if (*d > kDays[*mo - 1] || (*mo == 2 && *d == 29 && !leap))
        return std::nullopt;
    std::int64_t days = platform::daysFromCivil(*y, *mo, *d);
    double seconds = static_cast<double>(days) * 86400.0 + *h * 3600.0 + *mi * 60.0 + *se;
    return Date(seconds);
}

std::optional<Data> decodeBase64(std::string_view s) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (char c : s) {
        if (isPlistSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0)
            return std::nullopt; // data after padding
        int v = value(c);
        if (v < 0)
            return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    if (padding > 2 || bits >= 6)
        return std::nullopt;
    return Data(std::move(out));
}

std::string textOf(const pugi::xml_node& n) {
    std::string s;
    for (auto c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            s += c.value();
    return s;
}

bool hasElementChild(const pugi::xml_node& n) {
    for (auto c : n.children())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

AnyValue parseNode(const pugi::xml_node& n, int depth) {
    if (depth > 256)
        throw Failure{"nesting too deep"};
    std::string_view name = n.name();
    if (name == "dict") {
        AnyMap map;
        std::optional<std::string> key;
        for (auto c : n.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (!key) {
                if (std::string_view(c.name()) != "key")
                    throw Failure{"dict entry without key"};
                if (hasElementChild(c))
                    throw Failure{"key holds elements"};
                key = textOf(c);
            } else {
                map.set(*key, parseNode(c, depth + 1));
                key.reset();
            }
        }
        if (key)
            throw Failure{"key without value"};
        return AnyValue(std::move(map));
    }
    if (name == "array") {
        AnyList list;
        for (auto c : n.children())
            if (c.type() == pugi::node_element)
                list.push_back(parseNode(c, depth + 1));
        return AnyValue(std::move(list));
    }
    if (hasElementChild(n))
        throw Failure{std::string("element inside <") + n.name() + ">"};
    if (name == "string")
        return AnyValue(textOf(n));
    if (name == "true")
        return AnyValue(true);
    if (name == "false")
        return AnyValue(false);
    if (name == "integer") {
        if (auto v = parseInteger(textOf(n)))
            return *v;
        throw Failure{"bad integer"};
    }
    if (name == "real") {
        if (auto v = parseReal(textOf(n)))
            return AnyValue(*v);
        throw Failure{"bad real"};
    }
    if (name == "date") {
        if (auto v = parseDate(textOf(n)))
            return AnyValue::box(*v);
        throw Failure{"bad date"};
    }
    if (name == "data") {
        if (auto v = decodeBase64(textOf(n)))
            return AnyValue::box(*v);
        throw Failure{"bad data"};
    }
    throw Failure{std::string("unknown element <") + n.name() + ">"};
}

} // namespace

Result<AnyValue> PropertyList::read(const Data& xml) {
    pugi::xml_document doc;
    // Entities and character references are decoded; no external entities exist in pugixml.
    auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed)
        return Result<AnyValue>::failure(Fail(std::string("not XML: ") + parsed.description()));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        int count = 0;
        for (auto c : root.children())
            if (c.type() == pugi::node_element) {
                only = c;
                ++count;
            }
        if (count != 1)
            return Result<AnyValue>::failure(Fail("a plist holds exactly one value"));
        root = only;
    }
    try {
        return Result<AnyValue>::success(parseNode(root, 0));
    } catch (const Failure& f) {
        return Result<AnyValue>::failure(Fail(f.detail));
    }
}

Result<AnyValue> PropertyList::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Result<AnyValue>::failure(GenericError(
            "NSCocoaErrorDomain", 260,
            AnyMap{{kLocalizedDescriptionKey, "The file couldn’t be opened because it doesn’t exist."}}));
    std::ostringstream ss;
    ss << in.rdbuf();
    return read(Data::fromString(ss.str()));
}

} // namespace platform::store
