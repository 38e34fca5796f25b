#pragma once
// Scoped forms of what the user manager and the sub-profile manager install for the process (the
// signed-in identity's look-ups, the user-state updater): a fixture that sets one holds the
// scope, and what was there before comes back when it ends.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "testing/ScopedValue.hpp"

namespace coretest {

using ScopedLookup = testing::ScopedValue<tovix::Profiles::Lookup>;

inline ScopedLookup scopedUserIdLookup(tovix::Profiles::Lookup lookup = {}) {
    return {tovix::Profiles::userIdLookup, tovix::Profiles::setUserIdLookup, std::move(lookup)};
}
inline ScopedLookup scopedSubprofileIdLookup(tovix::Profiles::Lookup lookup = {}) {
    return {tovix::Profiles::subprofileIdLookup, tovix::Profiles::setSubprofileIdLookup, std::move(lookup)};
}
// A look-up that always answers `id`.
inline tovix::Profiles::Lookup fixedId(std::optional<std::string> id) {
    return [id = std::move(id)] { return id; };
}

using ScopedUserState = testing::ScopedValue<std::shared_ptr<tovix::VelkUserStateUpdating>>;

inline ScopedUserState scopedUserState(std::shared_ptr<tovix::VelkUserStateUpdating> updater) {
    return testing::scopedShared<tovix::VelkUserStateUpdating>(std::move(updater));
}

} // namespace coretest
