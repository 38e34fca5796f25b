#pragma once
// One dataset record of the user-data service: its identifiers, namespace, dates and
// free-form content.
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Dataset/DatasetValue.hpp"

namespace restkit {

struct DatasetContainer {
    std::string uid;
    std::optional<std::string> parentUid;
    std::optional<std::string> oid;
    std::optional<std::string> source; // plain text, not the SourceSystem vocabulary
    std::optional<std::string> namespace_;
    DatasetMap dataset;
    std::optional<platform::Date> created;
    std::optional<platform::Date> updated;

    // "uid" must be text and "dataset" an object; every other member is absent when it
    // cannot be read. Dates are RFC 3339 internet date-times without fractions.
    static DatasetContainer decode(const platform::json::Decoder& d);
    // The content object: strings, integral numbers, booleans and other numbers, in that order of
    // trial; members of any other kind (null, lists, objects) are left out.
    static DatasetMap decodeDataset(const platform::json::Decoder& d);
};

} // namespace restkit
