#pragma once
// The signed-in identity as the request contexts see it. The user manager and the
// sub-profile manager install their lookups when they are made; until then (and
// after they are removed) both answer none.
#include <functional>
#include <optional>
#include <string>

namespace tovix {

struct Profiles {
    using Lookup = std::function<std::optional<std::string>()>;

    // The identity-service account id of the signed-in user.
    static std::optional<std::string> userId();
    // The user-data id of the active sub-profile.
    static std::optional<std::string> subprofileId();

    // Installed by the user manager (its signed-in account id) and the sub-profile manager
    // (its active sub-profile's uid); an empty function removes the lookup.
    static void setUserIdLookup(Lookup lookup);
    static void setSubprofileIdLookup(Lookup lookup);
    // The installed lookups (empty when none is), so a test can put back what was there.
    static Lookup userIdLookup();
    static Lookup subprofileIdLookup();
};

} // namespace tovix
