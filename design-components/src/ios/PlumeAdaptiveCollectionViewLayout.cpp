/*
 * Places cards, section headers and section footers for a collection view and answers the view's
 * geometry queries from the result. prepare() discards the stored attributes and runs
 * calculateLayoutAttributes(), which lays each span out at the heights of the starting variants
 * and hands its tiles to correctBaseline(). That picks the span's height and has correctTile() fit
 * each tile to it, with bestFitted() choosing variants again for the new heights. The queries read
 * what the last pass stored, so a new data source shows in them after the next prepare().
 */
#include "design-components/src/ios/PlumeAdaptiveCollectionViewLayout.hpp"

#include <algorithm>
#include <cmath>

#include "design-components/src/ios/Screen.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/core/Format.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/MainThread.hpp"

namespace plume {

using platform::ui::CollectionView;
using platform::ui::CollectionViewLayoutAttributes;
using platform::ui::IndexPath;
using platform::ui::Rect;

std::string CardValue::debugDescription() const {
    const std::string br = "\r\n";
    std::string out = br;
    out += "IndexPath = [" + std::to_string(indexPath.section) + ", " + std::to_string(indexPath.row()) + "]";
    out += br + "Cardtype: " + plume::debugDescription(cardType);
    out += br + "X = " + platform::doubleDescription(xPos);
    out += br + "Y = " + platform::doubleDescription(yPos);
    out += br + "Width: = " + platform::doubleDescription(width);
    out += br + "Height: = " + platform::doubleDescription(height);
    out += br + "ChosenData: = " + (contentChoosen ? contentChoosen->debugDescription() : std::string("-"));
    out += br;
    for (const auto& c : contents)
        out += c.debugDescription() + br;
    out += br;
    return out;
}

std::shared_ptr<PlumeAdaptiveCollectionViewLayout> PlumeAdaptiveCollectionViewLayout::create() {
    return std::make_shared<PlumeAdaptiveCollectionViewLayout>();
}

void PlumeAdaptiveCollectionViewLayout::configure(
    const std::shared_ptr<PlumeAdaptiveLayoutDataSource>& with) {
    platform::ui::requireMainThread("PlumeAdaptiveCollectionViewLayout", "configure");
    dataSource_ = with;
}

void PlumeAdaptiveCollectionViewLayout::prepare() {
    platform::ui::requireMainThread("PlumeAdaptiveCollectionViewLayout", "prepare");
    // The old lists go before the pass starts, so a data source that queries this layout from its
    // callbacks finds no cards instead of outdated ones.
    cards_.clear();
    cards_.shrink_to_fit();
    supplementary_.clear();
    supplementary_.shrink_to_fit();
    Computed computed = calculateLayoutAttributes();
    cards_ = std::move(computed.cards);
    supplementary_ = std::move(computed.supplementary);
}

platform::ui::Size PlumeAdaptiveCollectionViewLayout::collectionViewContentSize() const {
    return {contentWidth_, contentHeight_};
}

std::vector<CollectionViewLayoutAttributes>
PlumeAdaptiveCollectionViewLayout::layoutAttributesForElements(const Rect& rect) const {
    // Cards are copied into base-class values, which cuts off their card fields; a card's type and
    // content are reached through plumeCardTypeForItem() and plumeCardContentForItem().
    std::vector<CollectionViewLayoutAttributes> out;
    for (const auto& a : cards_)
        if (a.frame.intersects(rect))
            out.push_back(a);
    for (const auto& a : supplementary_)
        if (a.frame.intersects(rect))
            out.push_back(a);
    return out;
}

std::optional<CollectionViewLayoutAttributes>
PlumeAdaptiveCollectionViewLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    for (const auto& a : cards_)
        if (a.indexPath == indexPath)
            return a;
    // Headers and footers use the two largest row values, so their paths don't meet those of the
    // cards, which count up from 0.
    for (const auto& a : supplementary_)
        if (a.indexPath == indexPath)
            return a;
    return std::nullopt;
}

// A pass reads the view's width, so a new size calls for a new pass; without a collection view
// there is nothing to compare and the answer is false.
bool PlumeAdaptiveCollectionViewLayout::shouldInvalidateLayout(const Rect& newBounds) const {
    auto view = collectionView();
    if (!view)
        return false;
    const auto current = view->bounds().size;
    return newBounds.size.width != current.width || newBounds.size.height != current.height;
}

// Returns a full copy with the card fields, unlike copy() of the attributes. Headers and footers
// aren't searched, so their paths give none.
std::optional<PlumeCardLayoutAttiributes>
PlumeAdaptiveCollectionViewLayout::attribute(const IndexPath& at) const {
    // Cards come first in the stored order, so the first match is a card when any card matches.
    for (const auto& a : cards_)
        if (a.indexPath == at)
            return a;
    return std::nullopt;
}

