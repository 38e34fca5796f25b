#pragma once
// The configuration the application hands to the account component.
#include <string>

#include "profile-component/ProfileEndPoint.hpp"
#include "profile-component/SupportedApps.hpp"

namespace profiles {

class ProfileContext {
public:
    virtual ~ProfileContext() = default;
    virtual std::string apiKey() const = 0;
    // Default: the identity provider's default data-centre domain (a setting).
    virtual std::string apiDomain() const;
    // Default: the staging pages.
    virtual ProfileEndPoint endPoint() const {
        return ProfileEndPoint::predefined(PredefinedProfileEndPoint::staging);
    }
    virtual SupportedApps fromApp() const = 0;
    // The app's own URL scheme: the only scheme a hand-back is taken with.
    virtual std::string handbackScheme() const { return "tovix"; }
};

// Stands for "no context yet": a service with it counts as not initialised.
class NoInitalisedContext final : public ProfileContext {
public:
    std::string apiKey() const override { return ""; }
    ProfileEndPoint endPoint() const override {
        return ProfileEndPoint::predefined(PredefinedProfileEndPoint::dev);
    }
    SupportedApps fromApp() const override { return SupportedApps::tovix; }
};

} // namespace profiles
