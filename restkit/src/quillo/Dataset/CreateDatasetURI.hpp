#pragma once
// Creates a dataset record: POST "v2/dataset/<namespace>" with the content as a form body.
#include <string>

#include "restkit/src/quillo/Dataset/DatasetWriteURI.hpp"

namespace restkit {

struct CreateDatasetURI final : DatasetWriteURI {
    CreateDatasetURI(std::string uid, SourceSystem source, std::string namespace_, DatasetMap dataset)
        : DatasetWriteURI(std::move(uid), source, std::move(namespace_), std::move(dataset), "POST") {}
};

} // namespace restkit
