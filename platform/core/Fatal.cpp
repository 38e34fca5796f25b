/*
 * Reports a fatal message on stderr, flushes it, then aborts without running destructors.
 */
#include "platform/core/Fatal.hpp"

#include <cstdio>
#include <cstdlib>

namespace platform {

void fatal(std::string_view message) {
    std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace platform
