/*
 * Turns the main menu and a view width into what the browse page shows. The constructor copies two
 * lists out of the menu; a lookup then goes from an index path, with section 0 for channels and
 * section 1 for categories, to the entry that fills a tile or gives its link. Separately,
 * browseLayout() turns a width into a layout, whose inset, columns and gaps cellSize() combines
 * into tile sizes. Other sections have no items, entries or size.
 */
#include "src/ios/Screens/Search/Browse/VelkBrowseViewModel.hpp"

#include <cmath>
#include <limits>

#include "design-components/src/ios/PlumeBreakPoint.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/AccessibilityTraits.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseCells.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

using platform::ui::ContentSizeCategory;

double contentInset(VelkBrowseLayout layout) { return layout == VelkBrowseLayout::mobile ? 16 : 32; }

// Without a default case a compiler can warn about a layout that is not handled. The return after
// the switch is reached only by a value outside the enum and repeats the mobile number.
std::int64_t channelColumn(VelkBrowseLayout layout) {
    switch (layout) {
    case VelkBrowseLayout::mobile:
        return 2;
    case VelkBrowseLayout::tabletPortrait:
        return 3;
    case VelkBrowseLayout::tabletLandscape:
        return 6;
    }
    return 2;
}

double channelItemSpacing(VelkBrowseLayout layout) {
    switch (layout) {
    case VelkBrowseLayout::mobile:
        return 8;
    case VelkBrowseLayout::tabletPortrait:
        return 32;
    case VelkBrowseLayout::tabletLandscape:
        return 20;
    }
    return 8;
}

double channelLineSpacing(VelkBrowseLayout layout) { return channelItemSpacing(layout); }

std::int64_t categoryColumn(VelkBrowseLayout layout) {
    switch (layout) {
    case VelkBrowseLayout::mobile:
        return 1;
    case VelkBrowseLayout::tabletPortrait:
        return 2;
    case VelkBrowseLayout::tabletLandscape:
        return 3;
    }
    return 1;
}

double categoryItemSpacing(VelkBrowseLayout layout) {
    switch (layout) {
    case VelkBrowseLayout::mobile:
        return 0;
    case VelkBrowseLayout::tabletPortrait:
        return 64;
    case VelkBrowseLayout::tabletLandscape:
        return 20;
    }
    return 0;
}

// Category rows touch; the rule inside each cell is what separates them.
double categoryLineSpacing(VelkBrowseLayout) { return 0; }

namespace {
double multiplyFactor(ContentSizeCategory category) {
    switch (category) {
    case ContentSizeCategory::accessibilityExtraLarge:
    case ContentSizeCategory::accessibilityExtraExtraLarge:
    case ContentSizeCategory::accessibilityExtraExtraExtraLarge:
        return 3;
    case ContentSizeCategory::accessibilityMedium:
    case ContentSizeCategory::accessibilityLarge:
        return 2;
    default:
        return 1;
    }
}

std::vector<restkit::NavigationMainMenuItem> nestedItems(const std::vector<restkit::NavigationMainMenuItem>& menu,
                                                         const std::string& id) {
    // The first entry with the id decides, even when it has no nested items: a later one with the
    // same id is not looked at. No match gives an empty list, so that section has no tiles.
    for (const auto& entry : menu)
        if (entry.id == id)
            return entry.items.value_or(std::vector<restkit::NavigationMainMenuItem>{});
    return {};
}
} // namespace

// For example, mobile at accessibilityLarge gives 56 * 2 = 112, and a tablet layout at
// accessibilityExtraLarge gives 80 * 3 = 240.
double categoryCellHeight(VelkBrowseLayout layout, ContentSizeCategory contentSizeCatgory) {
    return (layout == VelkBrowseLayout::mobile ? 56.0 : 80.0) * multiplyFactor(contentSizeCatgory);
}

