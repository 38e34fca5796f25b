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

std::optional<restkit::URL> serviceURL(const std::string& host) {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().serviceScheme + "://" + host);
    if (!url || !url->host() || url->host()->empty())
        return std::nullopt;
    return url;
}

restkit::URL baseURLOrPlaceholder(const std::optional<restkit::URL>& url) {
    return url ? *url : *platform::Url::parse("https://invalid.invalid");
}

std::optional<restkit::URL> TovixAPIContext::validBaseURL() const {
    return serviceURL(VelkLocalStorage::shared()->apiBaseUrl());
}

} // namespace tovix
