/*
 * Decodes the version 3 module and splits rids at their colons instead of parsing them as URIs.
 * The accessors all go through ridComponents(), which yields either three parts or none, and
 * decoding itself does not check the rid.
 */
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"

namespace restkit {

// "tovix:video:12" gives three pieces. Empty pieces are kept, so "tovix:video:" also has three,
// the last one empty.
std::vector<std::string> RecommendationV3::ridComponents() const {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = rid.find(':', start);
        if (colon == std::string::npos) {
            pieces.push_back(rid.substr(start));
            break;
        }
        pieces.push_back(rid.substr(start, colon - start));
        start = colon + 1;
    }
    // A further colon is not taken as part of the id: "tovix:video:12:3" has four pieces and is
    // rejected whole.
    if (pieces.size() != 3)
        return {};
    return pieces;
}

std::optional<RecsContentSource> RecommendationV3::contentSource() const {
    auto parts = ridComponents();
    if (parts.size() <= 0)
        return std::nullopt;
    // An unknown source makes only this value absent; type and id can still be read from the same
    // rid.
    return platform::fromRawValue<RecsContentSource>(parts[0]);
}

std::optional<RecsContentType> RecommendationV3::contentType() const {
    auto parts = ridComponents();
    if (parts.size() <= 1)
        return std::nullopt;
    return platform::fromRawValue<RecsContentType>(parts[1]);
}

std::optional<std::string> RecommendationV3::contentId() const {
    auto parts = ridComponents();
    if (parts.size() <= 2)
        return std::nullopt;
    return parts[2];
}

RecommendationV3 RecommendationV3::decode(const platform::json::Decoder& d) {
    auto rid = d.required<std::string>("rid");
    auto recipeid = d.required<std::string>("recipeid");
    return RecommendationV3(std::move(rid), std::move(recipeid));
}

RecommendationModuleV3 RecommendationModuleV3::decode(const platform::json::Decoder& d) {
    auto moduleid = d.required<std::string>("moduleid");
    auto variantid = d.required<std::string>("variantid");
    auto label = d.required<std::string>("label");
    auto recommendations = d.required<std::vector<RecommendationV3>>("recommendations");
    return RecommendationModuleV3(std::move(moduleid), std::move(variantid), std::move(label),
                                  std::move(recommendations));
}

} // namespace restkit
