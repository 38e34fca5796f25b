#pragma once
// The design library's collection-view layout for content cards: section by section, a
// vertical run of spans; a span is a band of tiles side by side, each tile as wide as the grid
// gives for its column count, holding cards stacked top to bottom. Within a span every tile is
// brought to the height of the shortest tile holding the span's height-limiter card, and every
// card re-chooses the content variant that fits its final height. Each section has a header
// and a footer across the full width.
//
// Each prepare() rebuilds everything from the data source, in this call order: cardSpans()
// once, cardGridMetrics once, then per section headerHeight, contentProvider() and its
// function once per card in card order, and footerHeight. Item numbers run from 0 within a
// section across its spans, tiles and cards. Headers sit at row -1 and footers at row -2 of
// their section (the toolkit's rows are unsigned: the two largest values,
// sectionHeaderRow and sectionFooterRow).
//
// The data source is held weakly. A pass without a data source or collection view, and a span
// without a tile holding its height-limiter type, stop the program (programming faults). A
// card whose variant list is empty is placed 0 high with no chosen variant.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/ios/ContentCard/PlumeContentCardType.hpp"
#include "design-components/src/ios/PlumeCardLayoutAttiributes.hpp"
#include "design-components/src/ios/PlumeGrid.hpp"
#include "design-components/src/ios/PlumeReadContent.hpp"
#include "design-components/src/ios/Tile.hpp"
#include "platform/ui/CollectionViewLayout.hpp"

namespace plume {

// One card as placed during a pass. Immutable: a change makes a new record.
struct CardValue {
    platform::ui::IndexPath indexPath;
    PlumeContentCardType cardType;
    double xPos = 0;
    double yPos = 0;
    double width = 0;
    double height = 0;
    // None only when the data source offered no variant.
    std::optional<PlumeReadContent> contentChoosen;
    std::vector<PlumeReadContent> contents;

    std::string debugDescription() const;
    bool operator==(const CardValue&) const = default;
};

template <typename T> class PlumeCardSpanProtocol {
public:
    virtual ~PlumeCardSpanProtocol() = default;
    virtual const std::vector<Tile<T>>& tiles() const = 0;
    virtual PlumeContentCardType heightLimiterCard() const = 0;
};

template <typename T> class PlumeCardSpan : public PlumeCardSpanProtocol<T> {
public:
    PlumeCardSpan(std::vector<Tile<T>> tiles, PlumeContentCardType heightLimiterCard)
        : tiles_(std::move(tiles)), heightLimiterCard_(heightLimiterCard) {}
    PlumeCardSpan(const PlumeCardSpan&) = default;
    PlumeCardSpan& operator=(const PlumeCardSpan&) = default;
    const std::vector<Tile<T>>& tiles() const override { return tiles_; }
    PlumeContentCardType heightLimiterCard() const override { return heightLimiterCard_; }

private:
    std::vector<Tile<T>> tiles_;
    PlumeContentCardType heightLimiterCard_;
};

using ContentProvider = std::function<std::vector<PlumeReadContent>(
    PlumeContentCardType cardType, const platform::ui::IndexPath& indexPath, double width)>;

// Reference types only: the layout holds it weakly. The fourth, unread property is left out.
class PlumeAdaptiveLayoutDataSource {
public:
    virtual ~PlumeAdaptiveLayoutDataSource() = default;
    virtual double headerHeight(std::int64_t forSection) = 0;
    virtual double footerHeight(std::int64_t forSection) = 0;
    virtual PlumeGridMetrics cardGridMetrics() const = 0;
    // One entry per section: its spans, top to bottom.
    virtual std::vector<std::vector<PlumeCardSpan<PlumeContentCardType>>> cardSpans() = 0;
    // The variants a card may show; the first is its starting variant.
    virtual ContentProvider contentProvider() = 0;
};

class PlumeAdaptiveCollectionViewLayout : public platform::ui::CollectionViewLayout {
public:
    static constexpr std::size_t sectionHeaderRow = static_cast<std::size_t>(-1);
    static constexpr std::size_t sectionFooterRow = static_cast<std::size_t>(-2);

    static std::shared_ptr<PlumeAdaptiveCollectionViewLayout> create();

    // Written only by a pass. A pass that finds no section keeps the previous values.
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }

    // Replaces the data source (weakly); read at the next prepare(), no invalidation.
    void configure(const std::shared_ptr<PlumeAdaptiveLayoutDataSource>& with);

    void prepare() override;
    platform::ui::Size collectionViewContentSize() const override;
    std::vector<platform::ui::CollectionViewLayoutAttributes>
    layoutAttributesForElements(const platform::ui::Rect& rect) const override;
    std::optional<platform::ui::CollectionViewLayoutAttributes>
    layoutAttributesForItem(const platform::ui::IndexPath& indexPath) const override;
    // True when the size differs from the collection view's bounds; an origin change keeps it.
    bool shouldInvalidateLayout(const platform::ui::Rect& newBounds) const override;

    std::optional<PlumeCardLayoutAttiributes> attribute(const platform::ui::IndexPath& at) const;
    std::optional<PlumeContentCardType> plumeCardTypeForItem(const platform::ui::IndexPath& at) const;
    std::optional<PlumeReadContent> plumeCardContentForItem(const platform::ui::IndexPath& at) const;

    struct Computed {
        std::vector<PlumeCardLayoutAttiributes> cards;                           // in card order
        std::vector<platform::ui::CollectionViewLayoutAttributes> supplementary; // header, footer, ...
    };
    // A fresh attribute list; also sets the content size.
    Computed calculateLayoutAttributes();

    struct CorrectedSpan {
        std::vector<std::vector<CardValue>> tiles;
        double spanHeight = 0;
    };
    CorrectedSpan correctBaseline(const std::vector<std::vector<CardValue>>& of,
                                  PlumeContentCardType heightDriver) const;
    std::vector<CardValue> correctTile(const std::vector<CardValue>& tile, double to) const;
    static double heightOf(const std::vector<CardValue>& cards);
    // The tallest variant that fits, else the shortest; none for an empty list.
    std::optional<PlumeReadContent> bestFitted(const std::vector<PlumeReadContent>& contents,
                                               double to) const;
    // The nearest variant, the earlier of equals; none for an empty list.
    std::optional<PlumeReadContent> content(double closeTo, const std::vector<PlumeReadContent>& in) const;
    std::optional<PlumeReadContent> maxFittedContent(const std::vector<PlumeReadContent>& contents,
                                                     PlumeContentCardType to) const;

    // The stored attributes, cards first (tests and diagnostics).
    const std::vector<PlumeCardLayoutAttiributes>& cardAttributes() const { return cards_; }
    const std::vector<platform::ui::CollectionViewLayoutAttributes>& supplementaryAttributes() const {
        return supplementary_;
    }

private:
    double contentWidth_ = 0;
    double contentHeight_ = 0;
    std::weak_ptr<PlumeAdaptiveLayoutDataSource> dataSource_;
    std::vector<PlumeCardLayoutAttiributes> cards_;
    std::vector<platform::ui::CollectionViewLayoutAttributes> supplementary_;
};

} // namespace plume
