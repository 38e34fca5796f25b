#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace testing {

// Collects values from any thread; waits are bounded by real time, never sleeps.
template <typename V> class Collector {
public:
    void add(V value) {
        // Notified under the lock: a waiter that sees the value may end the test and destroy
        // the collector, which it cannot do before this call has let go of the mutex.
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    auto adder() {
        return [this](V v) { add(std::move(v)); };
    }
    // True once at least n values arrived.
    bool waitFor(std::size_t n, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return values_.size() >= n; });
    }
    std::vector<V> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return values_.size();
    }
    V first() const {
        std::lock_guard lock(mutex_);
        return values_.at(0);
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<V> values_;
    std::vector<std::thread::id> threads_;
};

} // namespace testing
