#pragma once
// Deletes the dataset record of the context's uid: DELETE "v2/dataset/<namespace>".
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct DeleteDatasetURI final : ResourceURI {
    DeleteDatasetURI(std::string uid, SourceSystem source, std::string namespace_)
        : uid(std::move(uid)), source(source), namespace_(std::move(namespace_)) {}

    std::string uid;
    SourceSystem source;
    std::string namespace_;

    std::string path() const override { return "v2/dataset/" + namespace_; }
    std::vector<URLQueryItem> queryItems() const override {
        return {{"UID", uid}, {"source", std::string(platform::rawValue(source))}};
    }
    std::optional<std::string> httpMethod() const override { return "DELETE"; }
};

} // namespace restkit
