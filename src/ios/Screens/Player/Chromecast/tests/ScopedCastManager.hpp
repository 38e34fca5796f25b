#pragma once
// The process's one cast manager replaced for a scope: what a fixture or case installs goes,
// and the manager that was there comes back, when the scope ends.
#include <memory>
#include <utility>

#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "testing/ScopedValue.hpp"

namespace casttest {

using ScopedCastManager = ::testing::ScopedValue<std::shared_ptr<tovix::VelkCastManaging>>;

inline ScopedCastManager scopedCastManager(std::shared_ptr<tovix::VelkCastManaging> manager) {
    return ::testing::scopedShared<tovix::VelkCastManaging>(std::move(manager));
}

} // namespace casttest
