/*
 * Flattens the navigation tree into a vector of sections, in which a heading with children is
 * directly followed by the item that holds them. Queries resolve a section index to one of those
 * two kinds and read from it, so a query meant for the other kind gets a null pointer and falls
 * through to its empty answer. Expanding a heading changes only its flag; the row count of the
 * section after it is worked out from that flag on demand. Sections are added only during
 * construction, which keeps indices stable while the table uses them. The social entry is looked
 * up once in the whole tree and kept apart, because its row shows the entry's children as links.
 */
#include "src/ios/Screens/MainContainerMenu/ViewModel/VelkMainMenuViewModel.hpp"

#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

constexpr std::string_view chevronIconName = "chevron_down/24";
constexpr std::string_view homeIconName = "home_filled/24";

VelkMainMenuType menuType(const restkit::NavigationMainMenuItem& item) {
    return VelkMainMenuTypes::from(item.id);
}

} // namespace

// The inverse of from(), which compares text with these strings, so each must match the id used in
// the feed exactly. A new case needs a string here and a place in allKnown(); without the latter,
// from() can't return it.
std::string_view VelkMainMenuTypes::id(VelkMainMenuType type) {
    switch (type) {
    case VelkMainMenuType::home:
        return "home";
    case VelkMainMenuType::channels:
        return "channels";
    case VelkMainMenuType::categories:
        return "categories";
    case VelkMainMenuType::programs_az:
        return "programs_az";
    case VelkMainMenuType::your_tovix:
        return "your_tovix";
    case VelkMainMenuType::support:
        return "support";
    case VelkMainMenuType::settings:
        return "settings";
    case VelkMainMenuType::more:
        return "more";
    case VelkMainMenuType::social:
        return "social";
    case VelkMainMenuType::unknown:
        break;
    }
    return "unknown";
}

const std::vector<VelkMainMenuType>& VelkMainMenuTypes::allKnown() {
    static const std::vector<VelkMainMenuType> known{
        VelkMainMenuType::home,        VelkMainMenuType::channels,   VelkMainMenuType::categories,
        VelkMainMenuType::programs_az, VelkMainMenuType::your_tovix, VelkMainMenuType::support,
        VelkMainMenuType::settings,    VelkMainMenuType::more,       VelkMainMenuType::social};
    return known;
}

// The text "unknown" needs no special handling: it isn't in the scanned list, so it ends at the
// same fallback as any unrecognized id.
VelkMainMenuType VelkMainMenuTypes::from(std::string_view text) {
    for (auto type : allKnown())
        if (id(type) == text)
            return type;
    return VelkMainMenuType::unknown;
}

// The strings are function statics, so the returned reference stays valid after the call.
const std::string& reuseIdentifer(VelkMainMenuCellStyle style) {
    static const std::string heading = "VelkMainMenuHeadingCell_Id";
    static const std::string standard = "VelkMainMenuStandardCell_Id";
    static const std::string social = "VelkMainMenuSocialCell_Id";
    switch (style) {
    case VelkMainMenuCellStyle::heading:
        return heading;
    case VelkMainMenuCellStyle::social:
        return social;
    case VelkMainMenuCellStyle::standard:
        break;
    }
    return standard;
}

VelkMainMenuViewModel::VelkMainMenuViewModel(const std::vector<Item>& model,
                                             std::shared_ptr<SubprofilesManager> subprofilesManager,
                                             std::shared_ptr<const VelkConfigProvider> velkConfig)
    : velkConfig_(std::move(velkConfig)) {
    if (!subprofilesManager)
        subprofilesManager = SubprofilesManager::shared();
    // A segment home gets its own entry at the top.
    if (auto landing = subprofilesManager->landingScreenForActiveSubprofile();
        landing && landing->kind == SubprofileLandingScreen::Kind::home && landing->homeCategory &&
        landing->homeRecsModuleId) {
        // The id "home" makes menuType() treat this entry like a home item from the feed, with one
        // row, the home icon and no heading. With category "a" and module "b" the path is
        // "/home/a/b".
        sections_.emplace_back(Item("home", "Home", "home", std::nullopt,
                                    "/home/" + *landing->homeCategory + "/" + *landing->homeRecsModuleId,
                                    std::nullopt, std::nullopt));
    }
    for (const auto& item : model) {
        const auto type = menuType(item);
        const bool hasItems = item.items && !item.items->empty();
        // The heading must go in before its item, since rowCount() looks one section back and
        // menuIndexPaths() one ahead. For home, channels with three children and support with
        // none, the sections are home, channels heading, channels item, support heading. Channels
        // starts expanded, so their row counts are 1, 1, 3 and 1.
        if (type != VelkMainMenuType::home)
            sections_.emplace_back(VelkMenuHeadingItem{item.title, item.path, item.accessibilityText,
                                                       hasItems, type == VelkMainMenuType::channels});
        if (hasItems || type == VelkMainMenuType::home)
            sections_.emplace_back(item);
    }
    social_ = findMenuItemByMenuType(VelkMainMenuType::social, model);
}

