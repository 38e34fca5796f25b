#include "services/src/Collectors.hpp"

namespace services {

void Collectors::record(const std::string& collector, Hit hit) {
    std::lock_guard lock(mutex_);
    auto& kept = hits_[collector];
    kept.push_back(std::move(hit));
    while (kept.size() > limit_)
        kept.pop_front();
}

std::vector<Hit> Collectors::hits(const std::string& collector) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(collector);
    return it == hits_.end() ? std::vector<Hit>{} : std::vector<Hit>(it->second.begin(), it->second.end());
}

void Collectors::clear() {
    std::lock_guard lock(mutex_);
    hits_.clear();
}

} // namespace services
