#pragma once
// The status bar's network-activity flag: one process-wide on/off value, not a counter.
// Main thread only. The application may watch it to show its indicator.
#include <functional>

namespace coresearch {

class NetworkActivityIndicator {
public:
    static bool isVisible();
    static void setVisible(bool visible);
    // Called with every change; null removes the observer.
    static void setObserver(std::function<void(bool)> observer);
};

} // namespace coresearch