// The pointer leads into sections_ and is null both for an index out of range and for a section of
// the other kind.
const VelkMainMenuViewModel::VelkMenuHeadingItem* VelkMainMenuViewModel::heading(std::size_t section) const {
    if (section >= sections_.size())
        return nullptr;
    return std::get_if<VelkMenuHeadingItem>(&sections_[section]);
}

const VelkMainMenuViewModel::Item* VelkMainMenuViewModel::menuItem(std::size_t section) const {
    if (section >= sections_.size())
        return nullptr;
    return std::get_if<Item>(&sections_[section]);
}

std::optional<VelkMainMenuViewModel::Item> VelkMainMenuViewModel::child(const IndexPath& indexPath) const {
    auto item = menuItem(indexPath.section);
    if (!item || !item->items)
        return std::nullopt;
    return safe(*item->items, static_cast<std::int64_t>(indexPath.row()));
}

// A heading without a title takes no row, though its section still exists and keeps its index.
// Home is settled before the look at the previous section, because it has no heading to expand it
// and always shows one row, whatever children it has.
std::size_t VelkMainMenuViewModel::rowCount(std::size_t section) const {
    if (auto h = heading(section))
        return h->title ? 1 : 0;
    auto item = menuItem(section);
    if (!item)
        return 0;
    if (menuType(*item) == VelkMainMenuType::home)
        return 1;
    auto previous = section > 0 ? heading(section - 1) : nullptr;
    if (previous && previous->isExpanded)
        return item->items ? item->items->size() : 0;
    return 0;
}

// A social row is recognized by the child's own type, not by that of the section's item.
VelkMainMenuCellStyle VelkMainMenuViewModel::rowCellStyle(const IndexPath& indexPath) const {
    if (heading(indexPath.section))
        return VelkMainMenuCellStyle::heading;
    if (auto c = child(indexPath); c && menuType(*c) == VelkMainMenuType::social)
        return VelkMainMenuCellStyle::social;
    return VelkMainMenuCellStyle::standard;
}

std::optional<VelkMainMenuHeadingTitle> VelkMainMenuViewModel::headingTitle(std::size_t section) const {
    auto h = heading(section);
    if (!h || !h->title)
        return std::nullopt;
    return VelkMainMenuHeadingTitle{*h->title, h->accessibilityText.value_or(*h->title)};
}

std::optional<VelkMainMenuHeadingChevron> VelkMainMenuViewModel::headingChevron(std::size_t section) const {
    auto h = heading(section);
    if (!h || !h->hasItems)
        return std::nullopt;
    return VelkMainMenuHeadingChevron{std::string(chevronIconName), h->isExpanded};
}

// An untitled or childless heading still gets an answer here; only a section that isn't a heading
// gives nothing. The hint names what the next tap does, so it must be read again after a toggle.
std::optional<VelkMainMenuHeadingAccessibility>
VelkMainMenuViewModel::headingAccessibility(std::size_t section) const {
    auto h = heading(section);
    if (!h)
        return std::nullopt;
    if (!h->hasItems)
        return VelkMainMenuHeadingAccessibility{false, std::nullopt};
    return VelkMainMenuHeadingAccessibility{
        true, std::string(h->isExpanded ? "double tap to collapse" : "double tap to expand")};
}

std::optional<VelkMainMenuRowTitle> VelkMainMenuViewModel::standardTitle(const IndexPath& indexPath) const {
    if (auto item = menuItem(indexPath.section);
        item && menuType(*item) == VelkMainMenuType::home && item->title)
        return VelkMainMenuRowTitle{*item->title, plume::PlumeTextStyleName::headlineMedium,
                                    item->accessibilityText.value_or(*item->title)};
    auto c = child(indexPath);
    if (!c || !c->title)
        return std::nullopt;
    // The match is on the exact feed title, and the configured wording then replaces both the
    // shown and the spoken text. The shared config is fetched here, not in the constructor, when
    // none was injected.
    if (*c->title == "Watchlist") {
        auto config =
            velkConfig_ ? velkConfig_ : std::shared_ptr<const VelkConfigProvider>(VelkConfig::shared());
        auto wording = config->watchListExperimentOne();
        return VelkMainMenuRowTitle{wording.title(), plume::PlumeTextStyleName::bodyCard,
                                    wording.titleA11yText()};
    }
    // Unlike headings and home, a child without accessibility text gets an empty spoken string
    // instead of its title.
    std::string spoken;
    if (c->accessibilityText == std::optional<std::string>("view your watchlist"))
        spoken = "watch list";
    else
        spoken = c->accessibilityText.value_or("");
    return VelkMainMenuRowTitle{*c->title, plume::PlumeTextStyleName::bodyCard, spoken};
}

