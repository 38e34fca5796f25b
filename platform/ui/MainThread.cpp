/*
 * Compares the calling thread with the main one and hands fatal a message built from the two
 * names; NDEBUG removes the check.
 */
#include "platform/ui/MainThread.hpp"

#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::ui {

void requireMainThread([[maybe_unused]] const char* object, [[maybe_unused]] const char* member) {
#ifndef NDEBUG
    if (!dispatch::isMainThread())
        fatal(std::string(object) + "." + member + " called off the main thread");
#endif
}

} // namespace platform::ui
