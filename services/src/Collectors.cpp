#include "services/src/Collectors.hpp"

namespace services {

void Collectors::record(const std::string& collector, Hit hit) {
    std::lock_guard lock(mutex_);
    hits_[collector].push_back(std::move(hit));
}

std::vector<Hit> Collectors::hits(const std::string& collector) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(collector);
    return it == hits_.end() ? std::vector<Hit>{} : it->second;
}

void Collectors::clear() {
    std::lock_guard lock(mutex_);
    hits_.clear();
}

} // namespace services
