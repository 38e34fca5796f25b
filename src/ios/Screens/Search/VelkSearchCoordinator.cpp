/*
 * Turns typed text, paging, taps and filter choices into searches and writes the answers to the
 * screen's view model. `setFilterString` waits for a pause in the typing, `performSearch` asks
 * three services at once, and `join` publishes their answers as one result. `searchNextPage`
 * extends one tab's list, and `didUpdateFilters` rebuilds the two result services and searches
 * again where needed. Answers pass through `searchReply_` and `pageReply_`, which are invalidated
 * when work is given up, so a late answer cannot overwrite newer state.
 */
#include "src/ios/Screens/Search/VelkSearchCoordinator.hpp"

#include <algorithm>

#include "platform/core/Text.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

// Hits from which `Model::make` builds nothing are left out, so the list can be shorter than the
// answer; the order is kept. Each model is made with the query id of its own answer.
template <typename Model> std::vector<Model> modelsOf(const coresearch::CoreSearchResult& result) {
    std::vector<Model> models;
    for (const auto& hit : result.results)
        if (auto model = Model::make(hit, result.queryId))
            models.push_back(std::move(*model));
    return models;
}

// Programme and episode hits (every page of them) as the active sub-profile may be shown them.
std::vector<VelkAlgoliaSearchResult> shownResultsOf(const coresearch::CoreSearchResult& result) {
    auto models = modelsOf<VelkAlgoliaSearchResult>(result);
    // The channels are read anew for each answer, so a further page is filtered by what is allowed
    // when it arrives.
    const auto channels = ChildGate::shared()->channels();
    std::erase_if(models, [&](const VelkAlgoliaSearchResult& hit) { return !isShownHit(hit.rawDictionary, channels); });
    return models;
}

// The browse entries: a channel only when it may be shown (categories narrow their own pages).
std::vector<VelkAlgoliaCategorySearchResult> shownCategoriesOf(const coresearch::CoreSearchResult& result) {
    auto models = modelsOf<VelkAlgoliaCategorySearchResult>(result);
    const auto channels = ChildGate::shared()->channels();
    std::erase_if(models, [&](const VelkAlgoliaCategorySearchResult& entry) {
        const auto* kind = entry.rawDictionary.find("docType");
        const auto* id = entry.rawDictionary.find("id");
        // Only entries marked as channels can be dropped; one with another `docType`, or with
        // none, stays. A channel without an id is still put to `isShownChannel`, with no id.
        return kind && kind->asString() == "channel" && !isShownChannel(id ? id->asString() : std::nullopt, channels);
    });
    return models;
}

std::vector<VelkAlgoliaSearchFacet> with(std::vector<VelkAlgoliaSearchFacet> facets,
                                         const std::vector<VelkAlgoliaSearchFacet>& more) {
    facets.insert(facets.end(), more.begin(), more.end());
    return facets;
}

} // namespace

VelkSearchCoordinator::ResultSearch
VelkSearchCoordinator::makeProgramSearch(const std::vector<VelkAlgoliaSearchFacet>& filters) {
    // The document type and playable facets are there whatever the user picks; chosen filters are
    // added after them. An empty list gives the plain search the constructor starts with.
    return ResultSearch(50, with({VelkAlgoliaSearchFacet::docTypeProgram(), VelkAlgoliaSearchFacet::playable()}, filters),
                        {}, &shownResultsOf);
}

VelkSearchCoordinator::ResultSearch
VelkSearchCoordinator::makeEpisodeSearch(const std::vector<VelkAlgoliaSearchFacet>& filters) {
    // The two subtypes travel in a list of their own, so the chosen filters extend only the first
    // list.
    return ResultSearch(50, with({VelkAlgoliaSearchFacet::docTypeEpisode(), VelkAlgoliaSearchFacet::playable()}, filters),
                        {VelkAlgoliaSearchFacet::subTypeFeature(), VelkAlgoliaSearchFacet::subTypeLivestream()},
                        &shownResultsOf);
}

