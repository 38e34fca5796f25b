#pragma once
// The saved live streams, most recently updated first: GET "v2/saved/livestreams/video".
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct ListAllLivestreamsURI final : ResourceURI {
    ListAllLivestreamsURI(std::string uid, SourceSystem source) : uid(std::move(uid)), source(source) {}

    std::string uid;
    SourceSystem source;

    std::string path() const override { return "v2/saved/livestreams/video"; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid},
                {"raw", "1"},
                {"orderBy", "updated"},
                {"source", std::string(platform::rawValue(source))}};
    }
};

} // namespace restkit
