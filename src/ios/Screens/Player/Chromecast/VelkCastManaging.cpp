/*
 * Holds the process-wide manager in one function-local static behind both accessors, and derives
 * from it the inset a host applies first.
 */
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"

namespace tovix {
namespace {
std::shared_ptr<VelkCastManaging>& slot() {
    // Built on first use, so callers do not depend on static initialisation order.
    static std::shared_ptr<VelkCastManaging> manager;
    return manager;
}
} // namespace

std::shared_ptr<VelkCastManaging> VelkCastManaging::shared() { return slot(); }

void VelkCastManaging::setShared(std::shared_ptr<VelkCastManaging> manager) { slot() = std::move(manager); }

double currentCastMiniControlsInset() {
    auto manager = VelkCastManaging::shared();
    // The null test comes first because the other operand dereferences the manager.
    if (!manager || manager->isMiniMediaControlsContainerHidden())
        return 0;
    return manager->miniMediaControlsMinHeight();
}

} // namespace tovix
