#pragma once
// The media objects live on the main thread; a debug build stops on a call from elsewhere.
#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::media::detail {

inline void requireMainThread([[maybe_unused]] const char* what) {
#ifndef NDEBUG
    if (!dispatch::isMainThread())
        fatal(std::string(what) + " must be called on the main thread");
#endif
}

} // namespace platform::media::detail
