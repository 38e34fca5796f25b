#pragma once
// The context of every user-data call: the user-data host of the settings store's
// environment, the app's user agent, and the account or sub-profile the call is for.
#include "src/shared/Core/HostBoundContext.hpp"
#include <optional>
#include <string>

#include "restkit/src/quillo/QuilloContext.hpp"

namespace tovix {

class TovixQuilloContext : public HostBoundContext<restkit::QuilloContext> {
public:
    explicit TovixQuilloContext(std::optional<std::string> uid = std::nullopt)
        : preferredUid(std::move(uid)) {}

    std::optional<std::string> preferredUid;

    std::optional<std::string> uid() const override;
    restkit::SourceSystem source() const override { return restkit::SourceSystem::tovix; }
    // The signed-in account, so that a sub-profile's call keeps the account's token.
    std::optional<std::string> accountId() const override;
    // staging and uat: the staging host; test: the test host; production: the production host.
    std::optional<restkit::URL> validBaseURL() const override;
};

} // namespace tovix
