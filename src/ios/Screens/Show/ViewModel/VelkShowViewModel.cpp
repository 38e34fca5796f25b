/*
 * Turns one show into the table of its page: a fixed order of sections, with row counts, heights,
 * button links and paged episode and extras lists worked out from the show model and the current
 * state. A section is hidden by reporting zero rows and keeps its place, so section positions stay
 * constant while the content changes. Build instances through create, because the rows read resume
 * points through a weak pointer to the owning object. Replacing the series rebuilds its rows
 * first, then its paging counts, and only then tells observers. The layout inputs are stored here
 * and also pushed into the rows, which hold their own copy of the width flag.
 */
#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

namespace {

using Section = VelkShowSectionType;
using Case = VelkShowSectionType::Case;
using restkit::TovixSubtype;

// Page sizes, used both for the first page and for each later tap. The show's own extras and the
// extras of the series both use extrasStep, but each list counts its own pages.
constexpr int episodesStep = 15;
constexpr int extrasStep = 5;

// The single source of section order: sections() hands it out and positionOf() searches it, so the
// table and the positions reported for updates agree. Inserting an entry shifts every position
// after it. Counting from zero, the episodes list is at 8, the series extras at 11 and the show's
// own extras at 13.
const std::vector<Section>& sectionList() {
    static const std::vector<Section> list{
        Section::productAlert(),
        Section::heroImage(),
        Section::statusTag(),
        Section::summary(),
        Section::mainVideo(),
        Section::showUnavailable(),
        Section::banner(),
        Section::seriesTitle(VelkShowSeriesType::episodes),
        Section::series(VelkShowSeriesType::episodes),
        Section::loadMoreButton(VelkShowSeriesType::episodes),
        Section::seriesTitle(VelkShowSeriesType::extras),
        Section::series(VelkShowSeriesType::extras),
        Section::featureExtrasTitle(),
        Section::featureExtras(),
        Section::loadMoreButton(VelkShowSeriesType::extras),
        Section::buyButton(),
        Section::moreLikeThis(),
    };
    return list;
}

// Gives the zero-based place in the full list, counting sections that currently have no rows. A
// series section matches only together with its series type, since both kinds occur twice in the
// list.
std::optional<int> positionOf(const Section& section) {
    const auto& list = sectionList();
    auto it = std::find(list.begin(), list.end(), section);
    if (it == list.end())
        return std::nullopt;
    return static_cast<int>(it - list.begin());
}

// Resume points read through the view model it was made for, held weakly: one write of the
// view model's progress reaches every row, and a row never keeps the page's model alive.
class ProgressValuesProxy final : public ProgressValuesProvider {
public:
    explicit ProgressValuesProxy(std::weak_ptr<const VelkShowViewModel> parent)
        : parent_(std::move(parent)) {}
    // The progress model is looked up on each call and not stored, so replacing it on the page
    // needs no rebuilding of rows. The locked pointer keeps the page's model alive for the length
    // of the call. No value comes back when the page's model is gone or has no progress yet.
    std::optional<std::uint64_t> progressTime(const std::optional<std::string>& houseNumber) const override {
        auto parent = parent_.lock();
        if (!parent || !parent->videoProgressModel())
            return std::nullopt;
        return parent->videoProgressModel()->progressTime(houseNumber);
    }
    std::optional<bool> progressIsDone(const std::optional<std::string>& houseNumber) const override {
        auto parent = parent_.lock();
        if (!parent || !parent->videoProgressModel())
            return std::nullopt;
        return parent->videoProgressModel()->progressIsDone(houseNumber);
    }

private:
    std::weak_ptr<const VelkShowViewModel> parent_;
};

} // namespace

// Grows the visible count by one page, capped at the total. With 38 episodes and a step of 15 the
// count goes 0, 15, 30, 38; further calls leave it at 38.
void VelkShowViewModel::DisplayMetaInfo::showMoreItems() {
    displayCount = std::min(totalItemCount, displayCount + incrementThreshold);
}

