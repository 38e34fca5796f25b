// Card links, colours, product-alert state, accessibility identifiers and card display.
#include "restkit/src/tovix/Status/Status.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"

namespace tovix {

namespace {
// Null past the end, so the methods below answer for any index. The pointer leads into the section
// list and is good only until the sections are set again.
const AggregationViewSection* displaySectionAt(const std::vector<AggregationViewSection>& sections,
                                               std::size_t index) {
    return index < sections.size() ? &sections[index] : nullptr;
}
} // namespace

std::optional<platform::ui::Color> VelkAggregationViewModelProvider::colour(std::size_t section) const {
    auto entry = displaySectionAt(sections(), section);
    auto c = entry ? entry->asColour() : nullptr;
    return c ? std::optional<platform::ui::Color>(c->colour) : std::nullopt;
}

// A section that is not a rail has no collection type, so it gets the ordinary background.
platform::ui::Color VelkAggregationViewModelProvider::backgroundColorForCollectionView(std::size_t section) const {
    return isFeaturedCollection(section) ? theme().cellOpenBackgroundColor() : theme().backgroundColor();
}

std::optional<VelkLink> VelkAggregationViewModelProvider::headingLink(std::size_t section) const {
    auto entry = displaySectionAt(sections(), section);
    auto h = entry ? entry->asHeading() : nullptr;
    return h ? std::optional<VelkLink>(h->link) : std::nullopt;
}

// The section only decides whether there is a banner here; the content is read from the page's
// model, and either one missing gives no link. The image follows the width class, and the fallback
// text is used only when the banner has no alt text of its own.
std::optional<VelkLink>
VelkAggregationViewModelProvider::bannerLink(std::size_t section,
                                             const std::optional<std::string>& fallbackAccessibilityText) const {
    if (!isBannerCell(section))
        return std::nullopt;
    auto model = aggModel();
    auto banner = model ? model->aggregationBanner() : std::nullopt;
    if (!banner)
        return std::nullopt;
    auto image = isRegularWidth() ? banner->largeImageHref : banner->smallImageHref;
    return VelkLink(banner->linkHref, image, std::nullopt,
                    banner->altText ? banner->altText : fallbackAccessibilityText);
}

// Finds the item, extends its deep link with the query items for its section, and attaches the
// analytics referrer. None when there is no item, no deep link, or an address that can't be parsed
// or rebuilt.
std::optional<VelkLink> VelkAggregationViewModelProvider::cardLink(const IndexPath& indexPath) const {
    auto entry = displaySectionAt(sections(), indexPath.section);
    restkit::MixedItem item;
    // Rails are handled apart because their last entry may be the view-all link. That link is
    // returned as it stands, without added query items or a referrer.
    if (entry && entry->asRailCollection()) {
        auto items = railItems(indexPath.section);
        if (indexPath.item >= items.size())
            return std::nullopt;
        if (auto link = items[indexPath.item].asViewAllLink())
            return *link;
        item = *items[indexPath.item].asCollectionItem();
    } else {
        // Covers item lists and single items; headings, banners and the like yield a null item and
        // so no link.
        item = aggregationItem(indexPath);
    }
    auto address = item ? item->deeplinkHref() : std::nullopt;
    if (!address)
        return std::nullopt;
    auto components = platform::UrlComponents::parse(*address);
    if (!components)
        return std::nullopt;
    // Added items go after the link's own query, which is kept: a deep link ending in ?a=1 becomes
    // ?a=1&play=1 in the continue-watching section.
    auto query = components->queryItems().value_or(std::vector<platform::UrlQueryItem>{});
    for (auto& added : queryItemsForCardLink(indexPath))
        query.push_back(added);
    components->setQueryItems(std::move(query));
    auto url = components->url();
    if (!url)
        return std::nullopt;
    // A missing referrer does not stop the link; it only leaves the user info empty.
    std::optional<platform::AnyValue> userInfo;
    if (auto referrer = linkReferrer(indexPath))
        userInfo = platform::AnyValue::box(*referrer);
    return VelkLink::withUserInfo(url->absoluteString(), std::move(userInfo));
}

// Only cards in the continue-watching section get play=1, and only while there is a progress
// model.
std::vector<platform::UrlQueryItem> VelkAggregationViewModelProvider::queryItemsForCardLink(const IndexPath& indexPath) const {
    auto index = continueWatchingSectionIndex();
    if (index && *index == indexPath.section && progressValuesModel())
        return {platform::UrlQueryItem("play", "1")};
    return {};
}

// Replaces the alert already in the list, or inserts one when there is none. Without an alert
// nothing changes, so an existing one stays; removeProductAlertFromSection takes it away.
void VelkAggregationViewModelProvider::updateProductAlert(const std::optional<restkit::ProductAlert>& alert,
                                                          std::size_t atIndex) {
    if (!alert)
        return;
    // The index is looked up before the change but stays right inside it, because modifySections
    // hands over a copy of the same list. A replacement keeps its old place and ignores atIndex.
    auto existing = indexOfProductAlertSection();
    modifySections([&](std::vector<AggregationViewSection>& list) {
        if (existing)
            list[*existing] = AggregationViewSection::productAlert(*alert);
        else
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(atIndex, list.size())),
                        AggregationViewSection::productAlert(*alert));
    });
}

void VelkAggregationViewModelProvider::toggleProductAlertCollapsedState() {
    setIsProductAlertCollapsed(!isProductAlertCollapsed());
}

