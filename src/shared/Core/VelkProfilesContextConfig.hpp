#pragma once
// The account component's identity-service settings for a service environment: the
// login pages and the site key of that environment (user acceptance shares staging's).
#include "profile-component/ProfileContext.hpp"
#include "src/shared/Core/VelkEnvironmentType.hpp"

namespace tovix {

class VelkProfilesContextConfig final : public profiles::ProfileContext {
public:
    explicit VelkProfilesContextConfig(VelkEnvironmentType environment) : environment(environment) {}

    VelkEnvironmentType environment;

    // A secret of the deployment settings: never log it.
    std::string apiKey() const override;
    profiles::ProfileEndPoint endPoint() const override;
    profiles::SupportedApps fromApp() const override { return profiles::SupportedApps::tovix; }

    // The production end point, for an environment the table lacks.
    static profiles::ProfileEndPoint productionGigyaEnv() {
        return profiles::ProfileEndPoint::predefined(profiles::PredefinedProfileEndPoint::prod);
    }
};

} // namespace tovix
