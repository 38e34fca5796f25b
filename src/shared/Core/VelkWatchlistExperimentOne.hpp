#pragma once
// The two wordings of the saved-shows list: "Watchlist" with a plus and a tick (control)
// or "Favourites" with an empty and a filled heart (variant).
#include <string>
#include <string_view>

namespace tovix {

struct VelkWatchlistExperimentOne {
    explicit VelkWatchlistExperimentOne(bool shouldApplyFavouriteAttrs)
        : shouldApplyFavouriteAttrs(shouldApplyFavouriteAttrs) {}

    bool shouldApplyFavouriteAttrs;
    std::string favorites = "Favourites";
    std::string favorite = "Favourite";
    std::string watchList = "Watchlist";
    std::string watchListA11y = "watch list";
    std::string addTo = "Add to";
    std::string removeFrom = "Remove from";
    std::string programAddedTo = "Program added to";
    std::string programRemovedFrom = "Program removed from";

    std::string title() const;
    std::string titleA11yText() const;
    std::string actionText() const;
    std::string actionCompletedText() const;
    std::string actionA11yText() const;
    std::string actionCompletedA11yText() const;
    std::string addedNotificationText() const;
    std::string removedNotificationText() const;
    std::string addedNotificationA11yText() const;
    std::string removedNotificationA11yText() const;
    // The icon names of the app's own icon set ("heart", "heart_filled", "Plus", "Tick").
    std::string_view actionIconAsset() const;
    std::string_view actionCompletedIconAsset() const;
    // The group reported to the analytics experiment registry.
    std::string variant() const;

    bool operator==(const VelkWatchlistExperimentOne&) const = default;
};

} // namespace tovix
