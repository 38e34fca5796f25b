#pragma once
// The services' timing hook as a test or a benchmark reads it: every request's timing (of one
// path, where given) in the order they came, and a wait for the next ones.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "services/src/Services.hpp"

namespace servicestest {

class TimingLog {
public:
    TimingLog() = default;
    // Only the requests for `path` (without the query), say "/v2/shows".
    explicit TimingLog(std::string path) : path_(std::move(path)) {}

    // For the services' `Options::timing`; the log outlives the services it is given to.
    std::function<void(const services::RequestTiming&)> hook() {
        return [this](const services::RequestTiming& t) {
            if (!path_.empty() && t.path != path_)
                return;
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

    // The services' own time in milliseconds of the newest request once more than `seen` came
    // (the hook may hear of one just after its client has the last byte); 0 when none came
    // within `bound`.
    double msOnceMoreThan(std::size_t seen, std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        if (!told_.wait_for(lock, bound, [&] { return timings_.size() > seen; }))
            return 0;
        return std::chrono::duration<double, std::milli>(timings_.back().handling).count();
    }

private:
    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable told_;
    std::vector<services::RequestTiming> timings_;
};

} // namespace servicestest
