#pragma once
// The viewer's own page, "Your tovix": a watchlist tab and a viewing-history tab over one
// table, an empty-watchlist panel, a sign-up prompt for a signed-out viewer and a spinner. The
// coordinator selects the tab (`setType`), hands over each tab's view model and drives the
// spinner, the prompt and the badge; the controller reports every intent to its delegate
// (held weakly). Its view comes from the layout file "VelkWatchViewController"
// (registerVelkWatchViewControllerLayout()), whose thirteen outlets are required.
//
// Screen views: one per appearance, and one more armed by each tab change for the next view
// model that arrives. Main thread only; the empty panel's login check and the rotation blocks
// hold the controller weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardRails.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchViewModelProvider.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/EnumsOptionsSets/VelkWatchListType.hpp"

namespace tovix {

class VelkCardView_ios;

class VelkWatchViewControllerDelegate {
public:
    virtual ~VelkWatchViewControllerDelegate() = default;
    // At the end of every tab selection, the first one and a re-tap included.
    virtual void didChangeListSelection() = 0;
    virtual void didSelectClearContinueWatchingHistory() = 0;
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
};

class VelkWatchViewController : public platform::ui::ViewController,
                                public VelkThemeable,
                                public virtual analytics::ScreenAnalyticsEmitter,
                                public ConditionalUnstructuredEventEmitter,
                                public VelkUIConfigurable,
                                public VelkAggregationLayout,
                                public VelkSignUpPromptDataSource,
                                public platform::ui::TableViewDelegate,
                                public VelkAggregationCardRails {
public:
    using UserManagerProvider = std::function<std::shared_ptr<VelkAggregationUserManaging>()>;

    static constexpr const char* layoutFileName = "VelkWatchViewController";
    static constexpr const char* pageTitle = "Your tovix";
    static constexpr const char* viewingHistoryTitle = "Viewing History";
    static constexpr const char* emptyWatchlistTitle = "Your Watchlist is empty";
    static constexpr const char* emptyWatchlistMessage =
        "You can add shows to your Watchlist by tapping the \u2018Add to Watchlist\u2019 icon on any program page.";

    static std::shared_ptr<VelkWatchViewController> create();
    VelkWatchViewController();

    // ---- for the coordinator
    std::shared_ptr<VelkWatchViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkWatchViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Where the login state comes from (the empty panel, the prompt's buttons); the shared
    // user manager by default.
    void setUserManager(UserManagerProvider provider) { userManager_ = std::move(provider); }
    VelkWatchListType type() const { return type_; }
    // The whole tab selection, also for the tab already shown.
    void setType(VelkWatchListType type);
    const std::shared_ptr<VelkWatchViewModelProvider>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<VelkWatchViewModelProvider> viewModel);
    void showSpinner(bool show, bool clearViewModel = false);
    // The placeholder of the tab shown.
    void clearViewModel();
    void refreshSignupPromptView(bool isLoggedIn, bool clearViewModel = false);
    // None, 0 or less hides it; above 99 reads "99+".
    void refreshWatchlistBadge(std::optional<std::int64_t> watchlistCount);
    void refreshEmptyWatchlistView();
    void emitUnstructuredEvent(UnstructuredEventContextConstants::EventName event,
                               const VelkConfigProvider* velkConfig = nullptr) const;
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;

    // ---- the prompt's texts
    std::optional<std::string> signUpPromptTitle() const override;
    std::optional<std::string> signUpPromptMessage() const override;
    platform::ui::TextAlignment signUpPromptMessageAlignment() const override {
        return platform::ui::TextAlignment::center;
    }
    double signUpPromptButtonWidth() const override;

    // ---- outlets, read by tests and the shell's tree
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& watchlistContainer() const { return watchlistContainer_; }
    const std::shared_ptr<platform::ui::Button>& watchlistButton() const { return watchlistButton_; }
    const std::shared_ptr<platform::ui::View>& watchlistBadge() const { return watchlistBadge_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& watchlistBadgeLabel() const { return watchlistBadgeLabel_; }
    const std::shared_ptr<platform::ui::View>& continueWatchingContainer() const { return continueWatchingContainer_; }
    const std::shared_ptr<platform::ui::Button>& viewingHistoryButton() const { return viewingHistoryButton_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicatorView() const {
        return activityIndicatorView_;
    }
    const std::shared_ptr<platform::ui::View>& signUpPromptContainer() const { return signUpPromptContainer_; }
    const std::shared_ptr<platform::ui::View>& emptyWatchlistView() const { return emptyWatchlistView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& emptyWatchlistTitleLabel() const {
        return emptyWatchlistTitleLabel_;
    }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& emptyWatchlistMessageLabel() const {
        return emptyWatchlistMessageLabel_;
    }
    const std::shared_ptr<platform::ui::View>& watchlistHighlightStripView() const { return watchlistHighlightStripView_; }
    const std::shared_ptr<platform::ui::View>& continueWatchingHighlightStripView() const {
        return continueWatchingHighlightStripView_;
    }
    const std::shared_ptr<VelkSignUpPromptView>& signupPromptView() const { return signupPromptView_; }

    // ---- actions (the tapped control is the sender)
    void handleSelectionButtonTap(const Sender& sender);
    void handleSignUpButtonTap(const Sender& sender);
    void handleLogInButtonTap(const Sender& sender);
    void handleLearnMoreTap(const Sender& sender);

    // ---- the platform's callbacks
    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;
    void viewDidAppear(bool animated) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;

    // The table's rows: the tab's sections, each with its cell type.
    const std::shared_ptr<platform::ui::TableListDataSource>& rows() const { return rows_; }

    std::optional<double> heightForRow(platform::ui::TableView&, const IndexPath&) override;
    void willDisplay(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didEndDisplaying(platform::ui::TableView&, platform::ui::TableViewCell&, const IndexPath&) override;
    void didSelectRow(platform::ui::TableView&, const IndexPath&) override;

    // The rails' collections keep their own display callbacks.
    using platform::ui::CollectionViewDelegate::didEndDisplaying;
    using platform::ui::CollectionViewDelegate::willDisplay;

private:
    // The view model is given the width class, text size and window widths before the table
    // next asks it anything: on a new view model, at layout, on a trait change and at each reload.
    void passLayoutInputs();
    void reloadTable();
    friend struct VelkWatchViewControllerLayout;
    std::shared_ptr<VelkWatchViewController> self();
    std::weak_ptr<VelkWatchViewController> weakSelf() { return self(); }
    std::shared_ptr<VelkAggregationUserManaging> userManager() const;
    void requireOutlets() const;
    void configureTableView();
    // The tab's top inset (the watchlist's leaves room above its first row).
    void refreshContentInset();
    // The tab's sections as the list data source shows them, read from the view model as each
    // row is drawn.
    std::vector<platform::ui::ListSection> buildSections();
    platform::ui::ListSection section(std::size_t section, std::size_t rows);
    void configureButtonContainers();
    void configureSignupPromptView();
    void configureWatchlistBadge();
    void configureEmptyWatchlistView();
    void refreshButtonStates();
    void emitScreenView();
    const VelkAggregationViewModelProvider& railsViewModel() const override { return *viewModel_; }
    platform::ui::TraitCollection railsTraits() const override { return traitCollection(); }
    void didSelectRailLink(const VelkLink& link) override;

    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::View> watchlistContainer_;
    std::shared_ptr<platform::ui::Button> watchlistButton_;
    std::shared_ptr<platform::ui::View> watchlistBadge_;
    std::shared_ptr<plume::PlumeTextStyledLabel> watchlistBadgeLabel_;
    std::shared_ptr<platform::ui::View> continueWatchingContainer_;
    std::shared_ptr<platform::ui::Button> viewingHistoryButton_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<platform::ui::View> signUpPromptContainer_;
    std::shared_ptr<platform::ui::View> emptyWatchlistView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> emptyWatchlistTitleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> emptyWatchlistMessageLabel_;
    const std::shared_ptr<platform::ui::View> watchlistHighlightStripView_;
    const std::shared_ptr<platform::ui::View> continueWatchingHighlightStripView_;
    const std::shared_ptr<platform::ui::TableListDataSource> rows_ =
        platform::ui::TableListDataSource::create();
    const platform::ui::EdgeInsets watchlistInset_{20, 0, 0, 0};
    const platform::ui::EdgeInsets recentlyViewInset_{0, 0, 0, 0};
    bool shouldEmitScreenView_ = false;
    std::shared_ptr<VelkSignUpPromptView> signupPromptView_;
    const VelkWatchlistExperimentOne watchListExperimentOne_;
    std::weak_ptr<VelkWatchViewControllerDelegate> delegate_;
    std::shared_ptr<VelkWatchViewModelProvider> viewModel_;
    VelkWatchListType type_ = VelkWatchListType::watchlist;
    UserManagerProvider userManager_;
    platform::dispatch::Reply emptyPanelReply_;
};

// Registers the layout file "VelkWatchViewController"; the app at start-up, tests in set-up.
void registerVelkWatchViewControllerLayout();

} // namespace tovix
