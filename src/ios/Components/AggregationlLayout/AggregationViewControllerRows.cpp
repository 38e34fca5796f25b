// The rails screen's table and rails: rows, cells, heights, taps, the product-alert actions,
// rail impressions, card taps and the featured rail's answers.
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationSections.hpp"
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix {

using platform::ui::CollectionView;
using platform::ui::TableView;
using UE = UnstructuredEventContextConstants;

namespace {
// Sent as the experiment id of the watchlist tap event alone; the card tap event carries no
// experiment id.
constexpr const char* watchlistExperimentOneId = "watchlist_experiment_one";
// Compared with the module id of a tapped card's referrer; a match makes didSelectItem send a
// second event beside the card tap.
constexpr const char* watchlistModuleId = "collection-watchlist";
} // namespace

// ---------------------------------------------------------------- table

std::vector<platform::ui::ListSection> AggregationViewController::buildSections() {
    // The featured rail's own section keeps no rows while the rail is the page's header.
    return aggregationSections(*viewModel_, [this](std::size_t s, std::size_t rows) {
        // A hidden featured rail becomes a section with zero rows instead of being left out, so
        // table section numbers stay equal to the view model's. Rail tags and every index path
        // below rely on that match.
        return section(s, viewModel_->forceHideRowForFeaturedRail(s) ? 0 : rows);
    });
}

// The data source lives and dies with this controller, so `this` outlives the values.
platform::ui::ListSection AggregationViewController::section(std::size_t s, std::size_t rows) {
    using platform::ui::ListSection;
    using platform::ui::RowAccessibility;
    // The view model's cell identifier picks the row type. An identifier that matches none of the
    // tests below ends in the card list at the bottom, so a new kind of cell needs its own branch
    // here, placed before that return.
    const auto id = viewModel_->aggregationTableCellIdentifier(s);
    // Captures the section number by value because the row callbacks run when rows are drawn,
    // after this method has returned. Each callback takes its own copy of this lambda.
    auto identifier = [this, s](std::size_t row) {
        return viewModel_->rowIdentifier(IndexPath::forRow(row, s));
    };
    // event() accepts only methods returning void, so the link action goes through onLink, which
    // drops the bool that handleVelkLink returns.
    if (id == VelkHeadingTableCell::reuseIdentifier())
        return aggregationHeadingSection(
            viewModel_, s, rows, event("handleVelkLinkWithSender:", &AggregationViewController::onLink));
    // The row's value describes only the rail's container; its cards come from railItems. The row
    // itself is not an accessibility element, since on iOS an element hides its children and the
    // cards could not be reached one by one.
    if (id == VelkAggregationTableCell::reuseIdentifier())
        return ListSection::computed<VelkAggregationTableCell>(
            id, rows, [this, s, identifier](std::size_t row) {
                return VelkAggregationTableCell::Value{
                    .dimensions =
                        viewModel_->aggregationCellDimensons(IndexPath::forRow(row, s), traitCollection()),
                    .background = viewModel_->backgroundColorForCollectionView(s),
                    .accessibility = RowAccessibility{identifier(row), false},
                    .key = aggregationRailKey(*viewModel_, s)};
            });
    // The whole banner is one tap target, followed from didSelectRow, so the row is a single
    // accessibility element and needs no control events.
    if (id == VelkBannerTableCell::reuseIdentifier())
        return ListSection::computed<VelkBannerTableCell>(id, rows, [this, s, identifier](std::size_t row) {
            return VelkBannerTableCell::Value{.link = viewModel_->bannerLink(s, std::nullopt),
                                              .topMargin = 0.0f,
                                              .bottomMargin = viewModel_->isRegularWidth() ? 32.0f : 24.0f,
                                              .theme = viewModel_->theme(),
                                              .accessibility = RowAccessibility{identifier(row), true}};
        });
    if (id == VelkProductAlertTableCell::reuseIdentifier())
        return ListSection::computed<VelkProductAlertTableCell>(
            id, rows,
            [this, s, identifier](std::size_t row) {
                auto source = viewModel_->productAlertDataSource(s);
                // Must be worked out before source is moved into the value below, because its
                // state cannot be relied on afterwards. With an alert present the row is not an
                // element, which leaves its link, dismiss and collapse controls reachable; without
                // one the row itself is.
                const bool isElement = !source;
                return VelkProductAlertTableCell::Value{viewModel_->isProductAlertCollapsed(),
                                                        std::move(source),
                                                        RowAccessibility{identifier(row), isElement}};
            },
            VelkProductAlertTableCell::Events{
                event("handleVelkLinkWithSender:", &AggregationViewController::onLink),
                event("handleProductAlertDismissWithSender:",
                      &AggregationViewController::handleProductAlertDismiss),
                event("handleExpandCollapseProductAlertButtonTappedWithSender:",
                      &AggregationViewController::onExpandCollapse)});
    if (id == AggregationViewHorizontalSeparatorCell::reuseIdentifier())
        return ListSection::computed<AggregationViewHorizontalSeparatorCell>(
            id, rows, [this, s](std::size_t) { return viewModel_->colour(s); });
    if (id == subprofilePromptCellReuseIdentifier())
        return ListSection::configuredBy(
            id, "the sub-profile prompt cell", rows, [this](platform::ui::View& view, std::size_t) {
                auto* cell = dynamic_cast<platform::ui::TableViewCell*>(&view);
                // Returning false reports that the row could not be set up, either because the
                // view is not a table cell or because the factory refused it. The null test comes
                // first, so the factory is never given a missing cell.
                if (!cell || !configureSubprofilePromptCell(*cell, *this, viewModel_->theme()))
                    return false;
                // Done after the factory has run, so these values win over whatever it set, and a
                // reused cell does not keep an earlier identifier.
                cell->setAccessibilityIdentifier(std::nullopt);
                cell->setIsAccessibilityElement(false);
                return true;
            });
    // The page's other sections are card lists.
    return ListSection::computed<VelkCardTableCell>(id, rows, [this, s, identifier](std::size_t row) {
        // The source is asked for by row, as one card section can hold many cards, while the
        // background comes from the controller's own theme.
        return VelkCardTableCell::Value{.source = viewModel_->cardViewDataSource(IndexPath::forRow(row, s)),
                                        .background = theme().backgroundColor(),
                                        .accessibility = RowAccessibility{identifier(row), true}};
    });
}

// Rails need an explicit height because a horizontally scrolling collection gives the table no
// height to measure. It is computed per section from the current traits; all other rows size
// themselves through their constraints.
std::optional<double> AggregationViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    if (viewModel_->isAggregationCell(indexPath.section))
        return static_cast<double>(viewModel_->aggregationCellHeight(indexPath.section, traitCollection()));
    return TableView::automaticDimension;
}

