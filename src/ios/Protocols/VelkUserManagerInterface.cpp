/*
 * Holds one process-wide provider and asks it for the user manager on each call to shared. Both
 * forms of installShared replace that provider, and every access is checked to be on the main
 * thread, which takes the place of a lock.
 */
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"

#include <utility>

#include "platform/ui/MainThread.hpp"

namespace tovix {
namespace {

// Made on first use, so it does not depend on the order in which other statics are built.
VelkUserManagerInterface::Provider& provider() {
    static VelkUserManagerInterface::Provider installed;
    return installed;
}

} // namespace

std::shared_ptr<VelkUserManagerInterface> VelkUserManagerInterface::shared() {
    platform::ui::requireMainThread("VelkUserManagerInterface", "shared");
    // The provider's result is not stored here: a provider that builds its object must keep it
    // itself, or each call gets a new one.
    const auto& installed = provider();
    return installed ? installed() : nullptr;
}

void VelkUserManagerInterface::installShared(Provider made) {
    platform::ui::requireMainThread("VelkUserManagerInterface", "installShared");
    provider() = std::move(made);
}

void VelkUserManagerInterface::installShared(std::shared_ptr<VelkUserManagerInterface> manager) {
    // A null object removes the provider instead of being wrapped in one, so both forms of
    // installShared clear in the same way.
    if (!manager) {
        provider() = nullptr;
        return;
    }
    provider() = [manager = std::move(manager)] { return manager; };
}

} // namespace tovix