std::optional<PlumeContentCardType>
PlumeAdaptiveCollectionViewLayout::plumeCardTypeForItem(const IndexPath& at) const {
    auto a = attribute(at);
    return a ? a->cardType() : std::nullopt;
}

// The choice is made again from the frame height, so it follows the corrected height; when all
// variants are taller than the frame, the variant stored by the pass is returned.
std::optional<PlumeReadContent>
PlumeAdaptiveCollectionViewLayout::plumeCardContentForItem(const IndexPath& at) const {
    auto a = attribute(at);
    return a ? a->bestFittedContentForHeight() : std::nullopt;
}

PlumeAdaptiveCollectionViewLayout::Computed PlumeAdaptiveCollectionViewLayout::calculateLayoutAttributes() {
    // Locking once keeps the data source alive for the whole pass, though the layout itself holds
    // it weakly.
    auto source = dataSource_.lock();
    auto view = collectionView();
    if (!source || !view)
        platform::fatal("Datasource not set for collection view");

    Computed result;
    const auto sections = source->cardSpans();
    if (sections.empty())
        return result;

    std::size_t section = 0;
    std::size_t item = 0;
    // Runs down the whole content, across sections. With a header of 40, spans of 200 and 150 and
    // a footer of 20, the spans start at 40 and 240, the footer at 390, and the content ends at
    // 410.
    double y = 0;
    // Fixed for the pass: the grid, and with it the breakpoint's column count.
    const PlumeGrid grid(screen(*view), source->cardGridMetrics());
    const double fullWidth = view->frame().size.width;
    std::vector<std::vector<CardValue>> placedTiles; // every corrected tile, in card order

    for (const auto& spans : sections) {
        const double header = source->headerHeight(static_cast<std::int64_t>(section));
        result.supplementary.push_back(CollectionViewLayoutAttributes::forSupplementaryView(
            CollectionView::elementKindSectionHeader, IndexPath::forItem(sectionHeaderRow, section),
            Rect{0, y, fullWidth, header}));
        y += header;

        for (const auto& span : spans) {
            double x = 0;
            std::vector<std::vector<CardValue>> tiles;
            for (const auto& tile : span.tiles()) {
                std::vector<CardValue> cards;
                double top = y;
                double tileWidth = 0;
                for (const auto type : tile.contents) {
                    const IndexPath path = IndexPath::forItem(item, section);
                    // Set inside the card loop, so a tile without cards stays 0 wide and doesn't
                    // push its neighbours right. A column count for which the grid gives no width
                    // also counts as 0.
                    tileWidth = grid.width(tile.xLength).value_or(0);
                    auto variants = source->contentProvider()(type, path, tileWidth);
                    ++item;
                    // Copied out before the list is moved into the card; its height is provisional
                    // until correctBaseline() has run.
                    std::optional<PlumeReadContent> first;
                    if (!variants.empty())
                        first = variants.front();
                    const double height = first ? first->height() : 0;
                    cards.push_back(
                        CardValue{path, type, x, top, tileWidth, height, first, std::move(variants)});
                    top += height;
                }
                x += tileWidth;
                tiles.push_back(std::move(cards));
            }
            // The span's final height is known only now, so y advances by that and not by the
            // tallest provisional stack.
            auto corrected = correctBaseline(tiles, span.heightLimiterCard());
            y += corrected.spanHeight;
            for (auto& t : corrected.tiles)
                placedTiles.push_back(std::move(t));
        }

        const double footer = source->footerHeight(static_cast<std::int64_t>(section));
        result.supplementary.push_back(CollectionViewLayoutAttributes::forSupplementaryView(
            CollectionView::elementKindSectionFooter, IndexPath::forItem(sectionFooterRow, section),
            Rect{0, y, fullWidth, footer}));
        y += footer;
        item = 0;
        ++section;
    }

    contentWidth_ = fullWidth;
    contentHeight_ = y;

    // The factory leaves the frame alone, so it is set here; bestFittedContentForHeight() later
    // measures the variants against it.
    for (const auto& tile : placedTiles)
        for (const auto& card : tile) {
            auto a = PlumeCardLayoutAttiributes::attributes(card.indexPath, card.contents,
                                                            card.contentChoosen, card.cardType);
            a.frame = Rect{card.xPos, card.yPos, card.width, card.height};
            result.cards.push_back(std::move(a));
        }
    return result;
}

