#pragma once
// Context values as JSON. A value with no JSON form (a boxed value, a non-finite
// number) makes the whole conversion fail.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/AnyValue.hpp"

namespace analytics {

std::optional<nlohmann::ordered_json> toJSON(const platform::AnyValue& value);
std::optional<nlohmann::ordered_json> toJSON(const platform::AnyMap& map);

} // namespace analytics