VelkShowViewModel::VelkShowViewModel(std::optional<restkit::Show> model,
                                     std::optional<analytics::LinkReferrer> linkReferrer,
                                     std::shared_ptr<const VelkConfig> velkConfig)
    : showModel_(std::move(model)), velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()),
      linkReferrer_(std::move(linkReferrer)), relatedViewModel_(VelkRelatedViewModel::empty()) {
    // The theme is settled once here and kept, so that updateMoreLikeThis can hand it to each
    // related model it makes later.
    if (showModel_ && showModel_->theme())
        theme_ = toVelkBrandTheme(platform::rawValue(*showModel_->theme()));
    // Only a series starts collapsed. A show with no subtype, or no show at all, compares unequal
    // and starts expanded.
    isSummaryCollapsed_ = showSubtype() == TovixSubtype::series;
}

VelkShowViewModel::~VelkShowViewModel() = default;

std::shared_ptr<VelkShowViewModel>
VelkShowViewModel::create(std::optional<restkit::Show> model,
                          std::optional<analytics::LinkReferrer> linkReferrer,
                          std::shared_ptr<const VelkConfig> velkConfig) {
    // Ownership has to be in place before any row is made: weak_from_this inside the constructor
    // would give an empty pointer, and each row would then report no progress for good.
    std::shared_ptr<VelkShowViewModel> viewModel(
        new VelkShowViewModel(std::move(model), std::move(linkReferrer), std::move(velkConfig)));
    // The rows' proxies need the shared self, so the lists are built once it exists.
    std::optional<restkit::Series> selected;
    if (viewModel->showModel_)
        selected = viewModel->showModel_->selectedSeries();
    viewModel->updateDisplayedSeries(std::move(selected));
    viewModel->updateDisplayedFeatureExtras();
    return viewModel;
}

// One instance shared by all callers and kept until the program ends. It has no show, hence no
// title, so its sections() is empty.
const std::shared_ptr<VelkShowViewModel>& VelkShowViewModel::empty() {
    static const std::shared_ptr<VelkShowViewModel> instance = create(std::nullopt, std::nullopt);
    return instance;
}

std::optional<TovixSubtype> VelkShowViewModel::showSubtype() const {
    return showModel_ ? showModel_->subtype() : std::nullopt;
}

// ---- sections, rows, heights

std::vector<VelkShowSectionType> VelkShowViewModel::sections() const {
    // The title decides whether there is a page at all: without one the table has no sections,
    // whatever else the show carries.
    if (!summaryShowTitle())
        return {};
    return sectionList();
}

// Decides which sections are visible, since sections() does not filter. The counts are read from
// the current state at each call, so a paging step or a new alert counts from the next read on.
int VelkShowViewModel::rowCount(const VelkShowSectionType& section) const {
    switch (section.kind()) {
    case Case::seriesTitle: {
        if (!showModel_)
            return 0;
        auto type = *section.seriesType();
        // The count is of all rows built, not of those paged in. A selected series with no
        // episodes still gets its title row if the show has two series, so the user can switch to
        // the other one; an extras title needs at least one extra.
        auto it = seriesViewModels_.find(type);
        std::size_t count = it == seriesViewModels_.end() ? 0 : it->second.size();
        if (type == VelkShowSeriesType::extras)
            return count >= 1 ? 1 : 0;
        // The episodes title carries the series picker, so it stays while there is another series.
        return count >= 1 || showModel_->seriesList().size() > 1 ? 1 : 0;
    }
    case Case::series:
        return displayCount(*section.seriesType());
    case Case::loadMoreButton:
        if (*section.seriesType() == VelkShowSeriesType::episodes)
            return seriesListHidesRows(VelkShowSeriesType::episodes) ? 1 : 0;
        // One button under both extras lists: it shows while either hides rows.
        return seriesListHidesRows(VelkShowSeriesType::extras) || featureExtrasHideRows() ? 1 : 0;
    case Case::productAlert:
        return productAlertModel_ ? 1 : 0;
    case Case::heroImage:
    case Case::statusTag:
    case Case::summary:
        return 1;
    case Case::mainVideo: {
        // Unavailable text takes the place of the main video, so the two sections never both have
        // a row. Features and livestreams have no row here because heroPlay offers their playback
        // on the hero image.
        if (unavailableShowText())
            return 0;
        auto subtype = showSubtype();
        if (subtype == TovixSubtype::feature || subtype == TovixSubtype::livestream)
            return 0;
        return highlightVideo() ? 1 : 0;
    }
    case Case::showUnavailable:
        return unavailableShowText() ? 1 : 0;
    case Case::banner:
        return bannerLink() ? 1 : 0;
    case Case::featureExtrasTitle:
        return featureExtrasModels_ && !featureExtrasModels_->empty() ? 1 : 0;
    case Case::featureExtras:
        return featureExtrasDisplayCount();
    case Case::buyButton:
        return buyLink() ? 1 : 0;
    case Case::moreLikeThis:
        return relatedViewModel_ && !relatedViewModel_->isEmpty() ? 1 : 0;
    }
    return 0;
}