PlumeAdaptiveCollectionViewLayout::CorrectedSpan
PlumeAdaptiveCollectionViewLayout::correctBaseline(const std::vector<std::vector<CardValue>>& of,
                                                   PlumeContentCardType heightDriver) const {
    // With limiter tiles 300 and 240 high the span becomes 240 high; a neighbour of 400 then
    // shrinks and one of 180 grows. The optional keeps "no limiter tile" apart from a limiter tile
    // 0 high.
    std::optional<double> spanHeight;
    for (const auto& tile : of) {
        const bool driver = std::any_of(tile.begin(), tile.end(),
                                        [&](const CardValue& c) { return c.cardType == heightDriver; });
        if (driver)
            spanHeight = spanHeight ? std::min(*spanHeight, heightOf(tile)) : heightOf(tile);
    }
    if (!spanHeight)
        platform::fatal("Correcting Baseline func receieved an empty tail");
    CorrectedSpan result;
    result.spanHeight = *spanHeight;
    for (const auto& tile : of)
        result.tiles.push_back(correctTile(tile, *spanHeight));
    return result;
}

std::vector<CardValue> PlumeAdaptiveCollectionViewLayout::correctTile(const std::vector<CardValue>& tile,
                                                                      double to) const {
    const double h = heightOf(tile);
    // Also catches an empty tile, so the division by h and the call of front() below have
    // something to work on.
    if (!(h > 0))
        return tile;
    const double d = h - to;
    if (d == 0)
        return tile;
    std::vector<CardValue> out;
    double top = tile.front().yPos;
    for (const auto& card : tile) {
        // Cards share the difference in proportion to their heights. For cards of 100 and 300
        // brought to 200, d is 200: the first gives up 50 and the second 150, leaving 50 and 150.
        double proposed = card.height - d * (card.height / h);
        // Clamping can upset the sum: if the first card's type had a minimum of 80, the stack in
        // that example would come to 230 instead of 200.
        const auto limits = heightMinMax(card.cardType);
        if (static_cast<double>(limits.min) > proposed)
            proposed = static_cast<double>(limits.min);
        if (proposed > static_cast<double>(limits.max))
            proposed = static_cast<double>(limits.max);
        out.push_back(CardValue{card.indexPath, card.cardType, card.xPos, top, card.width, proposed,
                                bestFitted(card.contents, proposed), card.contents});
        top += proposed;
    }
    const double d2 = heightOf(out) - to;
    if (d2 == 0)
        return out;
    // The last card takes up the rest, outside its type's limits if need be.
    CardValue& last = out.back();
    // d2 is positive when the tile is still too tall. In the example it is 30, so the last card
    // goes from 150 to 120; its top stays, as the cards above it don't change.
    const double height = d2 < 0 ? last.height + std::fabs(d2) : last.height - std::fabs(d2);
    last = CardValue{last.indexPath,
                     last.cardType,
                     last.xPos,
                     last.yPos,
                     last.width,
                     height,
                     bestFitted(last.contents, height),
                     last.contents};
    return out;
}

double PlumeAdaptiveCollectionViewLayout::heightOf(const std::vector<CardValue>& cards) {
    double sum = 0;
    for (const auto& c : cards)
        sum += c.height;
    return sum;
}

std::optional<PlumeReadContent>
PlumeAdaptiveCollectionViewLayout::bestFitted(const std::vector<PlumeReadContent>& contents,
                                              double to) const {
    std::vector<PlumeReadContent> fitting;
    // A variant exactly as high as the target fits. From heights 120, 180 and 260, a target of 200
    // gives 180; a target of 100 leaves nothing fitting, and the nearest in the full list is 120.
    for (const auto& c : contents)
        if (!(c.height() > to))
            fitting.push_back(c);
    return fitting.empty() ? content(to, contents) : content(to, fitting);
}

std::optional<PlumeReadContent>
PlumeAdaptiveCollectionViewLayout::content(double closeTo, const std::vector<PlumeReadContent>& in) const {
    const PlumeReadContent* best = nullptr;
    double bestDistance = 0;
    for (const auto& c : in) {
        const double distance = std::fabs(c.height() - closeTo);
        if (!best || distance < bestDistance) {
            best = &c;
            bestDistance = distance;
        }
    }
    return best ? std::optional<PlumeReadContent>(*best) : std::nullopt;
}

// The target is the upper height limit of the card type, the same limit correctTile() clamps to.
std::optional<PlumeReadContent>
PlumeAdaptiveCollectionViewLayout::maxFittedContent(const std::vector<PlumeReadContent>& contents,
                                                    PlumeContentCardType to) const {
    return bestFitted(contents, static_cast<double>(heightMinMax(to).max));
}

} // namespace plume
