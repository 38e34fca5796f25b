#pragma once
// The cast state of a context and the notification that announces its changes.
#include <cstdint>

namespace platform::cast {

// Numbered as the sender library numbers them.
enum class CastState : std::int64_t {
    noDevicesAvailable = 0,
    notConnected = 1,
    connecting = 2,
    connected = 3
};

// Posted on the context's notification centre with the context as object, in a later main
// turn after each change; the user info carries the new state under kCastStateKey (an integer).
// Several changes in one turn post one notification each: a handler reads the state afresh.
inline constexpr const char* kCastStateDidChangeNotification = "CastStateDidChangeNotification";
inline constexpr const char* kCastStateKey = "castState";

} // namespace platform::cast
