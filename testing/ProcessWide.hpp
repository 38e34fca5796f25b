#pragma once
// Scoped forms of the core layer's process-wide values: the process environment and the
// device's facts. A case or fixture that sets one holds the scope, so the value comes back as
// it was whatever the case did and whichever case runs next.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Environment.hpp"
#include "testing/ScopedValue.hpp"

namespace testing {

using ScopedProcessEnvironment = ScopedValue<std::shared_ptr<const platform::ProcessEnvironment>>;

inline ScopedProcessEnvironment scopedProcessEnvironment(std::shared_ptr<const platform::ProcessEnvironment> environment) {
    return {platform::ProcessEnvironment::shared, platform::ProcessEnvironment::setShared, std::move(environment)};
}
inline ScopedProcessEnvironment scopedProcessEnvironment(std::map<std::string, std::string> variables) {
    return scopedProcessEnvironment(std::make_shared<platform::FixedEnvironment>(std::move(variables)));
}

using ScopedDeviceFacts = ScopedValue<std::optional<platform::DeviceFacts>>;

// Absent goes back to the detected facts for the scope.
inline ScopedDeviceFacts scopedDeviceFacts(std::optional<platform::DeviceFacts> facts) {
    return {[] { return std::optional(platform::DeviceFacts::current()); }, platform::DeviceFacts::setCurrent,
            std::move(facts)};
}

} // namespace testing
