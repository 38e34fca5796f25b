#pragma once
// One sub-profile's viewing history: a top-aligned grid of cards under the "Viewing history"
// header with its clear button, or the empty view; a spinner while loading and clearing; the
// close button ("close") at the left of the bar. Cards are static text and cannot be
// selected. The metrics are recomputed (and every card measured on one off-screen cell) only
// on load, on a new view model and inside the animation of a size or trait change, never on
// an ordinary layout pass. Clearing asks first ("Cancel", then "Clear"), and only when there
// is something to clear. The close button and the empty view's button close the screen and
// report it to the delegate (held weakly). Every appearance reports "clear-viewing-history".
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryEmptyView.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryHeaderView.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryLayout.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryViewModel.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class SubprofileViewingHistoryViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didRequestClearViewingHistory() = 0;
};

// Cards of one row share the row's top edge instead of being centred on it.
class TopAlignedCollectionViewFlowLayout final : public platform::ui::CollectionViewFlowLayout {
public:
    std::vector<platform::ui::CollectionViewLayoutAttributes>
    layoutAttributesForElements(const platform::ui::Rect& rect) const override;
};

class SubprofileViewingHistoryViewController : public platform::ui::ViewController,
                                               public VelkUIConfigurable,
                                               public platform::ui::CollectionViewDataSource,
                                               public platform::ui::CollectionViewDelegateFlowLayout,
                                               public VelkAlertDisplayable,
                                               public SubprofileViewingHistoryEmptyViewDelegate,
                                               public SubprofileViewingHistoryHeaderViewDelegate,
                                               public VelkViewControllerDismissable {
public:
    static constexpr const char* clearAlertTitle = "Clear viewing history";
    static constexpr const char* clearAlertMessage =
        "This will remove the continue watching items and viewing history associated with ";
    static constexpr const char* closeLabel = "close";

    static std::shared_ptr<SubprofileViewingHistoryViewController> create();
    [[noreturn]] static std::shared_ptr<SubprofileViewingHistoryViewController> decode(const platform::ui::Coder& coder);
    SubprofileViewingHistoryViewController();
    std::string describe() const override { return "SubprofileViewingHistoryViewController"; }

    std::weak_ptr<SubprofileViewingHistoryViewControllerDelegate> delegate;
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    void setLoadingIndicator(bool animated);
    // The header's interaction; nothing before one was handed out.
    void setUserInteractionEnabled(bool isEnabled);
    void updateViewModel(std::shared_ptr<const SubprofileViewingHistoryViewModelProtocol> viewModel);
    // Dismisses the screen (its navigation controller with it), then reports it.
    void close();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void willTransition(const platform::ui::TraitCollection& traits,
                        const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;

    void didTapClearButton() override;
    void didTapEmptyViewCTAButton() override;
    void didTapNavigationCloseButton();
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                  const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView>
    viewForSupplementaryElement(platform::ui::CollectionView&, const std::string& kind,
                                const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                  const platform::ui::IndexPath& indexPath) override;

    // ---- read by tests
    const std::shared_ptr<const SubprofileViewingHistoryViewModelProtocol>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<SubprofileViewingHistoryEmptyView>& emptyView() const { return emptyView_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    const SubprofileViewingHistoryLayout& layout() const { return layout_; }
    const std::vector<platform::ui::Size>& estimatedCellSizes() const { return estimatedCellSizes_; }
    const std::shared_ptr<SubprofileViewingHistoryHeaderView>& headerView() const { return headerView_; }
    // How many times the metrics were recomputed.
    int layoutRefreshCount() const { return layoutRefreshCount_; }

private:
    void configureUI();
    void registerCells();
    void configureNavigationCloseButton();
    void refreshLayout();
    void refreshCellSize();
    platform::ui::CollectionViewFlowLayout* flowLayout() const;
    std::shared_ptr<SubprofileViewingHistoryViewController> self();

    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<SubprofileViewingHistoryEmptyView> emptyView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    SubprofileViewingHistoryLayout layout_;
    std::shared_ptr<const SubprofileViewingHistoryViewModelProtocol> viewModel_;
    std::vector<platform::ui::Size> estimatedCellSizes_;
    std::shared_ptr<SubprofileViewingHistoryHeaderView> headerViewForSizeCalculation_;
    std::shared_ptr<SubprofileViewingHistoryHeaderView> headerView_;
    int layoutRefreshCount_ = 0;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
