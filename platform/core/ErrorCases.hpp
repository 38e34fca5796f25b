#pragma once
// Error types whose code is the index of their case. Each type names its domain
// explicitly (usually its qualified name, "CoreSearch.CoreSearchError"):
//
//     class CoreSearchError : public platform::CaseError<CoreSearchError> {
//     public:
//         static constexpr std::string_view errorDomain = "CoreSearch.CoreSearchError";
//         std::size_t caseIndex() const { return cases_.index(); }
//         ...
//     };
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Error.hpp"

namespace platform {

template <typename Self> class CaseError : public ErrorBase {
public:
    std::string domain() const override { return std::string(Self::errorDomain); }
    std::int64_t code() const override {
        return static_cast<std::int64_t>(static_cast<const Self*>(this)->caseIndex());
    }
};

// The case index of a variant-based enum or of a plain enum (its declaration order
// when it has no explicit values).
template <typename... T> constexpr std::int64_t caseIndexOf(const std::variant<T...>& v) {
    return static_cast<std::int64_t>(v.index());
}
template <typename E>
requires std::is_enum_v<E>
constexpr std::int64_t caseIndexOf(E e) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(e));
}

} // namespace platform
