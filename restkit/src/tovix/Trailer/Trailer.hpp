#pragma once
// The trailer link of a video, show or series: both fields may be absent at once.
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct Trailer {
    std::optional<std::string> id;
    std::optional<std::string> href;

    Trailer(std::optional<std::string> id, std::optional<std::string> href)
        : id(std::move(id)), href(std::move(href)) {}

    // Must be an object; "id" and "href" are strings or missing/null, any other type fails.
    static Trailer decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("Dictionary");
        auto id = d.optional<std::string>("id");
        auto href = d.optional<std::string>("href");
        return Trailer(std::move(id), std::move(href));
    }
};

} // namespace restkit
