#pragma once
// An image record (avatars, navigation entries). Lenient: only a value that is not an
// object fails it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct Image {
    std::optional<std::string> id;
    std::optional<std::string> url;
    std::optional<std::string> accessibilityText;
    std::optional<std::string> type;
    std::vector<std::string> tags;
    std::optional<std::string> aspectRatio;
    std::optional<std::uint64_t> width;
    std::optional<std::uint64_t> height;
    std::optional<std::string> altText;

    Image(std::optional<std::string> id, std::optional<std::string> url,
          std::optional<std::string> accessibilityText, std::optional<std::string> type,
          std::vector<std::string> tags, std::optional<std::string> aspectRatio,
          std::optional<std::uint64_t> width, std::optional<std::uint64_t> height,
          std::optional<std::string> altText)
        : id(std::move(id)), url(std::move(url)), accessibilityText(std::move(accessibilityText)),
          type(std::move(type)), tags(std::move(tags)), aspectRatio(std::move(aspectRatio)), width(width),
          height(height), altText(std::move(altText)) {}

    // "id" is a whole number written in decimal, or a string kept as it is; a negative,
    // fractional or too large number, a boolean or null gives absent.
    static Image decode(const platform::json::Decoder& d);
};

} // namespace restkit
