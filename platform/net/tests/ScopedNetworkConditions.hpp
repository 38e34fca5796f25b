#pragma once
// The device's simulated network for a scope: Wi-Fi (or the given kind) with monitors that
// can be made and started, switched through the scope; the connection and both failure
// switches come back as they were afterwards (a change of kind is told to started monitors).
#include "platform/net/Reachability.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::net::tests {

class ScopedNetworkConditions {
public:
    explicit ScopedNetworkConditions(ConnectionKind kind = ConnectionKind::wifi)
        : connection_(NetworkConditions::connection, NetworkConditions::setConnection, kind),
          creationFails_(NetworkConditions::monitorCreationFails, NetworkConditions::setMonitorCreationFails, false),
          startFails_(NetworkConditions::monitorStartFails, NetworkConditions::setMonitorStartFails, false) {}

    void setConnection(ConnectionKind kind) { connection_.set(kind); }
    void setMonitorCreationFails(bool fails) { creationFails_.set(fails); }
    void setMonitorStartFails(bool fails) { startFails_.set(fails); }

private:
    ::testing::ScopedValue<ConnectionKind> connection_;
    ::testing::ScopedValue<bool> creationFails_;
    ::testing::ScopedValue<bool> startFails_;
};

} // namespace platform::net::tests
