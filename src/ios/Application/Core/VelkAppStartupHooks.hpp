#pragma once
// Start-up steps the root coordinator runs but later libraries provide. Each is installed once,
// before the application delegate is made; a missing hook is skipped (see each).
#include <functional>
#include <memory>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"

namespace tovix {

class VelkAppStartupHooks {
public:
    // Makes the one cast manager hosted by the given root view controller (the player library's
    // cast manager over the default notification centre, no cast context, the shared
    // configuration). Every root coordinator's construction puts its answer into
    // VelkCastManaging::setShared; without a factory the slot is emptied (no manager hosted by an
    // older root may stay).
    using CastManagerFactory =
        std::function<std::shared_ptr<VelkCastManaging>(const std::shared_ptr<platform::ui::ViewController>& host)>;
    static void setCastManagerFactory(CastManagerFactory factory);
    static const CastManagerFactory& castManagerFactory();

    // Registers the default value of every settings-bundle row in the standard defaults (the
    // settings library). Run once per construction; without it nothing is registered.
    using SettingsDefaultsRegistration = std::function<void()>;
    static void setSettingsDefaultsRegistration(SettingsDefaultsRegistration registration);
    static const SettingsDefaultsRegistration& settingsDefaultsRegistration();

    // Clears every hook (tests).
    static void reset();
};

} // namespace tovix
