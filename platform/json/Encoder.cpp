/*
 * Builds ordered JSON trees from dynamic values and writes such trees as text. Building does not
 * reject anything: a boxed value becomes a marker in the tree, and the refusal waits until the
 * tree is written. The writer walks the tree recursively, appending to one string while a stack
 * records the way to the current place. A value it cannot write throws from any depth with that
 * path, and writeAny turns the exception into a failed Result. The functions returning an optional
 * drop that error and report only absence.
 */
#include "platform/json/Encoder.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::json {

namespace {

// Writer::value has no case for the discarded type, so the marker reaches its default branch and
// fails with the path of the place where it stands.
OrderedJson noJsonForm() {
    return OrderedJson(OrderedJson::value_t::discarded);
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not well formed.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    // lo and hi bound the second byte only; later bytes may be anything from 0x80 to 0xBF.
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0x80 to 0xBF cannot begin a
    // sequence, so they all end in the final else.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // A smaller second byte would be an overlong form: E0 80 80 is refused because 0x80 is
        // below 0xA0.
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        // F4 90 would begin U+110000, just past the last code point.
        if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    // Must come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

// Serves one write. After a failure the text is partial and path_ is not unwound, so the writer
// must then be dropped, as writeAny does.
class Writer {
public:
    explicit Writer(const WriteOptions& o) : options_(o) {}

    template <typename J> void value(const J& v, int level) {
        switch (v.type()) {
        case J::value_t::null:
            out_ += "null";
            return;
        case J::value_t::boolean:
            out_ += v.template get<bool>() ? "true" : "false";
            return;
        case J::value_t::number_integer:
            integer(v.template get<std::int64_t>());
            return;
        case J::value_t::number_unsigned:
            integer(v.template get<std::uint64_t>());
            return;
        case J::value_t::number_float:
            number(v.template get<double>());
            return;
        case J::value_t::string:
            string(v.template get_ref<const typename J::string_t&>(), false);
            return;
        case J::value_t::array:
            array(v, level);
            return;
        case J::value_t::object:
            object(v, level);
            return;
        default:
            fail("Unable to encode a value that has no JSON form.");
        }
    }

    std::string take() { return std::move(out_); }

private:
    // A null key marks an array element, and index counts only then. The key points into the tree
    // being written, which must stay unchanged during the walk.
    struct Step {
        const std::string* key;
        std::size_t index;
    };

    // Copies the steps into a CodingPath before throwing, so the error does not depend on the
    // tree's lifetime.
    [[noreturn]] void fail(std::string description) const {
        CodingPath path;
        for (const auto& s : path_)
            path.push_back(s.key ? CodingKey::key(*s.key) : CodingKey::index(static_cast<int>(s.index)));
        throw Error(EncodingError::invalidValue(std::move(path), std::move(description)));
    }

    template <typename I> void integer(I i) {
        // The longest 64-bit integers take 20 characters, such as -9223372036854775808, so the
        // conversion cannot run out of room.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, i);
        out_.append(buf, r.ptr);
    }

    void number(double d) {
        if (std::isnan(d))
            fail("Unable to encode Double.nan directly in JSON.");
        if (std::isinf(d))
            fail(d > 0 ? "Unable to encode Double.infinity directly in JSON."
                       : "Unable to encode -Double.infinity directly in JSON.");
        // The upper bound, 2^63, is excluded because casting it to int64_t would be undefined;
        // -2^63 itself fits. So 2.0 becomes 2, while 1e19 falls through and is written as 1e+19.
        if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            integer(static_cast<std::int64_t>(d));
            return;
        }
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, at most 24 characters.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        out_.append(buf, r.ptr);
    }

    // isKey changes only the error text; keys and values are escaped alike.
    void string(std::string_view s, bool isKey) {
        out_ += '"';
        std::size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                const std::size_t n = utf8Length(s, i);
                // Advances a single byte, so a cut-off sequence E2 82 before a quote gives two
                // replacement characters, and the quote is then still escaped.
                if (n == 0 && options_.replacingInvalidUTF8) {
                    out_ += "\xEF\xBF\xBD";
                    ++i;
                    continue;
                }
                if (n == 0)
                    fail(isKey ? "Unable to encode a key that is not valid UTF-8."
                               : "Unable to encode a string that is not valid UTF-8.");
                out_.append(s.data() + i, n);
                i += n;
                continue;
            }
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += hex[c >> 4];
                    out_ += hex[c & 0xF];
                } else {
                    out_ += static_cast<char>(c);
                }
            }
            ++i;
        }
        out_ += '"';
    }

    void newline(int level) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    template <typename J> void array(const J& v, int level) {
        // Returning early keeps an empty array as [] on one line even when pretty printing.
        if (v.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        std::size_t i = 0;
        for (const auto& e : v) {
            if (i > 0)
                out_ += ',';
            if (options_.prettyPrinted)
                newline(level + 1);
            // Pushed before the element is written, so a failure anywhere inside it carries this
            // index.
            path_.push_back({nullptr, i});
            value(e, level + 1);
            path_.pop_back();
            ++i;
        }
        if (options_.prettyPrinted)
            newline(level);
        out_ += ']';
    }

    template <typename J> void object(const J& v, int level) {
        if (v.empty()) {
            out_ += "{}";
            return;
        }
        using Member = std::pair<const std::string*, const J*>;
        // Sorting rearranges pointers into the tree, so no value is copied and the caller's tree
        // keeps its order.
        std::vector<Member> members;
        members.reserve(v.size());
        for (auto it = v.begin(); it != v.end(); ++it)
            members.emplace_back(&it.key(), &*it);
        if (options_.sortedKeys)
            std::stable_sort(members.begin(), members.end(),
                             [](const Member& a, const Member& b) { return *a.first < *b.first; });
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first)
                out_ += ',';
            first = false;
            if (options_.prettyPrinted)
                newline(level + 1);
            // The step comes before the key's own text, so a key refused for bad UTF-8 also
            // appears in the path.
            path_.push_back({key, 0});
            string(*key, true);
            out_ += options_.prettyPrinted ? " : " : ":";
            value(*member, level + 1);
            path_.pop_back();
        }
        if (options_.prettyPrinted)
            newline(level);
        out_ += '}';
    }

    // Held by reference, so the options must outlive the writer.
    const WriteOptions& options_;
    std::string out_;
    std::vector<Step> path_;
};

