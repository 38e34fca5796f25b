#pragma once
// The shared app analytics client replaced for a scope (null: a fresh HTTP client with the
// settings of its first use); the client installed before, the same object, comes back.
#include <memory>
#include <utility>

#include "platform/vendor/appanalytics/AppAnalytics.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::appanalytics::tests {

using ScopedAppAnalytics = ::testing::ScopedValue<std::shared_ptr<AppAnalytics>>;

inline ScopedAppAnalytics scopedAppAnalytics(std::shared_ptr<AppAnalytics> client) {
    return {AppAnalytics::installedClient, AppAnalytics::setShared, std::move(client)};
}

} // namespace platform::appanalytics::tests
