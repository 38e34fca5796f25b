#pragma once
// The media objects live on the main thread; the toolkit's one checker stops a debug build
// on a call from elsewhere.
#include "platform/ui/MainThread.hpp"

namespace platform::media::detail {

inline void requireMainThread(const char* member) {
    ui::requireMainThread("media", member);
}

} // namespace platform::media::detail