std::string VelkMainMenuViewModel::standardKey(const IndexPath& indexPath) const {
    if (auto item = menuItem(indexPath.section); item && menuType(*item) == VelkMainMenuType::home)
        return keys::word(item->title);
    auto c = child(indexPath);
    return c ? keys::word(c->title) : std::string();
}

std::optional<VelkMainMenuRowIcon> VelkMainMenuViewModel::standardIcon(const IndexPath& indexPath,
                                                                       bool isRegularWidth) const {
    // For home the image path is an icon name, while for children it is the URL from the feed.
    if (auto item = menuItem(indexPath.section); item && menuType(*item) == VelkMainMenuType::home)
        return VelkMainMenuRowIcon{std::string(homeIconName), {24, 24}};
    auto c = child(indexPath);
    if (!c || !c->images)
        return std::nullopt;
    // The first image with this name wins. Both sizes keep a 4:3 ratio.
    for (const auto& image : *c->images)
        if (image.name == "logoUrl")
            return VelkMainMenuRowIcon{image.url, isRegularWidth ? VelkMainMenuIconSize{60, 45}
                                                                 : VelkMainMenuIconSize{52, 39}};
    return std::nullopt;
}

// The index path is ignored, as the model keeps a single social entry.
std::optional<VelkMainMenuRowTitle> VelkMainMenuViewModel::socialTitle(const IndexPath&) const {
    if (!social_ || !social_->title)
        return std::nullopt;
    return VelkMainMenuRowTitle{*social_->title, plume::PlumeTextStyleName::bodyCard,
                                social_->accessibilityText.value_or(*social_->title)};
}

std::optional<std::vector<VelkLink>> VelkMainMenuViewModel::socialLinks(const IndexPath&) const {
    if (!social_ || !social_->items || social_->items->empty())
        return std::nullopt;
    std::vector<VelkLink> links;
    // Each child's id doubles as its icon name: an id of "abc" gives "abc/24", the same form as
    // the icon names at the top. A child without a path still yields a link, with an empty path,
    // so the links match the children in number and order.
    for (const auto& c : *social_->items)
        links.emplace_back(c.path.value_or(""), c.id + "/24", c.title, c.accessibilityText);
    return links;
}

bool VelkMainMenuViewModel::toggleHeaderMenuIfExpandable(std::size_t section) {
    auto h = heading(section);
    if (!h || !h->hasItems)
        return false;
    // heading() gives a const pointer, so the change is made on a copy that is then written back
    // to the same index.
    auto flipped = *h;
    flipped.isExpanded = !flipped.isExpanded;
    sections_[section] = flipped;
    return true;
}

bool VelkMainMenuViewModel::isSectionHeadingExpanded(std::size_t section) const {
    auto h = heading(section);
    return h && h->isExpanded;
}

std::optional<std::vector<platform::ui::IndexPath>>
VelkMainMenuViewModel::menuIndexPaths(std::size_t section) const {
    auto h = heading(section);
    if (!h || !h->hasItems || !h->title)
        return std::nullopt;
    // These are the child rows in the following section, returned whether or not the heading is
    // expanded. A heading at section 1 with three children gives rows 0 to 2 of section 2.
    auto next = menuItem(section + 1);
    if (!next || !next->items || next->items->empty())
        return std::nullopt;
    std::vector<IndexPath> paths;
    for (std::size_t row = 0; row < next->items->size(); ++row)
        paths.push_back(IndexPath::forRow(row, section + 1));
    return paths;
}

std::optional<VelkLink> VelkMainMenuViewModel::retrieveLink(const IndexPath& indexPath) const {
    // A heading without a path ends with no link, since the lookups below find no item at its
    // index.
    if (auto h = heading(indexPath.section); h && h->path)
        return VelkLink(*h->path);
    auto item = menuItem(indexPath.section);
    if (!item)
        return std::nullopt;
    if (item->path)
        return VelkLink(*item->path);
    if (auto c = child(indexPath); c && c->path)
        return VelkLink(*c->path);
    return std::nullopt;
}

// An item is tested before its children, and its children before its next sibling, so a match
// nested in the first item beats a top-level match in the second. The result is a copy,
// independent of the list passed in. Asking for unknown finds the first item whose id isn't
// recognized.
std::optional<VelkMainMenuViewModel::Item>
VelkMainMenuViewModel::findMenuItemByMenuType(VelkMainMenuType type, const std::vector<Item>& menuItems) {
    for (const auto& item : menuItems) {
        if (menuType(item) == type)
            return item;
        if (item.items)
            if (auto found = findMenuItemByMenuType(type, *item.items))
                return found;
    }
    return std::nullopt;
}

} // namespace tovix
