#pragma once
// The browse page's model: the channel and category entries of the main menu as it stood when
// the model was made (the nested items of the first top-level "channels" and "categories"
// entries, in menu order), and every size, spacing, link and cell value the page asks for.
// `VelkBrowseLayout` is the page's width class with its constants. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/IndexPath.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

enum class VelkBrowseLayout { mobile, tabletPortrait, tabletLandscape };

double contentInset(VelkBrowseLayout layout);
std::int64_t channelColumn(VelkBrowseLayout layout);
double channelItemSpacing(VelkBrowseLayout layout);
double channelLineSpacing(VelkBrowseLayout layout);
std::int64_t categoryColumn(VelkBrowseLayout layout);
double categoryItemSpacing(VelkBrowseLayout layout);
double categoryLineSpacing(VelkBrowseLayout layout);
// 56 on mobile, 80 on the tablet layouts, times 2 at the accessibility sizes medium and large and
// times 3 from accessibility extra large up.
double categoryCellHeight(VelkBrowseLayout layout, platform::ui::ContentSizeCategory contentSizeCatgory);

// The layout for a view width: below 551 points on the two smallest breakpoints `mobile`, else
// `tabletPortrait`; `medium` gives `tabletPortrait`; `large` and `extraLarge` `tabletLandscape`.
// None (keep the current layout) for a negative, non-finite or out-of-range width.
std::optional<VelkBrowseLayout> browseLayout(double width);

class VelkBrowseViewModel {
public:
    struct RegisteredCell {
        platform::ui::CollectionView::CellFactory cellType;
        std::string id;
    };
    struct RegisteredSupplimentView {
        platform::ui::CollectionView::SupplementaryFactory viewType;
        std::string id;
        std::string type;
    };

    // From the menu's top-level entries.
    explicit VelkBrowseViewModel(const std::vector<restkit::NavigationMainMenuItem>& menu);

    // The channel cell, then the category cell.
    std::vector<RegisteredCell> registeredCells;
    // The header view under the header kind, then under the footer kind.
    std::vector<RegisteredSupplimentView> registeredSupplimentViews;

    std::vector<restkit::NavigationMainMenuItem> channelMenuItems;
    std::vector<restkit::NavigationMainMenuItem> categoryMenuItems;

    std::size_t numberOfSection() const { return 2; }
    // Dequeues the section's cell and, when the index path has an entry, configures it: a channel
    // tile's logo, a category tile's title (bodyBold at regular width, else utility), and for both
    // the title as label, exactly the button trait and "browse_channel_<item>" or
    // "browse_category_<item>". Without an entry the cell comes back as dequeued.
    std::shared_ptr<platform::ui::CollectionViewCell> cell(platform::ui::CollectionView& collectionView,
                                                           const platform::ui::IndexPath& indexPath,
                                                           bool isRegularWidth) const;
    // The header view for the header and the footer kinds; a plain view for any other.
    std::shared_ptr<platform::ui::CollectionReusableView>
    viewForSupplimentary(platform::ui::CollectionView& collectionView, const std::string& kind,
                         const platform::ui::IndexPath& indexPath, VelkBrowseLayout layout) const;
    std::size_t numberOfItems(std::size_t section) const;
    // The entry at an index path; none outside the two sections or past the end.
    const restkit::NavigationMainMenuItem* model(const platform::ui::IndexPath& indexPath) const;
    // The entry's path as a link; none without an entry or a path.
    std::optional<VelkLink> velkLink(const platform::ui::IndexPath& indexPath) const;
    // The url of the entry's first image named exactly "logo"; none without one or when it is no URL.
    static std::optional<std::string> logoURL(const restkit::NavigationMainMenuItem& item);

    platform::ui::Size cellSize(double width, VelkBrowseLayout layout, const platform::ui::IndexPath& indexPath,
                                platform::ui::ContentSizeCategory contentSizeCategory) const;
    double lineSpacing(std::size_t section, VelkBrowseLayout layout) const;
    double itemSpacing(std::size_t section, VelkBrowseLayout layout) const;
    // Section 0 only: the collection's width by 80 while the two lists hold an entry.
    platform::ui::Size headerSize(double collectionWidth, std::size_t section) const;
    platform::ui::Size footerSize(std::size_t, VelkBrowseLayout) const { return {0, 0}; }
};

} // namespace tovix
