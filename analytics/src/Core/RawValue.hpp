#pragma once
// Enumerations with text raw values: a constexpr table per enumeration gives
// rawValue, fromRawValue (exact, case-sensitive; unknown text is absent) and
// allCases in declaration order.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares the raw-value table of an enumeration; use inside namespace analytics.
#define VELK_RAW_VALUES(E, ...)                                                                              \
    template <> struct RawValueTraits<E> { static constexpr RawValueEntry<E> table[] = {__VA_ARGS__}; };

namespace analytics {

template <typename E> struct RawValueEntry {
    E value;
    std::string_view raw;
};

// Specialise with `static constexpr RawValueEntry<E> table[] = {...};` listing every
// case in declaration order.
template <typename E> struct RawValueTraits;

template <typename E>
concept RawValueEnum = requires {
    RawValueTraits<E>::table;
};

template <RawValueEnum E> constexpr std::size_t caseCount() {
    return std::size(RawValueTraits<E>::table);
}

template <RawValueEnum E> constexpr std::string_view rawValue(E e) {
    for (const auto& entry : RawValueTraits<E>::table)
        if (entry.value == e)
            return entry.raw;
    return {};
}

template <RawValueEnum E> constexpr std::optional<E> fromRawValue(std::string_view text) {
    for (const auto& entry : RawValueTraits<E>::table)
        if (entry.raw == text)
            return entry.value;
    return std::nullopt;
}

template <RawValueEnum E> constexpr std::array<E, caseCount<E>()> allCases() {
    std::array<E, caseCount<E>()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = RawValueTraits<E>::table[i].value;
    return out;
}

// The raw values of all cases, in declaration order.
template <RawValueEnum E> std::vector<std::string> allRawValues() {
    std::vector<std::string> out;
    out.reserve(caseCount<E>());
    for (const auto& entry : RawValueTraits<E>::table)
        out.emplace_back(entry.raw);
    return out;
}

template <RawValueEnum E> std::string rawString(E e) {
    return std::string(rawValue(e));
}

} // namespace analytics
