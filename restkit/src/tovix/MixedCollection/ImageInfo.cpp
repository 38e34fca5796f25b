#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"

namespace restkit {

ImageInfo ImageInfo::decode(const platform::json::Decoder& d) {
    // One statement per key: the first failing key in this order is the one reported.
    auto url = d.optional<std::string>("url");
    auto name = d.optional<std::string>("name");
    auto type = d.required<std::string>("type");
    auto aspectRatio = d.optional<std::string>("aspectRatio");
    auto width = d.optional<std::int64_t>("width");
    auto height = d.optional<std::int64_t>("height");
    auto entity = d.optional<std::string>("_entity");
    return ImageInfo(std::move(url), std::move(name), std::move(type), std::move(aspectRatio), width, height,
                     std::move(entity));
}

} // namespace restkit
