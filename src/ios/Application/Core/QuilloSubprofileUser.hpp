/*
 * Adapts a bare sub-profile id to the user protocol, so code written for an account user can take
 * a sub-profile in its place. Only the id is stored; the other answers are fixed and do not depend
 * on which sub-profile it is.
 */
#pragma once
// The user-data user of the active sub-profile: its id and nothing else of substance, so
// that user-data calls are made for the sub-profile rather than the account.
#include <string>

#include "profile-component/ProfilesUser.hpp"

namespace tovix {

class QuilloSubprofileUser final : public profiles::ProfilesUserProtocol {
public:
    // The id is taken as given, with no check for an empty one, so the caller has to pass a real
    // id.
    explicit QuilloSubprofileUser(std::string userId) : userId_(std::move(userId)) {}

    std::string userId() const override { return userId_; }
    // Signature and timestamp are empty text, not an absent value, so this user cannot prove an
    // account's identity with them.
    std::string userUIDSignature() const override { return {}; }
    std::string usersignatureTimestamp() const override { return {}; }
    std::string userEmail() const override { return {}; }
    std::string userDisplayName() const override { return {}; }
    // A fixed answer, not the type of the account that owns the sub-profile.
    profiles::GigyaAccountType accountType() const override { return profiles::GigyaAccountType::standard; }
    std::optional<std::string> userFirstName() const override { return {}; }
    std::optional<std::string> userLastName() const override { return {}; }
    std::optional<std::string> userPreferredName() const override { return {}; }
    std::optional<std::string> userPostCode() const override { return {}; }
    // Empty braces mean a null pointer here, as for region and country below, so callers must test
    // before following it; for the optional texts they mean no value.
    std::shared_ptr<const profiles::ProfilesUserState> userState() const override { return {}; }
    std::optional<std::string> userLocationId() const override { return {}; }
    std::shared_ptr<const profiles::ProfilesUserRegion> userRegion() const override { return {}; }
    std::optional<std::string> userBirthDay() const override { return {}; }
    std::optional<std::string> userBirthMonth() const override { return {}; }
    std::optional<std::string> userBirthYear() const override { return {}; }
    std::optional<std::string> userSuburb() const override { return {}; }
    std::optional<std::string> userContactPhone() const override { return {}; }
    std::shared_ptr<const profiles::ProfilesUserCountry> userCountry() const override { return {}; }
    std::optional<std::string> userGender() const override { return {}; }
    // No map at all, which differs from a map without votes.
    std::optional<profiles::VotedMap> voted() const override { return {}; }
    // Stored, not part of the protocol; nothing reads it.
    std::optional<std::string> userCity() const { return {}; }

private:
    // Const, so the identity cannot change under a holder; another sub-profile needs a new object.
    const std::string userId_;
};

} // namespace tovix
