/*
 * Holds the start-up hooks in one process-wide record that setters fill and getters expose by
 * reference.
 */
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"

namespace tovix {
namespace {
struct Hooks {
    VelkAppStartupHooks::CastManagerFactory castManager;
    VelkAppStartupHooks::SettingsDefaultsRegistration settingsDefaults;
};
// Built on first use, so a hook can be set even during static initialisation.
Hooks& hooks() {
    static Hooks h;
    return h;
}
} // namespace

void VelkAppStartupHooks::setCastManagerFactory(CastManagerFactory factory) {
    hooks().castManager = std::move(factory);
}
// Empty until set; calling an empty std::function throws, so test it first.
const VelkAppStartupHooks::CastManagerFactory& VelkAppStartupHooks::castManagerFactory() {
    return hooks().castManager;
}
void VelkAppStartupHooks::setSettingsDefaultsRegistration(SettingsDefaultsRegistration registration) {
    hooks().settingsDefaults = std::move(registration);
}
const VelkAppStartupHooks::SettingsDefaultsRegistration& VelkAppStartupHooks::settingsDefaultsRegistration() {
    return hooks().settingsDefaults;
}
// References handed out earlier stay valid but now see empty hooks.
void VelkAppStartupHooks::reset() { hooks() = Hooks{}; }

} // namespace tovix