// The upper test is >= because the largest signed 64-bit integer, 2^63 - 1, becomes 2^63 as a
// double, which no longer fits; a plain > would let that value reach the cast, where the result is
// undefined.
std::optional<VelkBrowseLayout> browseLayout(double width) {
    // Whole points, as a signed 64-bit number: anything that does not convert keeps the layout.
    if (!std::isfinite(width) || width < 0 ||
        width >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    // The cast drops the fraction, so 550.9 counts as 550 and is still mobile on the two smallest
    // breakpoints, while 551 is tabletPortrait.
    const auto points = static_cast<std::int64_t>(width);
    auto breakPoint = plume::PlumeBreakPoint::forWidth(points);
    if (!breakPoint)
        return std::nullopt;
    switch (breakPoint->value()) {
    case plume::PlumeBreakPoint::extraSmall:
    case plume::PlumeBreakPoint::small:
        return points > 550 ? VelkBrowseLayout::tabletPortrait : VelkBrowseLayout::mobile;
    case plume::PlumeBreakPoint::medium:
        return VelkBrowseLayout::tabletPortrait;
    case plume::PlumeBreakPoint::large:
    case plume::PlumeBreakPoint::extraLarge:
        return VelkBrowseLayout::tabletLandscape;
    }
    return std::nullopt;
}

// The identifiers have to match those that cellIdentifier() and viewForSupplimentary() ask for,
// since a view is dequeued by the name it was registered under. The factories capture nothing, so
// they stay valid when the model is moved or copied.
VelkBrowseViewModel::VelkBrowseViewModel(const std::vector<restkit::NavigationMainMenuItem>& menu)
    : registeredCells{{[] { return VelkBrowseChannelCell::create(); }, VelkBrowseChannelCell::reuseIdentifier()},
                      {[] { return VelkBrowseCategoryCell::create(); }, VelkBrowseCategoryCell::reuseIdentifier()}},
      registeredSupplimentViews{{[] { return VelkBrowseHeaderView::create(); }, VelkBrowseHeaderView::reuseIdentifier(),
                                 platform::ui::CollectionView::elementKindSectionHeader},
                                {[] { return VelkBrowseHeaderView::create(); }, VelkBrowseHeaderView::reuseIdentifier(),
                                 platform::ui::CollectionView::elementKindSectionFooter}},
      channelMenuItems(nestedItems(menu, "channels")), categoryMenuItems(nestedItems(menu, "categories")) {}

namespace {
const std::string& cellIdentifier(const platform::ui::IndexPath& indexPath) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const std::string none;
    return indexPath.section == 0   ? VelkBrowseChannelCell::reuseIdentifier()
           : indexPath.section == 1 ? VelkBrowseCategoryCell::reuseIdentifier()
                                    : none;
}

void configureTile(platform::ui::CollectionViewCell& cell, const restkit::NavigationMainMenuItem& item,
                   std::string_view prefix, std::size_t number) {
    cell.setAccessibilityLabel(item.title);
    cell.setIsAccessibilityElement(true);
    cell.setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
    // The number is the zero-based place in the list, so it shifts when the menu order changes,
    // while the element key follows the entry's id.
    cell.setAccessibilityIdentifier(std::string(prefix) + std::to_string(number));
    // A channel by its id ("tovix1"), a category by its slug ("drama").
    cell.setElementKey(keys::word(item.id));
}
} // namespace

std::shared_ptr<platform::ui::CollectionViewCell>
VelkBrowseViewModel::cell(platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath,
                          bool isRegularWidth) const {
    const auto& id = cellIdentifier(indexPath);
    auto cell = collectionView.dequeueReusableCell(id, indexPath);
    const auto* item = model(indexPath);
    if (!item)
        return cell;
    // The section names the tile: channels, then categories; a cell of another kind stops loudly.
    if (indexPath.section == 0) {
        if (auto channel = platform::ui::cellAs<VelkBrowseChannelCell>(cell, indexPath.section, id)) {
            auto url = logoURL(*item);
            // None is written too: skipping the call would leave the previous entry's logo on a
            // reused tile.
            channel->setImageURL(url ? platform::Url::parse(*url) : std::nullopt);
            configureTile(*channel, *item, AccessibilityIds::Browse::channelPrefix, indexPath.item);
        }
    } else if (auto category = platform::ui::cellAs<VelkBrowseCategoryCell>(cell, indexPath.section, id)) {
        // A missing title becomes an empty text, not none, because setTitle() with none changes
        // nothing on screen and a reused cell would keep the old name.
        category->setTitle(VelkBrowseCategoryCell::Title{
            item->title.value_or(""),
            isRegularWidth ? plume::PlumeTextStyleName::bodyBold : plume::PlumeTextStyleName::utility});
        configureTile(*category, *item, AccessibilityIds::Browse::categoryPrefix, indexPath.item);
    }
    return cell;
}

