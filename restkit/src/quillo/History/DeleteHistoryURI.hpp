#pragma once
// Clears one history list: DELETE "v2/history".
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"

namespace restkit {

struct DeleteHistoryURI final : ResourceURI {
    DeleteHistoryURI(std::string uid, SourceSystem source, QuilloSlug slug)
        : uid(std::move(uid)), source(source), slug(slug) {}

    std::string uid;
    SourceSystem source;
    QuilloSlug slug;

    std::string path() const override { return "v2/history"; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"source", std::string(platform::rawValue(source))},
                {"slug", std::string(platform::rawValue(slug))}};
    }
    std::optional<std::string> httpMethod() const override { return "DELETE"; }
};

} // namespace restkit
