#pragma once
// The quality-of-service library's log level for a scope; the level from before comes back
// afterwards (a recorder alive then keeps that call too).
#include "platform/vendor/qos/QualityOfService.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::qos::tests {

using ScopedDebugLevel = ::testing::ScopedValue<int>;

inline ScopedDebugLevel scopedDebugLevel(int level) { return {Log::debugLevel, Log::setDebugLevel, level}; }

} // namespace platform::qos::tests
