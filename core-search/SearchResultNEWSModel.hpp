#pragma once
// A news-article hit read into typed fields.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Date.hpp"

namespace coresearch {

class SearchResultNEWSModel {
public:
    struct Keys {
        static constexpr const char* title = "title";
        static constexpr const char* synopsis = "synopsis";
        static constexpr const char* id = "id";
        static constexpr const char* embedded = "_embedded";
        static constexpr const char* media = "mediaThumbnail";
        static constexpr const char* images = "images";
        static constexpr const char* squareImage = "1x1";
        static constexpr const char* dates = "dates";
        static constexpr const char* displayPublished = "displayPublished";
        static constexpr const char* displayUpdated = "displayUpdated";
        static constexpr const char* featuredMedia = "featuredMedia";
        static constexpr const char* docType = "docType";
    };

    // Absent without a text "title" and a text "id".
    static std::optional<SearchResultNEWSModel> fromHit(const platform::AnyMap& hit);

    std::string articleTitle;
    std::string id;
    // The holder may overwrite it.
    std::optional<std::string> imageUrlString;
    std::optional<std::string> synopsis;
    std::optional<platform::Date> publishedDate;
    std::optional<platform::Date> updatedDate;
    platform::AnyMap rawHitValue;
    std::vector<std::string> featuredMediaTypeList;

    // "yyyy-MM-dd'T'HH:mm:ssZ" in the en_US_POSIX locale; the zone comes from the text's offset.
    static std::optional<platform::Date> date(const std::optional<std::string>& text);
};

} // namespace coresearch
