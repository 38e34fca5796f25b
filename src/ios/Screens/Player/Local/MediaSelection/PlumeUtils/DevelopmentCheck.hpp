#pragma once
// Checks of conditions that hold in every correct build (a bundled icon that is there). In
// development builds (assertions on) a failed check stops the program with its message; in
// release builds it is silent and the caller goes on with its fallback. A test may observe
// failures instead: while an observer is installed it gets the message and nothing stops.
// Main thread only.
#include <functional>
#include <string_view>

namespace tovix {

using DevelopmentCheckObserver = std::function<void(std::string_view message)>;

void developmentCheckFailure(std::string_view message);

// Installs an observer for its lifetime, then puts back the one before.
class ScopedDevelopmentCheckObserver {
public:
    explicit ScopedDevelopmentCheckObserver(DevelopmentCheckObserver observer);
    ~ScopedDevelopmentCheckObserver();
    ScopedDevelopmentCheckObserver(const ScopedDevelopmentCheckObserver&) = delete;
    ScopedDevelopmentCheckObserver& operator=(const ScopedDevelopmentCheckObserver&) = delete;

private:
    DevelopmentCheckObserver previous_;
};

} // namespace tovix
