/*
 * Turns the page's featured items into filled hero cards and answers look-ups about them. Each
 * look-up fetches the item list again through the rails view model, so index paths are resolved
 * against the current page while the watchlist stays the snapshot taken at construction.
 * configureCell draws on the other methods: it fills texts, picture and links, then asks
 * isAddedWatchlist for the state that configureAddToWatchlistButton shows. Changes recorded by
 * rememberWatchlistState override the snapshot, and keepWatchlistChanges carries them into a
 * replacement model.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewModel.hpp"

#include <cmath>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/core/Text.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewCell.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"

namespace tovix {

namespace {
constexpr const char* watchTitle = "Watch";
constexpr const char* moreInfoLabel = "More info";

// Null for an item that is not a video as well as for a video of another subtype, so callers test
// one pointer for both.
const restkit::Video* asEpisodeVideo(const restkit::CollectionItem& item) {
    auto* video = dynamic_cast<const restkit::Video*>(&item);
    return video && video->subtype() == restkit::TovixSubtype::episode ? video : nullptr;
}

// An episode's own portrait picture comes first; without one, the episode falls back to the
// portrait every item can offer.
std::optional<std::string> availablePortraitThumbnail(const restkit::CollectionItem& item) {
    if (auto* episode = asEpisodeVideo(item))
        if (auto portrait = episode->episodePortraitThumbnail())
            return portrait;
    return item.portraitThumbnail();
}

std::optional<std::string> secondaryText(const restkit::CollectionItem& item) {
    auto* episode = asEpisodeVideo(item);
    return episode ? episode->title() : std::nullopt;
}

// Only the large layout shows this text. A video answers with its own description even when that
// is missing; the item's general description is used for other kinds of item only.
std::optional<std::string> tertiaryText(const restkit::CollectionItem& item, const VelkFeaturedRailViewLayout& layout) {
    if (layout.kind() != VelkFeaturedRailViewLayout::Kind::large)
        return std::nullopt;
    if (auto* video = dynamic_cast<const restkit::Video*>(&item))
        return video->videoDescription();
    return item.description();
}

std::optional<platform::Url> url(const std::string& path) { return platform::Url::parse(path); }

// The icon of the experiment's icon name (the empty image for a name the app does not know).
std::shared_ptr<platform::ui::Image> watchlistIcon(std::string_view name) {
    auto asset = platform::fromRawValue<VelkIconAsset>(name);
    return asset ? UIImage::icon(*asset) : nullptr;
}

// The entry's deep link is the item's, or a whole leading part of it.
bool watchlistEntryMatches(const std::optional<std::string>& entry, const std::string& deeplink) {
    if (!entry || entry->empty())
        return false;
    if (*entry == deeplink)
        return true;
    // The length check also keeps the index in the next line inside the string: from here on the
    // deep link is longer than the entry.
    if (deeplink.size() <= entry->size() || deeplink.compare(0, entry->size(), *entry) != 0)
        return false;
    // The match must end at a path boundary. The entry "/shows/a" matches "/shows/a/ep1", whose
    // character at index 8 is "/", but not "/shows/ab", where it is "b".
    return entry->back() == '/' || deeplink[entry->size()] == '/';
}
} // namespace

// The watchlist is read from the member, not from the parameter, which has been moved from by
// then. This relies on aggViewModel_ being declared before watchlistCollection_, since members are
// initialised in declaration order.
VelkFeaturedRailViewModel::VelkFeaturedRailViewModel(std::shared_ptr<const VelkAggregationViewModelProvider> aggViewModel)
    : aggViewModel_(std::move(aggViewModel)),
      watchlistCollection_(aggViewModel_ ? aggViewModel_->watchlistCollection() : std::nullopt),
      watchListExperimentOne_(VelkConfig::shared()->watchListExperimentOne()) {}

// A missing view model, page model or featured collection each gives an empty list, so callers
// need no checks of their own.
std::vector<restkit::MixedItem> VelkFeaturedRailViewModel::items() const {
    if (!aggViewModel_)
        return {};
    auto model = aggViewModel_->aggModel();
    if (!model)
        return {};
    auto featured = model->aggregationFeaturedCollection();
    return featured ? featured->items() : std::vector<restkit::MixedItem>{};
}

std::size_t VelkFeaturedRailViewModel::numberOfItems() const { return items().size(); }

// An item number outside the list gives null, the same answer as an empty slot in it; callers test
// for null once to cover both.
restkit::MixedItem VelkFeaturedRailViewModel::item(const IndexPath& indexPath) const {
    auto found = safe(items(), static_cast<std::int64_t>(indexPath.item));
    return found ? *found : nullptr;
}

void VelkFeaturedRailViewModel::configureCell(const std::shared_ptr<platform::ui::CollectionViewCell>& collectionCell,
                                              const IndexPath& indexPath,
                                              const platform::ui::CollectionView& collectionView,
                                              const VelkFeaturedRailViewLayout& layout,
                                              const std::weak_ptr<VelkFeaturedRailViewCellDelegate>& delegate) const {
    auto cell = std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(collectionCell);
    auto entry = item(indexPath);
    // Past this check aggViewModel_ cannot be null: without it items() is empty and no entry is
    // found. The calls on it below depend on that.
    if (!cell || !entry)
        return;
    cell->setElementKey(keys::ofItem(*entry));
    // 2.
    cell->setLayout(layout);
    cell->setDelegate(delegate);
    // 3.
    auto card = aggViewModel_->cardViewDataSource(indexPath);
    // 4.
    auto size = layout.imageSize();
    // The fraction is cut off, not rounded: a width of 640.6 asks for 640.
    int width = static_cast<int>(std::trunc(size.width));
    std::optional<std::string> path;
    if (layout.isSmall()) {
        // A small card is taller than wide (ratio 1.5), so a portrait picture is preferred and
        // asked for by width. The ordinary thumbnail standing in for it is asked for by width and
        // height, to suit the tall card.
        if (auto portrait = availablePortraitThumbnail(*entry))
            path = resizedImagePath(*portrait, width);
        else if (auto thumbnail = entry->thumbnail())
            path = resizedImagePath(*thumbnail, size);
    } else if (auto thumbnail = entry->thumbnail()) {
        path = resizedImagePath(*thumbnail, width);
    }
    // Cells are reused, so without a path the previous item's picture has to be taken down here.
    if (!path)
        cell->imageView->setImage(nullptr);
    platform::imagecache::setImage(cell->imageView, path ? url(*path) : std::nullopt);
    // 5.–8.
    auto primary = card ? card->primaryTextStyleItem() : std::nullopt;
    cell->primaryLabel->setText(primary ? std::optional<std::string>(primary->text) : std::nullopt);
    cell->secondaryLabel->setText(secondaryText(*entry));
    // The label is hidden when it has no text, and shown again when a reused cell gets one. The
    // flag matters twice: the spoken reading below skips hidden labels.
    cell->secondaryLabel->setHidden(!cell->secondaryLabel->text());
    cell->tertiaryLabel->setText(tertiaryText(*entry, layout));
    cell->tertiaryLabel->setHidden(!cell->tertiaryLabel->text());
    auto kicker = entry->kickerTitle();
    cell->kickerTitleLabel->setText(kicker);
    cell->kickerTitleLabel->setHidden(!kicker);
    // 9.
    auto status = card ? card->statusItem() : std::nullopt;
    if (!status) {
        // The text is cleared as well as the view hidden: the reading below looks at the label's
        // own hidden flag and text, not at statusView, and would otherwise speak the status of the
        // cell's previous item.
        cell->statusLabel->setText(std::nullopt);
        cell->statusView->setHidden(true);
    } else {
        tovixText(*cell->statusLabel, status->textStyle());
        cell->statusView->setHidden(false);
        cell->statusView->setBackgroundColor(status->backgroundColor());
    }
    // 10.
    cell->updateContentSpacing();
    cell->makeGradientViewConstraints();
    // 11. The visible texts, then the card's position.
    std::string reading;
    bool firstText = true;
    for (const auto& label : {cell->statusLabel, cell->kickerTitleLabel, cell->primaryLabel, cell->secondaryLabel,
                              cell->tertiaryLabel}) {
        if (label->isHidden() || !label->text())
            continue;
        // The separator goes before every text but the first, so skipped labels leave no stray
        // comma. Status "New" and title "Harbour" on the second of five cards read "New, Harbour,
        // 2 of 5".
        reading += (firstText ? "" : ", ") + *label->text();
        firstText = false;
    }
    reading += ", " + std::to_string(indexPath.item + 1) + " of " + std::to_string(numberOfItems());
    cell->contentA11YLabel = reading;
    // 12.
    cell->infoButton->setLink(aggViewModel_->cardLink(indexPath));
    cell->infoButton->setAccessibilityLabel(std::string(moreInfoLabel));
    // 13. The title does not follow the viewer's text size.
    auto playable = entry->playableVideo();
    // An item without a playable video, or whose video names no title, gets the default. Only the
    // visible title is upper-cased; the accessibility label keeps the case as given.
    std::string playTitle = playable && playable->playTitle ? *playable->playTitle : std::string(watchTitle);
    cell->playButton->setAttributedTitle(plume::attributedString(platform::uppercased(playTitle),
                                                                 platform::ui::ContentSizeCategory::large,
                                                                 plume::PlumeTextStyleName::button),
                                         platform::ui::ControlState::normal());
    auto play = videoLink(indexPath);
    // Without a playable address the play button opens what the info button opens, so it still has
    // a link.
    cell->playButton->setLink(play ? play : aggViewModel_->cardLink(indexPath));
    cell->playButton->setAccessibilityLabel(playTitle);
    // 14.
    configureAddToWatchlistButton(*cell, indexPath, isAddedWatchlist(indexPath));
    // 15.
    cell->updateParallaxOffset(collectionView.contentOffset(), collectionView.frame().size.width);
    // 16.
    cell->setAccessibilityIdentifier(std::string(AccessibilityIds::AggregationRail::AggregationRailCardPrefix) +
                                     std::to_string(indexPath.section) + "_" + std::to_string(indexPath.item));
}

// The play link needs an item, a playable video and its address; if one is missing there is no
// link. A missing referrer does not prevent it: the link is then made without user info.
std::optional<VelkLink> VelkFeaturedRailViewModel::videoLink(const IndexPath& indexPath) const {
    auto entry = item(indexPath);
    if (!entry)
        return std::nullopt;
    auto playable = entry->playableVideo();
    if (!playable || !playable->href)
        return std::nullopt;
    auto referrer = aggViewModel_->linkReferrer(indexPath);
    return VelkLink::withUserInfo(*playable->href, referrer ? std::optional<platform::AnyValue>(platform::AnyValue::box(*referrer))
                                                            : std::nullopt);
}

bool VelkFeaturedRailViewModel::isAddedWatchlist(const IndexPath& indexPath) const {
    auto entry = item(indexPath);
    if (!entry)
        return false;
    auto deeplink = entry->deeplinkHref();
    if (!deeplink)
        return false;
    // A remembered false counts as much as a remembered true: after a removal the snapshot still
    // lists the entry, and this early return keeps the loop below from finding it. The key is the
    // exact deep link, unlike the prefix match used for the snapshot.
    if (auto changed = watchlistChanges_.find(*deeplink); changed != watchlistChanges_.end())
        return changed->second;
    if (!watchlistCollection_)
        return false;
    for (const auto& saved : watchlistCollection_->items())
        if (saved && watchlistEntryMatches(saved->deeplinkHref(), *deeplink))
            return true;
    return false;
}

void VelkFeaturedRailViewModel::configureAddToWatchlistButton(VelkFeaturedRailViewCell& cell, const IndexPath& indexPath,
                                                              bool isAdded) const {
    auto entry = item(indexPath);
    if (!entry)
        return;
    auto& button = *cell.addToWatchlistButton;
    // The link carries what the next tap should do, the opposite of the current state: an added
    // item gets the remove action. Label and icon show the state itself, so all three must be set
    // from the same isAdded.
    button.setLink(VelkLink::withUserInfo(entry->deeplinkHref().value_or(""),
                                          platform::AnyValue::box(isAdded ? VelkWatchlistAction::remove
                                                                          : VelkWatchlistAction::add)));
    button.setAccessibilityLabel(isAdded ? watchListExperimentOne_.actionCompletedA11yText()
                                         : watchListExperimentOne_.actionA11yText());
    // Filling the button turns taps back on, so one that was switched off earlier does not stay so
    // on a reused cell.
    button.setUserInteractionEnabled(true);
    button.setImage(watchlistIcon(isAdded ? watchListExperimentOne_.actionCompletedIconAsset()
                                          : watchListExperimentOne_.actionIconAsset()),
                    platform::ui::ControlState::normal());
}

// The first item with the link's path wins if several share it; with no match both fields stay
// empty.
VelkFeaturedRailShowIdAndTitle VelkFeaturedRailViewModel::showIdAndTitle(const VelkLink& by) const {
    for (const auto& entry : items())
        if (entry && entry->deeplinkHref() == by.path)
            return {entry->showId(), entry->showTitle()};
    return {};
}

VelkFeaturedRailSlugAndEpisode VelkFeaturedRailViewModel::showSlugAndEpisodeID(const IndexPath& by) const {
    auto entry = item(by);
    if (!entry)
        return {};
    auto slug = entry->slug();
    // The sources are tried in order: the item's slug, the slug derived for the show, then the
    // show's title. Only a missing value moves on to the next; an empty string counts as found.
    if (!slug)
        slug = entry->derivedShowSlug();
    if (!slug)
        slug = entry->showTitle();
    return {slug, entry->houseNumber()};
}

// A later change for the same deep link replaces the earlier one. An item that is gone or has no
// deep link records nothing.
void VelkFeaturedRailViewModel::rememberWatchlistState(const IndexPath& indexPath, bool isAdded) {
    auto entry = item(indexPath);
    if (auto deeplink = entry ? entry->deeplinkHref() : std::nullopt)
        watchlistChanges_[*deeplink] = isAdded;
}

void VelkFeaturedRailViewModel::keepWatchlistChanges(const VelkFeaturedRailViewModel& previous) {
    // The pointers are compared because another view model brings its own snapshot, which old
    // changes must not override. insert leaves existing keys alone, so a change this model has
    // already recorded wins over the previous model's.
    if (previous.aggViewModel_ == aggViewModel_)
        watchlistChanges_.insert(previous.watchlistChanges_.begin(), previous.watchlistChanges_.end());
}

} // namespace tovix
