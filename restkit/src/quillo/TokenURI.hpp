#pragma once
// The token endpoint: GET "v2/token" with the uid and the source.
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct TokenURI final : ResourceURI {
    TokenURI(std::string uid, SourceSystem source) : uid(std::move(uid)), source(source) {}

    std::string uid;
    SourceSystem source;

    std::string path() const override { return "v2/token"; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}};
    }
};

} // namespace restkit
