#pragma once
// The search screen's coordinator: made for the `search` screen type (none for any other), it
// owns the screen and three searches (categories and channels, programmes, episodes; 50 hits a
// page). Typing runs the text rule: the same text does nothing; at most one character with no
// filter cancels the searches and shows the browse page at once; otherwise one full search runs
// 0.2 s after the last change. A full search asks the three side by side and joins them once on
// main (error when any answer is missing; no categories while filtered), then reports
// "Search.Queried". Scrolling near the end asks the visible tab's service for one more page at a
// time. Taps route the link's path (a show, category or channel page so opened shows no search
// item); the filter sheet rebuilds the programme and episode searches with the chosen facets.
//
// Threads: main only. Each full search and each page request has its own generation: an answer
// or a join of an older one (an older query, services the filter flow replaced) writes nothing
// and reports nothing. The joins and completions hold the coordinator weakly, so a closed screen
// is freed even with searches out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/SearchEventContext.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Application/Core/VelkSearchCoordinating.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewModel.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewController.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchService.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

// Adopted by the main menu's coordinator; the search coordinator never calls it.
class VelkSearchCoordinatorDelegate {
public:
    virtual ~VelkSearchCoordinatorDelegate() = default;
    virtual void didSelectSearchLink(const VelkLink& link) = 0;
};

class VelkSearchCoordinator final : public VelkScreenCoordinator,
                                    public VelkCoordinatorDismissable,
                                    public VelkSearchCoordinating,
                                    public virtual analytics::SearchAnalyticsEmitter,
                                    public VelkAlgoliaSearchViewControllerDelegate {
public:
    using CategorySearch = VelkAlgoliaSearchService<VelkAlgoliaCategorySearchResult>;
    using ResultSearch = VelkAlgoliaSearchService<VelkAlgoliaSearchResult>;
    static constexpr double searchDelay = 0.2;
    static constexpr double announcementDelay = 0.1;

    static std::shared_ptr<VelkSearchCoordinator> create(const VelkScreenType& screenType);
    // Routing's maker of the search case.
    static void installMaker();

    // ---- the coordinator protocols
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}
    std::shared_ptr<VelkCoordinatorDismissable> dismissDelegate() const override { return dismissDelegate_.lock(); }
    void setDismissDelegate(const std::shared_ptr<VelkCoordinatorDismissable>& delegate) override {
        dismissDelegate_ = delegate;
    }

    const std::shared_ptr<VelkAlgoliaSearchViewController>& vc() const { return vc_; }
    const std::string& filterString() const { return filterString_; }
    // Runs the text rule against the previous text.
    void setFilterString(std::string text);
    // One full search for the current text, at once.
    void performSearch();
    bool isNextPageOutstanding() const { return nextPageWorkItem_ != nullptr; }
    const std::vector<SearchFilterType>& selectedFilters() const { return selectedFilters_; }
    const CategorySearch& categorySearch() const { return categorySearch_; }
    const ResultSearch& programSearch() const { return programSearch_; }
    const ResultSearch& episodeSearch() const { return episodeSearch_; }

    // ---- the screen's intents
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
    void didSelectNavigationLink(const VelkLink& link) override;
    void didUpdateSearch(const std::string& text) override { setFilterString(text); }
    void searchNextPage(std::uint64_t nextPage) override;
    void linkToVelkSearch() override;
    void retrySearch() override { performSearch(); }
    void sendAlgoliaClickEvent(const platform::AnyMap& rawDictionary, std::int64_t position,
                               const std::string& queryId) override;
    void presentSearchFilterView() override;
    void clearFilters() override;

    struct Token {};
    VelkSearchCoordinator(Token, VelkScreenType screenType);

private:
    // The current full search's answers; a new full search starts from an empty one.
    struct SearchLoad {
        std::optional<VelkAlgoliaSearchPage<VelkAlgoliaCategorySearchResult>> categoryResult;
        std::optional<VelkAlgoliaSearchPage<VelkAlgoliaSearchResult>> programResult;
        std::optional<VelkAlgoliaSearchPage<VelkAlgoliaSearchResult>> episodeResult;
    };

    std::shared_ptr<VelkSearchCoordinator> self();
    std::weak_ptr<VelkSearchCoordinator> weakSelf() { return self(); }
    bool isShortUnfilteredText() const;
    void join();
    void fireSearchEvent(const std::vector<VelkAlgoliaSearchResult>& results, std::uint64_t page);
    void dropOutstandingWork();
    void didUpdateFilters(bool updateFocus = true);
    void didReceive(const VelkSearchFilterViewModel::UserAction& action,
                    const std::shared_ptr<VelkSearchFilterViewModel>& viewModel);
    VelkSearchFilterButtonViewModels filterButtons() const;
    VelkSearchFilterButtonViewModels didSelectFilter(const VelkSearchFilterButtonViewModel::State& buttonState);
    static void announce(std::string text);
    static ResultSearch makeProgramSearch(const std::vector<VelkAlgoliaSearchFacet>& filters);
    static ResultSearch makeEpisodeSearch(const std::vector<VelkAlgoliaSearchFacet>& filters);

    std::weak_ptr<VelkCoordinatorDismissable> dismissDelegate_;
    const std::shared_ptr<VelkAlgoliaSearchViewController> vc_;
    const std::size_t filterStringThreshold_ = 1;
    const VelkScreenType screenType_;
    CategorySearch categorySearch_;
    ResultSearch programSearch_;
    ResultSearch episodeSearch_;
    SearchLoad load_;
    // Present from a page request until its own answer (or a new full search) clears it.
    std::shared_ptr<platform::dispatch::DispatchWorkItem> nextPageWorkItem_;
    // From a full search's start until its join ran (or was dropped).
    bool searchOutstanding_ = false;
    // The shown filter sheet's actions.
    platform::reactive::AnyCancellable filterSubscription_;
    std::vector<SearchFilterType> selectedFilters_;
    std::string filterString_;
    platform::dispatch::Reply searchReply_;
    platform::dispatch::Reply pageReply_;
};

} // namespace tovix
