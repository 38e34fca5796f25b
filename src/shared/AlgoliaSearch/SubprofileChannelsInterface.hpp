#pragma once
// The least the search needs of the sub-profile manager: whether the active sub-profile
// is a child, and its allowed channel ids. The shared sub-profile manager
// (src/shared/Subprofiles) installs its adapter with setShared() when it is made; before
// it exists nobody can be active.
// Also the configuration's children's channels, the fallback of a child's search.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovix {

class SubprofileChannelsInterface {
public:
    virtual ~SubprofileChannelsInterface() = default;
    // The active sub-profile's child flag; absent when nobody is active.
    virtual std::optional<bool> isActiveSubprofileChild() const = 0;
    // The valid channel ids of an active child's channel filter; absent otherwise.
    virtual std::optional<std::vector<std::string>> parentalFilterChannelIds() const = 0;
    // Default: the shared configuration's childChannelIds.
    virtual std::vector<std::string> childChannelIds() const;

    // Never null. Read on the main thread.
    static std::shared_ptr<const SubprofileChannelsInterface> shared();
    // Null restores the default (nobody active).
    static void setShared(std::shared_ptr<const SubprofileChannelsInterface> source);
};

} // namespace tovix
