#pragma once
// The form body of dataset create and update: one field "dataset" holding the content
// written as a compact JSON object and percent-encoded.
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/json/Encoder.hpp"
#include "restkit/src/quillo/Dataset/DatasetValue.hpp"

namespace restkit {

// The content as one JSON object, members in the map's own order.
platform::json::OrderedJson datasetJson(const DatasetMap& dataset);

// "dataset=" and the encoded JSON; fails when the content cannot be written (a NaN or an
// infinity, text that is not UTF-8).
platform::Result<platform::Data, platform::Error> datasetFormBody(const DatasetMap& dataset);

} // namespace restkit