// This overload serves table rows; the one taking a CollectionView serves the cards inside a rail
// and sends the rail's impression.
void AggregationViewController::willDisplay(TableView& table, platform::ui::TableViewCell& cell,
                                            const IndexPath& indexPath) {
    aggregationTableView(table, cell, indexPath);
}

void AggregationViewController::didEndDisplaying(TableView& table, platform::ui::TableViewCell& cell,
                                                 const IndexPath& indexPath) {
    aggregationTableViewDidEndDisplaying(table, cell, indexPath);
}

void AggregationViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Deselects first, so the row does not stay highlighted on any of the paths below, including
    // those that leave the screen.
    table.deselectRow(indexPath, true);
    auto cell = table.cellForRow(indexPath);
    if (followBannerOrCardLink(cell, indexPath, *viewModel_, delegate()))
        return;
    // cellForRow gives null for a row that is not on screen, hence the check. The prompt is tried
    // only when the row had no banner or card link to follow.
    if (cell && isSubprofilePromptTableCell(*cell))
        if (auto d = delegate())
            d->didSelectSwitchSubprofile();
}

// ---------------------------------------------------------------- actions

bool AggregationViewController::handleVelkLink(const Sender& sender) { return sendLinkTo(sender, delegate()); }

// For an alert shown as a table row. The collapsed state lives in the view model, so the change
// goes through modifyViewModel, and the reload makes the row read isProductAlertCollapsed again.
bool AggregationViewController::handleExpandCollapseProductAlertButtonTapped(const Sender&) {
    modifyViewModel([](VelkAggregationViewModelProvider& vm) { vm.toggleProductAlertCollapsedState(); });
    refreshProductAlert();
    return true;
}

// For an alert shown inside the header. It flips the flag held by the alert view and leaves the
// view model alone, so modifyViewModel's rebuild does not run. Without an alert view nothing
// happens.
void AggregationViewController::handleFeaturedRailProductAlertCollapseButtonTapped(const Sender&) {
    if (!productAlertView_)
        return;
    productAlertView_->setIsCollapsed(!productAlertView_->isCollapsed());
    // The refresh follows the flip so that the header is updated from the new collapsed state; the
    // table reload then comes last.
    if (parallaxController_)
        parallaxController_->refreshView();
    reloadTable();
}

