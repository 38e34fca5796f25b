#pragma once
// The context of every catalogue-service call: base URL from the settings store's
// catalogue host at each call, the app's user agent, the default 30-second time-out.
#include <optional>

#include "src/shared/Core/HostBoundContext.hpp"

namespace tovix {

class TovixAPIContext : public HostBoundContext<restkit::Context> {
public:
    explicit TovixAPIContext(std::optional<platform::TimeInterval> preferredRequestTimeout = std::nullopt)
        : preferredRequestTimeout(preferredRequestTimeout) {}

    std::optional<platform::TimeInterval> preferredRequestTimeout;

    platform::TimeInterval requestTimeout() const override { return preferredRequestTimeout.value_or(30.0); }

    // The deployment's service scheme, "://" and the settings store's apiBaseUrl.
    std::optional<restkit::URL> validBaseURL() const override;
};

} // namespace tovix
