#pragma once
// Where the services and the app keep what a viewer did between runs when no folder is given:
// below the user's state folder ($XDG_STATE_HOME, else ~/.local/state), never a shared /tmp.
#include <filesystem>
#include <string>

namespace services {

// <state home>/<name>; the system's temporary folder only when neither variable is set.
std::filesystem::path defaultStateFolder(const std::string& name);

} // namespace services
