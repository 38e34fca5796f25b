#pragma once
// The window's root for the life of the app: the menu table at the bottom and, over it, the
// sliding front layer holding the app's one navigation controller, a black dimmer and the
// close button. Opening slides the front layer right by the menu width (the table's right
// edge) and dims it; the dimmer, the close button or a left swipe close it; a drag moves it
// only while open. A chosen entry goes to the delegate as a link; the menu never navigates.
// The root view and the table come from the layout file "VelkMainMenuViewController"
// (registerVelkMainMenuViewControllerLayout). Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/Button.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Screens/MainContainerMenu/ViewModel/VelkMainMenuViewModel.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/shared/Protocols/VelkLinkHandlerResolverable.hpp"
#include "src/shared/Routing/VelkMainMenuContainer.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace tovix {

class VelkMainMenuViewControllerDelegate {
public:
    virtual ~VelkMainMenuViewControllerDelegate() = default;
    virtual void didSelectMenuItem(const VelkLink& link) = 0;
};

class VelkMainMenuViewController : public platform::ui::ViewController,
                                   public VelkLinkHandlerResolverable,
                                   public VelkEmbbededChromeCastMiniplayer,
                                   public VelkMainMenuContainer,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr double maxFrontDimmedAlpha = 0.8;
    static constexpr double menuAnimationDuration = 0.3;
    static constexpr double expandScrollDelay = 0.3;

    VelkMainMenuViewController();
    static std::shared_ptr<VelkMainMenuViewController> create() {
        return std::make_shared<VelkMainMenuViewController>();
    }
    std::string describe() const override { return "VelkMainMenuViewController"; }

    // The outlet the layout file connects.
    std::shared_ptr<platform::ui::TableView> tableView;

    std::shared_ptr<VelkNavigationController> navController() const override { return navController_; }
    std::shared_ptr<VelkMainMenuViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VelkMainMenuViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    const std::shared_ptr<VelkMainMenuViewModel>& viewModel() const { return viewModel_; }
    // Every assignment (the same model too) reloads the table and shows it; loads the view first.
    void setViewModel(std::shared_ptr<VelkMainMenuViewModel> viewModel);

    void showMenu(bool animated = true);
    void hideMenu(bool animated = true);
    void activateConstraintForTableView(double withBottomInset = 0) override;

    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::lightContent;
    }
    platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Action handlers (target–action).
    bool handleVelkLink(const Sender& sender);
    void handleFrontDimmedTap();
    void handleFrontDimmedSwipe();
    void handleFrontViewPan(platform::ui::GestureRecognizer& sender);

    // What the shell and the tests read of the private layers.
    const std::shared_ptr<platform::ui::View>& frontView() const { return frontView_; }
    const std::shared_ptr<platform::ui::View>& frontDimmedView() const { return frontDimmedView_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& frontViewLeadingConstraint() const {
        return frontViewLeadingConstraint_;
    }
    const platform::ui::Color& backgroundColor() const { return backgroundColor_; }
    // The table's right edge in the container.
    double menuWidth() const;
    // The front layer's offset (0 while closed).
    double menuOffset() const {
        return frontViewLeadingConstraint_ ? frontViewLeadingConstraint_->constant() : 0;
    }

    // ---- view controller
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // ---- table
    std::size_t numberOfSections(platform::ui::TableView&) override;
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    cellForRow(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    bool shouldHighlightRow(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    void didSelectRow(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<VelkMainMenuViewController> self();
    platform::ui::TableView& table() const;
    void configureTableView();
    void configureFrontView();
    void configureNavController();
    void configureFrontDimmedView();
    void configureCloseButton();
    void performMenuPositionChange(double targetOffset, double frontDimmedViewAlpha, bool animated);
    void refreshMenuSection(const std::shared_ptr<class VelkMainMenuHeadingCell>& headingCell,
                            std::size_t section);

    std::shared_ptr<VelkNavigationController> navController_;
    std::shared_ptr<platform::ui::View> frontView_;
    std::shared_ptr<platform::ui::View> frontDimmedView_;
    std::weak_ptr<VelkMainMenuViewControllerDelegate> delegate_;
    std::shared_ptr<platform::ui::LayoutConstraint> frontViewLeadingConstraint_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<VelkMainMenuViewModel> viewModel_;
    platform::ui::Color backgroundColor_;
    bool dragging_ = false;
};

// Registers the layout file "VelkMainMenuViewController": a root view with the menu table
// 300 points wide at its leading edge.
void registerVelkMainMenuViewControllerLayout();

} // namespace tovix
