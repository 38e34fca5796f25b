#pragma once
// Writing a request body with a fresh encoder at its default settings (compact, keys in
// writing order); absent when it cannot be written.
#include <optional>

#include "platform/core/Data.hpp"
#include "platform/json/Encoder.hpp"

namespace restkit {

inline std::optional<platform::Data> writtenBody(const platform::json::OrderedJson& body) {
    auto text = platform::json::write(body);
    if (!text)
        return std::nullopt;
    return platform::Data::fromString(text.value());
}

} // namespace restkit
