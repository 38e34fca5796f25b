#pragma once
// A small in-memory cache of HTTP answers, shared by the sessions that use it.
// Entry ages read the clock port, so tests age entries with the manual clock.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"

namespace platform::net {

struct CachedURLResponse {
    std::shared_ptr<const HTTPURLResponse> response;
    Data data;
    // Wall-clock date and monotonic time of receipt (or of the last revalidation).
    Date receivedAt;
    TimeInterval storedAt = 0;
    // The request's values of the fields the answer varies by (absent: not sent).
    std::vector<std::pair<std::string, std::optional<std::string>>> varyValues;

    // Seconds since the answer left the origin, by the clock port.
    TimeInterval currentAge() const;
    TimeInterval freshnessLifetime() const;
};

class URLCache {
public:
    static constexpr std::size_t kDefaultMemoryCapacity = 10 * 1024 * 1024;
    explicit URLCache(std::size_t memoryCapacity = kDefaultMemoryCapacity);
    // The cache of the default session configuration.
    static std::shared_ptr<URLCache> shared();

    // The entry for the request's URL whose varied fields match the request.
    std::optional<CachedURLResponse> cachedResponse(const URLRequest& request) const;
    // Stores the answer for the request when the protocol allows it; returns whether it did.
    bool storeCachedResponse(const URLRequest& request, std::shared_ptr<const HTTPURLResponse> response,
                             Data data);
    // Folds a 304's header fields into the entry and restarts its age; returns the updated entry.
    std::optional<CachedURLResponse> updateCachedResponse(const URLRequest& request,
                                                          const HTTPURLResponse& notModified);
    void removeCachedResponse(const URLRequest& request);
    void removeAllCachedResponses();

    std::size_t memoryCapacity() const { return capacity_; }
    std::size_t currentMemoryUsage() const;
    std::size_t count() const;

    // The key of a request: its URL text without a fragment.
    static std::string key(const URLRequest& request);

private:
    struct Slot {
        CachedURLResponse entry;
        std::size_t cost = 0;
        std::list<std::string>::iterator lru;
    };
    void eraseLocked(std::unordered_map<std::string, Slot>::iterator it);
    static std::size_t costOf(const CachedURLResponse& e);

    std::size_t capacity_;
    mutable std::mutex mutex_;
    mutable std::list<std::string> lru_; // most recently used first
    std::unordered_map<std::string, Slot> entries_;
    std::size_t usage_ = 0;
};

} // namespace platform::net
