#pragma once
// The app shell's hooks installed for a scope: the main menu's factory, the cast manager's
// factory and the settings defaults' registration (empty: none); the hook from before comes
// back afterwards.
#include <utility>

#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"
#include "testing/ScopedValue.hpp"

namespace apptest {

using ScopedMainMenuFactory = ::testing::ScopedValue<tovix::VelkMainMenuCoordinating::Factory>;

inline ScopedMainMenuFactory scopedMainMenuFactory(tovix::VelkMainMenuCoordinating::Factory factory) {
    return {tovix::VelkMainMenuCoordinating::factory, tovix::VelkMainMenuCoordinating::setFactory,
            std::move(factory)};
}

using ScopedCastManagerFactory = ::testing::ScopedValue<tovix::VelkAppStartupHooks::CastManagerFactory>;

inline ScopedCastManagerFactory scopedCastManagerFactory(tovix::VelkAppStartupHooks::CastManagerFactory factory) {
    return {tovix::VelkAppStartupHooks::castManagerFactory, tovix::VelkAppStartupHooks::setCastManagerFactory,
            std::move(factory)};
}

using ScopedSettingsDefaultsRegistration =
    ::testing::ScopedValue<tovix::VelkAppStartupHooks::SettingsDefaultsRegistration>;

inline ScopedSettingsDefaultsRegistration
scopedSettingsDefaultsRegistration(tovix::VelkAppStartupHooks::SettingsDefaultsRegistration registration) {
    return {tovix::VelkAppStartupHooks::settingsDefaultsRegistration,
            tovix::VelkAppStartupHooks::setSettingsDefaultsRegistration, std::move(registration)};
}

} // namespace apptest
