#include "profile-component/ProfileContext.hpp"

#include "profile-component/ProfilesSettings.hpp"

namespace profiles {

std::string ProfileContext::apiDomain() const {
    return ProfilesSettings::defaultAPIDomain();
}

} // namespace profiles
