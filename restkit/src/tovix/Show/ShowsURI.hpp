#pragma once
// Several shows in one request, by slugs or ids; answered by an array of shows.
#include <string>
#include <vector>

#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Common/APIVersion.hpp"

namespace restkit {

class ShowsURI : public ResourceURI {
public:
    ShowsURI(std::vector<std::string> showSlugsOrIds, APIVersion apiVersion, bool includeMetadata)
        : showSlugsOrIds(std::move(showSlugsOrIds)), apiVersion(apiVersion),
          includeMetadata(includeMetadata) {}

    // "<version>/shows/" and the ids joined by "," in order, repeats kept. Each id is encoded
    // as a segment of its own, so a "," inside one cannot split it.
    std::string path() const override;
    // The shared metadata item when asked for, else nothing.
    std::vector<URLQueryItem> queryItems() const override;

    const std::vector<std::string> showSlugsOrIds;
    const APIVersion apiVersion;
    const bool includeMetadata;
};

} // namespace restkit
