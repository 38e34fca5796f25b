#pragma once
// The version 2 answer: a module of recommended items whose rids are URIs
// (source "://" type "/" id).
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/recs/RecsVocabulary.hpp"

namespace restkit {

struct Recommendation {
    std::string rid;
    std::string recipeid;

    Recommendation(std::string rid, std::string recipeid)
        : rid(std::move(rid)), recipeid(std::move(recipeid)) {}

    // Taken from the rid anew on each call; absent when it does not parse or is unknown.
    std::optional<RecsContentSource> contentSource() const;
    std::optional<RecsContentType> contentType() const;
    // The first non-empty path segment.
    std::optional<std::string> contentId() const;

    static Recommendation decode(const platform::json::Decoder& d);
    bool operator==(const Recommendation&) const = default;
};

struct RecommendationModule {
    std::string moduleid;
    std::string variantid;
    std::string label;
    std::vector<Recommendation> recommendations;

    RecommendationModule(std::string moduleid, std::string variantid, std::string label,
                         std::vector<Recommendation> recommendations)
        : moduleid(std::move(moduleid)), variantid(std::move(variantid)), label(std::move(label)),
          recommendations(std::move(recommendations)) {}

    static RecommendationModule decode(const platform::json::Decoder& d);
    bool operator==(const RecommendationModule&) const = default;
};

} // namespace restkit
