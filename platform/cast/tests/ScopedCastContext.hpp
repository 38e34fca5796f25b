#pragma once
// The shared cast context for a scope: a fresh one set up with the given options (none: no
// shared context, as before the app's set-up), and the one from before back afterwards.
#include <memory>
#include <optional>

#include "platform/cast/CastContext.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::cast::tests {

using ScopedCastContext = ::testing::ScopedValue<std::shared_ptr<CastContext>>;

inline ScopedCastContext scopedCastContext(const std::optional<CastOptions>& options = std::nullopt) {
    return {CastContext::installedSharedInstance, CastContext::installSharedInstance,
            options ? CastContext::create(*options) : nullptr};
}

} // namespace platform::cast::tests
