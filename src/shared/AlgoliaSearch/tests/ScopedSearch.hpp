#pragma once
// What a search case installs process-wide, held for its scope: the one channel source the
// filters read, and for the search fixtures the hosted search's addresses and the search
// settings. All of it comes back as it was when the scope ends.
#include <memory>
#include <optional>
#include <string>

#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "src/shared/Core/tests/ScopedShownChannels.hpp"
#include "testing/ProcessWide.hpp"

namespace tovix::tests {

class ScopedSearch {
public:
    ScopedSearch(std::optional<std::string> baseURL, VelkSearchSettings settings,
                 ShownChannelsSource::Read channels)
        : addresses_(baseURL), settings_(::testing::scopedCurrent(std::move(settings))),
          channels_(coretest::scopedShownChannels(std::move(channels))) {}

    // Both services at another address (the local services after a restart).
    void setBaseURL(const std::optional<std::string>& url) { addresses_.set(url); }
    void setChannels(ShownChannelsSource::Read channels) { channels_.set(std::move(channels)); }

private:
    ::testing::ScopedHostedSearch addresses_;
    ::testing::ScopedValue<VelkSearchSettings> settings_;
    coretest::ScopedShownChannels channels_;
};

} // namespace tovix::tests
