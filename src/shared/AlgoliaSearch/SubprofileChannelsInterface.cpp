/*
 * Keeps one process-wide source of sub-profile channels behind a mutex. Until setShared() installs
 * another, and again after it is given null, the slot holds an object that answers absent to both
 * questions, so a caller of shared() need not test for null.
 */
#include "src/shared/AlgoliaSearch/SubprofileChannelsInterface.hpp"

#include <mutex>

#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

namespace {

class NobodyActive final : public SubprofileChannelsInterface {
public:
    std::optional<bool> isActiveSubprofileChild() const override { return std::nullopt; }
    std::optional<std::vector<std::string>> parentalFilterChannelIds() const override { return std::nullopt; }
};

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const SubprofileChannelsInterface>& sourceSlot() {
    static std::shared_ptr<const SubprofileChannelsInterface> source = std::make_shared<NobodyActive>();
    return source;
}

} // namespace

std::vector<std::string> SubprofileChannelsInterface::childChannelIds() const {
    return VelkConfig::shared()->childChannelIds();
}

// The pointer is copied under the lock, so a source a caller already holds stays alive when
// setShared() replaces it.
std::shared_ptr<const SubprofileChannelsInterface> SubprofileChannelsInterface::shared() {
    std::lock_guard lock(sourceMutex());
    return sourceSlot();
}

void SubprofileChannelsInterface::setShared(std::shared_ptr<const SubprofileChannelsInterface> source) {
    std::lock_guard lock(sourceMutex());
    sourceSlot() = source ? std::move(source) : std::make_shared<NobodyActive>();
}

} // namespace tovix
