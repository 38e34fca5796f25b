#include "platform/core/Memory.hpp"

#include <malloc.h>

#include <cstdlib>

namespace platform {

void configureAllocator() {
    static const bool once = [] {
        // The allocator fixes its arena limit when it first needs one more arena.
        if (!std::getenv("MALLOC_ARENA_MAX"))
            mallopt(M_ARENA_MAX, 2);
        // Setting either threshold turns off their growth.
        if (!std::getenv("MALLOC_MMAP_THRESHOLD_"))
            mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        if (!std::getenv("MALLOC_TRIM_THRESHOLD_"))
            mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        return true;
    }();
    (void)once;
}

void returnFreedMemory() {
    malloc_trim(0);
}

} // namespace platform
