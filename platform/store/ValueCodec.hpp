#pragma once
// A compact, self-describing binary form of dynamic values, shared by the defaults
// store (lists and maps), the secure store file and the keyed archive. Dates and
// bytes travel boxed in AnyValue (AnyValue::box(Date), AnyValue::box(Data)) and
// come back boxed, so every value reads back with its own type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"

namespace platform::store {

// True for the values the stores can keep: null, booleans, integers, doubles, text,
// boxed Data and Date, and lists and maps of those. Other boxed values cannot be stored.
bool isStorable(const AnyValue& value);

// Appends the encoding of value; false (and nothing appended) when it is not storable.
bool encodeValue(const AnyValue& value, std::string& out);
// Decodes one value that spans the whole input; none for malformed or truncated bytes.
std::optional<AnyValue> decodeValue(std::string_view bytes);

// Low-level pieces, reused by the keyed archive's own record layout.
namespace codec {
enum Tag : std::uint8_t {
    tagNull = 0,
    tagFalse = 1,
    tagTrue = 2,
    tagInt = 3,
    tagUInt = 4,
    tagDouble = 5,
    tagText = 6,
    tagData = 7,
    tagDate = 8,
    tagList = 9,
    tagMap = 10,
    tagRecord = 11, // keyed archive only
};
// Nesting deeper than this is refused on decoding, so a hostile file cannot exhaust the stack.
inline constexpr int kMaxDepth = 256;

void putVarint(std::string& out, std::uint64_t v);
void putText(std::string& out, std::string_view s);
void putU64(std::string& out, std::uint64_t v);

class Reader {
public:
    explicit Reader(std::string_view bytes) : p_(bytes) {}
    bool atEnd() const { return p_.empty(); }
    std::optional<std::uint8_t> byte();
    std::optional<std::uint64_t> varint();
    std::optional<std::uint64_t> u64();
    std::optional<std::string> text();
    // One value (not a record) at the given depth.
    std::optional<AnyValue> value(int depth);
    // A value whose tag byte was already read.
    std::optional<AnyValue> valueWithTag(std::uint8_t tag, int depth);

private:
    std::string_view p_;
};
} // namespace codec

} // namespace platform::store
