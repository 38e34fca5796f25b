/*
 * Picks each text and icon name of the saved-shows list by one flag, shouldApplyFavouriteAttrs.
 * Phrases are put together from the struct's own string fields, so changing a field changes each
 * text built from it. Texts for assistive technology use the separate "watch list" spelling in the
 * control wording, while the variant uses "Favourites" for both.
 */
#include "src/shared/Core/VelkWatchlistExperimentOne.hpp"

namespace tovix {
namespace {
std::string joined(const std::string& a, const std::string& b) {
    // Adds the single space between the parts, so the fields carry none at their ends: "Add to"
    // and "Watchlist" give "Add to Watchlist".
    return a + " " + b;
}
} // namespace

std::string VelkWatchlistExperimentOne::title() const {
    return shouldApplyFavouriteAttrs ? favorites : watchList;
}
std::string VelkWatchlistExperimentOne::titleA11yText() const {
    return shouldApplyFavouriteAttrs ? favorites : watchListA11y;
}
std::string VelkWatchlistExperimentOne::actionText() const {
    return shouldApplyFavouriteAttrs ? favorite : joined(addTo, watchList);
}
std::string VelkWatchlistExperimentOne::actionCompletedText() const {
    // In the variant this equals actionText(), "Favourite", so only the icon and the accessibility
    // text tell the two states apart.
    return shouldApplyFavouriteAttrs ? favorite : joined(removeFrom, watchList);
}
std::string VelkWatchlistExperimentOne::actionA11yText() const {
    // Keeps the verb in both wordings: "Add to Favourites" or "Add to watch list".
    return joined(addTo, shouldApplyFavouriteAttrs ? favorites : watchListA11y);
}
std::string VelkWatchlistExperimentOne::actionCompletedA11yText() const {
    return joined(removeFrom, shouldApplyFavouriteAttrs ? favorites : watchListA11y);
}
std::string VelkWatchlistExperimentOne::addedNotificationText() const {
    return joined(programAddedTo, shouldApplyFavouriteAttrs ? favorites : watchList);
}
std::string VelkWatchlistExperimentOne::removedNotificationText() const {
    return joined(programRemovedFrom, shouldApplyFavouriteAttrs ? favorites : watchList);
}
std::string VelkWatchlistExperimentOne::addedNotificationA11yText() const {
    return joined(programAddedTo, shouldApplyFavouriteAttrs ? favorites : watchListA11y);
}
std::string VelkWatchlistExperimentOne::removedNotificationA11yText() const {
    return joined(programRemovedFrom, shouldApplyFavouriteAttrs ? favorites : watchListA11y);
}
std::string_view VelkWatchlistExperimentOne::actionIconAsset() const {
    return shouldApplyFavouriteAttrs ? "heart" : "Plus";
}
std::string_view VelkWatchlistExperimentOne::actionCompletedIconAsset() const {
    return shouldApplyFavouriteAttrs ? "heart_filled" : "Tick";
}
std::string VelkWatchlistExperimentOne::variant() const {
    return shouldApplyFavouriteAttrs ? "variant_a" : "control";
}

} // namespace tovix
