#pragma once
// The programme A–Z screen: under the header bar the product-alert banner (first view of the
// top stack), the title "Programs A-Z", the list selector (three tabs, the audio-description
// one only while those features are on), the lettered table with the section index, and a
// spinner while a list loads. It shows the view model it is given and reports every intent to
// its delegate (held weakly); it makes no requests. Its view comes from the layout file
// "VelkShowIndexAZViewController" (registerVelkShowIndexAZViewControllerLayout()).
//
// Every assignment of showIndexType, the tab shown included, runs the selection sequence:
// the empty model (the table empties, "Loading list", the spinner), the tabs repainted, the
// delegate asked to load, one screen view naming the new list. Every model installed also
// refreshes the banner and, once a list has answered, stops the spinner. One screen view per
// appearance. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewModel.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDismissable.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"

namespace tovix {

class VelkShowIndexAZViewControllerDelegate {
public:
    virtual ~VelkShowIndexAZViewControllerDelegate() = default;
    // showIndexType already holds the chosen list.
    virtual void didChangeListSelection() = 0;
    virtual void didSelectNavigationLink(const VelkLink& link) = 0;
    virtual void didSelectAudioDescriptionFAQ() = 0;
};

class VelkShowIndexAZViewController : public platform::ui::ViewController,
                                      public VelkThemeable,
                                      public virtual analytics::ScreenAnalyticsEmitter,
                                      public VelkUIConfigurable,
                                      public VelkLinkHandlerResolverable,
                                      public VelkProductAlertDismissable,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    using IndexPath = platform::ui::IndexPath;
    static constexpr const char* layoutFileName = "VelkShowIndexAZViewController";
    static constexpr const char* loadingListLabel = "Loading list";
    static constexpr const char* allProgramsTitle = "All Programs";
    static constexpr const char* audioDescriptionsTitle = "Audio Descriptions";
    static constexpr const char* closedCaptionsTitle = "Closed Captions";
    static constexpr double bannerAnimationDuration = 0.25;

    static std::shared_ptr<VelkShowIndexAZViewController> create(VelkShowIndexAZType showIndexType);
    explicit VelkShowIndexAZViewController(VelkShowIndexAZType showIndexType);
    // The page held the biggest answer of the app: once it is gone, its pages go back to the
    // system (in the next main turn, when all of it has been freed).
    ~VelkShowIndexAZViewController() override;

    std::shared_ptr<VelkShowIndexAZViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkShowIndexAZViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    VelkShowIndexAZType showIndexType() const { return showIndexType_; }
    // The selection sequence, also for the list already shown.
    void setShowIndexType(VelkShowIndexAZType type);
    const std::shared_ptr<VelkShowIndexAZViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<VelkShowIndexAZViewModel> viewModel);

    // A load that answered without a model (it failed): the spinner stops and "Loading list"
    // clears; the model stays.
    void showLoadFinished();
    void emitScreenView();
    void refreshTableViewAccessibility();
    void refreshProductAlert();

    // ---- VelkProductAlertDismissable
    void dismissProductAlert(bool shouldPostNotification) override;
    // The id of the banner while it is shown.
    std::optional<std::string> currentProductAlertId() const override;
    std::shared_ptr<VelkProductAlertDismissable> productAlertDismissableSelf() override;

    // ---- actions (the tapped control is the sender)
    void handleSelectionButtonTap(const Sender& sender);
    void handleVelkLink(const Sender& sender);
    void handleExpandCollapseProductAlertButtonTapped(const Sender& sender);
    void handleProductAlertDismiss(const Sender& sender);

    // ---- outlets, read by tests
    const std::shared_ptr<platform::ui::StackView>& stackView() const { return stackView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& allProgramsContainer() const { return allProgramsContainer_; }
    const std::shared_ptr<platform::ui::Button>& allProgramsButton() const { return allProgramsButton_; }
    const std::shared_ptr<platform::ui::View>& audioDescriptionContainer() const { return audioDescriptionContainer_; }
    const std::shared_ptr<platform::ui::Button>& audioDescriptionButton() const { return audioDescriptionButton_; }
    const std::shared_ptr<platform::ui::View>& ccContainer() const { return ccContainer_; }
    const std::shared_ptr<platform::ui::Button>& ccButton() const { return ccButton_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicatorView() const {
        return activityIndicatorView_;
    }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::View>& allProgramsHighlightStripView() const {
        return allProgramsHighlightStripView_;
    }
    const std::shared_ptr<platform::ui::View>& adHighlightStripView() const { return adHighlightStripView_; }
    const std::shared_ptr<platform::ui::View>& ccHighlightStripView() const { return ccHighlightStripView_; }
    const std::shared_ptr<VelkProductAlertView>& alertView() const { return alertView_; }

    // ---- the platform's callbacks
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView&) override;
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const IndexPath&) override;
    std::optional<std::vector<std::string>> sectionIndexTitles(platform::ui::TableView&) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView&, std::size_t section) override;
    void didSelectRow(platform::ui::TableView&, const IndexPath&) override;

private:
    friend struct VelkShowIndexAZViewControllerLayout;
    std::shared_ptr<VelkShowIndexAZViewController> self();
    void requireOutlets() const;
    void configureProductAlertView();
    void configureTableView();
    void configureButtonContainers();
    void refreshButtonStates();
    void showSpinner(bool show, bool clearViewModel = false);
    // answered: the coordinator's model (a list that answered), not the loading placeholder.
    void installViewModel(std::shared_ptr<VelkShowIndexAZViewModel> viewModel, bool answered);
    bool isAudioDescriptionInformationRow(const IndexPath& indexPath) const;

    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::View> allProgramsContainer_;
    std::shared_ptr<platform::ui::Button> allProgramsButton_;
    std::shared_ptr<platform::ui::View> audioDescriptionContainer_;
    std::shared_ptr<platform::ui::Button> audioDescriptionButton_;
    std::shared_ptr<platform::ui::View> ccContainer_;
    std::shared_ptr<platform::ui::Button> ccButton_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::weak_ptr<VelkShowIndexAZViewControllerDelegate> delegate_;
    const std::shared_ptr<platform::ui::View> allProgramsHighlightStripView_;
    const std::shared_ptr<platform::ui::View> ccHighlightStripView_;
    const std::shared_ptr<platform::ui::View> adHighlightStripView_;
    const std::shared_ptr<VelkProductAlertView> alertView_;
    VelkShowIndexAZType showIndexType_;
    std::shared_ptr<VelkShowIndexAZViewModel> viewModel_;
    bool viewModelAnswered_ = false;
};

// Registers the layout file "VelkShowIndexAZViewController" and the table's three cell layout
// files; the app at start-up, tests in set-up.
void registerVelkShowIndexAZViewControllerLayout();

} // namespace tovix
