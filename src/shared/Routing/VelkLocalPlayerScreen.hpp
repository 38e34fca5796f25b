#pragma once
// What routing needs of the on-device player screen, found as the view controller presented
// over the window's root: stop the player, dismiss it, then run the completion.
#include <functional>

namespace tovix {

class VelkLocalPlayerScreen {
public:
    virtual ~VelkLocalPlayerScreen() = default;
    virtual void removePlayerAndDismiss(bool animated, std::function<void()> completion) = 0;
};

} // namespace tovix
