#pragma once
// The featured (hero) carousel at the top of a rails screen: full-width paging cards, one per
// featured item, a page control that follows the viewer's drags only, a fade driven by the
// header's visible fraction, one rail impression per appearance once some of it is visible, a
// re-centre 0.1 s after each visibility change, the visible cards reloaded on return to the
// foreground, and one adjustable VoiceOver element. Taps become intents for the delegate (held
// weakly) and the app's custom events; a watchlist tap waits on the completion it hands over,
// which may come on any thread and is taken to the main queue.
//
// With a product alert above it the cards are in section 1 (section 0 is empty). A new view
// model or layout reconfigures the visible cards in place; a new model with another item count
// also reloads and sets the page count. Everything else runs on the main thread; the deferred
// re-centre keeps the view alive until it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkA11YCollectionView.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailAccessibilityElement.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewCell.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewLayout.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewModel.hpp"
#include "src/ios/Components/AggregationlLayout/VelkFeaturedRailHeader.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

class VelkFeaturedRailView final : public platform::ui::View,
                                   public platform::ui::CollectionViewDataSource,
                                   public platform::ui::CollectionViewDelegate,
                                   public VelkFeaturedRailViewCellDelegate,
                                   public ConditionalUnstructuredEventEmitter,
                                   public VelkFeaturedRailHeader {
public:
    using UserInteraction = VelkFeaturedRailUserInteraction;
    using VelkWatchListInfo = tovix::VelkWatchListInfo;

    // The points by which a card is wider than the carousel.
    static constexpr double itemOverflowWidth = 32;

    static std::shared_ptr<VelkFeaturedRailView> create(VelkFeaturedRailViewModel viewModel);
    // init(coder:) is not supported: stops the program.
    [[noreturn]] static std::shared_ptr<VelkFeaturedRailView> decode(const platform::ui::Coder& coder);
    explicit VelkFeaturedRailView(VelkFeaturedRailViewModel viewModel); // through create()
    const char* kindName() const override { return "VelkFeaturedRailView"; }

    // Installs the carousel and its parallax header as the rails screen's featured header.
    static void installHeaderMaker();

    // ---- state
    bool isContainerViewVisible() const { return isContainerViewVisible_; }
    void setIsContainerViewVisible(bool visible) override;
    const VelkFeaturedRailViewModel& viewModel() const { return viewModel_; }
    void setViewModel(VelkFeaturedRailViewModel viewModel);
    const VelkFeaturedRailViewLayout& layout() const { return layout_; }
    void setLayout(const VelkFeaturedRailViewLayout& layout);
    double viewVisibility() const { return viewVisibility_; }
    void setViewVisibility(double visibility);
    std::shared_ptr<VelkFeaturedRailViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VelkFeaturedRailViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    bool isProductAlertAvailable() const { return isProductAlertAvailable_; }
    void setIsProductAlertAvailable(bool available) override;
    const std::shared_ptr<VelkA11YCollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pageControl_; }
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> flowLayout() const;
    // The page control's page in the card section.
    IndexPath currentIndexPath() const;

    // Puts the current page at its resting offset, without animation.
    void scrollToCurrentPage();

    void layoutSubviews() override;
    std::optional<std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>> accessibilityElements() const override;

    // ---- the rails screen's face
    std::shared_ptr<platform::ui::View> view() const override;
    void setViewModel(const std::shared_ptr<const VelkAggregationViewModelProvider>& aggViewModel) override;

    // ---- collection view
    std::size_t numberOfSections(platform::ui::CollectionView&) override;
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&, const IndexPath&) override;
    void didSelectItem(platform::ui::CollectionView&, const IndexPath&) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
    void scrollViewDidScroll(platform::ui::ScrollView&) override;

    // ---- cards
    void didTapPlayButton(const VelkLink& link) override;
    void didTapInfoButton(const VelkLink& link) override;
    void didTapAddToWatchlistButton(const std::shared_ptr<VelkFeaturedRailViewCell>& cell) override;

    // ---- events: nothing without an active sub-profile; the remote flag gates the rest.
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;
    void emitUnstructuredEvent(UnstructuredEventContextConstants::EventName event, const IndexPath& indexPath,
                               const std::shared_ptr<SubprofilesManager>& subprofilesManager = SubprofilesManager::shared(),
                               const VelkConfigProvider* velkConfig = nullptr) const;

private:
    std::shared_ptr<VelkFeaturedRailView> self();
    void configureUI();
    void setupNotification();
    void updateCollectionViewItemSize();
    void didChangePage();
    void refreshVisibleCollectionViewCells();
    void applyFadeEffect(const std::vector<std::shared_ptr<platform::ui::CollectionViewCell>>& cells);
    void sendCollectionViewEventIfVisible();
    void handleUIApplicationNotification(const platform::notifications::Notification& notification);
    void setIsVisible(bool visible);

    bool isContainerViewVisible_ = true;
    VelkFeaturedRailViewModel viewModel_;
    VelkFeaturedRailViewLayout layout_ = VelkFeaturedRailViewLayout::small(0);
    double viewVisibility_ = 0;
    bool isVisible_ = false;
    std::weak_ptr<VelkFeaturedRailViewDelegate> delegate_;
    bool isProductAlertAvailable_ = false;
    const std::shared_ptr<VelkA11YCollectionView> collectionView_;
    const std::shared_ptr<platform::ui::PageControl> pageControl_ = platform::ui::PageControl::create();
    bool isUserInitiatedScrolling_ = false;
    bool hasSentCollectionViewEvent_ = false;
    mutable std::shared_ptr<VelkFeaturedRailAccessibilityElement> carouselAccessibilityElement_;
    platform::notifications::NotificationToken foregroundObserver_;
};

} // namespace tovix
