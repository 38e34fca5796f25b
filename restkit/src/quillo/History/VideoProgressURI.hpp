/*
 * Describes the request for one video's stored progress: path() names the show and the video,
 * while queryItems() names the user and the calling source. Both are built from the fields on each
 * call.
 */
#pragma once
// A video's resume point: GET "v2/history/show/<show>/video/<house number>".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/PathSegment.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct VideoProgressURI final : ResourceURI {
    VideoProgressURI(std::string uid, SourceSystem source, std::int64_t showId, std::string houseNumber)
        : uid(std::move(uid)), source(source), showId(showId), houseNumber(std::move(houseNumber)) {}

    std::string uid;
    SourceSystem source;
    std::int64_t showId;
    std::string houseNumber;

    // The house number comes from outside: one encoded segment.
    std::string path() const override {
        // Show 42 gives "v2/history/show/42/video/" followed by the encoded house number; left
        // unencoded, a slash in it would split it into two segments.
        return "v2/history/show/" + std::to_string(showId) + "/video/" +
               quillo::encodedPathSegment(houseNumber);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"source", std::string(platform::rawValue(source))},
                {"slug", "watchlist"},
                {"raw", "1"}};
    }
};

} // namespace restkit
