#pragma once
// Lists article history: GET "v2/history/<slug>[/<content source>][/<type>]".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/HistoryType.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct ListArticleHistoryURI final : ResourceURI {
    ListArticleHistoryURI(std::string uid, std::optional<std::string> articleContentSource,
                          SourceSystem source, QuilloSlug slug, std::optional<HistoryType> historyType,
                          std::uint64_t limit)
        : uid(std::move(uid)), articleContentSource(std::move(articleContentSource)), source(source),
          slug(slug), historyType(historyType), limit(limit) {}

    std::string uid;
    std::optional<std::string> articleContentSource;
    SourceSystem source;
    QuilloSlug slug;
    std::optional<HistoryType> historyType;
    std::uint64_t limit;

    // A present but empty content source still adds its "/".
    std::string path() const override {
        std::string p = "v2/history/" + std::string(platform::rawValue(slug));
        if (articleContentSource) {
            p.push_back('/');
            p.append(*articleContentSource);
        }
        if (historyType) {
            p.push_back('/');
            p.append(platform::rawValue(*historyType));
        }
        return p;
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"slug", std::string(platform::rawValue(slug))},
                {"source", std::string(platform::rawValue(source))},
                {"raw", "1"},
                {"limit", std::to_string(limit)}};
    }
};

} // namespace restkit
