#pragma once
// The one channel source, replaced for a case's scope: a fixed list, or a list the case changes.
#include <memory>
#include <utility>

#include "src/shared/Core/ShownChannels.hpp"
#include "testing/ScopedValue.hpp"

namespace coretest {

using ScopedShownChannels = ::testing::ScopedValue<tovix::ShownChannelsSource::Read>;

inline ScopedShownChannels scopedShownChannels(tovix::ShownChannelsSource::Read source) {
    return {
        tovix::ShownChannelsSource::installed,
        [](tovix::ShownChannelsSource::Read read) { tovix::ShownChannelsSource::install(std::move(read)); },
        std::move(source)};
}

// The source reads `channels` at every ask: the case writes it between two requests.
inline ScopedShownChannels scopedShownChannels(std::shared_ptr<const tovix::ShownChannels> channels) {
    return scopedShownChannels([channels] { return *channels; });
}

} // namespace coretest
