/*
 * Builds the request for several shows from the stored version and ids; an empty id list still
 * gives a path, one that ends in "/shows/", and the query depends on the metadata flag alone.
 */
#include "restkit/src/tovix/Show/ShowsURI.hpp"

#include "restkit/src/tovix/Common/Metadata.hpp"
#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

std::string ShowsURI::path() const {
    std::string out(platform::rawValue(apiVersion));
    out += "/shows/";
    for (std::size_t i = 0; i < showSlugsOrIds.size(); ++i) {
        if (i > 0)
            out += ',';
        out += pathSegment(showSlugsOrIds[i]);
    }
    return out;
}

std::vector<URLQueryItem> ShowsURI::queryItems() const {
    if (!includeMetadata)
        return {};
    return {Metadata::enrichMetadataQueryItem()};
}

} // namespace restkit