void AggregationViewController::handleProductAlertDismiss(const Sender&) { dismissProductAlert(false); }

// Needs an alert section, its data source and an alert id. If one is missing it returns before
// changing anything, so the delegate is not told and nothing is marked as dismissed.
void AggregationViewController::dismissProductAlert(bool shouldPostNotification) {
    auto s = viewModel_->indexOfProductAlertSection();
    if (!s)
        return;
    auto source = viewModel_->productAlertDataSource(*s);
    if (!source)
        return;
    // Copied out before the removal below, because the section and its source can no longer be
    // looked up afterwards, while the id is still needed for the final step.
    auto id = source->productAlertId();
    if (!id)
        return;
    // The alert sits either in the header or in a table row, and that decides what is redrawn: the
    // header is rebuilt by force, or the table is reloaded. The test runs before the alert is
    // removed.
    if (viewModel_->drawsFeaturedRailHeader()) {
        modifyViewModel([](VelkAggregationViewModelProvider& vm) { vm.removeProductAlertFromSection(); });
        configureFeaturedRailView(true);
    } else {
        modifyViewModel([](VelkAggregationViewModelProvider& vm) { vm.removeProductAlertFromSection(); });
        reloadTable();
    }
    // On every path: the coordinator must not bring the alert back with its next rebuild.
    if (auto d = delegate())
        d->deleteProductAlertModel();
    // The posting flag affects only this call; removal and the delegate's notice happen whatever
    // its value.
    markProductAlertDismissed(*id, shouldPostNotification);
}

// ---------------------------------------------------------------- rails

IndexPath AggregationViewController::railIndexPath(const CollectionView& collectionView, const IndexPath& indexPath) const {
    // The path's own section is dropped, as it counts within the rail's collection. Card 3 in the
    // rail tagged 5 becomes item 3, section 5, the form the view model's lookups expect.
    return IndexPath::forItem(indexPath.item, railSection(collectionView));
}

// The item callback holds a reference to the current view model, so the returned section must not
// be used once that view model has been replaced and released.
platform::ui::ListSection AggregationViewController::railItems(std::size_t section) const {
    const auto& viewModel = *viewModel_;
    return platform::ui::ListSection::mixed(aggregationRailCount(viewModel, section), [&viewModel, section](
                                                                                          std::size_t item) {
        const auto r = IndexPath::forItem(item, section);
        // Picks the cell type per item, so one rail can mix cards with a closing "view all" card.
        // An identifier that is neither of the two tested is built as a poster.
        const auto id = viewModel.railCellIdentifier(r);
        if (id == VelkCardCollectionCell::reuseIdentifier())
            return aggregationRailCard(viewModel, section, item);
        if (id == ViewAllCollectionCell::reuseIdentifier())
            return platform::ui::ListRow::of<ViewAllCollectionCell>(id, viewModel.cardViewDataSource(r));
        return platform::ui::ListRow::of<PosterCollectionCell>(
            id, viewModel.cardViewDataSource(r),
            std::optional(platform::ui::RowAccessibility{viewModel.allyIdentifier(r, false), std::nullopt}));
    });
}

// Runs for each card, yet the register lets only the first one send the impression: four visible
// cards cause four calls and one event. The key is the title, so two rails with the same title
// count as one. A section without a collection sends nothing.
void AggregationViewController::willDisplay(CollectionView& collectionView, platform::ui::CollectionViewCell&,
                                            const IndexPath& indexPath) {
    auto r = railIndexPath(collectionView, indexPath);
    auto c = viewModel_->collection(r.section);
    if (!c || register_.contains(c->title))
        return;
    viewModel_->sendCollectionViewEvent(r.section);
    register_.add(c->title);
}

// Uses the same dimensions call as the rail's row in section(), so card size and row layout follow
// the same traits.
std::optional<platform::ui::Size> AggregationViewController::sizeForItem(CollectionView& collectionView,
                                                                         platform::ui::CollectionViewLayout&,
                                                                         const IndexPath& indexPath) {
    return viewModel_->aggregationCellDimensons(railIndexPath(collectionView, indexPath), traitCollection()).itemCGSize();
}

std::optional<double> AggregationViewController::minimumInteritemSpacingForSection(CollectionView& collectionView,
                                                                                   platform::ui::CollectionViewLayout&,
                                                                                   std::size_t) {
    auto tag = collectionView.tag();
    // A negative tag falls back to section 0, since casting -1 to an unsigned type would give a
    // huge index. Item 0 stands for the whole rail, which therefore has one spacing.
    auto first = IndexPath::forItem(0, tag < 0 ? 0 : static_cast<std::size_t>(tag));
    return static_cast<double>(viewModel_->aggregationCellDimensons(first, traitCollection()).lineSpacing);
}

