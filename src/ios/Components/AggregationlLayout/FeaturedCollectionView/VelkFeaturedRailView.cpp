/*
 * Runs the carousel as data source and delegate of its own collection view. The page control holds
 * the current page: the viewer's drags write it from the scroll offset, while page control taps,
 * accessibility steps and the delayed re-centre scroll to the page it holds. A new model or layout
 * flows into the visible cards, and a new visibility into the fade and the impression event.
 * Instances must come from create(), because the setup needs an owning shared pointer.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/TimingFunction/TimingFunction.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailFlowLayout.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

using platform::ui::CollectionView;
using platform::ui::ConstraintMaker;

namespace {
// Keeps the item size usable before the view has a size: with empty bounds the width would be just
// the 32-point overflow and the height 0 or less.
constexpr double minimumItemSide = 50;
// At or below this visible fraction the cards and the page control are fully transparent.
constexpr double fadeStart = 0.15;
constexpr double fastDecelerationRate = 0.99;
constexpr double recentreDelay = 0.1;
} // namespace

std::shared_ptr<VelkFeaturedRailView> VelkFeaturedRailView::create(VelkFeaturedRailViewModel viewModel) {
    auto view = std::make_shared<VelkFeaturedRailView>(std::move(viewModel));
    // Both setup steps call self(), and shared_from_this() has no owner to return until
    // make_shared has finished, so they cannot move into the constructor.
    view->configureUI();
    view->setupNotification();
    return view;
}

std::shared_ptr<VelkFeaturedRailView> VelkFeaturedRailView::decode(const platform::ui::Coder&) {
    platform::fatal("init(coder:) has not been implemented");
}

VelkFeaturedRailView::VelkFeaturedRailView(VelkFeaturedRailViewModel viewModel)
    : View(platform::ui::Rect{}), viewModel_(std::move(viewModel)),
      collectionView_(VelkA11YCollectionView::create(platform::ui::Rect{}, VelkFeaturedRailFlowLayout::create())) {}

std::shared_ptr<VelkFeaturedRailView> VelkFeaturedRailView::self() {
    return std::static_pointer_cast<VelkFeaturedRailView>(shared_from_this());
}

std::shared_ptr<platform::ui::View> VelkFeaturedRailView::view() const {
    return std::const_pointer_cast<View>(shared_from_this());
}

std::shared_ptr<platform::ui::CollectionViewFlowLayout> VelkFeaturedRailView::flowLayout() const {
    return std::dynamic_pointer_cast<platform::ui::CollectionViewFlowLayout>(collectionView_->collectionViewLayout());
}

IndexPath VelkFeaturedRailView::currentIndexPath() const {
    // A negative page would wrap to a huge item number when cast to an unsigned type, hence the
    // floor of 0.
    return IndexPath::forItem(static_cast<std::size_t>(std::max(0L, pageControl_->currentPage())),
                              isProductAlertAvailable_ ? 1 : 0);
}

// ---------------------------------------------------------------- construction

void VelkFeaturedRailView::configureUI() {
    auto me = self();
    setBackgroundColor(UIColor::tovixDarkCharcoal());
    addSubview(collectionView_);
    collectionView_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(me); });
    collectionView_->registerCell([] { return VelkFeaturedRailViewCell::create(); },
                                  VelkFeaturedRailViewCell::reuseIdentifier());
    // The view owns the collection view, so strong references back to it as data source and
    // delegate would form a cycle.
    collectionView_->setDataSource(std::weak_ptr<platform::ui::CollectionViewDataSource>(me));
    collectionView_->setDelegate(std::weak_ptr<platform::ui::CollectionViewDelegate>(me));
    collectionView_->setDecelerationRate(fastDecelerationRate);
    collectionView_->setAlwaysBounceHorizontal(true);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setBackgroundColor(UIColor::tovixDarkCharcoal());
    if (auto flow = flowLayout()) {
        flow->scrollDirection = platform::ui::ScrollDirection::horizontal;
        flow->minimumLineSpacing = 0;
        flow->minimumInteritemSpacing = 0;
    }
    addSubview(pageControl_);
    pageControl_->makeConstraints([&](ConstraintMaker& m) {
        m.width().lessThanOrEqualTo(me);
        m.centerX().equalTo(me);
        m.bottom().equalTo(me).offset(-20);
    });
    pageControl_->setNumberOfPages(static_cast<long>(viewModel_.numberOfItems()));
    pageControl_->addTarget(me, "didChangePage", &VelkFeaturedRailView::didChangePage,
                            platform::ui::ControlEvents::valueChanged());
    pageControl_->setAccessibilityIdentifier(std::string(AccessibilityIds::FeatureCard::pageControl));
}

void VelkFeaturedRailView::setupNotification() {
    // The observer block outlives this call, so it holds the view weakly and does nothing once the
    // view is gone.
    std::weak_ptr<VelkFeaturedRailView> weak = self();
    foregroundObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(platform::ui::Application::willEnterForegroundNotification),
        [weak](const platform::notifications::Notification& n) {
            if (auto strong = weak.lock())
                strong->handleUIApplicationNotification(n);
        });
}

// ---------------------------------------------------------------- state

void VelkFeaturedRailView::setIsContainerViewVisible(bool visible) {
    if (visible == isContainerViewVisible_)
        return;
    // Hiding the container re-arms the impression. Showing it again sends one only if the carousel
    // itself is visible at that moment.
    isContainerViewVisible_ = visible;
    if (visible)
        sendCollectionViewEventIfVisible();
    else
        hasSentCollectionViewEvent_ = false;
}

void VelkFeaturedRailView::setViewModel(VelkFeaturedRailViewModel viewModel) {
    // The old model has to be passed on here, before the move below replaces it. The same goes for
    // reading its item count.
    viewModel.keepWatchlistChanges(viewModel_);
    auto previousCount = viewModel_.numberOfItems();
    viewModel_ = std::move(viewModel);
    auto count = viewModel_.numberOfItems();
    // Going from 3 items to 5 reloads everything, whereas 3 new items in place of 3 others only
    // reconfigure the cards on screen.
    if (count != previousCount) {
        // The page count follows the new items (the page control keeps its page within them).
        collectionView_->reloadData();
        pageControl_->setNumberOfPages(static_cast<long>(count));
        return;
    }
    refreshVisibleCollectionViewCells();
}

void VelkFeaturedRailView::setViewModel(const std::shared_ptr<const VelkAggregationViewModelProvider>& aggViewModel) {
    setViewModel(VelkFeaturedRailViewModel(aggViewModel));
}

void VelkFeaturedRailView::setLayout(const VelkFeaturedRailViewLayout& layout) {
    layout_ = layout;
    refreshVisibleCollectionViewCells();
}

void VelkFeaturedRailView::setViewVisibility(double visibility) {
    if (visibility == viewVisibility_)
        return;
    // Stored first, since the fade reads this field. A change from 0.4 to 0.6 leaves isVisible_ as
    // it was and so only alters the fade.
    viewVisibility_ = visibility;
    setIsVisible(viewVisibility_ > 0);
    applyFadeEffect(collectionView_->visibleCells());
}

void VelkFeaturedRailView::setIsVisible(bool visible) {
    if (visible == isVisible_)
        return;
    // Must be set before the call below, which sends nothing while it is false.
    // hasSentCollectionViewEvent_ is not cleared here, so scrolling the carousel away and back
    // does not by itself send a second event.
    isVisible_ = visible;
    sendCollectionViewEventIfVisible();
    auto keep = self();
    delay(recentreDelay, [keep] { keep->scrollToCurrentPage(); });
}

void VelkFeaturedRailView::setIsProductAlertAvailable(bool available) {
    if (available == isProductAlertAvailable_)
        return;
    isProductAlertAvailable_ = available;
    // The flag moves the cards between section 0 and section 1, so the index paths the collection
    // view holds no longer match the data source until it reloads.
    collectionView_->reloadData();
}

// ---------------------------------------------------------------- geometry and paging

void VelkFeaturedRailView::layoutSubviews() {
    // Comes before the base class's pass so that the item size already fits the new bounds when
    // the subviews are laid out.
    updateCollectionViewItemSize();
    View::layoutSubviews();
}

void VelkFeaturedRailView::updateCollectionViewItemSize() {
    auto flow = flowLayout();
    double insets = collectionView_->contentInset().top + collectionView_->contentInset().bottom;
    if (flow)
        insets += flow->sectionInset.top + flow->sectionInset.bottom;
    if (!flow)
        return;
    auto size = bounds().size;
    // A view of 375 by 500 with no insets gets cards of 407 by 500.
    platform::ui::Size item{std::max(minimumItemSide, size.width + itemOverflowWidth),
                            std::max(minimumItemSide, size.height - insets)};
    // Layout passes call this each time. Without the check, every pass would invalidate the layout
    // again even though nothing had changed.
    if (item == flow->itemSize)
        return;
    flow->itemSize = item;
    flow->invalidateLayout();
}

void VelkFeaturedRailView::scrollToCurrentPage() {
    double page = static_cast<double>(pageControl_->currentPage());
    // At a width of 375, page 2 rests at 407 · 2 + 16 = 830, where the card overhangs the view by
    // 16 on both sides. Page 0 rests at 16, which VelkA11YCollectionView does not drop while
    // VoiceOver runs.
    collectionView_->setContentOffset(
        platform::ui::Point{(bounds().size.width + itemOverflowWidth) * page + itemOverflowWidth / 2, 0}, false);
}

void VelkFeaturedRailView::didChangePage() {
    // The page control already holds the tapped page. This scroll does not set
    // isUserInitiatedScrolling_, so by itself it does not make the offsets it passes through write
    // back to the page control.
    collectionView_->scrollToItem(currentIndexPath(), platform::ui::CollectionViewScrollPosition::centeredHorizontally,
                                  true);
}

void VelkFeaturedRailView::scrollViewWillBeginDragging(platform::ui::ScrollView&) { isUserInitiatedScrolling_ = true; }

void VelkFeaturedRailView::scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    // When the cards glide on after the release the flag stays set, so the glide keeps updating
    // the page control.
    if (!willDecelerate)
        isUserInitiatedScrolling_ = false;
}

void VelkFeaturedRailView::scrollViewDidScroll(platform::ui::ScrollView&) {
    auto offset = collectionView_->contentOffset();
    double width = collectionView_->frame().size.width;
    // Parallax follows programmatic scrolls too, so it is updated ahead of the check for a
    // viewer's drag.
    for (const auto& cell : collectionView_->visibleCells())
        if (auto card = std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(cell))
            card->updateParallaxOffset(offset, width);
    auto flow = flowLayout();
    // Only the viewer's drags (and their glide) move the page control.
    if (!isUserInitiatedScrolling_ || !flow || !(flow->itemSize.width > 0))
        return;
    // The inverse of scrollToCurrentPage(): (830 - 16) / 407 = 2. Rounding changes the page when a
    // card is halfway across, at 219.5 between pages 0 and 1 for cards 407 wide.
    double page = std::round((offset.x - itemOverflowWidth / 2) / flow->itemSize.width);
    pageControl_->setCurrentPage(static_cast<long>(page));
}

// ---------------------------------------------------------------- cells

std::size_t VelkFeaturedRailView::numberOfSections(CollectionView&) { return isProductAlertAvailable_ ? 2 : 1; }

std::size_t VelkFeaturedRailView::numberOfItems(CollectionView&, std::size_t section) {
    // Has to agree with numberOfSections() and currentIndexPath(), which use the same flag to
    // place the cards in section 1.
    if (isProductAlertAvailable_ && section == 0)
        return 0;
    return viewModel_.numberOfItems();
}

std::shared_ptr<platform::ui::CollectionViewCell> VelkFeaturedRailView::cellForItem(CollectionView& collectionView,
                                                                                    const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(VelkFeaturedRailViewCell::reuseIdentifier(), indexPath);
    viewModel_.configureCell(cell, indexPath, collectionView, layout_,
                             std::weak_ptr<VelkFeaturedRailViewCellDelegate>(self()));
    // setViewVisibility() fades only the cells visible at that moment, so a card that arrives
    // later needs the current alpha here.
    applyFadeEffect({cell});
    return cell;
}

void VelkFeaturedRailView::refreshVisibleCollectionViewCells() {
    std::weak_ptr<VelkFeaturedRailViewCellDelegate> me = self();
    // Cells are configured in place, without a reload, and one that no longer has an index path is
    // skipped.
    for (const auto& cell : collectionView_->visibleCells())
        if (auto indexPath = collectionView_->indexPath(*cell))
            viewModel_.configureCell(cell, *indexPath, *collectionView_, layout_, me);
}

void VelkFeaturedRailView::handleUIApplicationNotification(const platform::notifications::Notification&) {
    // The paths are gathered first, so the reload starts only after the walk over the visible
    // cells has ended.
    std::vector<IndexPath> visible;
    for (const auto& cell : collectionView_->visibleCells())
        if (auto indexPath = collectionView_->indexPath(*cell))
            visible.push_back(*indexPath);
    if (!visible.empty())
        collectionView_->reloadItems(visible);
}

// ---------------------------------------------------------------- fade and impression

void VelkFeaturedRailView::applyFadeEffect(const std::vector<std::shared_ptr<platform::ui::CollectionViewCell>>& cells) {
    std::vector<std::shared_ptr<VelkFeaturedRailViewCell>> cards;
    for (const auto& cell : cells)
        if (auto card = std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(cell))
            cards.push_back(card);
    // Without a card the page control keeps its alpha too, as it is set together with the cards
    // below.
    if (cards.empty())
        return;
    double v = clamped(viewVisibility_, ClosedRange<double>{fadeStart, 1.0});
    // Stretches the range from fadeStart to 1 over 0 to 1: a visibility of 0.575 gives 0.425 /
    // 0.85 = 0.5. The clamp above keeps the result within those bounds.
    double r = (v - fadeStart) / (1.0 - fadeStart);
    auto curve = TimingFunction::withTimingParameters(
        platform::ui::CubicTimingParameters(platform::ui::AnimationCurve::easeIn));
    double p = curve.progress(r);
    for (const auto& card : cards)
        card->setContentAlpha(p);
    pageControl_->setAlpha(p);
}

void VelkFeaturedRailView::sendCollectionViewEventIfVisible() {
    // Callers update isVisible_ and the sent flag before calling, as these two alone decide
    // whether an event goes out.
    if (hasSentCollectionViewEvent_ || !isVisible_)
        return;
    // The featured collection's own section (1 below a product alert).
    if (auto agg = viewModel_.aggViewModel())
        agg->sendCollectionViewEvent(currentIndexPath().section);
    hasSentCollectionViewEvent_ = true;
}

// ---------------------------------------------------------------- accessibility

std::optional<std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>>
VelkFeaturedRailView::accessibilityElements() const {
    using List = std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>;
    // Only the current page's card is offered, and while it has no cell on screen the list is
    // empty.
    auto cell = std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(collectionView_->cellForItem(currentIndexPath()));
    if (!cell)
        return List{};
    // Built on the first request that finds a card and then kept, so VoiceOver meets the same
    // element on later pages. That works because the element looks up the current card whenever
    // its value is read. The field is mutable since this method is const.
    if (!carouselAccessibilityElement_) {
        auto container = std::const_pointer_cast<View>(shared_from_this());
        carouselAccessibilityElement_ = VelkFeaturedRailAccessibilityElement::create(container);
        auto frame = cell->frame();
        carouselAccessibilityElement_->setAccessibilityFrameInContainerSpace(platform::ui::Rect{
            frame.minX(), frame.midY(), frame.size.width, cell->contentContainerView->frame().size.height});
    }
    // VoiceOver moves through the elements in this order: the carousel, the buttons of the current
    // card, then the page control. The buttons belong to the cell, so the list differs from page
    // to page.
    return List{carouselAccessibilityElement_, cell->infoButton, cell->playButton, cell->addToWatchlistButton,
                pageControl_};
}

// ---------------------------------------------------------------- the rails screen's maker

} // namespace tovix
