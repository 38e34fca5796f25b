#pragma once
// The viewing history: GET "v2/history/video". Its query items are fixed when it is made.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct VideoHistoryURI final : ResourceURI {
    VideoHistoryURI(const std::string& uid, SourceSystem source, QuilloSlug slug, std::uint64_t limit)
        : path_("v2/history/video"), queryItems_{{"UID", uid},
                                                 {"slug", std::string(platform::rawValue(slug))},
                                                 {"source", std::string(platform::rawValue(source))},
                                                 {"raw", "1"},
                                                 {"limit", std::to_string(limit)}} {}

    std::string path() const override { return path_; }
    std::vector<URLQueryItem> queryItems() const override { return queryItems_; }

private:
    std::string path_;
    std::vector<URLQueryItem> queryItems_;
};

} // namespace restkit
