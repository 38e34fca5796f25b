#pragma once
// The signed-in account's facts that the sub-profile manager reads. The user manager adopts
// it; tests give their own.
#include <optional>
#include <string>

#include "restkit/src/quillo/Dataset/Subprofile.hpp"

namespace tovix {

class GigyaUserContextProvider {
public:
    virtual ~GigyaUserContextProvider() = default;
    virtual bool isLoggedIn() const = 0;
    virtual bool isConsentGranted() const = 0;
    virtual std::optional<std::string> displayName() const = 0;
    virtual std::optional<std::string> uid() const = 0;
    virtual std::optional<std::string> accountType() const = 0;
    virtual std::optional<std::string> email() const = 0;
};

// The user manager's share of an active sub-profile change: it becomes the user-data user
// (none clears it). Called on the main queue.
class SubprofileUserUpdating {
public:
    virtual ~SubprofileUserUpdating() = default;
    virtual void updateUser(const std::optional<restkit::Subprofile>& subprofile) = 0;
};

} // namespace tovix
