/*
 * Picks where a released drag comes to rest. The cards in the viewport at the proposed offset are
 * turned into candidate offsets, the sign of the velocity selects one of them, and a final shift
 * centres the card.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailFlowLayout.hpp"

#include <cmath>
#include <optional>
#include <vector>

namespace tovix {

namespace {
using Offsets = std::vector<double>;

// The comparison is strict here and in toRight(), so a card exactly at the proposed offset does
// not count as the next one in a swipe's direction.
Offsets toLeft(const Offsets& offsets, double proposed) {
    Offsets out;
    for (double x : offsets)
        if (x < proposed)
            out.push_back(x);
    return out;
}

Offsets toRight(const Offsets& offsets, double proposed) {
    Offsets out;
    for (double x : offsets)
        if (x > proposed)
            out.push_back(x);
    return out;
}

// The earlier candidate wins a tie.
std::optional<double> nearest(const Offsets& offsets, double proposed) {
    std::optional<double> best;
    for (double x : offsets)
        if (!best || std::fabs(x - proposed) < std::fabs(*best - proposed))
            best = x;
    return best;
}
} // namespace

platform::ui::Point VelkFeaturedRailFlowLayout::targetContentOffset(platform::ui::Point proposed,
                                                                    platform::ui::Point velocity) const {
    auto collectionView = this->collectionView();
    if (!collectionView)
        return CollectionViewFlowLayout::targetContentOffset(proposed, velocity);
    auto bounds = collectionView->bounds();
    auto attributes = layoutAttributesForElements(platform::ui::Rect{proposed, bounds.size});
    Offsets candidates;
    // Each candidate is the offset that brings the card's left edge to the start of the inset
    // area, hence the insets taken off its origin.
    for (const auto& a : attributes)
        candidates.push_back(a.frame.origin.x - collectionView->contentInset().left -
                             collectionView->safeAreaInsets().left - sectionInset.left);
    double x = proposed.x;
    if (velocity.x > 0) {
        auto later = nearest(toRight(candidates, proposed.x), proposed.x);
        // With no card further right, the last candidate is used. Without candidates the proposed
        // offset stands.
        x = later ? *later : (candidates.empty() ? proposed.x : candidates.back());
    } else if (velocity.x < 0) {
        auto earlier = nearest(toLeft(candidates, proposed.x), proposed.x);
        x = earlier ? *earlier : (candidates.empty() ? proposed.x : candidates.front());
    } else if (auto near = nearest(candidates, proposed.x)) {
        x = *near;
    }
    // Without cards the item width equals the viewport width, so the shift below is 0.
    double itemWidth = attributes.empty() ? bounds.size.width : attributes.front().frame.size.width;
    // A 407-point card in a 375-point viewport adds 16. With no insets, the card at 407 rests at
    // 423, the offset scrollToCurrentPage() gives for page 1.
    return {x + (itemWidth - bounds.size.width) / 2, proposed.y};
}

} // namespace tovix