// Rows copy the width flag when they are made, so a change has to be written into the existing
// ones as well; rows made later take it from layoutInputs_. The null checks are needed because
// makeRow can return null and makeRows keeps that entry.
void VelkShowViewModel::setLayoutInputs(const VelkShowLayoutInputs& inputs) {
    layoutInputs_ = inputs;
    for (auto& [type, rows] : seriesViewModels_)
        for (auto& row : rows)
            if (row)
                row->isRegularWidth = inputs.isRegularWidth;
    if (featureExtrasModels_)
        for (auto& row : *featureExtrasModels_)
            if (row)
                row->isRegularWidth = inputs.isRegularWidth;
}

// An empty result means there is no fixed height for the section. The width class and text size
// used here come from the argument, not from the stored layoutInputs_.
std::optional<double> VelkShowViewModel::rowHeight(const VelkShowSectionType& section, double width,
                                                   const VelkShowLayoutInputs& inputs) const {
    switch (section.kind()) {
    case Case::heroImage: {
        // The hero keeps a 16:9 frame: a width of 1024 gives 576. In landscape with regular width
        // that is cut to 66 percent, about 380.
        constexpr double aspect = 16.0 / 9.0;
        double height = width / aspect;
        if (isLandscape() && inputs.isRegularWidth)
            height *= 0.66;
        return height;
    }
    case Case::statusTag:
        return 1.0;
    case Case::summary: {
        // Only the collapsed summary has a fixed height. The taller values apply from the
        // accessibilityMedium text size upwards.
        if (!isSummaryCollapsed_)
            return std::nullopt;
        bool largeText = inputs.contentSize >= platform::ui::ContentSizeCategory::accessibilityMedium;
        if (isPad())
            return largeText ? 705.0 : 255.0;
        return largeText ? 440.0 : 290.0;
    }
    default:
        return std::nullopt;
    }
}

// ---- collapse states and show-derived values

void VelkShowViewModel::toggleSummaryCollapsedState() {
    // A feature's summary cannot collapse, so a toggle there forces it open instead of flipping
    // it. No update is sent, so the caller has to refresh the row itself.
    if (isSummarySectionCollapsible())
        isSummaryCollapsed_ = !isSummaryCollapsed_;
    else
        isSummaryCollapsed_ = false;
}

void VelkShowViewModel::toggleProductAlertCollapsedState() {
    isProductAlertCollapsed_ = !isProductAlertCollapsed_;
}

bool VelkShowViewModel::isSummarySectionCollapsible() const {
    // A missing subtype also counts as collapsible, because an empty optional is unequal to
    // feature.
    return showSubtype() != TovixSubtype::feature;
}

std::optional<std::string> VelkShowViewModel::summaryShowTitle() const {
    if (!showModel_)
        return std::nullopt;
    auto title = showModel_->title();
    // An empty title is treated like a missing one, which also leaves the page without sections.
    if (!title || title->empty())
        return std::nullopt;
    return title;
}

std::optional<VelkShowBlockedAlertItem> VelkShowViewModel::showBlockedAlertItem() const {
    // The message alone decides whether there is an alert; the title is passed on without a check.
    if (!showModel_ || !showModel_->blockedMessage())
        return std::nullopt;
    return VelkShowBlockedAlertItem{showModel_->blockedTitle(), *showModel_->blockedMessage()};
}

std::optional<std::string> VelkShowViewModel::unavailableShowText() const {
    return showModel_ ? showModel_->unavailableMessage() : std::nullopt;
}

std::optional<VelkLink> VelkShowViewModel::buyLink() const {
    if (!showModel_ || !showModel_->buyAppleItmsUrl())
        return std::nullopt;
    return VelkLink(*showModel_->buyAppleItmsUrl(), plume::PlumeImageAsset::Tag::_24().name,
                    std::string("Buy"), std::string("Buy this show"));
}

// ---- episode and extras lists and their paging

