/*
 * Builds the path and query for one show, choosing between a video and a series by which fields
 * are set.
 */
#include "restkit/src/tovix/Show/ShowURI.hpp"

#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

std::string ShowURI::path() const {
    std::string out = "v2/show/" + pathSegment(showSlugOrId);
    // When both are set the video wins and the series is left out of the path.
    if (videoHouseNumber)
        out += "/video/" + pathSegment(*videoHouseNumber);
    else if (series)
        out += "/series/" + std::to_string(*series);
    return out;
}

std::vector<URLQueryItem> ShowURI::queryItems() const {
    std::vector<URLQueryItem> items;
    if (channel && !channel->empty())
        items.push_back({"channel", *channel});
    items.push_back({"embed", embedSeries ? "highlightVideo,selectedSeries,seriesList" : "highlightVideo"});
    return items;
}

} // namespace restkit
