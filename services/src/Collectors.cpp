/*
 * Keeps a window of hits for each collector name, where one mutex guards every window and readers
 * get copies, oldest hit first.
 */
#include "services/src/Collectors.hpp"

namespace services {

namespace {

std::size_t sizeOf(const Hit& hit) {
    return hit.method.size() + hit.target.size() + hit.contentType.size() + hit.body.size();
}

} // namespace

void Collectors::record(const std::string& collector, Hit hit) {
    std::lock_guard lock(mutex_);
    auto& kept = windows_[collector];
    // Measured before the move below empties the strings; eviction subtracts the same sum, so the
    // unsigned total cannot wrap.
    kept.bytes += sizeOf(hit);
    kept.hits.push_back(std::move(hit));
    // With the default 262144 bytes, a 300000-byte hit evicts all older ones and stays alone until
    // the next hit pushes it out.
    while (kept.hits.size() > limit_ || (kept.bytes > bytes_ && kept.hits.size() > 1)) {
        kept.bytes -= sizeOf(kept.hits.front());
        kept.hits.pop_front();
        ++kept.dropped;
    }
}

std::vector<Hit> Collectors::hits(const std::string& collector) const {
    std::lock_guard lock(mutex_);
    // Looked up with find, so asking about an unknown collector creates no window.
    auto it = windows_.find(collector);
    return it == windows_.end() ? std::vector<Hit>{} : std::vector<Hit>(it->second.hits.begin(), it->second.hits.end());
}

std::uint64_t Collectors::dropped(const std::string& collector) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(collector);
    return it == windows_.end() ? 0 : it->second.dropped;
}

void Collectors::clear() {
    std::lock_guard lock(mutex_);
    // The dropped counts go too, so they restart from 0.
    windows_.clear();
}

} // namespace services
