#pragma once
// The platform's raw-value enum pattern, with the few extras the analytics
// vocabulary needs (all raw values as texts, a case count).
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"

namespace analytics {

using platform::allCases;
using platform::fromRawValue;
using platform::rawValue;
using platform::RawValueEnum;

template <RawValueEnum E> constexpr std::size_t caseCount() {
    return platform::rawValueTable<E>.size();
}

// The raw values of all cases, in declaration order.
template <RawValueEnum E> std::vector<std::string> allRawValues() {
    std::vector<std::string> out;
    out.reserve(caseCount<E>());
    for (const auto& entry : platform::rawValueTable<E>)
        out.emplace_back(entry.text);
    return out;
}

template <RawValueEnum E> std::string rawString(E e) {
    return std::string(rawValue(e));
}

} // namespace analytics
