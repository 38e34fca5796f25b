/*
 * Holds the process-wide manager in a function-local static, created empty on first use. shared()
 * returns an owning copy; setShared(nullptr) removes the manager.
 */
#include "src/shared/Core/VelkUserStateUpdating.hpp"

namespace tovix {
namespace {
std::shared_ptr<VelkUserStateUpdating>& installed() {
    static std::shared_ptr<VelkUserStateUpdating> manager;
    return manager;
}
} // namespace

std::shared_ptr<VelkUserStateUpdating> VelkUserStateUpdating::shared() {
    return installed();
}

void VelkUserStateUpdating::setShared(std::shared_ptr<VelkUserStateUpdating> manager) {
    installed() = std::move(manager);
}

} // namespace tovix
