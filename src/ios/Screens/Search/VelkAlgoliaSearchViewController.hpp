#pragma once
// The search screen: a back button, the search bar and the filter button on top, the
// "PROGRAMS" / "EPISODES" tab row under them (it slides away under the bar while a result list
// scrolls), and one content view at a time by the view model's state: the browse page (idle),
// the programme or the episode grid (result), the no-result view (empty), the error view
// (error) or the filtered-empty view (emptyWithFilter; shown in place of empty while filters are
// in force). It reports the viewer's intents to its delegate (held weakly; none set: dropped)
// and redraws itself from the sections its view model publishes after each update (subscribed
// once, at creation).
//
// Screen reader: the focus returns to the tapped card or category button, or to the filter
// button after the filter sheet; with nothing tapped the search bar takes the keyboard.
//
// Threads: main only. The grid reload after a column change is queued on the main queue; the
// tab row's animation and the delayed VoiceOver focus hold the screen weakly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/TabSegmentedControl/VelkTabSegmentedControl.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseViewController.hpp"
#include "src/ios/Screens/Search/Filter/SearchFilterType.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchEmptyResultView.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchErrorView.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewModel.hpp"
#include "src/ios/Screens/Search/VelkEmptySearchView.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

// The screen's intents, implemented by the search coordinator; called on the main thread.
class VelkAlgoliaSearchViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
    virtual void didUpdateSearch(const std::string& text) = 0;
    virtual void searchNextPage(std::uint64_t nextPage) = 0;
    virtual void linkToVelkSearch() = 0;
    virtual void retrySearch() = 0;
    virtual void sendAlgoliaClickEvent(const platform::AnyMap& rawDictionary, std::int64_t position,
                                       const std::string& queryId) = 0;
    virtual void presentSearchFilterView() = 0;
    virtual void clearFilters() = 0;
};

