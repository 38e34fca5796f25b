#pragma once
// The services' timing hook as a test reads it: every request's timing in the order they came,
// and a wait for the next ones.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "services/src/Services.hpp"

namespace servicestest {

class TimingLog {
public:
    // For the services' `Options::timing`; the log outlives the services it is given to.
    std::function<void(const services::RequestTiming&)> hook() {
        return [this](const services::RequestTiming& t) {
            std::lock_guard lock(mutex_);
            timings_.push_back(t);
            told_.notify_all();
        };
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return timings_.size();
    }

    // What has come once there are `count` timings, or once `bound` has passed.
    std::vector<services::RequestTiming> waitFor(std::size_t count, std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        told_.wait_for(lock, bound, [&] { return timings_.size() >= count; });
        return timings_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable told_;
    std::vector<services::RequestTiming> timings_;
};

} // namespace servicestest