std::shared_ptr<platform::ui::CollectionReusableView>
VelkBrowseViewModel::viewForSupplimentary(platform::ui::CollectionView& collectionView, const std::string& kind,
                                          const platform::ui::IndexPath& indexPath, VelkBrowseLayout) const {
    if (kind == platform::ui::CollectionView::elementKindSectionHeader ||
        kind == platform::ui::CollectionView::elementKindSectionFooter)
        return collectionView.dequeueReusableSupplementaryView(kind, VelkBrowseHeaderView::reuseIdentifier(),
                                                               indexPath);
    return std::make_shared<platform::ui::CollectionReusableView>();
}

std::size_t VelkBrowseViewModel::numberOfItems(std::size_t section) const {
    return section == 0 ? channelMenuItems.size() : section == 1 ? categoryMenuItems.size() : 0;
}

// The pointer leads into the model's own list and holds only while the model lives and that list
// is unchanged, so use it at once and do not store it.
const restkit::NavigationMainMenuItem* VelkBrowseViewModel::model(const platform::ui::IndexPath& indexPath) const {
    const auto* list = indexPath.section == 0   ? &channelMenuItems
                       : indexPath.section == 1 ? &categoryMenuItems
                                                : nullptr;
    if (!list || indexPath.item >= list->size())
        return nullptr;
    return &(*list)[indexPath.item];
}

std::optional<VelkLink> VelkBrowseViewModel::velkLink(const platform::ui::IndexPath& indexPath) const {
    const auto* item = model(indexPath);
    if (!item || !item->path)
        return std::nullopt;
    return VelkLink(*item->path);
}

std::optional<std::string> VelkBrowseViewModel::logoURL(const restkit::NavigationMainMenuItem& item) {
    if (!item.images)
        return std::nullopt;
    for (const auto& image : *item.images)
        if (image.name == "logo") {
            // The first logo settles the answer: if its url does not parse the result is none, and
            // a second logo after it is not tried.
            if (!platform::Url::parse(image.url))
                return std::nullopt;
            return image.url;
        }
    return std::nullopt;
}

platform::ui::Size VelkBrowseViewModel::cellSize(double width, VelkBrowseLayout layout,
                                                 const platform::ui::IndexPath& indexPath,
                                                 ContentSizeCategory contentSizeCategory) const {
    if (indexPath.section > 1)
        return {0, 0};
    const bool channel = indexPath.section == 0;
    const auto columns = static_cast<double>(channel ? channelColumn(layout) : categoryColumn(layout));
    const double spacing = channel ? channelItemSpacing(layout) : categoryItemSpacing(layout);
    const double content = width - 2 * contentInset(layout);
    // Gaps lie between columns, so there is one fewer than columns. On mobile at width 390,
    // content is 390 - 32 = 358 and a channel tile is (358 - 8) / 2 - 1 = 174 wide. The final 1
    // leaves slack, 174 + 8 + 174 = 356 of 358, so that rounding does not push the last tile onto
    // the next row.
    const double cellWidth = (content - spacing * (columns - 1)) / columns - 1;
    // 0.5625 is 9 / 16, so a channel tile 174 wide is 97.875 high. A category's height ignores the
    // width and follows the text size.
    const double height = channel ? cellWidth * 0.5625 : categoryCellHeight(layout, contentSizeCategory);
    return {cellWidth, height};
}

double VelkBrowseViewModel::lineSpacing(std::size_t section, VelkBrowseLayout layout) const {
    return section == 0 ? channelLineSpacing(layout) : section == 1 ? categoryLineSpacing(layout) : 0;
}

double VelkBrowseViewModel::itemSpacing(std::size_t section, VelkBrowseLayout layout) const {
    return section == 0 ? channelItemSpacing(layout) : section == 1 ? categoryItemSpacing(layout) : 0;
}

platform::ui::Size VelkBrowseViewModel::headerSize(double collectionWidth, std::size_t section) const {
    if (section != 0)
        return {0, 0};
    // One entry in either list is enough for the header; with both empty its height is 0, so no
    // title stands over an empty page.
    return {collectionWidth, channelMenuItems.size() + categoryMenuItems.size() > 0 ? 80.0 : 0.0};
}

} // namespace tovix
