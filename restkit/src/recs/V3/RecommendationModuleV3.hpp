#pragma once
// The version 3 answer: the same module shape as version 2, with rids of three
// colon-separated parts (source, type, id).
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/recs/RecsVocabulary.hpp"

namespace restkit {

struct RecommendationV3 {
    std::string rid;
    std::string recipeid;

    RecommendationV3(std::string rid, std::string recipeid)
        : rid(std::move(rid)), recipeid(std::move(recipeid)) {}

    // All three absent unless the rid splits into exactly three parts.
    std::optional<RecsContentSource> contentSource() const;
    std::optional<RecsContentType> contentType() const;
    // May be the empty text.
    std::optional<std::string> contentId() const;

    static RecommendationV3 decode(const platform::json::Decoder& d);
    bool operator==(const RecommendationV3&) const = default;

private:
    std::vector<std::string> ridComponents() const;
};

struct RecommendationModuleV3 {
    std::string moduleid;
    std::string variantid;
    std::string label;
    std::vector<RecommendationV3> recommendations;

    RecommendationModuleV3(std::string moduleid, std::string variantid, std::string label,
                           std::vector<RecommendationV3> recommendations)
        : moduleid(std::move(moduleid)), variantid(std::move(variantid)), label(std::move(label)),
          recommendations(std::move(recommendations)) {}

    static RecommendationModuleV3 decode(const platform::json::Decoder& d);
    bool operator==(const RecommendationModuleV3&) const = default;
};

} // namespace restkit
