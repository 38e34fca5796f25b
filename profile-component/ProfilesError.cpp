#include "profile-component/ProfilesError.hpp"

namespace profiles {

ProfilesError ProfilesError::from(const platform::Error& error) {
    if (auto own = error.as<ProfilesError>())
        return *own;
    return general(error.localizedDescription());
}

std::optional<std::string> ProfilesError::errorDescription() const {
    std::string text;
    switch (kind_) {
    case Kind::server:
        text = "Server error - " + payload_;
        break;
    case Kind::initialization:
        text = "Initialization error - " + payload_;
        break;
    case Kind::decode:
        text = "Decode error - " + payload_;
        break;
    case Kind::invalidUser:
        text = "Invalid user error - " + payload_;
        break;
    case Kind::general:
        text = "General error - " + payload_;
        break;
    case Kind::secretKeyNotSet:
        text = "secret key not set.";
        break;
    case Kind::unauthorizedUserLogout:
        text = "unauthorized user logout";
        break;
    case Kind::storage:
        text = "Storage error - " + payload_;
        break;
    }
    return "Profiles " + text;
}

} // namespace profiles
