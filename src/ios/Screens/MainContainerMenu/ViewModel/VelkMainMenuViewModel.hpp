#pragma once
// The model behind the slide-out menu: the fetched navigation entries become a flat list of
// table sections (expandable headings, their child rows, the social row, and a synthetic
// "Home" entry for a segment home). Every query takes any section or row: out of range gives
// 0 rows, the standard style, false or nothing. The only state that changes is each heading's
// expanded flag. Built and read on the main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/IndexPath.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class SubprofilesManager;

// The menu entries the app knows, matched exactly against an item's id.
enum class VelkMainMenuType {
    home,
    channels,
    categories,
    programs_az,
    your_tovix,
    support,
    settings,
    more,
    social,
    unknown
};

struct VelkMainMenuTypes {
    // The case's name ("unknown" for unknown).
    static std::string_view id(VelkMainMenuType type);
    // Every case but unknown, in declaration order.
    static const std::vector<VelkMainMenuType>& allKnown();
    // Case-sensitive, no trimming; unknown for any other text.
    static VelkMainMenuType from(std::string_view id);
};

enum class VelkMainMenuCellStyle { heading, standard, social };
// The reuse identifier of the row's cell class (class name + "_Id"); spelled so.
const std::string& reuseIdentifer(VelkMainMenuCellStyle style);

// The answers the cells are refreshed with.
struct VelkMainMenuHeadingTitle {
    std::string title;
    std::string accessibilityText;
    bool operator==(const VelkMainMenuHeadingTitle&) const = default;
};
struct VelkMainMenuHeadingChevron {
    std::string imageName;
    bool isExpanded = false;
    bool operator==(const VelkMainMenuHeadingChevron&) const = default;
};
struct VelkMainMenuHeadingAccessibility {
    bool hasChildren = false;
    std::optional<std::string> hint;
    bool operator==(const VelkMainMenuHeadingAccessibility&) const = default;
};
struct VelkMainMenuRowTitle {
    std::string title;
    plume::PlumeTextStyleName styleName;
    std::string accessibilityText;
    bool operator==(const VelkMainMenuRowTitle&) const = default;
};
struct VelkMainMenuIconSize {
    float w = 0;
    float h = 0;
    bool operator==(const VelkMainMenuIconSize&) const = default;
};
struct VelkMainMenuRowIcon {
    std::string imagePath;
    VelkMainMenuIconSize size;
    bool operator==(const VelkMainMenuRowIcon&) const = default;
};

class VelkMainMenuViewModel {
public:
    using Item = restkit::NavigationMainMenuItem;
    using IndexPath = platform::ui::IndexPath;

    // subprofilesManager none: SubprofilesManager::shared(); velkConfig none: VelkConfig::shared()
    // (the watchlist wording), read when asked.
    explicit VelkMainMenuViewModel(const std::vector<Item>& model,
                                   std::shared_ptr<SubprofilesManager> subprofilesManager = nullptr,
                                   std::shared_ptr<const VelkConfigProvider> velkConfig = nullptr);
    static std::shared_ptr<VelkMainMenuViewModel>
    create(const std::vector<Item>& model, std::shared_ptr<SubprofilesManager> subprofilesManager = nullptr,
           std::shared_ptr<const VelkConfigProvider> velkConfig = nullptr) {
        return std::make_shared<VelkMainMenuViewModel>(model, std::move(subprofilesManager),
                                                       std::move(velkConfig));
    }

    std::size_t sectionCount() const { return sections_.size(); }
    std::size_t rowCount(std::size_t forSection) const;
    VelkMainMenuCellStyle rowCellStyle(const IndexPath& indexPath) const;

    std::optional<VelkMainMenuHeadingTitle> headingTitle(std::size_t section) const;
    std::optional<VelkMainMenuHeadingChevron> headingChevron(std::size_t section) const;
    std::optional<VelkMainMenuHeadingAccessibility> headingAccessibility(std::size_t section) const;
    std::optional<VelkMainMenuRowTitle> standardTitle(const IndexPath& indexPath) const;
    // A standard row's element key: the entry's name in the menu's feed, whatever wording it is
    // shown with ("watchlist"); empty for none.
    std::string standardKey(const IndexPath& indexPath) const;
    std::optional<VelkMainMenuRowIcon> standardIcon(const IndexPath& indexPath, bool isRegularWidth) const;
    std::optional<VelkMainMenuRowTitle> socialTitle(const IndexPath& indexPath) const;
    std::optional<std::vector<VelkLink>> socialLinks(const IndexPath& indexPath) const;

    // True when the section is a heading with children; its expanded flag is then flipped.
    bool toggleHeaderMenuIfExpandable(std::size_t section);
    bool isSectionHeadingExpanded(std::size_t section) const;
    std::optional<std::vector<IndexPath>> menuIndexPaths(std::size_t section) const;
    std::optional<VelkLink> retrieveLink(const IndexPath& indexPath) const;

    // Pre-order, depth-first: the first item of the type.
    static std::optional<Item> findMenuItemByMenuType(VelkMainMenuType type,
                                                      const std::vector<Item>& menuItems);

private:
    struct VelkMenuHeadingItem {
        std::optional<std::string> title;
        std::optional<std::string> path;
        std::optional<std::string> accessibilityText;
        bool hasItems = false;
        bool isExpanded = false;
    };
    using Section = std::variant<VelkMenuHeadingItem, Item>;

    const VelkMenuHeadingItem* heading(std::size_t section) const;
    const Item* menuItem(std::size_t section) const;
    std::optional<Item> child(const IndexPath& indexPath) const;

    std::vector<Section> sections_;
    std::optional<Item> social_;
    std::shared_ptr<const VelkConfigProvider> velkConfig_;
};

} // namespace tovix
