/*
 * Builds addresses and requests for catalogue calls, adding the channel filter that the
 * constructor captured before HostBoundContext does the rest; the free functions serve other
 * contexts too.
 */
#include "src/shared/Core/TovixAPIContext.hpp"

#include <algorithm>

#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

restkit::HTTPHeaders userAgentHeaders() {
    if (auto agent = VelkUtil::tovixUserAgent())
        return {{"user-agent", *agent}};
    return {};
}

std::optional<restkit::URL> serviceURL(const std::string& host) {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().serviceScheme + "://" + host);
    if (!url || !url->host() || url->host()->empty())
        return std::nullopt;
    return url;
}

// The .invalid domain is reserved and never resolves, so a call without a valid base fails instead
// of reaching some other host.
restkit::URL baseURLOrPlaceholder(const std::optional<restkit::URL>& url) {
    return url ? *url : *platform::Url::parse("https://invalid.invalid");
}

std::optional<restkit::URL> TovixAPIContext::validBaseURL() const {
    return serviceURL(VelkLocalStorage::shared()->apiBaseUrl());
}

std::optional<restkit::URLRequest>
TovixAPIContext::generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                                    const restkit::HTTPHeaders& additionalHTTPHeaders,
                                    const std::optional<std::string>& httpMethod,
                                    std::optional<platform::TimeInterval> timeout,
                                    const std::optional<platform::Data>& postData) const {
    using Base = HostBoundContext<restkit::Context>;
    // A channel item named by the caller wins, whatever its value; adding the filter as well would
    // send the name twice.
    const bool named = std::any_of(queryItems.begin(), queryItems.end(),
                                   [](const restkit::URLQueryItem& item) { return item.name == "channel"; });
    if (!channelFilter || named)
        return Base::generateURLRequest(path, queryItems, additionalHTTPHeaders, httpMethod, timeout, postData);
    auto items = queryItems;
    items.emplace_back("channel", *channelFilter);
    return Base::generateURLRequest(path, items, additionalHTTPHeaders, httpMethod, timeout, postData);
}

} // namespace tovix
