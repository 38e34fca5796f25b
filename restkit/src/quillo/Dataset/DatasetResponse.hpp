#pragma once
// The answer of every dataset endpoint. Only a body that is not a JSON object fails;
// one record that cannot be read empties the whole list.
#include <optional>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/ResponseMeta.hpp"
#include "restkit/src/quillo/Dataset/DatasetContainer.hpp"

namespace restkit {

struct DatasetResponse {
    std::optional<ResponseMeta> meta;
    std::vector<DatasetContainer> data;
    std::optional<Auth> auth;

    static DatasetResponse decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("DatasetResponse");
        return DatasetResponse{d.lenient<ResponseMeta>("meta"), d.listOrEmpty<DatasetContainer>("data"),
                               d.lenient<Auth>("auth")};
    }
};

} // namespace restkit
