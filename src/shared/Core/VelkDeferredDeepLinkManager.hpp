#pragma once
// Holds at most one pending deep-link action and performs it on the main queue. Call it from
// the main thread: the slot is read and written on the caller's thread without a lock.
// performDeepLink() never runs the block inline; its work item runs the block, then empties
// the slot, whatever the slot holds by then.
#include <functional>
#include <memory>

namespace tovix {

class VelkDeferredDeepLinkManager : public std::enable_shared_from_this<VelkDeferredDeepLinkManager> {
public:
    using Block = std::function<void()>;

    // Made on first use, never released.
    static const std::shared_ptr<VelkDeferredDeepLinkManager>& shared();
    static std::shared_ptr<VelkDeferredDeepLinkManager> create() {
        return std::make_shared<VelkDeferredDeepLinkManager>();
    }
    VelkDeferredDeepLinkManager() = default;
    virtual ~VelkDeferredDeepLinkManager() = default;

    virtual Block deepLinkBlock() const { return deepLinkBlock_; }
    virtual void setDeepLinkBlock(Block block) { deepLinkBlock_ = std::move(block); }

    // Replaces (and releases) any pending block; an empty block clears the slot.
    void setDeepLink(Block block) { setDeepLinkBlock(std::move(block)); }
    // True when a block was pending; it runs in a later main-queue turn.
    bool performDeepLink();
    void clear() { setDeepLinkBlock({}); }

private:
    Block deepLinkBlock_;
};

} // namespace tovix
