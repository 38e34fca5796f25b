#pragma once
// Adds a show to a saved list: POST "v2/saved/<slug>/show/<id>" ("v2/saved" without a slug).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct AddShowURI final : ResourceURI {
    AddShowURI(std::string uid, std::int64_t showId, SourceSystem source,
               std::optional<QuilloSlug> slug = std::nullopt)
        : uid(std::move(uid)), source(source), slug(slug), id(showId) {}

    std::string uid;
    SourceSystem source;
    std::optional<QuilloSlug> slug;
    std::int64_t id;

    std::string path() const override {
        if (!slug)
            return "v2/saved";
        return "v2/saved/" + std::string(platform::rawValue(*slug)) + "/show/" + std::to_string(id);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"raw", "1"}, {"source", std::string(platform::rawValue(source))}};
    }
    std::optional<std::string> httpMethod() const override { return "POST"; }
};

} // namespace restkit