std::shared_ptr<VelkSearchCoordinator> VelkSearchCoordinator::create(const VelkScreenType& screenType) {
    if (screenType.kind() != VelkScreenType::Case::search)
        return nullptr;
    auto coordinator = std::make_shared<VelkSearchCoordinator>(Token{}, screenType);
    // Set here and not in the constructor, because a weak pointer to the coordinator needs the
    // shared owner that `make_shared` has just created.
    coordinator->vc_->setDelegate(std::weak_ptr<VelkAlgoliaSearchViewControllerDelegate>(coordinator));
    return coordinator;
}

void VelkSearchCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::search,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(screenType);
                                   });
}

// The category service is built once and takes no filters, which is why `join` leaves categories
// out while filters apply. The other two are replaced in `didUpdateFilters`.
VelkSearchCoordinator::VelkSearchCoordinator(Token, VelkScreenType screenType)
    : vc_(VelkAlgoliaSearchViewController::create()), screenType_(std::move(screenType)),
      categorySearch_(50, {VelkAlgoliaSearchFacet::docTypeCategory()}, {},
                      &shownCategoriesOf),
      programSearch_(makeProgramSearch({})), episodeSearch_(makeEpisodeSearch({})) {}

std::shared_ptr<VelkSearchCoordinator> VelkSearchCoordinator::self() {
    return std::static_pointer_cast<VelkSearchCoordinator>(shared_from_this());
}

void VelkSearchCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = dismissDelegate())
        d->didRequestDismiss(self());
}

// ---------------------------------------------------------------- the text rule

bool VelkSearchCoordinator::isShortUnfilteredText() const {
    // Counts characters as a reader sees them, so an emoji built from several code points is one.
    // A text exactly at the threshold is still short. With a filter applied even an empty text may
    // be searched.
    return platform::graphemeCount(filterString_) <= filterStringThreshold_ && vc_->filtersApplied.empty();
}

void VelkSearchCoordinator::setFilterString(std::string text) {
    if (text == filterString_)
        return;
    filterString_ = std::move(text);
    if (isShortUnfilteredText()) {
        categorySearch_.cancelRequest();
        programSearch_.cancelRequest();
        episodeSearch_.cancelRequest();
        // The cancelled requests never answer: nothing of them may land later.
        dropOutstandingWork();
        // Only the state and the tab go back to the start. The model's lists keep their old hits
        // until the next reset.
        vc_->viewModel()->update(true, [](VelkAlgoliaSearchViewModel& model) {
            model.searchState = VelkAlgoliaSearchState::idle;
            model.searchType = SearchType::program;
        });
        return;
    }
    // Each change cancels the search still waiting, so several letters typed within `searchDelay`
    // lead to one search. `performSearch` reads `filterString_` when it runs and so uses the last
    // text.
    platform::dispatch::cancelPreviousPerformRequests(this, "performSearch");
    auto weak = weakSelf();
    platform::dispatch::performAfterDelay(this, "performSearch", searchDelay, [weak] {
        if (auto self = weak.lock())
            self->performSearch();
    });
}

// Makes later answers count for nothing, but does not cancel the requests or a delayed
// `performSearch`. `load_` is left as it is, because `didUpdateFilters` reads it straight
// afterwards.
void VelkSearchCoordinator::dropOutstandingWork() {
    searchOutstanding_ = false;
    searchReply_.invalidate();
    pageReply_.invalidate();
    // An invalidated page answer will not clear this item itself, and while it is set
    // `searchNextPage` refuses to ask for another page.
    nextPageWorkItem_.reset();
}

// ---------------------------------------------------------------- the full search

void VelkSearchCoordinator::performSearch() {
    // Emptied first because a failed part writes nothing: whatever is still unset in `join` is
    // taken as a failure, and an old result left here would pass for a new one.
    load_ = {};
    searchOutstanding_ = true;
    // A page of the previous query must not land in this one's results.
    pageReply_.invalidate();
    nextPageWorkItem_.reset();
    auto batch = searchReply_.join();
    const auto text = filterString_;
    categorySearch_.search(text, 0, batch.part(weakSelf(), [](VelkSearchCoordinator& self, const CategorySearch::Outcome& o) {
        if (o.isSuccess())
            self.load_.categoryResult = o.value();
    }));
    programSearch_.search(text, 0, batch.part(weakSelf(), [](VelkSearchCoordinator& self, const ResultSearch::Outcome& o) {
        if (o.isSuccess())
            self.load_.programResult = o.value();
    }));
    episodeSearch_.search(text, 0, batch.part(weakSelf(), [](VelkSearchCoordinator& self, const ResultSearch::Outcome& o) {
        if (o.isSuccess())
            self.load_.episodeResult = o.value();
    }));
    // `join` needs the three parts together, so it hangs on the whole batch and not on one of the
    // answers.
    batch.notify(weakSelf(), [](VelkSearchCoordinator& self) { self.join(); });
}

