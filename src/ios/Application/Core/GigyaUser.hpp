#pragma once
// The identity handed to the user-data layer: the account user or a sub-profile user.
// Immutable once made, so a snapshot may be read on any thread.
#include <memory>
#include <string>

#include "profile-component/ProfilesUser.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

namespace tovix {

class GigyaUser : public VelkQuilloUser {
public:
    // None for no user, never an empty identity.
    static std::shared_ptr<const GigyaUser> make(std::shared_ptr<const profiles::ProfilesUserProtocol> profilesUser);
    explicit GigyaUser(std::shared_ptr<const profiles::ProfilesUserProtocol> profilesUser)
        : profilesUser(std::move(profilesUser)) {}

    const std::shared_ptr<const profiles::ProfilesUserProtocol> profilesUser;

    std::string userId() const override { return profilesUser->userId(); }
    virtual std::string userUIDSignature() const { return profilesUser->userUIDSignature(); }
    virtual std::string usersignatureTimestamp() const { return profilesUser->usersignatureTimestamp(); }
    virtual std::string accountDisplayName() const { return profilesUser->userDisplayName(); }
    virtual profiles::GigyaAccountType accountType() const { return profilesUser->accountType(); }
};

inline std::shared_ptr<const GigyaUser> GigyaUser::make(std::shared_ptr<const profiles::ProfilesUserProtocol> user) {
    if (!user)
        return nullptr;
    return std::make_shared<const GigyaUser>(std::move(user));
}

} // namespace tovix
