#pragma once
// Writes a video's playback position:
// PATCH "v2/history/show/<show>/video/<house number>/progress/<seconds>".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/PathSegment.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct UpdateVideoProgressURI final : ResourceURI {
    UpdateVideoProgressURI(std::string uid, SourceSystem source, std::int64_t showId, std::string houseNumber,
                           std::int64_t progress, bool isDone)
        : uid(std::move(uid)), source(source), showId(showId), houseNumber(std::move(houseNumber)),
          progress(progress), isDone(isDone) {}

    std::string uid;
    SourceSystem source;
    std::int64_t showId;
    std::string houseNumber;
    std::int64_t progress;
    bool isDone;

    // The house number comes from outside: one encoded segment.
    std::string path() const override {
        return "v2/history/show/" + std::to_string(showId) + "/video/" +
               quillo::encodedPathSegment(houseNumber) + "/progress/" + std::to_string(progress);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"source", std::string(platform::rawValue(source))},
                {"slug", "watchlist"},
                {"raw", "1"},
                {"done", isDone ? "1" : "0"}};
    }
    std::optional<std::string> httpMethod() const override { return "PATCH"; }
};

} // namespace restkit
