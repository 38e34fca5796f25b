#pragma once
// One line per page or collection naming every field that is not at its bare value, so
// that a table case states the whole outcome of a read, not only the fields it is about.
#include <string>

#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"

namespace pagestest {

// "show", "video", "series", or "other" for an item the app built.
std::string kind(const restkit::CollectionItem& item);

// Fields in this order, each only when present (type only when not standard): id, title,
// type, items (kinds), href, alert, description, thumbnail, banner (its link), link
// (collectionLink href), highlight (kind), images (count), duration, displayDuration,
// accessibleDuration, highlightImage.
std::string summary(const restkit::MixedCollection& c);

// id, title, featuredImage, logo, banner (its link), theme (only when light), self, alert,
// featured (its title), collections (titles joined by "|", "[]" when empty).
std::string summary(const restkit::Category& c);

} // namespace pagestest
