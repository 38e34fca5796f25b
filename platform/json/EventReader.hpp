#pragma once
// Reading a text event by event, without a document: for a reader that keeps a small part of a
// large answer. The rules are parse()'s: the same nesting limit, large whole numbers kept exact,
// and the same error for a text that is not JSON (which wins over anything the handler found,
// since a document reader would never have started).
//
// A handler has the members of the library's SAX interface, each returning true to go on:
//   null() boolean(bool) number_integer(std::int64_t) number_unsigned(std::uint64_t)
//   number_float(double, const std::string& text) string(std::string&) binary(Json::binary_t&)
//   start_object(std::size_t) key(std::string&) end_object() start_array(std::size_t) end_array()
// A string or key it is handed is the reader's buffer: copy what it keeps. A whole number the
// text holds exactly comes as an integer even when written as a fraction or with an exponent
// beyond 2^53 ("1e20"), as in a parsed document. A handler that returns false stops the read;
// readEvents then reports nothing.
//
// For errors of their own, such readers use the decoder's texts (the *At functions), so the
// two kinds of reader fail alike at the same place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Decoder.hpp"

namespace platform::json {

// What kind of value stands at a place, for the decoder's error texts.
enum class ValueKind { null, boolean, number, string, array, object };

DecodingError typeMismatchAt(CodingPath path, std::string_view expectedType, ValueKind found);
// null where a keyed (object) or unkeyed (array) container was expected
DecodingError nullContainerAt(CodingPath path, bool keyed);
// null where a scalar of `typeName` was expected
DecodingError nullScalarAt(CodingPath path, std::string_view typeName);
// `path` is the object's, without the key
DecodingError keyNotFoundAt(CodingPath path, std::string_view key);

namespace detail {

inline constexpr int kMaxDepth = 512;
inline constexpr double kExactLimit = 9007199254740992.0; // 2^53

// The number's text as a 64-bit integer: exact, whole and in range, or absent.
std::optional<Json> exactInteger(std::string_view text);
// The error of a text the library refused (`why`), or of one nested too deep.
Error notJson(std::string_view text, const std::optional<std::string>& why);

// Stands between the library and a handler: keeps the nesting limit, turns exact large
// numbers into integers and catches the library's error.
template <class Handler> class LimitedEvents {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit LimitedEvents(Handler& handler) : h_(handler) {}

    bool null() { return h_.null(); }
    bool boolean(bool v) { return h_.boolean(v); }
    bool number_integer(number_integer_t v) { return h_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return h_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) {
        if (std::isfinite(v) && std::fabs(v) >= kExactLimit) {
            if (auto exact = exactInteger(text)) {
                if (exact->is_number_unsigned())
                    return h_.number_unsigned(exact->template get<std::uint64_t>());
                return h_.number_integer(exact->template get<std::int64_t>());
            }
        }
        return h_.number_float(v, text);
    }
    bool string(string_t& v) { return h_.string(v); }
    bool binary(binary_t& v) { return h_.binary(v); }
    bool start_object(std::size_t n) { return deeper() && h_.start_object(n); }
    bool key(string_t& k) { return h_.key(k); }
    bool end_object() {
        --depth_;
        return h_.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && h_.start_array(n); }
    bool end_array() {
        --depth_;
        return h_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        why_ = e.what();
        return false;
    }

    // After the read: the text's fault, if it has one.
    std::optional<Error> failure(std::string_view text) const {
        if (tooDeep_ || why_)
            return notJson(text, tooDeep_ ? std::nullopt : why_);
        return std::nullopt;
    }

private:
    bool deeper() {
        if (++depth_ <= kMaxDepth)
            return true;
        tooDeep_ = true;
        return false;
    }
    Handler& h_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::optional<std::string> why_;
};

} // namespace detail

// Reads the whole text into the handler; the error when the text is not JSON.
template <class Handler> std::optional<Error> readEvents(std::string_view text, Handler& handler) {
    detail::LimitedEvents<Handler> events(handler);
    Json::sax_parse(text.begin(), text.end(), &events);
    return events.failure(text);
}

} // namespace platform::json
