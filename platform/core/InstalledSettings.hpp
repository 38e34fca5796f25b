#pragma once
// The process-wide value of one kind of settings: on first read its defaults with the
// environment's overrides (`S::fromEnvironment`), until the shell or a test installs its own.
// Any thread may read or install.
#include <mutex>
#include <optional>

#include "platform/core/Environment.hpp"

namespace platform {

template <typename S> class InstalledSettings {
public:
    static S current() {
        std::lock_guard lock(slot().mutex);
        if (!slot().settings)
            slot().settings = S::fromEnvironment(*ProcessEnvironment::shared());
        return *slot().settings;
    }
    static void install(S settings) {
        std::lock_guard lock(slot().mutex);
        slot().settings = std::move(settings);
    }

private:
    struct Slot {
        std::mutex mutex;
        std::optional<S> settings;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

} // namespace platform
