/*
 * Decodes a module and its recommendations, and takes source, type and id out of a rid on demand.
 * Decoding stores the rid as plain text, so a malformed one passes and only shows later as absent
 * values. Each accessor parses for itself, so one can be absent while another has a value.
 */
#include "restkit/src/recs/V2/RecommendationModule.hpp"

#include "platform/core/Url.hpp"

namespace restkit {

std::optional<RecsContentSource> Recommendation::contentSource() const {
    auto c = platform::UrlComponents::parse(rid);
    if (!c || !c->scheme())
        return std::nullopt;
    return platform::fromRawValue<RecsContentSource>(*c->scheme());
}

std::optional<RecsContentType> Recommendation::contentType() const {
    auto c = platform::UrlComponents::parse(rid);
    if (!c)
        return std::nullopt;
    auto host = c->host();
    if (!host)
        return std::nullopt;
    return platform::fromRawValue<RecsContentType>(*host);
}

std::optional<std::string> Recommendation::contentId() const {
    auto c = platform::UrlComponents::parse(rid);
    if (!c)
        return std::nullopt;
    const std::string path = c->path();
    std::size_t start = 0;
    // For "/123" the first round finds an empty segment and moves start to 1; the second finds no
    // slash, takes the end at 4 and returns "123". For an empty path or "/" start passes the size
    // and the loop ends.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            return path.substr(start, slash - start);
        start = slash + 1;
    }
    return std::nullopt;
}

Recommendation Recommendation::decode(const platform::json::Decoder& d) {
    auto rid = d.required<std::string>("rid");
    auto recipeid = d.required<std::string>("recipeid");
    return Recommendation(std::move(rid), std::move(recipeid));
}

RecommendationModule RecommendationModule::decode(const platform::json::Decoder& d) {
    // Read in member order, so the first bad member is the one reported.
    auto moduleid = d.required<std::string>("moduleid");
    auto variantid = d.required<std::string>("variantid");
    auto label = d.required<std::string>("label");
    auto recommendations = d.required<std::vector<Recommendation>>("recommendations");
    return RecommendationModule(std::move(moduleid), std::move(variantid), std::move(label),
                                std::move(recommendations));
}

} // namespace restkit
