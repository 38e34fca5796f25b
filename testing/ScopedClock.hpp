#pragma once
// The shared clock replaced for a scope (null: the real clock); the clock from before, the
// same object, comes back afterwards.
#include <memory>
#include <utility>

#include "platform/core/Clock.hpp"
#include "testing/ScopedValue.hpp"

namespace testing {

using ScopedClock = ScopedValue<std::shared_ptr<platform::Clock>>;

inline ScopedClock scopedClock(std::shared_ptr<platform::Clock> clock) {
    return scopedShared<platform::Clock>(std::move(clock));
}

} // namespace testing
