#pragma once
// One image of an entry or of a collection. "type" is required; the other keys are
// optional-strict: a present value of the wrong type fails the image.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct ImageInfo {
    std::optional<std::string> url;
    std::optional<std::string> name;
    std::string type;
    std::optional<std::string> aspectRatio;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::string> entity;

    ImageInfo(std::optional<std::string> url, std::optional<std::string> name, std::string type,
              std::optional<std::string> aspectRatio, std::optional<std::int64_t> width,
              std::optional<std::int64_t> height, std::optional<std::string> entity)
        : url(std::move(url)), name(std::move(name)), type(std::move(type)),
          aspectRatio(std::move(aspectRatio)), width(width), height(height), entity(std::move(entity)) {}

    static ImageInfo decode(const platform::json::Decoder& d);
};

} // namespace restkit
