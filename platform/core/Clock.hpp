#pragma once
// Time is a port: every delay, debounce, timer, time-out, cache age and "current
// year" reads the shared clock. Tests install a ManualClock, where time moves only
// when the test advances it.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Date.hpp"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual TimeInterval monotonicNow() const = 0;
    // Wall-clock date.
    virtual Date now() const = 0;
    virtual bool isManual() const { return false; }

    static std::shared_ptr<Clock> shared();
    // Installs a clock for the whole process (tests); null restores the real clock.
    static void setShared(std::shared_ptr<Clock> clock);
};

class RealClock final : public Clock {
public:
    TimeInterval monotonicNow() const override;
    Date now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date(1'767'225'600.0) /* 2026-01-01T00:00:00Z */, TimeInterval monotonicStart = 1000.0);
    TimeInterval monotonicNow() const override;
    Date now() const override;
    bool isManual() const override { return true; }

    // Moves both the monotonic and the wall time forward, then tells the listeners
    // (dispatch uses this to wake timed waits). Negative values are ignored.
    void advance(TimeInterval seconds);
    // Sets the wall date alone (a changed device clock); monotonic time is untouched.
    void setDate(Date date);

    using Listener = std::function<void()>;
    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    mutable std::mutex mutex_;
    TimeInterval monotonic_;
    Date date_;
    int nextId_ = 1;
    std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
};

} // namespace platform
