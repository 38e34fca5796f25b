/*
 * Keeps one process-wide count by posting signed changes to the main queue, each followed by a
 * further post that tells the sink whether the count is non-zero.
 */
#include "restkit/src/Core/NetworkActivityCounter.hpp"

#include <mutex>

#include "platform/dispatch/Dispatch.hpp"

namespace restkit {
namespace {

// Main thread only.
long counter = 0;

std::mutex indicatorMutex;
std::function<void(bool)>& indicatorSink() {
    static std::function<void(bool)> sink;
    return sink;
}

void showIndicator() {
    platform::dispatch::DispatchQueue::main()->async([] {
        std::function<void(bool)> sink;
        {
            // Copied under the lock and called after its release, so a sink that itself calls
            // setIndicator does not deadlock on this non-recursive mutex.
            std::lock_guard lock(indicatorMutex);
            sink = indicatorSink();
        }
        if (sink)
            sink(counter != 0);
    });
}

void change(long delta) {
    platform::dispatch::DispatchQueue::main()->async([delta] {
        counter += delta;
        showIndicator();
    });
}

} // namespace

void NetworkActivityCounter::increase() {
    change(+1);
}
void NetworkActivityCounter::decrease() {
    change(-1);
}

void NetworkActivityCounter::setIndicator(std::function<void(bool)> indicator) {
    std::lock_guard lock(indicatorMutex);
    indicatorSink() = std::move(indicator);
}

long NetworkActivityCounter::currentCount() {
    return counter;
}

} // namespace restkit
