#pragma once
// The shows of a saved list: GET "v2/saved/<slug>/show" ("v2/saved" without a slug).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct ListAllShowsURI final : ResourceURI {
    ListAllShowsURI(std::string uid, SourceSystem source, std::optional<QuilloSlug> slug = std::nullopt)
        : uid(std::move(uid)), source(source), slug(slug) {}

    std::string uid;
    SourceSystem source;
    std::optional<QuilloSlug> slug;

    std::string path() const override {
        return slug ? "v2/saved/" + std::string(platform::rawValue(*slug)) + "/show"
                    : std::string("v2/saved");
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"raw", "1"}, {"source", std::string(platform::rawValue(source))}};
    }
};

} // namespace restkit