void VelkSearchCoordinator::join() {
    searchOutstanding_ = false;
    // The search event goes out before the screen shows the results: inside the update.
    vc_->viewModel()->update(true, [this](VelkAlgoliaSearchViewModel& model) {
        // The rule is tested again because a short text can get this far: clearing the filters may
        // repeat the search under a text that no longer qualifies without them.
        if (isShortUnfilteredText()) {
            model.searchState = VelkAlgoliaSearchState::idle;
        } else if (!load_.categoryResult || !load_.programResult || !load_.episodeResult) {
            // One failed part is enough for the error state, even if the other two brought hits.
            // The lists are not touched then and no search event is sent.
            model.searchState = VelkAlgoliaSearchState::error;
        } else {
            auto categories = vc_->filtersApplied.empty() ? load_.categoryResult->models
                                                          : std::vector<VelkAlgoliaCategorySearchResult>{};
            // The reset puts these results in place of the previous query's and lets the model
            // change tabs if the current one got nothing.
            model.updateSearchResult(
                {SearchResult::category(std::move(categories)),
                 SearchResult::program(load_.programResult->models, load_.programResult->page),
                 SearchResult::episode(load_.episodeResult->models, load_.episodeResult->page)},
                true);
            // The event covers both tabs, programmes first, so it counts as an empty result only
            // when neither has a hit.
            auto hits = load_.programResult->models;
            hits.insert(hits.end(), load_.episodeResult->models.begin(), load_.episodeResult->models.end());
            fireSearchEvent(hits, 0);
        }
    });
}

// ---------------------------------------------------------------- paging

void VelkSearchCoordinator::searchNextPage(std::uint64_t nextPage) {
    // A set item means that a page is on its way. Repeated calls, as from continued scrolling, are
    // ignored until the answer or `dropOutstandingWork` clears it.
    if (nextPageWorkItem_)
        return;
    auto weak = weakSelf();
    nextPageWorkItem_ = platform::dispatch::DispatchWorkItem::create([weak, nextPage] {
        auto self = weak.lock();
        if (!self)
            return;
        // The tab is fixed when the request is made. If the user switches from episodes to
        // programmes meanwhile, the answer still joins the episode list it was asked for.
        const bool episode = self->vc_->viewModel()->searchType == SearchType::episode;
        const auto& service = episode ? self->episodeSearch_ : self->programSearch_;
        service.search(self->filterString_, nextPage,
                       self->pageReply_.latest(self->weakSelf(), [episode, nextPage](VelkSearchCoordinator& self,
                                                                                       const ResultSearch::Outcome& o) {
                           // A failed page leaves the results and the state as they were. The item
                           // is cleared below in either case, so the same page can be asked for
                           // again.
                           if (o.isSuccess()) {
                               const auto& page = o.value();
                               self.vc_->viewModel()->update(false, [&](VelkAlgoliaSearchViewModel& model) {
                                   model.updateSearchResult(
                                       {episode ? SearchResult::episode(page.models, page.page)
                                                : SearchResult::program(page.models, page.page)},
                                       false);
                               });
                               self.fireSearchEvent(page.models, nextPage);
                           }
                           self.nextPageWorkItem_.reset();
                       }));
    });
    // The item is stored before it runs, so an answer that arrives at once can clear the field for
    // good. The local copy keeps the item alive while it is still running.
    auto item = nextPageWorkItem_;
    item->perform();
}

// ---------------------------------------------------------------- the event

