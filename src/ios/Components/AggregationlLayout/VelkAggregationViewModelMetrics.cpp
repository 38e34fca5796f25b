// Rail metrics: card sizes, margins, spacing and row heights, in 32-bit points. Roundings are
// to the nearest whole number, halves away from zero, in 32-bit arithmetic.
#include <cmath>
#include <limits>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"

namespace tovix {

namespace {

using Type = restkit::MixedCollectionType;

float rounded(float x) { return std::round(x); }

} // namespace

float VelkAggregationViewModelProvider::keyWindowWidth() const {
    if (!layoutInputs_.keyWindowWidth)
        return 375;
    return static_cast<float>(*layoutInputs_.keyWindowWidth);
}

// Without a key window the cap would be 0 and every card would vanish: no cap then.
float VelkAggregationViewModelProvider::scaled(const platform::ui::TraitCollection& traits, float x) const {
    // The test is on the input itself, not on keyWindowWidth(), so the 375 fallback never becomes
    // a cap. A key window 375 wide caps the result at 300.
    if (auto width = layoutInputs_.keyWindowWidth)
        return scale(traits, x, 0.8 * *width);
    return scale(traits, x, std::numeric_limits<double>::infinity());
}

float VelkAggregationViewModelProvider::cardSpacing() const { return isRegularWidth() ? 16.0f : 8.0f; }

float VelkAggregationViewModelProvider::standardCollectionCardWidth() const {
    // On a compact width of 375 this is 161.25, rounded to 161. The text size plays no part here;
    // callers that need growth pass the result through scaled().
    return isRegularWidth() ? 214.0f : rounded(keyWindowWidth() * 0.43f);
}

float VelkAggregationViewModelProvider::movieCollectionCardWidth() const {
    return isRegularWidth() ? 214.0f : rounded(keyWindowWidth() * 0.33f);
}

float VelkAggregationViewModelProvider::featuredCollectionCardWidth() const {
    return isRegularWidth() ? 336.0f : 281.0f;
}

// Built on the standard card width whatever the rail's type. Regular: 214 * 0.5625 rounds to 120,
// and 120 - 2 + 2 * 16 gives 150 before text scaling. Compact at 375: 161 gives 91, then 91 - 2 +
// 2 * 8 = 105.
float VelkAggregationViewModelProvider::viewAllCardWidth(const platform::ui::TraitCollection& traits) const {
    return scaled(traits, rounded(standardCollectionCardWidth() * 0.5625f) - 2.0f + 2.0f * cardSpacing());
}

float VelkAggregationViewModelProvider::cardWidth(const IndexPath& indexPath,
                                                  const platform::ui::TraitCollection& traits) const {
    auto& list = sections();
    // The bounds test has to come before the indexing. A path that fails any of these tests falls
    // through to the width for the section's type, and a section without a type ends at the
    // standard width.
    if (indexPath.section < list.size() && list[indexPath.section].asRailCollection()) {
        auto items = railItems(indexPath.section);
        if (indexPath.item < items.size() && items[indexPath.item].asViewAllLink())
            return viewAllCardWidth(traits);
    }
    auto type = collectionType(indexPath.section);
    if (type == Type::movie)
        return scaled(traits, movieCollectionCardWidth());
    // Not scaled with the text size, matching the fixed featured heights in cardHeight().
    if (type == Type::featured)
        return featuredCollectionCardWidth();
    return scaled(traits, standardCollectionCardWidth());
}

float VelkAggregationViewModelProvider::cardHeight(std::size_t section,
                                                   const platform::ui::TraitCollection& traits) const {
    auto type = collectionType(section);
    if (isAccessibilityCategory() && type == Type::featured)
        return 397;
    // Item 0 stands for the whole section, so its cards share one height even where the view-all
    // card has another width. cardWidth() is virtual, so a view model's own width also changes the
    // compact heights below.
    float w = cardWidth(IndexPath::forItem(0, section), traits);
    bool regular = isRegularWidth();
    // On a compact width w is already scaled, so only the 52 is scaled here. With no text growth
    // at 375, w is 124 and the height is 186 + 52 = 238.
    if (type == Type::movie)
        return regular ? scaled(traits, 322) + scaled(traits, 52) : w * 3.0f / 2.0f + scaled(traits, 52);
    if (type == Type::featured)
        return regular ? 265.0f : 237.0f;
    return regular ? scaled(traits, 205) : w * 9.0f / 16.0f + scaled(traits, 97);
}

float VelkAggregationViewModelProvider::aggregationTopMargin(std::size_t section) const {
    // The type is optional, and an empty one equals no enumerator, so a section without a type
    // takes the last return.
    auto type = collectionType(section);
    if (type == Type::standard || type == Type::movie)
        return 0;
    if (type == Type::featured)
        return isRegularWidth() ? 20.0f : 8.0f;
    return isRegularWidth() ? 12.0f : 8.0f;
}

float VelkAggregationViewModelProvider::aggregationBottomMargin(std::size_t section) const {
    auto& list = sections();
    // Asks for the rail itself rather than its type, so on a regular width any rail gets 32,
    // featured or not. Other sections and indexes past the end share the final fallback.
    if (section < list.size())
        if (auto rail = list[section].asRailCollection()) {
            if (isRegularWidth())
                return 32;
            return rail->collection.type == Type::featured ? 8.0f : 24.0f;
        }
    return isRegularWidth() ? 12.0f : 8.0f;
}

float VelkAggregationViewModelProvider::rowMargin(std::size_t) const { return velkConfig()->appMargin(); }

float VelkAggregationViewModelProvider::viewAllVerticalMargin(std::size_t section) const {
    if (collectionType(section) != Type::movie)
        return 13;
    // Half the difference between a 3:2 movie image and a 16:9 standard one, from unscaled widths.
    // Compact at 375: (186 - 90.5625) / 2 rounds to 48. Regular, both 214 wide: (321 - 120.375) /
    // 2 rounds to 100.
    float m = movieCollectionCardWidth(), s = standardCollectionCardWidth();
    return rounded(((m * 3.0f / 2.0f) - (s * 9.0f / 16.0f)) / 2.0f);
}

VelkAggregationDimensions
VelkAggregationViewModelProvider::aggregationCellDimensons(const IndexPath& indexPath,
                                                           const platform::ui::TraitCollection& traits) const {
    VelkAggregationDimensions d;
    d.itemSize.w = cardWidth(indexPath, traits);
    d.itemSize.h = cardHeight(indexPath.section, traits);
    d.horzontalMargin = rowMargin(indexPath.section);
    d.topMargin = aggregationTopMargin(indexPath.section);
    d.bottomMargin = aggregationBottomMargin(indexPath.section);
    d.lineSpacing = cardSpacing();
    d.isHorizontalScroll = isHorizontalScroll(indexPath.section);
    return d;
}

float VelkAggregationViewModelProvider::aggregationCellHeight(std::size_t section,
                                                              const platform::ui::TraitCollection& traits) const {
    return cardHeight(section, traits) + aggregationTopMargin(section) + aggregationBottomMargin(section);
}

std::int64_t VelkAggregationViewModelProvider::fitCardsToScreenCount(std::size_t section,
                                                                     const platform::ui::TraitCollection& traits) const {
    float v = static_cast<float>(windowWidth());
    float m = rowMargin(section);
    float c = cardWidth(IndexPath::forItem(0, section), traits);
    float quotient = (v - 2.0f * m - 20.0f) / c;
    // No window, a card of width 0 or a narrow window: one card across, never 0 or a wild number.
    if (!std::isfinite(quotient) || quotient < 1.0f)
        return 1;
    // The limit is applied before the conversion because casting an out-of-range float to an
    // integer is undefined. Below it the cast drops the fraction, so 4.5 cards count as 4.
    if (quotient >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(quotient);
}

float VelkAggregationViewModelProvider::aggregationCollectionHeight(const IndexPath& indexPath,
                                                                    const platform::ui::TraitCollection& traits) const {
    std::size_t count = 0;
    auto& list = sections();
    if (indexPath.section < list.size()) {
        if (auto rail = list[indexPath.section].asRailCollection())
            count = rail->collection.items().size();
        else if (auto items = list[indexPath.section].asItemsOnlyCollection())
            count = items->items.size();
    }
    // Without this return an empty section would still get its margins, less one line spacing,
    // since rows would be 0.
    if (count < 1)
        return 0;
    auto d = aggregationCellDimensons(indexPath, traits);
    auto n = fitCardsToScreenCount(indexPath.section, traits);
    // A partly filled last row counts as a full one, and spacing goes only between rows. Ten
    // standard cards, four across, on a regular width without text growth: 3 rows, 205 * 3 + 32 +
    // 2 * 16 = 679.
    float rows = std::ceil(static_cast<float>(count) / static_cast<float>(n));
    float height = d.itemSize.h * rows + (d.topMargin + d.bottomMargin) + (rows - 1.0f) * d.lineSpacing;
    if (!std::isfinite(height) || height < 0)
        return 0;
    return height;
}

} // namespace tovix
