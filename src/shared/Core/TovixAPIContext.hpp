#pragma once
// The context of every catalogue-service call: base URL from the settings store's
// catalogue host at each call, the app's user agent, the default 30-second time-out.
#include <optional>

#include "restkit/src/Core/Context.hpp"

namespace tovix {

class TovixAPIContext : public restkit::Context {
public:
    explicit TovixAPIContext(std::optional<platform::TimeInterval> preferredRequestTimeout = std::nullopt)
        : preferredRequestTimeout(preferredRequestTimeout) {}

    std::optional<platform::TimeInterval> preferredRequestTimeout;

    // The deployment's service scheme, "://" and the settings store's apiBaseUrl. A host
    // text that makes no URL gives the placeholder "https://invalid.invalid", and no
    // request is built with it.
    restkit::URL baseURL() const override;
    restkit::HTTPHeaders HTTPHeaderFields() const override;
    platform::TimeInterval requestTimeout() const override { return preferredRequestTimeout.value_or(30.0); }
    std::optional<restkit::URLRequest>
    generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                       const restkit::HTTPHeaders& additionalHTTPHeaders,
                       const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override;

    // The base URL, or none when the configured host makes no URL.
    std::optional<restkit::URL> validBaseURL() const;
};

// The app's user agent as the one header "user-agent", or no headers.
restkit::HTTPHeaders userAgentHeaders();
// "<service scheme>://<host>", when that makes a URL with a host.
std::optional<restkit::URL> serviceURL(const std::string& host);
// What a context answers as its base URL when its host makes none.
restkit::URL baseURLOrPlaceholder(const std::optional<restkit::URL>& url);

} // namespace tovix
