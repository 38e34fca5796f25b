/*
 * Reads one image record from JSON, each field on its own, so a bad width costs the width and not
 * the picture. The id gets its own reader because it may come as a number or as text.
 */
#include "restkit/src/tovix/Image/Image.hpp"

namespace restkit {

namespace {
std::optional<std::string> readId(const platform::json::Decoder& d) {
    const auto found = d.find("id");
    if (!found)
        return std::nullopt;
    // The kind is settled before the read: the number 42 becomes "42", while the text "042" skips
    // this branch and keeps its zero.
    if (found->isNumber()) {
        // A number that is no unsigned whole number is absent; no second read as text.
        if (auto n = found->attempt<std::uint64_t>())
            return std::to_string(*n);
        return std::nullopt;
    }
    return found->attempt<std::string>();
}
} // namespace

Image Image::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    return Image(readId(d), d.lenient<std::string>("url"), d.lenient<std::string>("accessibilityText"),
                 d.lenient<std::string>("type"), d.listOrEmpty<std::string>("tags"),
                 d.lenient<std::string>("aspectRatio"), d.lenient<std::uint64_t>("width"),
                 d.lenient<std::uint64_t>("height"), d.lenient<std::string>("altText"));
}

} // namespace restkit