class VelkAlgoliaSearchViewController : public platform::ui::ViewController,
                                        public VelkThemeable,
                                        public virtual analytics::ScreenAnalyticsEmitter,
                                        public VelkUIConfigurable,
                                        public platform::ui::CollectionViewDataSource,
                                        public platform::ui::CollectionViewDelegateFlowLayout,
                                        public platform::ui::SearchBarDelegate,
                                        public VelkBrowseViewControllerDelegate {
public:
    // The grids' column class. 1 to 4 columns; three and four show the divider under the tabs.
    enum class LayoutColumn : int { one = 1, two = 2, three = 3, four = 4 };
    static std::optional<LayoutColumn> layoutColumnFromRawValue(int rawValue);
    static double contentInset(LayoutColumn column);
    static double itemSpacing(LayoutColumn column) { return contentInset(column); }
    static double lineSpacing(LayoutColumn column) { return contentInset(column) / 2; }
    static bool shouldHideSearchTypeDivider(LayoutColumn column) { return static_cast<int>(column) < 3; }
    static int numberOfColumn(LayoutColumn column, platform::ui::ContentSizeCategory category);
    static double textHeight(platform::ui::ContentSizeCategory category);
    static double categoryCellHeight(platform::ui::ContentSizeCategory category);

    // What the viewer tapped last, for the focus on return.
    struct LastSelectedCell {
        platform::ui::IndexPath indexPath;
    };
    struct LastSelectedCategoryButton {
        std::shared_ptr<VelkPaddedButton> button;
    };
    using LastSelectedItemInfo = std::variant<std::monostate, LastSelectedCell, LastSelectedCategoryButton>;

    static std::shared_ptr<VelkAlgoliaSearchViewController> create();
    VelkAlgoliaSearchViewController(); // through create()

    std::shared_ptr<VelkAlgoliaSearchViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkAlgoliaSearchViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<VelkAlgoliaSearchViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::SearchBar>& searchBar() const { return searchBar_; }
    std::vector<SearchFilterType> filtersApplied;

    // ---- what the coordinator calls
    // Hides the back button and the search bar from assistive technology while the focus is due
    // to return to the filter button (updateFocus) and restyles the filter button; the content
    // follows with the view model's next update.
    void didUpdateFilters(bool updateFocus = true);

    // ---- the browse page's requests
    void browseViewControllerDidTap(const VelkLink& link) override;
    void browseViewRequestDismissKeyboard() override;

    // ---- layout
    // A negative, non-finite or out-of-range width keeps the column class.
    void updateLayoutColumn(double width);
    LayoutColumn layoutColumn() const { return layoutColumn_; }
    void setLayoutColumn(LayoutColumn column);
    void displaySearchTypeSgmtCtl(bool isHidden, bool animated);

    // ---- the screen's parts (for the shell's and the tests' reading)
    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& filterButton() const { return filterButton_; }
    const std::shared_ptr<VelkTabSegmentedControl>& searchTypeSgmtCtl() const { return searchTypeSgmtCtl_; }
    const std::shared_ptr<platform::ui::View>& searchTypeDivider() const { return searchTypeDivider_; }
    const std::shared_ptr<platform::ui::View>& searchTypeContainer() const { return searchTypeContainer_; }
    const std::shared_ptr<platform::ui::CollectionView>& programCollectionView() const { return programCollectionView_; }
    const std::shared_ptr<platform::ui::CollectionView>& episodeCollectionView() const { return episodeCollectionView_; }
    const std::shared_ptr<VelkAlgoliaSearchEmptyResultView>& emptyResultView() const { return emptyResultView_; }
    const std::shared_ptr<VelkEmptySearchView>& emptySearchWithFilterView() const { return emptySearchWithFilterView_; }
    const std::shared_ptr<VelkAlgoliaSearchErrorView>& errorView() const { return errorView_; }
    const std::shared_ptr<VelkBrowseViewController>& browseViewController() const { return browseViewController_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& searchTypeVerticalConstraint() const {
        return searchTypeVerticalConstraint_;
    }
    std::shared_ptr<platform::ui::CollectionView> visibleCollectionView() const;
    const LastSelectedItemInfo& lastSelectedItem() const { return lastSelectedItem_; }
    bool focusOnFilter() const { return focusOnFilter_; }
    double keyboardGuideInset() const { return keyboardInset_; }

    // ---- the platform's callbacks
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

    std::size_t numberOfSections(platform::ui::CollectionView&) override;
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                  const platform::ui::IndexPath&) override;
    void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                  const platform::ui::IndexPath&) override;

    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    void scrollViewDidScroll(platform::ui::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;

    void searchBarTextDidChange(platform::ui::SearchBar&, const std::string& searchText) override;
    void searchBarSearchButtonClicked(platform::ui::SearchBar&) override;

    // ---- actions
    void dismissVC();
    void didSearchTypeChange();
    void didTapCategoryResult(platform::ui::Control& button);
    void didTapEmptyViewCTAButton();
    void didTapClearFilterButton();
    void didTapErrorViewRetryButton();
    void handleBackButtonTap();
    void handleFilterButtonTap(const Sender& sender);
    void setAccessibilityFocus();

private:
    std::shared_ptr<VelkAlgoliaSearchViewController> self();
    std::weak_ptr<VelkAlgoliaSearchViewController> weakSelf() { return self(); }

    void configureUI();
    void configureSearchBar();
    void configureSegmentedControl();
    void configureKeyboardGuide();
    void configureCollectionView();
    void configureOtherViews();
    void configureFilterButton();
    void registerKeyboardObservers();

    void updateViewVisibility();
    void updateDividerVisibility();
    void applyLayoutColumn();
    std::vector<std::shared_ptr<platform::ui::CollectionView>> collectionViews() const;
    std::shared_ptr<VelkPaddedButton> categoryButton(std::size_t index, const VelkAlgoliaCategorySearchResult& entry);

    void keyboardWillShow(const platform::notifications::Notification& notification);
    void keyboardWillHide(const platform::notifications::Notification& notification);
    void animateKeyboardGuideView(const platform::AnyMap& userInfo);
    void moveVoiceOverFocusIfApplicable(const platform::AnyMap& userInfo);
    void loadNextPageIfApplicable(platform::ui::ScrollView& scrollView);
    void adjustSearchTypeSgmtCtl(platform::ui::ScrollView& scrollView);
    void finalizeSegmentedConrolVisible(platform::ui::ScrollView& scrollView);

    // The published sections shown: one content view by state, the tab row, the grid reloaded.
    void refreshUI(bool resetScrollPosition);

    std::weak_ptr<VelkAlgoliaSearchViewControllerDelegate> delegate_;
    const std::shared_ptr<VelkAlgoliaSearchViewModel> viewModel_;
    platform::reactive::AnyCancellable sectionsSubscription_;
    LayoutColumn layoutColumn_ = LayoutColumn::one;
    const std::shared_ptr<platform::ui::View> keyboardGuideView_;
    const std::shared_ptr<platform::ui::SearchBar> searchBar_;
    const std::shared_ptr<platform::ui::View> searchTypeContainer_;
    const std::shared_ptr<platform::ui::View> searchTypeBackground_;
    const std::shared_ptr<VelkTabSegmentedControl> searchTypeSgmtCtl_;
    const std::shared_ptr<platform::ui::View> searchTypeDivider_;
    const std::shared_ptr<platform::ui::Button> backButton_;
    const std::shared_ptr<platform::ui::Button> filterButton_;
    const std::shared_ptr<VelkBrowseViewController> browseViewController_;
    const std::shared_ptr<VelkAlgoliaSearchEmptyResultView> emptyResultView_;
    const std::shared_ptr<VelkEmptySearchView> emptySearchWithFilterView_;
    const std::shared_ptr<VelkAlgoliaSearchErrorView> errorView_;
    const std::shared_ptr<platform::ui::CollectionView> programCollectionView_;
    const std::shared_ptr<platform::ui::CollectionView> episodeCollectionView_;
    double beganContentOffset_ = 0;
    std::optional<double> searchTypeVerticalOffset_;
    std::shared_ptr<platform::ui::LayoutConstraint> searchTypeVerticalConstraint_;
    std::shared_ptr<platform::ui::LayoutConstraint> keyboardGuideBottomConstraint_;
    double keyboardInset_ = 0;
    bool focusOnFilter_ = false;
    bool viewWillDisappear_ = false;
    LastSelectedItemInfo lastSelectedItem_;
    std::vector<platform::notifications::NotificationToken> keyboardObservers_;
};

} // namespace tovix
