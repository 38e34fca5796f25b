#pragma once
// A process-wide switch that makes every later write of the defaults stores and the secure
// store fail as it does on a full file system (SQLite's "database or disk is full", a short
// write): the write reports false and leaves the old value. Reads go on as before. Tests and
// the device shell's --fail-state-writes use it; it is off unless set.
namespace platform::store {

void setWritesFail(bool fail);
bool writesFail();

// Sets the switch for a scope and puts the earlier value back (tests).
class ScopedWritesFail {
public:
    explicit ScopedWritesFail(bool fail = true) : earlier_(writesFail()) { setWritesFail(fail); }
    ~ScopedWritesFail() { setWritesFail(earlier_); }
    ScopedWritesFail(const ScopedWritesFail&) = delete;
    ScopedWritesFail& operator=(const ScopedWritesFail&) = delete;

private:
    bool earlier_;
};

} // namespace platform::store
