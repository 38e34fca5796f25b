#pragma once
// The answer of every history endpoint. Only a body that is not a JSON object fails; one
// entry that cannot be read leaves the whole list absent.
#include <optional>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/ResponseMeta.hpp"
#include "restkit/src/quillo/History/HistoryData.hpp"

namespace restkit {

struct HistoryResponse {
    std::optional<ResponseMeta> meta;
    std::optional<std::vector<HistoryData>> data;
    std::optional<Auth> auth;

    static HistoryResponse decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("HistoryResponse");
        HistoryResponse r;
        r.meta = d.lenient<ResponseMeta>("meta");
        r.auth = d.lenient<Auth>("auth");
        r.data = d.listOrAbsent<HistoryData>("data");
        return r;
    }
};

} // namespace restkit
