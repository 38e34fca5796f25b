#pragma once
// A value that is allowed to be wrong: when it cannot be read the wrapper holds nothing
// instead of failing the whole answer, so a list keeps its good elements.
#include <optional>

#include "platform/json/Decoder.hpp"

namespace restkit {

template <typename T> struct FailableCodable {
    std::optional<T> wrappedValue;

    // Never fails; the reading error is dropped.
    static FailableCodable decode(const platform::json::Decoder& d) {
        return FailableCodable{d.attempt<T>()};
    }

    bool operator==(const FailableCodable&) const = default;
};

} // namespace restkit
