#pragma once
// Network reachability. The device's connection is a process-wide state that tests
// and the device shell set (NetworkConditions); monitors report its changes on their
// reporting queue, and the HTTP session fails requests with "not connected" while
// there is no connection.
#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::net {

// `none` is the older name for `unavailable`; both mean no connection.
enum class ConnectionKind { wifi, cellular, unavailable, none };

const char* describe(ConnectionKind kind);
inline bool isReachable(ConnectionKind kind) {
    return kind == ConnectionKind::wifi || kind == ConnectionKind::cellular;
}

// The simulated state of the device's network.
class NetworkConditions {
public:
    // Wi-Fi until set otherwise.
    static ConnectionKind connection();
    // Tells every started monitor when the kind changes.
    static void setConnection(ConnectionKind kind);
    static bool isReachable() { return net::isReachable(connection()); }

    // Makes creating, or starting, monitors fail from now on (tests).
    static void setMonitorCreationFails(bool fails);
    static void setMonitorStartFails(bool fails);
    static bool monitorCreationFails();
    static bool monitorStartFails();
    // Wi-Fi, no failures.
    static void reset();
};

class ReachabilityError : public ErrorBase {
public:
    enum Code { unableToCreate = 1, unableToStart = 2 };
    explicit ReachabilityError(Code code) : code_(code) {}
    std::string domain() const override { return "platform.net.Reachability"; }
    std::int64_t code() const override { return code_; }
    std::string localizedDescription() const override;

private:
    Code code_;
};

class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    using Callback = std::function<void(Reachability&)>;

    // A monitor reporting on `reportingQueue` (the main queue when null). Fails while
    // NetworkConditions says creation fails.
    static Result<std::shared_ptr<Reachability>>
    create(std::shared_ptr<dispatch::DispatchQueue> reportingQueue = nullptr);
    ~Reachability();

    // Called on the reporting queue when the network becomes reachable, or changes
    // between Wi-Fi and cellular.
    void setWhenReachable(Callback callback);
    // Called on the reporting queue when the network goes away.
    void setWhenUnreachable(Callback callback);

    Result<Unit> startNotifier();
    void stopNotifier();
    bool isNotifierRunning() const;

    // The kind at this moment.
    ConnectionKind connection() const { return NetworkConditions::connection(); }
    const std::shared_ptr<dispatch::DispatchQueue>& reportingQueue() const { return queue_; }

    explicit Reachability(std::shared_ptr<dispatch::DispatchQueue> queue) : queue_(std::move(queue)) {}

private:
    friend class NetworkConditions;
    void report(ConnectionKind kind);

    std::shared_ptr<dispatch::DispatchQueue> queue_;
    mutable std::mutex mutex_;
    Callback whenReachable_;
    Callback whenUnreachable_;
    bool running_ = false;
};

} // namespace platform::net
