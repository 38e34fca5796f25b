#pragma once
// Marks the full continue-watching list screen: shows and search opened from it are pushed
// onto the main menu's stack whatever the caller asked. Its view controller adopts it.

namespace tovix {

class VelkContinueWatchingScreen {
public:
    virtual ~VelkContinueWatchingScreen() = default;
};

} // namespace tovix
