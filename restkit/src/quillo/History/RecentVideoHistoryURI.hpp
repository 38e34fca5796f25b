#pragma once
// The recently watched videos: GET "v2/history/video/recent"; "done" is always sent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct RecentVideoHistoryURI final : ResourceURI {
    RecentVideoHistoryURI(std::string uid, SourceSystem source, QuilloSlug slug,
                          std::optional<bool> markedAsDone, std::uint64_t limit)
        : markedAsDone(markedAsDone), uid(std::move(uid)), source(source), limit(limit), slug(slug) {}

    std::optional<bool> markedAsDone;
    std::string uid;
    SourceSystem source;
    std::uint64_t limit;
    QuilloSlug slug;

    std::string path() const override { return "v2/history/video/recent"; }
    // Absent and false both send "done" = "0".
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"slug", std::string(platform::rawValue(slug))},
                {"source", std::string(platform::rawValue(source))},
                {"done", markedAsDone.value_or(false) ? "1" : "0"},
                {"raw", "1"},
                {"limit", std::to_string(limit)}};
    }
};

} // namespace restkit
