#include "src/shared/Core/TovixQuilloContext.hpp"

#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

std::optional<restkit::URL> TovixQuilloContext::validBaseURL() const {
    const auto settings = VelkDeploymentSettings::current();
    std::string host;
    switch (VelkLocalStorage::shared()->environment()) {
    case VelkEnvironmentType::staging:
    case VelkEnvironmentType::uat:
        host = settings.quilloStagingHost;
        break;
    case VelkEnvironmentType::test:
        host = settings.quilloTestHost;
        break;
    case VelkEnvironmentType::production:
        host = settings.quilloProductionHost;
        break;
    }
    return serviceURL(host);
}

restkit::URL TovixQuilloContext::baseURL() const {
    return baseURLOrPlaceholder(validBaseURL());
}

restkit::HTTPHeaders TovixQuilloContext::HTTPHeaderFields() const {
    return userAgentHeaders();
}

std::optional<std::string> TovixQuilloContext::uid() const {
    return preferredUid ? preferredUid : Profiles::userId();
}

std::optional<std::string> TovixQuilloContext::accountId() const {
    if (auto account = Profiles::userId())
        return account;
    return uid();
}

std::optional<restkit::URLRequest> TovixQuilloContext::generateURLRequest(
    const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
    const restkit::HTTPHeaders& additionalHTTPHeaders, const std::optional<std::string>& httpMethod,
    std::optional<platform::TimeInterval> timeout, const std::optional<platform::Data>& postData) const {
    if (!validBaseURL())
        return std::nullopt;
    return Context::generateURLRequest(path, queryItems, additionalHTTPHeaders, httpMethod, timeout,
                                       postData);
}

} // namespace tovix
