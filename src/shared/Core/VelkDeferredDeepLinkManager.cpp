/*
 * Hands the pending deep-link block to a later main-queue turn and reports whether there was one.
 */
#include "src/shared/Core/VelkDeferredDeepLinkManager.hpp"

#include "platform/dispatch/Dispatch.hpp"

namespace tovix {

const std::shared_ptr<VelkDeferredDeepLinkManager>& VelkDeferredDeepLinkManager::shared() {
    static const auto instance = create();
    return instance;
}

bool VelkDeferredDeepLinkManager::performDeepLink() {
    auto block = deepLinkBlock();
    if (!block)
        return false;
    std::weak_ptr<VelkDeferredDeepLinkManager> weakSelf = weak_from_this();
    // The work item holds its own copy of the block, and the weak pointer avoids extending the
    // manager's life.
    platform::dispatch::DispatchQueue::main()->async([block, weakSelf] {
        block();
        if (auto self = weakSelf.lock())
            self->setDeepLinkBlock({});
    });
    return true;
}

} // namespace tovix
