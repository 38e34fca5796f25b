#pragma once
// The context of every catalogue-service call: base URL from the settings store's
// catalogue host at each call, the app's user agent, the default 30-second time-out.
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Core/HostBoundContext.hpp"
#include "src/shared/Core/ShownChannels.hpp"

namespace tovix {

class TovixAPIContext : public HostBoundContext<restkit::Context> {
public:
    // Takes the active profile's channels from the one source as it is made (requests are made
    // when they are sent, so a switch of profile applies to the next one).
    explicit TovixAPIContext(std::optional<platform::TimeInterval> preferredRequestTimeout = std::nullopt)
        : preferredRequestTimeout(preferredRequestTimeout), channelFilter(channelQuery(ShownChannelsSource::current())) {}

    std::optional<platform::TimeInterval> preferredRequestTimeout;
    // A child's channels ("velk4kids,…"), sent as the "channel" query of every request built
    // here that names none itself, so the catalogue answers only those channels' entries: a new
    // request of a child is narrowed without a word of its own. None for an adult.
    std::optional<std::string> channelFilter;

    platform::TimeInterval requestTimeout() const override { return preferredRequestTimeout.value_or(30.0); }

    // The deployment's service scheme, "://" and the settings store's apiBaseUrl.
    std::optional<restkit::URL> validBaseURL() const override;

    std::optional<restkit::URLRequest>
    generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                       const restkit::HTTPHeaders& additionalHTTPHeaders,
                       const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override;
};

} // namespace tovix