std::shared_ptr<const ProgressValuesProvider> VelkShowViewModel::progressProvider() const {
    // Needs a living shared owner, which create guarantees before the first row is built.
    return std::make_shared<ProgressValuesProxy>(weak_from_this());
}

std::shared_ptr<VelkShowVideoItemViewModel> VelkShowViewModel::makeRow(const restkit::Video& video) const {
    auto row = VelkShowVideoItemViewModel::create(video, progressProvider(), VelkLocalStorage::shared(),
                                                  VelkConfig::shared(), linkReferrer_);
    // Creation can yield null. The null is returned as it is, so lists built from these rows keep
    // one entry for each video and their indexes match the source.
    if (row)
        row->isRegularWidth = layoutInputs_.isRegularWidth;
    return row;
}

VelkShowViewModel::RowViewModels
VelkShowViewModel::makeRows(const std::vector<restkit::Video>& videos) const {
    RowViewModels rows;
    rows.reserve(videos.size());
    for (const auto& video : videos)
        rows.push_back(makeRow(video));
    return rows;
}

// Switches the page to another series and starts its paging again from the first page. The rows
// must exist before loadSeriesDisplayItems, which takes its totals from their number, and the
// update goes last so that observers read the finished lists.
void VelkShowViewModel::updateDisplayedSeries(std::optional<restkit::Series> series) {
    displayedSeries_ = std::move(series);
    seriesViewModels_.clear();
    if (displayedSeries_) {
        seriesViewModels_[VelkShowSeriesType::episodes] = makeRows(displayedSeries_->episodes());
        seriesViewModels_[VelkShowSeriesType::extras] = makeRows(displayedSeries_->extras());
        loadSeriesDisplayItems();
    }
    updates_.send(Update::series);
}

void VelkShowViewModel::updateWatchlistStatus(bool isOnWatchlist) {
    isOnWatchlist_ = isOnWatchlist;
    updates_.send(Update::summary);
}

void VelkShowViewModel::loadSeriesDisplayItems() {
    auto count = [this](VelkShowSeriesType type) {
        auto it = seriesViewModels_.find(type);
        return it == seriesViewModels_.end() ? 0 : static_cast<int>(it->second.size());
    };
    // Clearing matters because emplace leaves an existing key untouched: without it the totals and
    // counts of the previous series would survive.
    seriesItemsToDisplay_.clear();
    seriesItemsToDisplay_.emplace(
        VelkShowSeriesType::episodes,
        DisplayMetaInfo{VelkShowSeriesType::episodes, episodesStep, count(VelkShowSeriesType::episodes), 0});
    seriesItemsToDisplay_.emplace(
        VelkShowSeriesType::extras,
        DisplayMetaInfo{VelkShowSeriesType::extras, extrasStep, count(VelkShowSeriesType::extras), 0});
    // The entries start at zero shown, and this first step opens page one: 7 extras show 5 rows at
    // first, 3 extras show all 3.
    showMoreSeriesItems(VelkShowSeriesType::episodes);
    showMoreSeriesItems(VelkShowSeriesType::extras);
}

void VelkShowViewModel::showMoreSeriesItems(VelkShowSeriesType type) {
    auto it = seriesItemsToDisplay_.find(type);
    if (it != seriesItemsToDisplay_.end())
        it->second.showMoreItems();
}

void VelkShowViewModel::updateDisplayedFeatureExtras() {
    // With no extras the row list and its paging entry stay unset, which the readers treat as zero
    // rows and nothing hidden.
    if (!showModel_ || showModel_->videoExtras().empty())
        return;
    featureExtrasModels_ = makeRows(showModel_->videoExtras());
    loadFeatureExtrasDisplayItems();
}

void VelkShowViewModel::loadFeatureExtrasDisplayItems() {
    int total = featureExtrasModels_ ? static_cast<int>(featureExtrasModels_->size()) : 0;
    featureExtrasItemsToDisplay_ = DisplayMetaInfo{VelkShowSeriesType::extras, extrasStep, total, 0};
    showMoreFeatureExtraItems();
}

void VelkShowViewModel::showMoreFeatureExtraItems() {
    if (featureExtrasItemsToDisplay_)
        featureExtrasItemsToDisplay_->showMoreItems();
}

