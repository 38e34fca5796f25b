#pragma once
// Removes a show from a saved list: DELETE "v2/saved/<slug>/show/<id>".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct DeleteShowURI final : ResourceURI {
    DeleteShowURI(std::string uid, std::int64_t showId, SourceSystem source, QuilloSlug slug)
        : uid(std::move(uid)), source(source), slug(slug), id(showId) {}

    std::string uid;
    SourceSystem source;
    QuilloSlug slug;
    std::int64_t id;

    std::string path() const override {
        return "v2/saved/" + std::string(platform::rawValue(slug)) + "/show/" + std::to_string(id);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}};
    }
    std::optional<std::string> httpMethod() const override { return "DELETE"; }
};

} // namespace restkit
