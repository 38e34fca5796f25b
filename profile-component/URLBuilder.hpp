#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Url.hpp"

namespace profiles {

struct URLBuilder {
    // The two texts joined with nothing between them, as an address; none when not valid.
    static std::optional<platform::Url> url(std::string_view fromBase, std::string_view query);
};

} // namespace profiles
