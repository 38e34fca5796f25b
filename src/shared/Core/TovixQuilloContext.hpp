#pragma once
// The context of every user-data call: the user-data host of the settings store's
// environment, the app's user agent, and the account or sub-profile the call is for.
#include <optional>
#include <string>

#include "restkit/src/quillo/QuilloContext.hpp"

namespace tovix {

class TovixQuilloContext : public restkit::QuilloContext {
public:
    explicit TovixQuilloContext(std::optional<std::string> uid = std::nullopt)
        : preferredUid(std::move(uid)) {}

    std::optional<std::string> preferredUid;

    // staging and uat: the staging host; test: the test host; production: the production host.
    restkit::URL baseURL() const override;
    restkit::HTTPHeaders HTTPHeaderFields() const override;
    std::optional<std::string> uid() const override;
    restkit::SourceSystem source() const override { return restkit::SourceSystem::tovix; }
    // The signed-in account, so that a sub-profile's call keeps the account's token.
    std::optional<std::string> accountId() const override;
    std::optional<restkit::URLRequest>
    generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                       const restkit::HTTPHeaders& additionalHTTPHeaders,
                       const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override;

    // The base URL, or none when the configured host makes no URL.
    std::optional<restkit::URL> validBaseURL() const;
};

} // namespace tovix
