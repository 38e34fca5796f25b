#pragma once
// What the app's service contexts share: a base URL made from a configured host at every
// call, the app's user agent, and no request at all when the host makes no URL.
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/Core/Context.hpp"

namespace tovix {

// The app's user agent as the one header "user-agent", or no headers.
restkit::HTTPHeaders userAgentHeaders();
// "<service scheme>://<host>", when that makes a URL with a host.
std::optional<restkit::URL> serviceURL(const std::string& host);
// What a context answers as its base URL when its host makes none.
restkit::URL baseURLOrPlaceholder(const std::optional<restkit::URL>& url);

template <typename Base> class HostBoundContext : public Base {
public:
    // The base URL, or none when the configured host makes no URL.
    virtual std::optional<restkit::URL> validBaseURL() const = 0;

    // A host text that makes no URL gives the placeholder "https://invalid.invalid", and no
    // request is built with it.
    restkit::URL baseURL() const override { return baseURLOrPlaceholder(validBaseURL()); }
    restkit::HTTPHeaders HTTPHeaderFields() const override { return userAgentHeaders(); }
    std::optional<restkit::URLRequest>
    generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                       const restkit::HTTPHeaders& additionalHTTPHeaders,
                       const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override {
        // No request to a host nobody configured.
        if (!validBaseURL())
            return std::nullopt;
        return Base::generateURLRequest(path, queryItems, additionalHTTPHeaders, httpMethod, timeout,
                                        postData);
    }
};

} // namespace tovix