// Decides whether the load-more button shows and whether a tap on it has any effect. A list
// without a paging entry hides nothing.
bool VelkShowViewModel::seriesListHidesRows(VelkShowSeriesType type) const {
    auto it = seriesItemsToDisplay_.find(type);
    return it != seriesItemsToDisplay_.end() && !it->second.isAllItemsDisplayed();
}

bool VelkShowViewModel::featureExtrasHideRows() const {
    return featureExtrasItemsToDisplay_ && !featureExtrasItemsToDisplay_->isAllItemsDisplayed();
}

int VelkShowViewModel::displayCount(VelkShowSeriesType list) const {
    auto it = seriesItemsToDisplay_.find(list);
    return it == seriesItemsToDisplay_.end() ? 0 : it->second.displayCount;
}

int VelkShowViewModel::featureExtrasDisplayCount() const {
    return featureExtrasItemsToDisplay_ ? featureExtrasItemsToDisplay_->displayCount : 0;
}

// Handles a tap on a load-more button and returns the position of the section that grew, so the
// caller can refresh just that one. Empty means nothing changed.
std::optional<int>
VelkShowViewModel::updateShowMoreVideoItems(const std::optional<VelkShowSectionType>& sectionType) {
    if (!sectionType || !showModel_)
        return std::nullopt;
    // The tapped row's list grows, whatever kind of show this is.
    auto type = sectionType->seriesType();
    if (type == VelkShowSeriesType::episodes) {
        if (!seriesListHidesRows(VelkShowSeriesType::episodes))
            return std::nullopt;
        showMoreSeriesItems(VelkShowSeriesType::episodes);
        return positionOf(Section::series(VelkShowSeriesType::episodes));
    }
    if (type == VelkShowSeriesType::extras || showSubtype() == TovixSubtype::feature) {
        // The extras button serves both extras lists: the series' first, then the show's own.
        if (type == VelkShowSeriesType::extras && seriesListHidesRows(VelkShowSeriesType::extras)) {
            showMoreSeriesItems(VelkShowSeriesType::extras);
            return positionOf(Section::series(VelkShowSeriesType::extras));
        }
        // Reached when the series' extras are all visible, and also for a feature whose section
        // has no extras type.
        if (featureExtrasHideRows()) {
            showMoreFeatureExtraItems();
            return positionOf(Section::featureExtras());
        }
    }
    return std::nullopt;
}

// Duplicates collapse and the positions come out in ascending order; a section that is not in the
// list is left out.
std::set<int> VelkShowViewModel::sectionIndexSet(const std::vector<VelkShowSectionType>& sectionTypes) const {
    std::set<int> positions;
    for (const auto& type : sectionTypes)
        if (auto position = positionOf(type))
            positions.insert(*position);
    return positions;
}

std::shared_ptr<VelkShowVideoItemViewModel> VelkShowViewModel::featureExtraViewModel(int index) const {
    // The bound is the number of rows built, not the number shown, so an index beyond the current
    // page still finds its row. An entry within bounds can itself be null.
    if (!featureExtrasModels_ || index < 0 || index >= static_cast<int>(featureExtrasModels_->size()))
        return nullptr;
    return (*featureExtrasModels_)[static_cast<std::size_t>(index)];
}