void VelkSearchCoordinator::fireSearchEvent(const std::vector<VelkAlgoliaSearchResult>& results, std::uint64_t page) {
    const auto& model = *vc_->viewModel();
    auto config = VelkConfig::shared();
    auto uri = VelkAlgoliaSearchViewModel::uri();
    // Only the `uri` tells an empty answer from a full one; the canonical URL stays the same. A
    // further page without hits gets the ending too.
    if (results.empty())
        uri += "/empty-result";
    analytics::SearchEventContext context(
        VelkAlgoliaSearchViewModel::screenType(), model.canonicalUrl(), uri,
        analytics::ContentSourceType::predefined(analytics::ContentSource::tovix), VelkAlgoliaSearchViewModel::contentType(),
        VelkAlgoliaSearchViewModel::screenType(), filterString_, std::to_string(page),
        VelkAlgoliaSearchContext::staticIndexName(), "ios", "tovix", VelkConfig::settingsAppVersion(),
        config->isProduction() ? "production" : "non production", SubprofilesManager::shared()->userConsent());
    emitSearchEvent(context.eventContext());
}

// ---------------------------------------------------------------- taps

void VelkSearchCoordinator::didSelectNavigationLink(const VelkLink& link) {
    performStandardNavigationRouting(link, true, VelkRoutingPresentType::navPush(),
                                     [](std::shared_ptr<VelkCoordinator> coordinator) {
                                         // Show, category and channel pages keep this switch.
                                         if (auto page = std::dynamic_pointer_cast<VelkSearchNavItemDisplaying>(coordinator))
                                             page->setShouldDisplaySearchNavItem(false);
                                     });
}

void VelkSearchCoordinator::linkToVelkSearch() {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().webSearchUrl);
    // A text can parse and still have no scheme, and without one the system cannot tell which app
    // should open it.
    if (!url || !url->scheme())
        return;
    platform::ui::Application::shared()->open(*url);
}

void VelkSearchCoordinator::sendAlgoliaClickEvent(const platform::AnyMap& rawDictionary, std::int64_t position,
                                                  const std::string& queryId) {
    // The arguments identify the hit, so the programme service sends the click without looking at
    // the current tab.
    programSearch_.sendClickEvent("interact", rawDictionary, position, queryId);
}

// ---------------------------------------------------------------- filters

VelkSearchFilterButtonViewModels VelkSearchCoordinator::filterButtons() const {
    auto button = [&](SearchFilterType type) {
        // The buttons follow `selectedFilters_`, the choice being made on the sheet, and not the
        // filters already applied to the search.
        const bool chosen = std::find(selectedFilters_.begin(), selectedFilters_.end(), type) != selectedFilters_.end();
        using State = VelkSearchFilterButtonViewModel::State;
        return VelkSearchFilterButtonViewModel::create(chosen ? State::selected(type) : State::normal(type));
    };
    auto audioDescription = button(SearchFilterType::audioDescription);
    auto captions = button(SearchFilterType::closedCaptions);
    if (VelkConfig::shared()->audioDescriptionEnabled())
        return {audioDescription, captions};
    return {captions};
}

void VelkSearchCoordinator::presentSearchFilterView() {
    // The sheet works on a copy. Choices change only the copy until they are applied, and leaving
    // by `back` needs no undo because the next opening copies the applied filters again.
    selectedFilters_ = vc_->filtersApplied;
    auto model = VelkSearchFilterViewModel::create(filterButtons());
    auto sheet = VelkSearchFilterViewHostingController::create(model);
    auto weak = weakSelf();
    // The sheet holds its model; the sink does not (the model's publisher holds the sink), and a
    // new sheet's subscription replaces the last one, so a closed sheet's model goes with it.
    std::weak_ptr<VelkSearchFilterViewModel> weakModel = model;
    filterSubscription_ = model->userAction.publisher().sink([weak, weakModel](const VelkSearchFilterViewModel::UserAction& a) {
        auto model = weakModel.lock();
        if (!model)
            return;
        auto self = weak.lock();
        if (!self) {
            // With no coordinator left to work out the new buttons, a selection empties them;
            // other actions do nothing.
            if (a.kind() == VelkSearchFilterViewModel::UserAction::Kind::didSelectFilter)
                model->filterTypes = VelkSearchFilterButtonViewModels{};
            return;
        }
        self->didReceive(a, model);
    });
    if (auto navigation = vc_->navigationController())
        navigation->pushViewController(sheet, true);
}

