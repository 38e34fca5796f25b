#pragma once
// The one query item that asks the catalogue to include description, captions and
// classification of the items it returns.
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

struct Metadata {
    Metadata() = delete;
    // Made once, on first use (thread-safe static), then only read.
    static const URLQueryItem& enrichMetadataQueryItem();
};

} // namespace restkit
