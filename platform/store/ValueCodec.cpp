/*
 * Turns a dynamic value into bytes and back, as one tag byte followed by its payload. encodeInto
 * walks lists and maps recursively and appends to a string; Reader moves forward over the same
 * layout, dropping each piece from the front as it is read. A failure at any depth passes up as
 * false or none. Both directions share the tags, byte order and depth limit, so a change to one
 * needs the same change to the other.
 */
#include "platform/store/ValueCodec.hpp"

#include <bit>
#include <cstring>

namespace platform::store {

namespace codec {

// Writes seven bits a byte, lowest group first, with the high bit set on each byte but the last:
// 300 becomes 0xAC 0x02. Zero still writes one byte, since the last push is outside the loop.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// The length goes first, in bytes, so the text may hold zero bytes or any others.
void putText(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out.append(s);
}

void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::optional<std::uint8_t> Reader::byte() {
    if (p_.empty())
        return std::nullopt;
    auto b = static_cast<std::uint8_t>(p_.front());
    p_.remove_prefix(1);
    return b;
}

std::optional<std::uint64_t> Reader::varint() {
    std::uint64_t v = 0;
    // The shift stops at 63, so at most ten bytes are read; a tenth byte that still has its high
    // bit set gives none.
    for (int shift = 0; shift < 64; shift += 7) {
        auto b = byte();
        if (!b)
            return std::nullopt;
        v |= static_cast<std::uint64_t>(*b & 0x7f) << shift;
        if (!(*b & 0x80))
            return v;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Reader::u64() {
    if (p_.size() < 8)
        return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(p_[i])) << (8 * i);
    p_.remove_prefix(8);
    return v;
}

std::optional<std::string> Reader::text() {
    auto n = varint();
    // Comparing the length with the bytes left, rather than adding it to a position, cannot
    // overflow however large the length is.
    if (!n || *n > p_.size())
        return std::nullopt;
    std::string s(p_.substr(0, *n));
    p_.remove_prefix(*n);
    return s;
}

std::optional<AnyValue> Reader::value(int depth) {
    auto tag = byte();
    if (!tag)
        return std::nullopt;
    return valueWithTag(*tag, depth);
}

std::optional<AnyValue> Reader::valueWithTag(std::uint8_t tag, int depth) {
    // The outermost value has depth 0, so a value inside 256 lists is still read and one inside
    // 257 is refused.
    if (depth > kMaxDepth)
        return std::nullopt;
    switch (tag) {
    case tagNull:
        return AnyValue();
    case tagFalse:
        return AnyValue(false);
    case tagTrue:
        return AnyValue(true);
    case tagInt: {
        auto v = u64();
        if (!v)
            return std::nullopt;
        return AnyValue(static_cast<long long>(static_cast<std::int64_t>(*v)));
    }
    case tagUInt: {
        auto v = u64();
        if (!v)
            return std::nullopt;
        return AnyValue(static_cast<unsigned long long>(*v));
    }
    case tagDouble:
    case tagDate: {
        auto v = u64();
        if (!v)
            return std::nullopt;
        // The raw bits are stored rather than a printed number, so fractions and negative zero
        // come back exactly; a date is the same eight bytes, as seconds since 1970.
        double d = std::bit_cast<double>(*v);
        if (tag == tagDate)
            return AnyValue::box(Date(d));
        return AnyValue(d);
    }
    case tagText: {
        auto s = text();
        if (!s)
            return std::nullopt;
        return AnyValue(std::move(*s));
    }
    case tagData: {
        auto s = text();
        if (!s)
            return std::nullopt;
        return AnyValue::box(Data::fromString(*s));
    }
    case tagList: {
        auto n = varint();
        // Each element takes at least one byte: a count beyond the rest is malformed.
        if (!n || *n > p_.size())
            return std::nullopt;
        AnyList list;
        list.reserve(*n);
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto v = value(depth + 1);
            if (!v)
                return std::nullopt;
            list.push_back(std::move(*v));
        }
        return AnyValue(std::move(list));
    }
    case tagMap: {
        auto n = varint();
        if (!n || *n > p_.size())
            return std::nullopt;
        AnyMap map;
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto k = text();
            if (!k)
                return std::nullopt;
            auto v = value(depth + 1);
            if (!v)
                return std::nullopt;
            map.set(*k, std::move(*v));
        }
        return AnyValue(std::move(map));
    }
    default:
        // tagRecord ends here too: a record is not a plain value, so one nested in a list or map
        // makes the whole decode fail.
        return std::nullopt;
    }
}

} // namespace codec

namespace {

// A false return can leave part of the value in out, so both callers pass a scratch string. The
// depth check matches the one in Reader::valueWithTag, so what encodes is not too deep to decode.
bool encodeInto(const AnyValue& value, std::string& out, int depth) {
    using namespace codec;
    if (depth > kMaxDepth)
        return false;
    const auto& s = value.storage();
    if (value.isNull()) {
        out.push_back(static_cast<char>(tagNull));
    } else if (auto b = std::get_if<bool>(&s)) {
        out.push_back(static_cast<char>(*b ? tagTrue : tagFalse));
    } else if (auto i = std::get_if<std::int64_t>(&s)) {
        out.push_back(static_cast<char>(tagInt));
        putU64(out, static_cast<std::uint64_t>(*i));
    } else if (auto u = std::get_if<std::uint64_t>(&s)) {
        out.push_back(static_cast<char>(tagUInt));
        putU64(out, *u);
    } else if (auto d = std::get_if<double>(&s)) {
        out.push_back(static_cast<char>(tagDouble));
        putU64(out, std::bit_cast<std::uint64_t>(*d));
    } else if (auto t = std::get_if<std::string>(&s)) {
        out.push_back(static_cast<char>(tagText));
        putText(out, *t);
    } else if (auto l = std::get_if<AnyList>(&s)) {
        out.push_back(static_cast<char>(tagList));
        putVarint(out, l->size());
        for (const auto& e : *l)
            if (!encodeInto(e, out, depth + 1))
                return false;
    } else if (auto m = std::get_if<AnyMap>(&s)) {
        out.push_back(static_cast<char>(tagMap));
        putVarint(out, m->size());
        for (const auto& [k, v] : *m) {
            putText(out, k);
            if (!encodeInto(v, out, depth + 1))
                return false;
        }
    } else if (const Data* data = value.asPtr<Data>()) {
        out.push_back(static_cast<char>(tagData));
        putText(out, data->view());
    } else if (const Date* date = value.asPtr<Date>()) {
        out.push_back(static_cast<char>(tagDate));
        putU64(out, std::bit_cast<std::uint64_t>(date->timeIntervalSince1970()));
    } else {
        return false;
    }
    return true;
}

} // namespace

bool isStorable(const AnyValue& value) {
    std::string scratch;
    // Runs the full encoding and drops the result, so the answer agrees with encodeValue but costs
    // as much.
    return encodeInto(value, scratch, 0);
}

bool encodeValue(const AnyValue& value, std::string& out) {
    std::string buf;
    if (!encodeInto(value, buf, 0))
        return false;
    // Added only after the whole value has encoded, which keeps out unchanged on failure.
    out += buf;
    return true;
}

std::optional<AnyValue> decodeValue(std::string_view bytes) {
    codec::Reader r(bytes);
    auto v = r.value(0);
    // A complete value followed by further bytes is refused as well, not cut short.
    if (!v || !r.atEnd())
        return std::nullopt;
    return v;
}

} // namespace platform::store
