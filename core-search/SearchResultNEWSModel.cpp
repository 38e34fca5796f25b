/*
 * Turns a raw article hit into a model, with title and id as the only required fields. Nested
 * lookups go through helpers that accept null, so a missing level empties one field instead of
 * rejecting the hit.
 */
#include "core-search/SearchResultNEWSModel.hpp"

#include "platform/core/Locale.hpp"

namespace coresearch {

using platform::AnyMap;

namespace {
// Null in gives null out, which lets calls be nested without a check at each level.
const AnyMap* newsObject(const AnyMap* in, const char* key) {
    return in ? (*in)[key].mapPtr() : nullptr;
}
std::optional<std::string> newsText(const AnyMap* in, const char* key) {
    return in ? (*in)[key].asString() : std::nullopt;
}
} // namespace

std::optional<platform::Date> SearchResultNEWSModel::date(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    // The POSIX locale keeps parsing independent of the user's regional settings.
    // "2021-05-01T10:00:00+0200" is read as 08:00 UTC.
    platform::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ssZ", platform::Locale::posix(),
                                      platform::TimeZone::current());
    return formatter.date(*text);
}

std::optional<SearchResultNEWSModel> SearchResultNEWSModel::fromHit(const AnyMap& hit) {
    auto title = newsText(&hit, Keys::title);
    auto id = newsText(&hit, Keys::id);
    if (!title || !id)
        return std::nullopt;
    SearchResultNEWSModel model;
    model.articleTitle = *title;
    model.id = *id;
    model.rawHitValue = hit;
    model.imageUrlString =
        newsText(newsObject(newsObject(newsObject(&hit, Keys::embedded), Keys::media), Keys::images),
                 Keys::squareImage);
    auto dates = newsObject(&hit, Keys::dates);
    auto published = newsText(dates, Keys::displayPublished);
    auto updated = newsText(dates, Keys::displayUpdated);
    if (auto list = hit[Keys::featuredMedia].listPtr()) {
        std::vector<std::string> types;
        // One bad entry discards the whole list: an entry that is not a map, or that holds any
        // non-string value, leaves featuredMediaTypeList empty even if earlier entries were fine.
        bool wellFormed = true;
        for (const auto& entry : *list) {
            auto m = entry.mapPtr();
            if (!m) {
                wellFormed = false;
                break;
            }
            for (const auto& [key, value] : *m)
                if (!value.isString())
                    wellFormed = false;
            if (!wellFormed)
                break;
            // A well-formed entry without docType adds nothing, so the list can be shorter than
            // the source.
            if (auto t = (*m)[Keys::docType].stringPtr())
                types.push_back(*t);
        }
        if (wellFormed)
            model.featuredMediaTypeList = std::move(types);
    }
    model.synopsis = newsText(&hit, Keys::synopsis);
    model.publishedDate = date(published);
    model.updatedDate = date(updated);
    return model;
}

} // namespace coresearch
