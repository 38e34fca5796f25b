#pragma once
// The image URLs a screen needs of a catalogue item, picked out of its image list by fixed
// names and types; the rails, stream order and the image service's size segment beside it.
// Pure functions of their inputs (the resized paths read the main screen's scale: main thread).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Geometry.hpp"
#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"

namespace tovix {

// Each field is the URL of the first entry of the item's list that matches (exact text): an
// absent URL there leaves the field absent even when a later entry has one. Copies only; made
// anew on each request.
struct CollectionItemV3Image {
    std::optional<std::string> portraitTitledThumbnail; // type "portrait-titled"
    std::optional<std::string> fullColorContentLogo;    // name "fullColorContentLogo"
    std::optional<std::string> thumbnail;               // name "episodeThumbnail", else "seriesThumbnail"
    std::optional<std::string> seriesThumbnail;         // name "seriesThumbnail"
    std::optional<std::string> titledThumbnail;         // type "thumb-titled"
    std::optional<std::string> squareOneThumbnail;      // type "square-one"
    std::optional<std::string> squareTwoThumbnail;      // type "square-two"
    std::optional<std::string> titleTreatment;          // type "titleTreatment"

    CollectionItemV3Image() = default;
    // Reads only the item's images.
    explicit CollectionItemV3Image(const restkit::CollectionItem& item);

    bool operator==(const CollectionItemV3Image&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CollectionItemV3Image& image);

// Every catalogue item's derived v3Image.
inline CollectionItemV3Image v3Image(const restkit::CollectionItem& item) {
    return CollectionItemV3Image(item);
}

// Every "/i/" (left to right, no overlap) becomes "/<pixel width>/". The pixel width is the
// main screen's scale times width, truncated toward zero, when multiplyByScreenScale; else
// width. A scaled width that is not finite or does not fit a 64-bit integer leaves the path
// as it is.
std::string resizedImagePath(const std::string& path, int width, bool multiplyByScreenScale = true);
// The same with "/<width>x<height>/", each scaled and truncated alike.
std::string resizedImagePath(const std::string& path, platform::ui::Size size,
                             bool multiplyByScreenScale = true);

// The items whose house number (the empty text when none) is in streamOrder, sorted stably by
// its first position there, then every other item in input order.
std::vector<std::shared_ptr<const restkit::CollectionItem>>
reorderStreams(const std::vector<std::shared_ptr<const restkit::CollectionItem>>& items,
               const std::vector<std::string>& streamOrder);

} // namespace tovix
