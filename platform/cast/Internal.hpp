/*
 * Gathers static forwarders that let sender code fail or abort a request and hand a request to a
 * receiver.
 */
#pragma once
// How the sender's objects reach each other's private side (not part of the library's face).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cast/Request.hpp"
#include "platform/cast/SimulatedReceiver.hpp"

namespace platform::cast::detail {

// Has no state and adds no checks: each call goes straight to the object given.
struct Access {
    static void fail(Request& r, const Error& e) { r.fail(e); }
    static void abort(Request& r, RequestAbortReason reason) { r.abort(reason); }
    // Items and options are taken by value and moved on, so a caller that moves them in avoids
    // copying the queue.
    static void queueLoad(SimulatedReceiver& d, const std::shared_ptr<Request>& r,
                          std::vector<MediaQueueItem> items, MediaQueueLoadOptions options) {
        d.handleQueueLoad(r, std::move(items), std::move(options));
    }
    // No list and an empty list are different values, and the difference is passed on intact.
    static void activeTracks(SimulatedReceiver& d, const std::shared_ptr<Request>& r,
                             std::optional<std::vector<std::int64_t>> ids) {
        d.handleActiveTracks(r, std::move(ids));
    }
    static void command(SimulatedReceiver& d, const std::shared_ptr<Request>& r, int command,
                        double position) {
        d.handleCommand(r, command, position);
    }
};

} // namespace platform::cast::detail
