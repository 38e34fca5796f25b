#pragma once
// The model behind the featured carousel: the page's featured items read through the rails view
// model at every call, the watchlist as that view model held it at creation, and the watchlist
// wording of the shared configuration. It fills a hero card and answers the carousel's questions
// about an item. Look-ups by index path use the item number only and never fail. Main thread only.
//
// The watchlist changes the carousel reports as done (rememberWatchlistState) are kept and read
// before the snapshot, so a card shown again after a rotation, a reload or reuse shows the state
// its last successful tap left.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionView.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewLayout.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Core/VelkWatchlistExperimentOne.hpp"

namespace tovix {

class VelkFeaturedRailViewCell;
class VelkFeaturedRailViewCellDelegate;

struct VelkFeaturedRailShowIdAndTitle {
    std::optional<std::uint64_t> showId;
    std::optional<std::string> showTitle;
    bool operator==(const VelkFeaturedRailShowIdAndTitle&) const = default;
};

struct VelkFeaturedRailSlugAndEpisode {
    std::optional<std::string> slug;
    std::optional<std::string> episodeId;
    bool operator==(const VelkFeaturedRailSlugAndEpisode&) const = default;
};

class VelkFeaturedRailViewModel {
public:
    explicit VelkFeaturedRailViewModel(std::shared_ptr<const VelkAggregationViewModelProvider> aggViewModel);

    const std::shared_ptr<const VelkAggregationViewModelProvider>& aggViewModel() const { return aggViewModel_; }
    const std::optional<restkit::MixedCollection>& watchlistCollection() const { return watchlistCollection_; }
    const VelkWatchlistExperimentOne& watchListExperimentOne() const { return watchListExperimentOne_; }

    std::size_t numberOfItems() const;

    // Fills a hero card; a cell of another kind, or no item at the index path, is left as it is.
    void configureCell(const std::shared_ptr<platform::ui::CollectionViewCell>& cell, const IndexPath& indexPath,
                       const platform::ui::CollectionView& collectionView, const VelkFeaturedRailViewLayout& layout,
                       const std::weak_ptr<VelkFeaturedRailViewCellDelegate>& delegate) const;
    // A remembered change first; else whether a watchlist entry's deep link equals the item's or
    // is a whole leading part of it (the entry followed by "/"). An entry without one matches nothing.
    bool isAddedWatchlist(const IndexPath& indexPath) const;
    void configureAddToWatchlistButton(VelkFeaturedRailViewCell& cell, const IndexPath& indexPath, bool isAdded) const;
    VelkFeaturedRailShowIdAndTitle showIdAndTitle(const VelkLink& by) const;
    VelkFeaturedRailSlugAndEpisode showSlugAndEpisodeID(const IndexPath& by) const;

    // A watchlist change the carousel saw succeed for the item at the index path.
    void rememberWatchlistState(const IndexPath& indexPath, bool isAdded);
    // Takes over the changes remembered by an earlier model of the same rails view model (its
    // snapshot is the same, so they still hold).
    void keepWatchlistChanges(const VelkFeaturedRailViewModel& previous);

private:
    std::vector<restkit::MixedItem> items() const;
    restkit::MixedItem item(const IndexPath& indexPath) const;
    std::optional<VelkLink> videoLink(const IndexPath& indexPath) const;

    std::shared_ptr<const VelkAggregationViewModelProvider> aggViewModel_;
    std::optional<restkit::MixedCollection> watchlistCollection_;
    VelkWatchlistExperimentOne watchListExperimentOne_;
    // By the item's deep link.
    std::map<std::string, bool> watchlistChanges_;
};

} // namespace tovix
