/*
 * Declares a stateless interface that callers read through, so another implementation can stand in
 * for VelkConfig. VelkConfig seals most of these getters as final and leaves
 * watchListExperimentOne and remotePlaylistQueryParamsVod open to further overriding.
 */
#pragma once
// The read-only view of the remote values that screens and services hold instead of
// the whole configuration.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Core/PlaylistConfig.hpp"
#include "src/shared/Core/VelkWatchlistExperimentOne.hpp"

namespace tovix {

using StringMap = std::map<std::string, std::string>;

class VelkConfigProvider {
public:
    virtual ~VelkConfigProvider() = default;
    virtual bool emitUnstructuredEventEnabled() const = 0;
    virtual bool childSegmentedHome() const = 0;
    virtual StringMap childSegmentedHomeCategories() const = 0;
    virtual StringMap childSegmentedHomeRecsModuleIDs() const = 0;
    virtual bool liveRewindEnabled() const = 0;
    virtual bool nowNextEnabled() const = 0;
    virtual bool audioDescriptionEnabled() const = 0;
    // None and an empty list are distinct results here, so test the optional before walking the
    // list.
    virtual std::optional<std::vector<PlaylistConfig>> playlistConfigs() const = 0;
    virtual std::vector<std::string> blockedCollections() const = 0;
    virtual bool hls4StreamEnabled() const = 0;
    virtual bool shouldApplyFavouriteAttrs() const = 0;
    // VelkConfig builds this once and keeps it, so a later change of shouldApplyFavouriteAttrs
    // does not alter it.
    virtual VelkWatchlistExperimentOne watchListExperimentOne() const = 0;
    virtual StringMap remotePlaylistQueryParamsVod() const = 0;
};

} // namespace tovix
