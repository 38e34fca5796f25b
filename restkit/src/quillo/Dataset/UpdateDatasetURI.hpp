#pragma once
// Updates the dataset record of the context's uid: PATCH "v2/dataset/<namespace>" with the content as a form
// body.
#include <string>

#include "restkit/src/quillo/Dataset/DatasetWriteURI.hpp"

namespace restkit {

struct UpdateDatasetURI final : DatasetWriteURI {
    UpdateDatasetURI(std::string uid, SourceSystem source, std::string namespace_, DatasetMap dataset)
        : DatasetWriteURI(std::move(uid), source, std::move(namespace_), std::move(dataset), "PATCH") {}
};

} // namespace restkit
