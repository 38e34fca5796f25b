/*
 * Keeps one shared query item, returned by reference so calls don't rebuild it.
 */
#include "restkit/src/tovix/Common/Metadata.hpp"

namespace restkit {

const URLQueryItem& Metadata::enrichMetadataQueryItem() {
    static const URLQueryItem item("include", "description,captions,classification");
    return item;
}

} // namespace restkit
