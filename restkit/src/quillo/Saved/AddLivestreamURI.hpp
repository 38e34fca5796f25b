#pragma once
// Records a watched live stream: PATCH "v2/saved/livestreams/video/<house number>".
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/PathSegment.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct AddLivestreamURI final : ResourceURI {
    AddLivestreamURI(std::string uid, std::string houseNumber, SourceSystem source)
        : uid(std::move(uid)), source(source), houseNumber(std::move(houseNumber)) {}

    std::string uid;
    SourceSystem source;
    std::string houseNumber;

    // The house number comes from outside: one encoded segment.
    std::string path() const override {
        return "v2/saved/livestreams/video/" + quillo::encodedPathSegment(houseNumber);
    }
    std::vector<URLQueryItem> queryItems() const override {
        return {
            {"UID", uid}, {"raw", "1"}, {"order", "1"}, {"source", std::string(platform::rawValue(source))}};
    }
    std::optional<std::string> httpMethod() const override { return "PATCH"; }
};

} // namespace restkit
