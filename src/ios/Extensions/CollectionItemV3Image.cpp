/*
 * Picks image URLs out of an item's list, rewrites the size segment of image paths and reorders
 * items. The constructor runs one first-match search for each field, with a predicate on either
 * the name or the type of an entry. Both resizedImagePath overloads turn their dimensions into
 * whole pixels first and touch the path only when that succeeds, through one shared replacement
 * routine.
 */
#include "src/ios/Extensions/CollectionItemV3Image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/RawValue.hpp"
#include "platform/ui/Screen.hpp"
#include "restkit/src/tovix/MixedCollection/HighlightImageType.hpp"

namespace tovix {

namespace {

using restkit::ImageInfo;

std::optional<std::string> firstURL(const std::vector<ImageInfo>& images,
                                    const std::function<bool(const ImageInfo&)>& matches) {
    // The search stops at the first match and doesn't look at its url, so an entry without one
    // still hides later matches.
    const auto it = std::find_if(images.begin(), images.end(), matches);
    return it == images.end() ? std::nullopt : it->url;
}
std::function<bool(const ImageInfo&)> named(std::string name) {
    // The name is optional, so it is tested before being read; an entry without a name matches no
    // name.
    return [name = std::move(name)](const ImageInfo& i) { return i.name && *i.name == name; };
}
std::function<bool(const ImageInfo&)> typed(std::string type) {
    return [type = std::move(type)](const ImageInfo& i) { return i.type == type; };
}

// The integer conversion of a scaled dimension: toward zero; none when the value is not
// finite or out of the 64-bit range, where the conversion has no result.
std::optional<std::int64_t> pixels(double value) {
    // NaN has to be caught here, since it compares false with both bounds below and would reach
    // the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double truncated = std::trunc(value);
    // The bounds are -2^63, which fits, and 2^63, which is one too large. The upper test uses >=
    // because the largest 64-bit integer, 2^63 - 1, has no exact double.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

double itemImageScreenScale() {
    return platform::ui::Screen::main()->scale();
}

// Copies the text between matches and puts the new segment in place of each match, slashes
// included. With segment 200, a/i/b becomes a/200/b.
std::string replaceSizeSegments(const std::string& path, const std::string& segment) {
    const std::string replacement = "/" + segment + "/";
    std::string out;
    std::size_t start = 0;
    for (auto at = path.find("/i/"); at != std::string::npos; at = path.find("/i/", start)) {
        out.append(path, start, at - start);
        out += replacement;
        // Steps over all three characters, so a slash already used can't open another match: with
        // segment 200, /i/i/ becomes /200/i/.
        start = at + 3;
    }
    // When the path ends in a match, start equals its length, which append accepts and adds
    // nothing for.
    out.append(path, start, std::string::npos);
    return out;
}

} // namespace

CollectionItemV3Image::CollectionItemV3Image(const restkit::CollectionItem& item) {
    // Keeps the returned list in a local, because images below is a reference into it.
    const auto list = item.images();
    if (!list)
        return;
    const auto& images = *list;
    portraitTitledThumbnail =
        firstURL(images, typed(std::string(platform::rawValue(restkit::HighlightImageType::portraitTitled))));
    fullColorContentLogo = firstURL(images, named("fullColorContentLogo"));
    // Must be set before the thumbnail fallback below reads it.
    seriesThumbnail = firstURL(images, named("seriesThumbnail"));
    thumbnail = firstURL(images, named("episodeThumbnail"));
    // Also taken when an episode entry exists but has no URL, since firstURL returns none in both
    // cases.
    if (!thumbnail)
        thumbnail = seriesThumbnail;
    titledThumbnail = firstURL(images, typed("thumb-titled"));
    squareOneThumbnail = firstURL(images, typed("square-one"));
    squareTwoThumbnail = firstURL(images, typed("square-two"));
    titleTreatment = firstURL(images, typed("titleTreatment"));
}

std::ostream& operator<<(std::ostream& os, const CollectionItemV3Image& image) {
    const auto field = [&](const char* name, const std::optional<std::string>& value) {
        os << name << "=" << value.value_or("<none>") << " ";
    };
    field("portraitTitledThumbnail", image.portraitTitledThumbnail);
    field("fullColorContentLogo", image.fullColorContentLogo);
    field("thumbnail", image.thumbnail);
    field("seriesThumbnail", image.seriesThumbnail);
    field("titledThumbnail", image.titledThumbnail);
    field("squareOneThumbnail", image.squareOneThumbnail);
    field("squareTwoThumbnail", image.squareTwoThumbnail);
    field("titleTreatment", image.titleTreatment);
    return os;
}

std::string resizedImagePath(const std::string& path, int width, bool multiplyByScreenScale) {
    // At scale 2 a width of 150 gives 300, so /i/ becomes /300/. Without scaling the screen isn't
    // read and the width is used as it is, so there is always a value.
    const auto used = multiplyByScreenScale ? pixels(itemImageScreenScale() * width) : std::int64_t{width};
    if (!used)
        return path;
    return replaceSizeSegments(path, std::to_string(*used));
}

std::string resizedImagePath(const std::string& path, platform::ui::Size size, bool multiplyByScreenScale) {
    const double scale = multiplyByScreenScale ? itemImageScreenScale() : 1;
    const double width = multiplyByScreenScale ? scale * size.width : size.width;
    const double height = multiplyByScreenScale ? scale * size.height : size.height;
    // Fractions are dropped even without scaling: 100.7 by 50.2 gives 100x50. If either side has
    // no integer value, the whole path is left alone, so a segment is never half filled.
    const auto w = pixels(width), h = pixels(height);
    if (!w || !h)
        return path;
    return replaceSizeSegments(path, std::to_string(*w) + "x" + std::to_string(*h));
}

// Splits the items into listed and unlisted, sorts only the listed ones and joins the two. With
// order B, A and items A1, X, B1, A2, where the letter is the house number, the result is B1, A1,
// A2, X.
std::vector<std::shared_ptr<const restkit::CollectionItem>>
reorderStreams(const std::vector<std::shared_ptr<const restkit::CollectionItem>>& items,
               const std::vector<std::string>& streamOrder) {
    struct Listed {
        std::size_t position;
        std::shared_ptr<const restkit::CollectionItem> item;
    };
    std::vector<Listed> listed;
    std::vector<std::shared_ptr<const restkit::CollectionItem>> rest;
    for (const auto& item : items) {
        // A null item is given the empty key, like an item without a house number, and is kept in
        // the result.
        const auto key = item ? item->houseNumber().value_or("") : std::string();
        const auto at = std::find(streamOrder.begin(), streamOrder.end(), key);
        if (at == streamOrder.end())
            rest.push_back(item);
        else
            listed.push_back({static_cast<std::size_t>(at - streamOrder.begin()), item});
    }
    // Items with the same house number have equal positions, so the sort must be stable to keep
    // their input order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.position < b.position; });
    std::vector<std::shared_ptr<const restkit::CollectionItem>> out;
    out.reserve(items.size());
    for (auto& l : listed)
        out.push_back(std::move(l.item));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace tovix
