#pragma once
// The tracker library's process-wide hooks for a scope: the user id lookup (empty: the default
// id of the process) and the factory trackers are made by (empty: HTTP trackers); the hook
// from before comes back afterwards.
#include <optional>
#include <string>
#include <utility>

#include "platform/vendor/tracker/VelkTracker.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::tracker::tests {

using ScopedUserUUIDLookup = ::testing::ScopedValue<VelkTracker::UserUUIDLookup>;

inline ScopedUserUUIDLookup scopedUserUUIDLookup(VelkTracker::UserUUIDLookup lookup) {
    return {VelkTracker::userUUIDLookup, VelkTracker::setUserUUIDLookup, std::move(lookup)};
}
// A lookup that answers `id`.
inline ScopedUserUUIDLookup scopedUserUUID(std::optional<std::string> id) {
    return scopedUserUUIDLookup([id = std::move(id)] { return id; });
}

using ScopedTrackerFactory = ::testing::ScopedValue<VelkTracker::Factory>;

inline ScopedTrackerFactory scopedTrackerFactory(VelkTracker::Factory factory) {
    return {VelkTracker::factory, [](VelkTracker::Factory f) { VelkTracker::setFactory(std::move(f)); },
            std::move(factory)};
}

} // namespace platform::tracker::tests
