/*
 * Holds one process-wide atomic flag, false at start, that any thread may set or read without a
 * mutex.
 */
#include "platform/store/WriteFaults.hpp"

#include <atomic>

namespace platform::store {

namespace {
std::atomic<bool>& flag() {
    static std::atomic<bool> fail{false};
    return fail;
}
} // namespace

void setWritesFail(bool fail) {
    flag().store(fail);
}

bool writesFail() {
    return flag().load();
}

} // namespace platform::store
