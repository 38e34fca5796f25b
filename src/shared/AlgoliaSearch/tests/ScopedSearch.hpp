#pragma once
// What a search case installs process-wide, held for its scope: the sub-profile source the
// filters read, and for the search fixtures the hosted search's addresses and the search
// settings. All of it comes back as it was when the scope ends.
#include <memory>
#include <optional>
#include <string>

#include "src/shared/AlgoliaSearch/SubprofileChannelsInterface.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "testing/ProcessWide.hpp"

namespace tovix::tests {

using ScopedSubprofileChannels = ::testing::ScopedValue<std::shared_ptr<const SubprofileChannelsInterface>>;

inline ScopedSubprofileChannels scopedSubprofileChannels(std::shared_ptr<const SubprofileChannelsInterface> source) {
    return {SubprofileChannelsInterface::shared, SubprofileChannelsInterface::setShared, std::move(source)};
}

class ScopedSearch {
public:
    ScopedSearch(std::optional<std::string> baseURL, VelkSearchSettings settings,
                 std::shared_ptr<const SubprofileChannelsInterface> subprofiles)
        : addresses_(baseURL), settings_(::testing::scopedCurrent(std::move(settings))),
          subprofiles_(scopedSubprofileChannels(std::move(subprofiles))) {}

    // Both services at another address (the local services after a restart).
    void setBaseURL(const std::optional<std::string>& url) { addresses_.set(url); }
    void setSubprofiles(std::shared_ptr<const SubprofileChannelsInterface> subprofiles) {
        subprofiles_.set(std::move(subprofiles));
    }

private:
    ::testing::ScopedHostedSearch addresses_;
    ::testing::ScopedValue<VelkSearchSettings> settings_;
    ScopedSubprofileChannels subprofiles_;
};

} // namespace tovix::tests
