/*
 * Keeps two replaceable lookup functions for the whole process and answers the current ids by
 * calling them. One mutex guards both, for setting, copying and reading alike.
 */
#include "src/shared/Core/Profiles.hpp"

#include <mutex>

namespace tovix {
namespace {

struct Lookups {
    std::mutex mutex;
    Profiles::Lookup userId;
    Profiles::Lookup subprofileId;
};

// Built at first use, so a lookup can be set even during static initialisation.
Lookups& lookups() {
    static Lookups value;
    return value;
}

// The member pointer picks the lookup. It is copied under the lock and then called; an unset one
// gives no id.
std::optional<std::string> run(Profiles::Lookup Lookups::*member) {
    Profiles::Lookup lookup;
    {
        std::lock_guard lock(lookups().mutex);
        lookup = lookups().*member;
    }
    // Called outside the lock: a lookup may take its owner's own lock.
    return lookup ? lookup() : std::nullopt;
}

} // namespace

std::optional<std::string> Profiles::userId() {
    return run(&Lookups::userId);
}
std::optional<std::string> Profiles::subprofileId() {
    return run(&Lookups::subprofileId);
}

Profiles::Lookup Profiles::userIdLookup() {
    std::lock_guard lock(lookups().mutex);
    return lookups().userId;
}

Profiles::Lookup Profiles::subprofileIdLookup() {
    std::lock_guard lock(lookups().mutex);
    return lookups().subprofileId;
}

void Profiles::setUserIdLookup(Lookup lookup) {
    std::lock_guard lock(lookups().mutex);
    lookups().userId = std::move(lookup);
}

void Profiles::setSubprofileIdLookup(Lookup lookup) {
    std::lock_guard lock(lookups().mutex);
    lookups().subprofileId = std::move(lookup);
}

} // namespace tovix
