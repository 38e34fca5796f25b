#pragma once
// Enums with text raw values. Declare the table once, beside the enum, in the same
// namespace:
//
//     enum class Kind { movie, series };
//     VELK_RAW_VALUES(Kind, {Kind::movie, "movie"}, {Kind::series, "Series"});
//
// then `platform::rawValue(Kind::movie)` is "movie", `platform::fromRawValue<Kind>("Series")`
// is Kind::series (exact, case-sensitive; unknown text gives no value), and
// `platform::allCases<Kind>()` lists the cases in the order of the table, which is the
// declaration order. For an enum nested in a class, put the macro after the class,
// at namespace scope, with the qualified name.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

template <typename E> struct RawValueEntry {
    E value;
    std::string_view text;
};

namespace detail {
template <typename E, std::size_t N>
constexpr bool rawValuesAreUnique(const std::array<RawValueEntry<E>, N>& t) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (t[i].text == t[j].text || t[i].value == t[j].value)
                return false;
    return true;
}
} // namespace detail

// An enum whose table was declared with VELK_RAW_VALUES (found by argument-dependent lookup).
template <typename E>
concept RawValueEnum = std::is_enum_v<E> && requires(E e) {
    velkRawValues(e);
};

template <RawValueEnum E> inline constexpr auto rawValueTable = velkRawValues(E{});

template <RawValueEnum E> constexpr std::string_view rawValue(E value) {
    for (const auto& entry : rawValueTable<E>)
        if (entry.value == value)
            return entry.text;
    return {};
}

template <RawValueEnum E> constexpr std::optional<E> fromRawValue(std::string_view text) {
    for (const auto& entry : rawValueTable<E>)
        if (entry.text == text)
            return entry.value;
    return std::nullopt;
}

template <RawValueEnum E> constexpr std::array<E, rawValueTable<E>.size()> allCases() {
    std::array<E, rawValueTable<E>.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rawValueTable<E>[i].value;
    return out;
}

// The position of a case in the table (an error's code is often its case index).
template <RawValueEnum E> constexpr std::optional<std::size_t> caseIndex(E value) {
    for (std::size_t i = 0; i < rawValueTable<E>.size(); ++i)
        if (rawValueTable<E>[i].value == value)
            return i;
    return std::nullopt;
}

} // namespace platform

#define VELK_RAW_VALUES(Type, ...)                                                                           \
    [[maybe_unused]] constexpr auto velkRawValues(Type) {                                                    \
        return std::to_array<::platform::RawValueEntry<Type>>({__VA_ARGS__});                                \
    }                                                                                                        \
    static_assert(::platform::detail::rawValuesAreUnique(velkRawValues(Type{})),                             \
                  "raw values and cases of " #Type " must be unique")
