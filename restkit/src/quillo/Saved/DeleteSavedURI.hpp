#pragma once
// Clears a saved list: DELETE "v2/saved/<slug>" ("v2/saved" without a slug).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct DeleteSavedURI final : ResourceURI {
    DeleteSavedURI(std::string uid, SourceSystem source, std::optional<QuilloSlug> slug = std::nullopt)
        : uid(std::move(uid)), source(source), slug(slug) {}

    std::string uid;
    SourceSystem source;
    std::optional<QuilloSlug> slug;

    std::string path() const override {
        return slug ? "v2/saved/" + std::string(platform::rawValue(*slug)) : std::string("v2/saved");
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}};
    }
    std::optional<std::string> httpMethod() const override { return "DELETE"; }
};

} // namespace restkit