void VelkSearchCoordinator::didReceive(const VelkSearchFilterViewModel::UserAction& action,
                                       const std::shared_ptr<VelkSearchFilterViewModel>& model) {
    using Kind = VelkSearchFilterViewModel::UserAction::Kind;
    switch (action.kind()) {
    case Kind::normal:
        return;
    case Kind::didSelectFilter:
        model->filterTypes = didSelectFilter(*action.asDidSelectFilter());
        return;
    case Kind::applyFilters:
        // Must come before `didUpdateFilters`, which builds the facets from `filtersApplied`.
        // Applying then goes on as `back` does: the filters are put into effect and the sheet is
        // popped.
        vc_->filtersApplied = selectedFilters_;
        [[fallthrough]];
    case Kind::back:
        didUpdateFilters(true);
        if (auto navigation = vc_->navigationController())
            navigation->popViewController(true);
        return;
    }
}

VelkSearchFilterButtonViewModels
VelkSearchCoordinator::didSelectFilter(const VelkSearchFilterButtonViewModel::State& buttonState) {
    const auto type = buttonState.type;
    std::string text;
    // The state passed in is the one before the tap, so a selected button is being switched off.
    // The spoken text gives the new state: a selected filter is announced as "Not Selected".
    if (buttonState.isSelected()) {
        selectedFilters_.erase(std::remove(selectedFilters_.begin(), selectedFilters_.end(), type), selectedFilters_.end());
        text = "Not Selected, " + accessibilityLabel(type) + ", Button";
    } else {
        selectedFilters_.push_back(type);
        text = "Selected, " + accessibilityLabel(type) + ", Button";
    }
    // Built after the change, so the returned buttons already show it.
    auto buttons = filterButtons();
    announce(std::move(text));
    return buttons;
}

void VelkSearchCoordinator::announce(std::string text) {
    // The closure owns the text and holds no coordinator, so the announcement is still made if the
    // coordinator goes away during the delay.
    platform::dispatch::DispatchQueue::main()->asyncAfter(announcementDelay, [text = std::move(text)] {
        platform::ui::AccessibilityBus::shared().announce(text, true);
    });
}

void VelkSearchCoordinator::didUpdateFilters(bool updateFocus) {
    std::vector<VelkAlgoliaSearchFacet> facets;
    for (auto type : vc_->filtersApplied)
        facets.push_back(filterFacet(type));
    // A service gets its facets when it is made, so new filters need new services.
    programSearch_ = makeProgramSearch(facets);
    episodeSearch_ = makeEpisodeSearch(facets);
    // The replaced services' answers must not land; a search they were still answering is
    // asked again of the new ones, so the screen is not left idle under the typed text.
    const bool searchWasOut = searchOutstanding_;
    // Comes after `searchOutstanding_` was read, because this call clears it.
    dropOutstandingWork();
    // Asks again if an earlier search left results, if a filter is set, or if a search was under
    // way. On a fresh screen with no filters nothing is sent.
    if (load_.programResult || load_.episodeResult || !facets.empty() || searchWasOut)
        performSearch();
    vc_->didUpdateFilters(updateFocus);
    // `performSearch` has just emptied `load_`, so the state is idle while its answers are
    // awaited, and `join` then sets the final one. Without a repeated search, loaded results keep
    // their state.
    vc_->viewModel()->update(false, [this](VelkAlgoliaSearchViewModel& model) {
        if (!load_.programResult && !load_.episodeResult)
            model.searchState = VelkAlgoliaSearchState::idle;
    });
}

void VelkSearchCoordinator::clearFilters() {
    // Cleared first, since `didUpdateFilters` reads this list. `selectedFilters_` needs no
    // clearing, as the sheet copies the applied filters whenever it opens.
    vc_->filtersApplied.clear();
    announce("Filters cleared");
    didUpdateFilters(false);
}

} // namespace tovix