namespace {
std::string upper(std::string text) {
    // Taking each character as unsigned char keeps toupper defined for bytes above 127, which
    // could be negative as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}
} // namespace

std::optional<ButtonItem> VelkShowViewModel::moreEpisodesButton() const {
    auto text = upper("show more episodes");
    return ButtonItem(text, std::nullopt, text);
}

std::optional<ButtonItem> VelkShowViewModel::moreExtrasButton() const {
    auto text = upper("show more extras");
    return ButtonItem(text, std::nullopt, text);
}

// ---- hero, status, product alert, rails, banner

std::optional<platform::Url> VelkShowViewModel::heroImageUrl() const {
    std::string thumbnail = showModel_ ? showModel_->thumbnail().value_or("") : "";
    if (thumbnail.empty())
        return std::nullopt;
    // The cast drops any fraction, so the resized image is requested in whole units.
    auto width = static_cast<int>(deviceScreenWidth());
    return platform::Url::parse(resizedImagePath(thumbnail, width, true));
}

// Offers playback on the hero image for a feature or livestream only. The highlighted video must
// have a house number, be playable and have no unavailable text, otherwise there is no button.
std::optional<PlayDescription> VelkShowViewModel::heroPlay() const {
    auto video = highlightVideo();
    if (!video)
        return std::nullopt;
    auto houseNumber = video->houseNumber();
    if (!houseNumber)
        return std::nullopt;
    auto subtype = video->subtype();
    if (subtype != TovixSubtype::feature && subtype != TovixSubtype::livestream)
        return std::nullopt;
    if (!video->playable() || videoUnavailableText())
        return std::nullopt;
    PlayDescription play;
    play.secondaryText =
        subtype == TovixSubtype::livestream ? std::optional<std::string>("LIVE") : video->displayDuration();
    std::optional<std::uint64_t> resumePoint;
    // Comparing with false demands a known, unfinished state: an empty answer is not equal to
    // false, so a video without recorded progress starts from the beginning, as does a finished
    // one. Livestreams never resume.
    if (subtype == TovixSubtype::feature && videoProgressModel_ &&
        videoProgressModel_->progressIsDone(houseNumber) == false) {
        auto time = videoProgressModel_->progressTime(houseNumber);
        auto duration = video->duration();
        if (time && duration) {
            // The resume point is kept even when the bar is dropped. The value is a fraction, not
            // a number out of 100: a time of 600 in a duration of 2400 gives 0.25.
            resumePoint = time;
            // No bar over a zero length: the quotient would not be a number.
            float percent = static_cast<float>(*time) / static_cast<float>(*duration);
            if (std::isfinite(percent))
                play.progressPercent = percent;
        }
    }
    play.link = toPlayLink(*video, std::nullopt, true, resumePoint, std::nullopt, linkReferrer_);
    return play;
}

std::optional<VelkStatusTheme> VelkShowViewModel::statusTheme() const {
    if (!showModel_ || !showModel_->status())
        return std::nullopt;
    // A copy: the show hands its status out by value.
    const auto status = *showModel_->status();
    return VelkStatusTheme::from(platform::rawValue(status.theme), status.title);
}

void VelkShowViewModel::updateProductAlert(std::optional<restkit::ProductAlert> alert) {
    // An empty alert leaves the current one in place; taking it away needs removeProductAlert.
    // Neither call sends an update.
    if (alert)
        productAlertModel_ = std::move(alert);
}

void VelkShowViewModel::removeProductAlert() {
    productAlertModel_.reset();
}

std::optional<std::string> VelkShowViewModel::productAlertId() const {
    return productAlertModel_ ? std::optional<std::string>(productAlertModel_->id) : std::nullopt;
}

std::optional<std::string> VelkShowViewModel::productAlertTitle() const {
    return productAlertModel_ ? std::optional<std::string>(productAlertModel_->title) : std::nullopt;
}

std::optional<std::string> VelkShowViewModel::productAlertMessage() const {
    return productAlertModel_ ? std::optional<std::string>(productAlertModel_->message) : std::nullopt;
}

std::optional<VelkLink> VelkShowViewModel::productAlertLink() const {
    // A link without a title is dropped, as the button would have no text; the alert's title and
    // message remain available.
    if (!productAlertModel_ || !productAlertModel_->link || !productAlertModel_->link->title)
        return std::nullopt;
    return VelkLink::withTitle(productAlertModel_->link->href, productAlertModel_->link->title);
}

void VelkShowViewModel::updateMoreLikeThis(std::optional<std::vector<restkit::Show>> relatedShows) {
    // Empty here means no answer, so the current rail stays. A list with no shows in it is an
    // answer and does replace the rail.
    if (!relatedShows)
        return;
    relatedViewModel_ =
        VelkRelatedViewModel::create(showModel_, std::move(relatedShows), VelkConfig::shared());
    // The model has just been replaced, so the theme has to be set again on each new one.
    relatedViewModel_->setPreferredTheme(theme_);
}

// The choice between the large and small image follows the stored layoutInputs_, so
// setLayoutInputs has to run before this is read after a width change.
std::optional<VelkLink> VelkShowViewModel::bannerLink() const {
    if (!showModel_ || !showModel_->banner())
        return std::nullopt;
    const auto& banner = *showModel_->banner();
    return VelkLink(banner.linkHref,
                    layoutInputs_.isRegularWidth ? banner.largeImageHref : banner.smallImageHref,
                    std::nullopt, banner.altText);
}

} // namespace tovix
