#include "src/shared/Core/TovixAPIContext.hpp"

#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

restkit::HTTPHeaders userAgentHeaders() {
    if (auto agent = VelkUtil::tovixUserAgent())
        return {{"user-agent", *agent}};
    return {};
}

std::optional<restkit::URL> TovixAPIContext::validBaseURL() const {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().serviceScheme + "://" +
                                    VelkLocalStorage::shared()->apiBaseUrl());
    if (!url || !url->host() || url->host()->empty())
        return std::nullopt;
    return url;
}

restkit::URL TovixAPIContext::baseURL() const {
    if (auto url = validBaseURL())
        return *url;
    return *platform::Url::parse("https://invalid.invalid");
}

restkit::HTTPHeaders TovixAPIContext::HTTPHeaderFields() const {
    return userAgentHeaders();
}

std::optional<restkit::URLRequest> TovixAPIContext::generateURLRequest(
    const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
    const restkit::HTTPHeaders& additionalHTTPHeaders, const std::optional<std::string>& httpMethod,
    std::optional<platform::TimeInterval> timeout, const std::optional<platform::Data>& postData) const {
    // No request to a host nobody configured.
    if (!validBaseURL())
        return std::nullopt;
    return Context::generateURLRequest(path, queryItems, additionalHTTPHeaders, httpMethod, timeout,
                                       postData);
}

} // namespace tovix
