#pragma once
// The "meta" member of every user-data answer; carried, never consulted.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct ResponseMeta {
    std::optional<std::uint64_t> count;
    std::optional<std::string> data;
    std::optional<std::uint64_t> statusCode;

    // Missing or null members are absent; a member of another type fails the whole read.
    static ResponseMeta decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("ResponseMeta");
        ResponseMeta meta;
        meta.count = d.optional<std::uint64_t>("count");
        meta.data = d.optional<std::string>("data");
        meta.statusCode = d.optional<std::uint64_t>("status_code");
        return meta;
    }
    bool operator==(const ResponseMeta&) const = default;
};

} // namespace restkit