template <typename J> Result<std::string, Error> writeAny(const J& value, const WriteOptions& options) {
    Writer w(options);
    try {
        w.value(value, 0);
    } catch (const Error& e) {
        return Result<std::string, Error>::failure(e);
    }
    return Result<std::string, Error>::success(w.take());
}

} // namespace

double detail::widen(float f) {
    // NaN and infinities skip the text round trip and are left for write() to refuse.
    if (!std::isfinite(f))
        return static_cast<double>(f);
    // Casting 0.1f directly would give 0.10000000149011612; going through its shortest text, 0.1,
    // gives the double nearest to 0.1.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

OrderedJson toJson(const AnyValue& value) {
    return std::visit(
        [](const auto& v) -> OrderedJson {
            using V = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time, since the last one must compile only for
            // alternatives OrderedJson can be built from.
            if constexpr (std::is_same_v<V, AnyValue::Null>)
                return OrderedJson(nullptr);
            else if constexpr (std::is_same_v<V, AnyList> || std::is_same_v<V, AnyMap>)
                return toJson(v);
            else if constexpr (std::is_same_v<V, AnyValue::Boxed>)
                return noJsonForm();
            else
                return OrderedJson(v);
        },
        value.storage());
}

OrderedJson toJson(const AnyMap& value) {
    // Starting from an explicit object makes an empty map {} rather than null.
    OrderedJson o = OrderedJson::object();
    for (const auto& [k, v] : value)
        o[k] = toJson(v);
    return o;
}

OrderedJson toJson(const AnyList& value) {
    OrderedJson a = OrderedJson::array();
    for (const auto& v : value)
        a.push_back(toJson(v));
    return a;
}

Result<std::string, Error> write(const OrderedJson& value, const WriteOptions& options) {
    return writeAny(value, options);
}

// Json already holds its keys sorted, so sortedKeys makes no difference here.
Result<std::string, Error> write(const Json& value, const WriteOptions& options) {
    return writeAny(value, options);
}

// Writes the whole tree once just to test it, then throws the text away. Default options apply, so
// bad UTF-8 makes the result absent.
std::optional<OrderedJson> jsonValue(const AnyValue& value) {
    OrderedJson j = toJson(value);
    if (!write(j))
        return std::nullopt;
    return j;
}

// With replacingInvalidUTF8 set, bad text no longer makes the result absent, but NaN, infinities
// and boxed values still do.
std::optional<std::string> jsonString(const AnyMap& value, const WriteOptions& options) {
    auto text = write(toJson(value), options);
    if (!text)
        return std::nullopt;
    return std::move(text).value();
}

// Any kind of value may stand at the top: a null value gives the text null, not an absent result.
std::optional<std::string> jsonString(const AnyValue& value, const WriteOptions& options) {
    auto text = write(toJson(value), options);
    if (!text)
        return std::nullopt;
    return std::move(text).value();
}

} // namespace platform::json
