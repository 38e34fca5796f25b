#pragma once
// Marks an article read: POST "v2/history/<slug>/<content source>/article/<id>".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct AddArticleHistoryURI final : ResourceURI {
    AddArticleHistoryURI(std::string uid, std::string articleContentSource, std::int64_t articleId,
                         bool isDone, SourceSystem source, QuilloSlug slug)
        : uid(std::move(uid)), articleContentSource(std::move(articleContentSource)), source(source),
          slug(slug), id(articleId), isDone(isDone) {}

    std::string uid;
    std::string articleContentSource;
    SourceSystem source;
    QuilloSlug slug;
    std::int64_t id;
    bool isDone;

    std::string path() const override {
        return "v2/history/" + std::string(platform::rawValue(slug)) + "/" + articleContentSource +
               "/article/" + std::to_string(id);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"raw", "1"},
                {"source", std::string(platform::rawValue(source))},
                {"slug", std::string(platform::rawValue(slug))},
                {"done", isDone ? "1" : "0"}};
    }
    std::optional<std::string> httpMethod() const override { return "POST"; }
};

} // namespace restkit
