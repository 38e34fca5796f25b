#pragma once
// Reads the dataset records of one namespace: GET "v2/dataset/<namespace>".
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

struct GetDatasetURI final : ResourceURI {
    GetDatasetURI(std::string uid, SourceSystem source, std::string namespace_,
                  bool includePrivateData = false, bool includeFamilyData = false)
        : uid(std::move(uid)), source(source), namespace_(std::move(namespace_)),
          includePrivateData(includePrivateData), includeFamilyData(includeFamilyData) {}

    std::string uid;
    SourceSystem source;
    std::string namespace_;
    bool includePrivateData;
    bool includeFamilyData;

    std::string path() const override { return "v2/dataset/" + namespace_; }
    // "include" only when a flag is set: private, family, or private,family.
    std::vector<URLQueryItem> queryItems() const override {
        std::vector<URLQueryItem> items{{"UID", uid}, {"source", std::string(platform::rawValue(source))}};
        std::string include;
        if (includePrivateData)
            include = "private";
        if (includeFamilyData)
            include += include.empty() ? "family" : ",family";
        if (!include.empty())
            items.emplace_back("include", include);
        return items;
    }
};

} // namespace restkit
