/*
 * Sends a failed check to the installed observer, else stops the program when NDEBUG is not
 * defined. The scoped class swaps the one shared observer in and out, so nested scopes must end in
 * reverse order of their start.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DevelopmentCheck.hpp"

#include <utility>

#include "platform/core/Fatal.hpp"

namespace tovix {

namespace {
DevelopmentCheckObserver& observer() {
    static DevelopmentCheckObserver installed;
    return installed;
}
} // namespace

void developmentCheckFailure(std::string_view message) {
    if (const auto& installed = observer()) {
        installed(message);
        return;
    }
#ifndef NDEBUG
    platform::fatal(message);
#endif
}

ScopedDevelopmentCheckObserver::ScopedDevelopmentCheckObserver(DevelopmentCheckObserver observer_)
    : previous_(std::exchange(observer(), std::move(observer_))) {}

ScopedDevelopmentCheckObserver::~ScopedDevelopmentCheckObserver() {
    observer() = std::move(previous_);
}

} // namespace tovix
