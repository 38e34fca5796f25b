#pragma once
// The count of requests in flight, which drives the application's network-activity
// indicator. Changes are posted to the main queue, so the count is touched there alone.
#include <functional>

namespace restkit {

class NetworkActivityCounter {
public:
    // Callable from any thread; each posts one change to the main queue.
    static void increase();
    static void decrease();

    // Where the indicator is shown (the application wires its activity indicator here).
    // Called on the main queue with true while the count is not 0.
    static void setIndicator(std::function<void(bool visible)> indicator);
    // The count once every posted change has run; read it on the main thread.
    static long currentCount();
};

} // namespace restkit
