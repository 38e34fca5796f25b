/*
 * Turns a decoded collection or page into one line of key=value text that table tests can compare
 * whole. Both summaries append fields in a fixed order to a Line, which handles the spacing and
 * skips absent optionals; fields with a usual value are left out by the summaries themselves.
 * Items inside a collection are reduced to their kind. The order and the omissions are part of the
 * expected texts in the tests, so changing either breaks those comparisons.
 */
#include "restkit/src/tovix/tests/pages/PagesSummary.hpp"

#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace pagestest {

namespace {

// Collects the pairs with a single space between them. Values are not quoted or escaped, so a
// title with spaces runs on until the next key.
struct Line {
    std::string text;
    void add(const char* key, const std::string& value) {
        if (!text.empty())
            text += ' ';
        text += key;
        text += '=';
        text += value;
    }
    // Absent values leave no trace, but an empty string is still present and prints as "alert="
    // with nothing after it.
    void add(const char* key, const std::optional<std::string>& value) {
        if (value)
            add(key, *value);
    }
};

} // namespace

// Goes by the runtime type, so a class derived from Show also answers "show". The caller must have
// checked for null, as the parameter is a reference.
std::string kind(const restkit::CollectionItem& item) {
    if (dynamic_cast<const restkit::Show*>(&item))
        return "show";
    if (dynamic_cast<const restkit::Video*>(&item))
        return "video";
    if (dynamic_cast<const restkit::Series*>(&item))
        return "series";
    return "other";
}

std::string summary(const restkit::MixedCollection& c) {
    Line l;
    l.add("id", c.collectionId);
    l.add("title", c.title);
    if (c.type != restkit::MixedCollectionType::standard)
        l.add("type", std::string(platform::rawValue(c.type)));
    if (!c.mixedItems.empty()) {
        std::string kinds;
        for (const auto& item : c.mixedItems) {
            if (!kinds.empty())
                kinds.push_back(',');
            // A null entry is written out instead of skipped, so the number of kinds always equals
            // the number of items.
            kinds.append(item ? kind(*item) : std::string("null"));
        }
        l.add("items", kinds);
    }
    l.add("href", c.href);
    l.add("alert", c.alertId);
    l.add("description", c.description);
    l.add("thumbnail", c.thumbnail);
    if (c.banner)
        l.add("banner", c.banner->linkHref);
    if (c.collectionLink)
        l.add("link", c.collectionLink->href);
    if (c.highlightItem)
        l.add("highlight", kind(*c.highlightItem));
    // Only the count is given; a list that is present but empty prints images=0, which differs
    // from no list.
    if (c.images)
        l.add("images", std::to_string(c.images->size()));
    if (c.collectionDuration)
        l.add("duration", std::to_string(*c.collectionDuration));
    l.add("displayDuration", c.collectionDisplayDuration);
    l.add("accessibleDuration", c.collectionDisplayDurationAccessible);
    if (c.highlightImage)
        l.add("highlightImage", std::string(platform::rawValue(*c.highlightImage)));
    return l.text;
}

std::string summary(const restkit::Category& c) {
    Line l;
    l.add("id", c.id);
    l.add("title", c.title);
    l.add("featuredImage", c.featuredImageHref);
    l.add("logo", c.logoHref);
    if (c.banner)
        l.add("banner", c.banner->linkHref);
    if (c.theme != restkit::Theme::default_)
        l.add("theme", std::string(platform::rawValue(c.theme)));
    l.add("self", c.selfHref);
    l.add("alert", c.alertId);
    l.add("featured", c.featuredCollection.title);
    std::string titles;
    for (const auto& rail : c.collections) {
        if (!titles.empty())
            titles.push_back('|');
        titles.append(rail.title);
    }
    // Unlike the optional fields, this one is always written, so a page without rails is stated as
    // collections=[] and cannot be mistaken for a forgotten field.
    l.add("collections", c.collections.empty() ? std::string("[]") : titles);
    return l.text;
}

} // namespace pagestest
