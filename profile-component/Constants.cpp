#include "profile-component/Constants.hpp"

#include "profile-component/ProfilesSettings.hpp"

namespace profiles::Constants {

std::string gigyaAccountDomain() {
    return ProfilesSettings::accountsHost();
}

} // namespace profiles::Constants