// Erases every alert section, while the look-ups by index or id stop at the first. Later sections
// move up, so section numbers read earlier no longer hold.
void VelkAggregationViewModelProvider::removeProductAlertFromSection() {
    modifySections([](std::vector<AggregationViewSection>& list) {
        std::erase_if(list, [](const AggregationViewSection& s) { return s.asProductAlert() != nullptr; });
    });
}

std::shared_ptr<VelkProductAlertDataSource> VelkAggregationViewModelProvider::productAlertDataSource(std::size_t section) const {
    auto entry = displaySectionAt(sections(), section);
    auto alert = entry ? entry->asProductAlert() : nullptr;
    if (!alert)
        return nullptr;
    return VelkStandardProductAlertDataSource::create(alert->alert, VelkProductAlertTheme::default_);
}

// The order of the tests decides the result. Headings and banners answer first, whatever the flag
// says; a table row then gets the rail prefix with its section number, and what remains is a
// prompt or a card inside a rail, named by its full index path.
std::optional<std::string> VelkAggregationViewModelProvider::allyIdentifier(const IndexPath& indexPath,
                                                                            bool isTopLevelContent) const {
    auto s = indexPath.section;
    using Ids = AccessibilityIds;
    if (isHeadingCell(s))
        return std::string(Ids::AggregationRail::AggregationRailHeaderPrefix) + std::to_string(s);
    if (isBannerCell(s))
        return std::string(Ids::Banner::AggregationBannerCell);
    if (isTopLevelContent)
        return std::string(Ids::AggregationRail::AggregationRailViewPrefix) + std::to_string(s);
    if (isSubprofilePromptCell(s))
        return std::string(Ids::SubprofilePrompt::AggregationSubprofilePromptCell);
    return std::string(Ids::AggregationRail::AggregationRailCardPrefix) + toString(indexPath);
}

// An empty title stands both for no item, as with the view-all card, and for an item without a
// title.
std::string VelkAggregationViewModelProvider::cardViewPrimaryTitle(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    return item ? item->displayTitle().value_or("") : "";
}

std::string VelkAggregationViewModelProvider::cardViewSecondaryTitle(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    return item ? item->displaySubtitle().value_or("") : "";
}

// Featured cards keep their title to one line; all others, including items outside a rail, which
// have no collection type, may use two.
std::int64_t VelkAggregationViewModelProvider::cardViewPrimaryTextNumberOfLines(const IndexPath& indexPath) const {
    return collectionType(indexPath.section) == restkit::MixedCollectionType::featured ? 1 : 2;
}

std::int64_t VelkAggregationViewModelProvider::cardViewSecondaryTextNumberOfLines(const IndexPath&) const {
    return isRegularWidth() ? 1 : 2;
}

// Picks the badge by subtype, then its size by the kind of rail. None when there is no item or
// nothing to show.
VelkRichMediaType VelkAggregationViewModelProvider::cardViewRichMediaType(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    if (!item)
        return VelkRichMediaType::none();
    struct Pair {
        std::optional<VelkRichMediaIcon> icon;
        std::optional<std::string> text;
    };
    std::optional<Pair> pair;
    std::string spoken;
    auto subtype = item->subtype();
    using S = restkit::TovixSubtype;
    if (subtype == S::livestream) {
        // no badge
    } else if (subtype == S::episode || subtype == S::feature || subtype == S::trailer) {
        // Playable single videos show their duration without an icon; the spoken text uses the
        // accessible form of the same duration.
        pair = Pair{std::nullopt, item->displayDuration()};
        spoken = "duration. " + item->displayDurationAccessible().value_or("");
    } else {
        // Every other subtype is treated as a container of episodes. A count of 1 shows "1" and is
        // spoken "1 episode."; 12 is spoken "12 episodes."; a missing or zero count leaves no
        // badge.
        auto count = item->episodeCount();
        if (count && *count > 0) {
            pair = Pair{VelkRichMediaIcon::collections(), std::to_string(*count)};
            spoken = std::to_string(*count) + " " + (*count == 1 ? "episode" : "episodes") + ".";
        }
    }
    if (!pair)
        return VelkRichMediaType::none();
    // The icon is drawn in the size of the badge, so both change together; a duration badge passes
    // no icon in either size.
    if (collectionType(indexPath.section) == restkit::MixedCollectionType::featured)
        return VelkRichMediaType::large(pair->icon ? pair->icon->large() : std::nullopt, pair->text, spoken);
    return VelkRichMediaType::small(pair->icon ? pair->icon->small() : std::nullopt, pair->text, spoken);
}

// Movie rails need the portrait image and the rest the ordinary thumbnail. In both cases the v3
// image wins and the item's own is the fallback.
std::optional<std::string> VelkAggregationViewModelProvider::cardViewImagePath(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    if (!item)
        return std::nullopt;
    auto images = v3Image(*item);
    if (collectionType(indexPath.section) == restkit::MixedCollectionType::movie)
        return images.portraitTitledThumbnail ? images.portraitTitledThumbnail : item->portraitTitledThumbnail();
    return images.thumbnail ? images.thumbnail : item->thumbnail();
}

// The theme crosses over as its raw value, together with the status title; an item without a
// status has no theme.
std::optional<VelkStatusTheme> VelkAggregationViewModelProvider::cardViewStatusTheme(const IndexPath& indexPath) const {
    auto item = aggregationItem(indexPath);
    auto status = item ? item->status() : std::nullopt;
    if (!status)
        return std::nullopt;
    return VelkStatusTheme::from(platform::rawValue(status->theme), status->title);
}

} // namespace tovix
