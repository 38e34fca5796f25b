#pragma once
// The shared toolkit environment (window size, traits, accessibility) installed for a scope:
// a fixture holds one, a case switches it with set(), and the one from before comes back.
#include <memory>

#include "platform/ui/Environment.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::ui::tests {

using ScopedEnvironment = ::testing::ScopedValue<std::shared_ptr<Environment>>;

// A fresh environment of `preset`: what a case changes in it goes with the scope.
inline ScopedEnvironment scopedEnvironment(EnvironmentPreset preset = EnvironmentPreset::phonePortrait) {
    return {Environment::shared, Environment::setShared, Environment::create(preset)};
}
inline ScopedEnvironment scopedEnvironment(std::shared_ptr<Environment> environment) {
    return {Environment::shared, Environment::setShared, std::move(environment)};
}

} // namespace platform::ui::tests
