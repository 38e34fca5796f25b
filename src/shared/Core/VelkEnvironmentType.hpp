#pragma once
// The service environment the app talks to.
#include <optional>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace tovix {

enum class VelkEnvironmentType { production, staging, uat, test };
VELK_RAW_VALUES(VelkEnvironmentType, {VelkEnvironmentType::production, "production"},
                {VelkEnvironmentType::staging, "staging"}, {VelkEnvironmentType::uat, "uat"},
                {VelkEnvironmentType::test, "test"});

// The case a text names: the four texts of the cases, and the CDN-fronted names
// "stagingAkamai", "uatAkamai", "testAkamai" of the pre-production ones. Exact and
// case-sensitive; anything else gives none.
constexpr std::optional<VelkEnvironmentType> velkEnvironmentTypeFromRawValue(std::string_view text) {
    if (text == "stagingAkamai")
        return VelkEnvironmentType::staging;
    if (text == "uatAkamai")
        return VelkEnvironmentType::uat;
    if (text == "testAkamai")
        return VelkEnvironmentType::test;
    return platform::fromRawValue<VelkEnvironmentType>(text);
}

} // namespace tovix
