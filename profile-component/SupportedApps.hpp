#pragma once
// The apps that use the account component; each passes its own token as "next".
#include <array>
#include <string>

#include "profile-component/ScreenSet.hpp"

namespace profiles {

enum class SupportedApps { tovix, zinnet, kestra, solva, brelo };

const std::array<SupportedApps, 5>& allSupportedApps();
// The token depends on the app alone; the screen set is not consulted.
std::string nextURL(SupportedApps app, ScreenSet forScreenSet);

} // namespace profiles
