#pragma once
// A session with one cast device: its connection state and, once connected, the remote media
// client of the receiver application.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace platform::cast {

class RemoteMediaClient;
class SimulatedReceiver;

// Numbered as the sender library numbers them.
enum class ConnectionState : std::int64_t {
    disconnected = 0,
    connecting = 1,
    connected = 2,
    disconnecting = 3
};

class CastSession {
public:
    CastSession(std::shared_ptr<SimulatedReceiver> device, std::string sessionID)
        : device_(std::move(device)), sessionID_(std::move(sessionID)) {}

    const std::shared_ptr<SimulatedReceiver>& device() const { return device_; }
    const std::string& sessionID() const { return sessionID_; }
    ConnectionState connectionState() const { return state_; }
    // Null until the session is connected; kept (detached) after it ended.
    const std::shared_ptr<RemoteMediaClient>& remoteMediaClient() const { return client_; }

private:
    friend class SessionManager;
    std::shared_ptr<SimulatedReceiver> device_;
    std::string sessionID_;
    ConnectionState state_ = ConnectionState::connecting;
    std::shared_ptr<RemoteMediaClient> client_;
};

} // namespace platform::cast
