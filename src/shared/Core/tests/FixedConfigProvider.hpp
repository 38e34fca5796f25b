/*
 * Stands in for the remote configuration: public fields feed the getters a test can steer, and the
 * others return fixed literals, so varying one of those needs a new field.
 */
#pragma once
// Remote values for the suites: every flag off and every list empty unless a test sets it;
// the custom-event flag counts its reads.
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Core/VelkConfigProvider.hpp"

namespace coretest {

struct FixedConfigProvider : tovix::VelkConfigProvider {
    bool unstructuredEvents = false;
    // Mutable because the getter that counts is const. It is a plain int, so reads must not come
    // from several threads at once.
    mutable int unstructuredEventReads = 0;
    bool segmentedHome = false;
    tovix::StringMap segmentedHomeCategories, segmentedHomeModules;

    bool emitUnstructuredEventEnabled() const override {
        ++unstructuredEventReads;
        return unstructuredEvents;
    }
    bool childSegmentedHome() const override { return segmentedHome; }
    tovix::StringMap childSegmentedHomeCategories() const override { return segmentedHomeCategories; }
    tovix::StringMap childSegmentedHomeRecsModuleIDs() const override { return segmentedHomeModules; }
    bool liveRewindEnabled() const override { return false; }
    bool nowNextEnabled() const override { return false; }
    bool audioDescriptionEnabled() const override { return false; }
    std::optional<std::vector<tovix::PlaylistConfig>> playlistConfigs() const override {
        // Reports no playlist configuration at all, which a caller can tell apart from an empty
        // list.
        return std::nullopt;
    }
    std::vector<std::string> blockedCollections() const override { return {}; }
    bool hls4StreamEnabled() const override { return false; }
    bool shouldApplyFavouriteAttrs() const override { return false; }
    tovix::VelkWatchlistExperimentOne watchListExperimentOne() const override {
        // False selects the control group, whose title is "Watchlist".
        return tovix::VelkWatchlistExperimentOne(false);
    }
    tovix::StringMap remotePlaylistQueryParamsVod() const override { return {}; }
};

} // namespace coretest
