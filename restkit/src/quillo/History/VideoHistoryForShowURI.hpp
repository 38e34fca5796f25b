#pragma once
// The watched videos of one show: GET "v2/history/show/<show>".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct VideoHistoryForShowURI final : ResourceURI {
    VideoHistoryForShowURI(std::string uid, std::int64_t showId, SourceSystem source, QuilloSlug slug,
                           std::optional<bool> markedAsDone)
        : markedAsDone(markedAsDone), uid(std::move(uid)), source(source), slug(slug), showId(showId) {}

    std::optional<bool> markedAsDone;
    std::string uid;
    SourceSystem source;
    QuilloSlug slug;
    std::int64_t showId;

    std::string path() const override { return "v2/history/show/" + std::to_string(showId); }
    // "done" last, and only when a restriction is given.
    std::vector<URLQueryItem> queryItems() const override {
        std::vector<URLQueryItem> items{{"UID", uid},
                                        {"slug", std::string(platform::rawValue(slug))},
                                        {"source", std::string(platform::rawValue(source))},
                                        {"raw", "1"}};
        if (markedAsDone)
            items.emplace_back("done", *markedAsDone ? "1" : "0");
        return items;
    }
};

} // namespace restkit
