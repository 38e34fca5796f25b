#pragma once
// The cast objects live on the main thread; the toolkit's one checker stops a debug build
// on a call from elsewhere.
#include "platform/ui/MainThread.hpp"

namespace platform::cast::detail {

inline void requireMainThread(const char* member) {
    ui::requireMainThread("cast", member);
}

} // namespace platform::cast::detail
