#pragma once
// Where the services and the app keep what a viewer did between runs when no folder is given:
// below the user's state folder ($XDG_STATE_HOME, else ~/.local/state), never a shared /tmp.
#include <filesystem>
#include <optional>
#include <string>

namespace services {

// <state home>/<name>; the system's temporary folder only when neither variable is set.
std::filesystem::path defaultStateFolder(const std::string& name);

// Replaces the file with text, readable and writable by its owner only (0600): written whole
// beside it and moved over it, so a stop mid-write leaves the last content. A folder it has to
// make is the owner's only (0700). False when it could not be written (the old file stays).
bool writeOwnerOnly(const std::filesystem::path& file, const std::string& text);

// Moves the file aside to "<file>.unreadable.<n>", the first n not taken, never over a copy put
// aside before. The name it now has, or none when it could not be moved.
std::optional<std::filesystem::path> putAside(const std::filesystem::path& file);

} // namespace services