// A card without a link sends no event and opens nothing. Otherwise the events go out before the
// delegate is asked to navigate.
void AggregationViewController::didSelectItem(CollectionView& collectionView, const IndexPath& indexPath) {
    auto r = railIndexPath(collectionView, indexPath);
    auto link = viewModel_->cardLink(r);
    if (!link)
        return;
    emitUnstructuredEvent(UE::EventName::cardTap, r);
    auto referrer = viewModel_->linkReferrer(r);
    // A missing module id compares unequal to the constant, so only the referrer itself needs a
    // null check. A watchlist card sends both events, the card tap first.
    if (referrer && referrer->moduleId() == watchlistModuleId)
        emitUnstructuredEvent(UE::EventName::watchlistTap, r);
    if (auto d = delegate())
        d->didSelectNavigationLink(*link);
}

// Builds the parameters for one card, whose path must be in (card, table section) form. Watchlist
// taps get their own set; every other event gets the card tap set.
void AggregationViewController::emitUnstructuredEvent(UE::EventName event, const IndexPath& indexPath,
                                                      const std::shared_ptr<SubprofilesManager>& subprofilesManager,
                                                      const VelkConfigProvider* velkConfig) const {
    auto homescreen = subprofilesManager ? subprofilesManager->homeScreenUEtModuleIDForActiveSubprofile() : std::nullopt;
    // Without a manager or a home screen id nothing is sent, and that includes the watchlist
    // event, although it does not carry the id.
    if (!homescreen)
        return;
    using Key = UE::ParametersKeys;
    auto key = [](Key k) { return std::string(platform::rawValue(k)); };
    std::map<std::string, std::string> parameters;
    auto referrer = viewModel_->linkReferrer(indexPath);
    if (event == UE::EventName::watchlistTap) {
        parameters[key(Key::originScreen)] = std::string(platform::rawValue(UE::ParametersValues::homeScreen));
        parameters[key(Key::experimentID)] = watchlistExperimentOneId;
        if (referrer && referrer->moduleId())
            parameters[key(Key::moduleID)] = *referrer->moduleId();
    } else {
        parameters[key(Key::homescreen)] = *homescreen;
        parameters[key(Key::cardType)] = std::string(platform::rawValue(UE::ParametersValues::contentRail));
        // Item details are optional: with no item, slug or house number the event still goes out,
        // just without those keys.
        if (auto item = viewModel_->aggregationItem(indexPath)) {
            if (auto slug = item->derivedShowSlug())
                parameters[key(Key::showSlug)] = *slug;
            if (auto house = item->houseNumber())
                parameters[key(Key::episodeID)] = *house;
        }
        if (referrer) {
            if (referrer->moduleId())
                parameters[key(Key::moduleID)] = *referrer->moduleId();
            // The position comes from the referrer, not from the index path, so a referrer
            // position of 4 is sent as the text "4" whatever the item index.
            parameters[key(Key::cardPosition)] = std::to_string(referrer->itemPosition());
        }
    }
    // Kept in a local so that the shared configuration stays available while the call below uses a
    // reference to it. A configuration passed by the caller takes precedence.
    auto config = VelkConfig::shared();
    emitUnstructuredEventIfEnabled(velkConfig ? *velkConfig : static_cast<const VelkConfigProvider&>(*config),
                                   platform::rawValue(event), parameters, false);
}

void AggregationViewController::didUserInteraction(const VelkFeaturedRailUserInteraction& type) {
    auto d = delegate();
    // Without a delegate the interaction is dropped, and a watchlist completion is then not
    // called.
    if (!d)
        return;
    // For the watchlist, isAdded describes the state before the tap, so the action is its
    // opposite: an added show asks for remove, any other for add. The delegate receives the
    // completion and is the one to call it.
    if (auto play = type.asPlay())
        d->didSelectNavigationLink(play->link);
    else if (auto info = type.asInfo())
        d->didSelectNavigationLink(info->link);
    else if (auto watchlist = type.asWatchlist())
        d->didTapWatchlistButton(watchlist->info.showDeeplink, watchlist->info.showID, watchlist->info.showTitle,
                                 watchlist->info.isAdded ? VelkWatchlistAction::remove : VelkWatchlistAction::add,
                                 watchlist->info.completion);
}

} // namespace tovix
