/*
 * Keeps HTTP answers in memory by URL until they are replaced, removed or pushed out by newer
 * ones. A map slot holds each entry together with its place in a recency list, and one mutex
 * guards the map, the list and the running total of costs. Lookups return an entry whether fresh
 * or stale; the session's engine compares its age with its lifetime, and after a 304 has it
 * updated rather than stored anew.
 */
#include "platform/net/URLCache.hpp"

#include "platform/core/Clock.hpp"
#include "platform/net/HTTPCacheRules.hpp"

namespace platform::net {

namespace {
// Splits at commas and trims blanks: "Accept, Origin" gives Accept and Origin. Empty pieces are
// dropped, and a missing Vary field gives an empty list.
std::vector<std::string> varyNames(const HTTPHeaderFields& headers) {
    std::vector<std::string> names;
    const std::string vary = headers.value("Vary").value_or("");
    std::size_t start = 0;
    // Equality covers a trailing comma: start then equals the size, where substr still returns an
    // empty string instead of throwing.
    while (start <= vary.size()) {
        std::size_t comma = vary.find(',', start);
        std::string name = vary.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.erase(name.begin());
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}
} // namespace

TimeInterval CachedURLResponse::currentAge() const {
    // Monotonic time, so setting the wall clock does not change the age; the clamp below keeps a
    // negative difference from making the answer younger.
    const TimeInterval resident = Clock::shared()->monotonicNow() - storedAt;
    return cache::initialAge(response->allHeaderFields(), receivedAt) + std::max(0.0, resident);
}

TimeInterval CachedURLResponse::freshnessLifetime() const {
    return cache::freshnessLifetime(response->statusCode(), response->allHeaderFields(), receivedAt);
}

URLCache::URLCache(std::size_t memoryCapacity) : capacity_(memoryCapacity) {}

std::shared_ptr<URLCache> URLCache::shared() {
    static const auto cache = std::make_shared<URLCache>();
    return cache;
}

std::string URLCache::key(const URLRequest& request) {
    std::string k = request.urlString();
    if (auto hash = k.find('#'); hash != std::string::npos)
        k.erase(hash);
    return k;
}

std::size_t URLCache::costOf(const CachedURLResponse& e) {
    // The flat 256 makes empty bodies count too: 1000 body bytes and one field with a 4-character
    // name and value cost 1264.
    std::size_t cost = e.data.size() + 256;
    for (const auto& [n, v] : e.response->allHeaderFields())
        cost += n.size() + v.size();
    return cost;
}

std::optional<CachedURLResponse> URLCache::cachedResponse(const URLRequest& request) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key(request));
    if (it == entries_.end())
        return std::nullopt;
    // An entry stored for Accept-Language "en" is a miss for "de" but stays in place; a field
    // absent then must be absent now.
    for (const auto& [name, value] : it->second.entry.varyValues)
        if (request.value(name) != value)
            return std::nullopt;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.entry;
}

bool URLCache::storeCachedResponse(const URLRequest& request, std::shared_ptr<const HTTPURLResponse> response,
                                   Data data) {
    if (!response || !cache::isStorable(request.httpMethod, request.allHTTPHeaderFields,
                                        response->statusCode(), response->allHeaderFields()))
        return false;
    CachedURLResponse entry;
    entry.response = std::move(response);
    entry.data = std::move(data);
    auto clock = Clock::shared();
    entry.receivedAt = clock->now();
    entry.storedAt = clock->monotonicNow();
    for (auto& name : varyNames(entry.response->allHeaderFields()))
        entry.varyValues.emplace_back(name, request.value(name));
    const std::size_t cost = costOf(entry);
    std::lock_guard lock(mutex_);
    const std::string k = key(request);
    // The old entry goes before the size check, so an answer too large to keep still displaces it.
    if (auto it = entries_.find(k); it != entries_.end())
        eraseLocked(it);
    // Entries above a twentieth of the capacity would push out too much.
    if (cost > capacity_ / 20)
        return false;
    // Evicts from the least recently used end. The size check above ensures that the new entry
    // fits once the list is empty.
    while (usage_ + cost > capacity_ && !lru_.empty())
        eraseLocked(entries_.find(lru_.back()));
    // The node must exist first, because the slot keeps an iterator to it; later splices leave
    // that iterator valid.
    lru_.push_front(k);
    entries_.emplace(k, Slot{std::move(entry), cost, lru_.begin()});
    usage_ += cost;
    return true;
}

std::optional<CachedURLResponse> URLCache::updateCachedResponse(const URLRequest& request,
                                                                const HTTPURLResponse& notModified) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key(request));
    // Happens when the entry was evicted while the server was being asked; the engine then hands
    // on the 304 itself.
    if (it == entries_.end())
        return std::nullopt;
    CachedURLResponse& e = it->second.entry;
    HTTPHeaderFields merged = e.response->allHeaderFields();
    for (const auto& [name, value] : notModified.allHeaderFields()) {
        // The stored body keeps its own framing.
        if (equalsIgnoringCase(name, "Content-Length") || equalsIgnoringCase(name, "Transfer-Encoding") ||
            equalsIgnoringCase(name, "Content-Encoding"))
            continue;
        merged.setValue(value, name);
    }
    // A new object, since earlier callers may still share the old one. The stored status is kept,
    // not the 304.
    e.response = std::make_shared<HTTPURLResponse>(e.response->url(), e.response->statusCode(),
                                                   std::move(merged), e.response->httpVersion());
    auto clock = Clock::shared();
    e.receivedAt = clock->now();
    e.storedAt = clock->monotonicNow();
    // usage_ must stay the sum of the slot costs, so the old cost is taken out before it is
    // overwritten.
    usage_ -= it->second.cost;
    it->second.cost = costOf(e);
    usage_ += it->second.cost;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return e;
}

void URLCache::removeCachedResponse(const URLRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(key(request)); it != entries_.end())
        eraseLocked(it);
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    lru_.clear();
    usage_ = 0;
}

std::size_t URLCache::currentMemoryUsage() const {
    std::lock_guard lock(mutex_);
    return usage_;
}

std::size_t URLCache::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

// The caller holds mutex_ and passes a valid iterator. The map entry goes last because its slot
// supplies the cost and the list position.
void URLCache::eraseLocked(std::unordered_map<std::string, Slot>::iterator it) {
    usage_ -= it->second.cost;
    lru_.erase(it->second.lru);
    entries_.erase(it);
}

} // namespace platform::net
