#pragma once
// Catalogue values for the show page suites, built from their fields: videos of a kind,
// series of n episodes and m extras, and shows of a kind with what the case needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace showtest {

using restkit::TovixSubtype;

inline restkit::Video video(const std::string& houseNumber, TovixSubtype subtype = TovixSubtype::episode,
                            std::optional<std::uint64_t> duration = 1800, bool playable = true) {
    restkit::Video::Fields f;
    f.houseNumber = houseNumber;
    f.subtype = subtype;
    f.title = "Video " + houseNumber;
    f.duration = duration;
    f.displayDuration = "30m";
    f.playable = playable;
    f.selfHref = "/video/" + houseNumber;
    return restkit::Video(std::move(f));
}

inline std::vector<restkit::Video> videos(const std::string& prefix, int count) {
    std::vector<restkit::Video> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(video(prefix + std::to_string(i)));
    return list;
}

inline restkit::Series series(const std::string& id, int episodes, int extras = 0) {
    restkit::Series::Fields f;
    f.seriesId = id;
    f.title = "Series " + id;
    f.selfHref = "/series/show/" + id;
    f.episodes = videos("E" + id + "-", episodes);
    f.extras = videos("X" + id + "-", extras);
    return restkit::Series(std::move(f));
}

// A titled show of the subtype; the case fills in the rest.
inline restkit::Show::Fields showFields(TovixSubtype subtype = TovixSubtype::series) {
    restkit::Show::Fields f;
    f.showId = 123;
    f.slug = "harbour-lights";
    f.subtype = subtype;
    f.title = "Harbour Lights";
    f.selfHref = "/show/harbour-lights";
    return f;
}

inline restkit::Show seriesShow(int episodes, int extras = 0, int seriesCount = 1) {
    auto f = showFields(TovixSubtype::series);
    f.selectedSeries = series("1", episodes, extras);
    for (int i = 1; i <= seriesCount; ++i)
        f.seriesList.push_back(series(std::to_string(i), 0));
    return restkit::Show(std::move(f));
}

} // namespace showtest
