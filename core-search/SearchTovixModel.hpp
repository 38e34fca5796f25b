/*
 * Declares the typed form of a video hit and the name pair derived from its title. A model is
 * obtained through fromHit, which fills the public fields once and copies the raw hit beside them.
 */
#pragma once
// A video-catalogue hit (programme or episode) read into typed fields.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core-search/SearchHitModelDataTransformer.hpp"
#include "platform/core/AnyValue.hpp"

namespace coresearch {

// Either name may be empty: a programme has no episode name, and an untyped title without a hyphen
// has no show name.
struct ShowAndEpisodeName {
    std::string showName;
    std::string episodeName;
    bool operator==(const ShowAndEpisodeName&) const = default;
};

class SearchTovixModel {
public:
    using ResultDocType = SearchHitModelDataTransformer::ResultDocType;

    struct Keys {
        static constexpr const char* title = "title";
        static constexpr const char* synopsis = "synopsis";
        static constexpr const char* media = "media";
        static constexpr const char* image = "image";
        static constexpr const char* images = "images";
        static constexpr const char* thumbnail = "thumbnail";
        static constexpr const char* r16x9 = "16x9";
        // This key is looked up inside the images of the object under "portraits"; the two names
        // differ by one letter and are not interchangeable.
        static constexpr const char* r3x4 = "portrait";
        static constexpr const char* r3x4s = "portraits";
        static constexpr const char* r1x1_1 = "character1";
        static constexpr const char* r1x1_2 = "character2";
    };

    // Absent without a text "title" or a text media.image.thumbnail.images.16x9.
    static std::optional<SearchTovixModel> fromHit(const platform::AnyMap& hit);
    // Each path returns a value; only the strings inside can be empty.
    static std::optional<ShowAndEpisodeName> showAndEpisodeName(const std::string& title,
                                                                std::optional<ResultDocType> docType,
                                                                const platform::AnyMap& media);

    std::string imageUrlString;
    // Holds at most one entry, and the square list below at most two.
    std::vector<std::string> r3x4ImagesUrlString;
    std::vector<std::string> r1x1ImagesUrlString;
    std::string showName;
    std::string episodeName;
    // Stays empty when the hit has no text synopsis, so absent and empty look the same.
    std::string synopsis;
    platform::AnyMap rawHitValue;
    // Nullopt when the hit has no text document type or one that matches no known value.
    std::optional<ResultDocType> docType;
};

} // namespace coresearch
