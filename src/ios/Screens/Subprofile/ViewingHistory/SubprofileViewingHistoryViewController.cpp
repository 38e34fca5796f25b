/*
 * Shows a view model's cards in a collection view, or an empty view in its place, and keeps both
 * sized to the current width and traits. updateViewModel stores the data and picks the visible
 * view, then refreshLayout rebuilds layout_, measures the cards into estimatedCellSizes_ and
 * reloads, after which the data source and delegate methods answer from those stored values. The
 * view model, layout_ and the size list therefore have to change together, through refreshLayout.
 * Taps from the header, the empty view and the bar button come back here and end in close, or in a
 * confirmed request to the delegate.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryViewController.hpp"

#include <cmath>
#include <map>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::CollectionElementCategory;
using platform::ui::CollectionViewLayoutAttributes;
using platform::ui::ConstraintMaker;
using platform::ui::Size;

// ---- top alignment

std::vector<CollectionViewLayoutAttributes>
TopAlignedCollectionViewFlowLayout::layoutAttributesForElements(const platform::ui::Rect& rect) const {
    // The base layout's answer is adjusted in two passes: the first finds the smallest top in each
    // row, the second moves the row's cells to it. Cells of height 170 at y 0 and height 120 at y
    // 25 share the centre 85, so both end at y 0.
    auto attributes = CollectionViewFlowLayout::layoutAttributesForElements(rect);
    // A row: the cells whose centres round up to the same whole point.
    std::map<double, double> rowTop;
    for (const auto& a : attributes) {
        // Headers are left out of both passes, so they keep the position the base layout gave
        // them.
        if (a.representedElementCategory != CollectionElementCategory::cell) {
            continue;
        }
        const double key = std::ceil(a.center().y);
        auto [it, inserted] = rowTop.emplace(key, a.frame.origin.y);
        if (!inserted) {
            it->second = std::min(it->second, a.frame.origin.y);
        }
    }
    for (auto& a : attributes) {
        if (a.representedElementCategory == CollectionElementCategory::cell) {
            // The key is taken before the origin is written, since moving the frame moves the
            // centre and would lead to another row.
            const double key = std::ceil(a.center().y);
            a.frame.origin.y = rowTop[key];
        }
    }
    return attributes;
}

// ---- the screen

std::shared_ptr<SubprofileViewingHistoryViewController> SubprofileViewingHistoryViewController::create() {
    return std::make_shared<SubprofileViewingHistoryViewController>();
}

std::shared_ptr<SubprofileViewingHistoryViewController>
SubprofileViewingHistoryViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

// No view is assembled here, because the wiring needs self() and so an owning shared_ptr;
// viewDidLoad does it. layout_ starts from default traits and a width of 0 and is provisional:
// configureUI reads only emptyViewWidth from it, which is 343 in every case, and refreshLayout
// replaces the rest.
SubprofileViewingHistoryViewController::SubprofileViewingHistoryViewController()
    : collectionView_(
          platform::ui::CollectionView::create({}, std::make_shared<TopAlignedCollectionViewFlowLayout>())),
      emptyView_(SubprofileViewingHistoryEmptyView::create()),
      loadingIndicator_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      layout_(platform::ui::TraitCollection{}, 0),
      headerViewForSizeCalculation_(SubprofileViewingHistoryHeaderView::create()) {}

// Valid only while a shared_ptr owns the screen, so not in the constructor.
std::shared_ptr<SubprofileViewingHistoryViewController> SubprofileViewingHistoryViewController::self() {
    return std::static_pointer_cast<SubprofileViewingHistoryViewController>(shared_from_this());
}

// Answers null if the collection view holds some other kind of layout. The pointer is not owning;
// the layout belongs to the collection view.
platform::ui::CollectionViewFlowLayout* SubprofileViewingHistoryViewController::flowLayout() const {
    return dynamic_cast<platform::ui::CollectionViewFlowLayout*>(collectionView_->collectionViewLayout().get());
}

void SubprofileViewingHistoryViewController::setLoadingIndicator(bool animated) {
    if (animated) {
        loadingIndicator_->startAnimating();
    } else {
        loadingIndicator_->stopAnimating();
    }
}

void SubprofileViewingHistoryViewController::setUserInteractionEnabled(bool isEnabled) {
    // headerView_ is the header dequeued last, not the hidden copy used for measuring.
    if (headerView_) {
        headerView_->setUserInteractionEnabled(isEnabled);
    }
}

void SubprofileViewingHistoryViewController::updateViewModel(
    std::shared_ptr<const SubprofileViewingHistoryViewModelProtocol> viewModel) {
    // A null model is stored, but the function then stops: visibility, metrics and the grid stay
    // as they were until the next refresh.
    viewModel_ = std::move(viewModel);
    if (!viewModel_) {
        return;
    }
    collectionView_->setHidden(viewModel_->isEmpty());
    emptyView_->setHidden(!viewModel_->isEmpty());
    // Needed for the empty case too, since it also sets the empty view's gaps and clears the sizes
    // of the previous model's cards.
    refreshLayout();
}

void SubprofileViewingHistoryViewController::close() {
    // The completion holds the screen weakly, so a pending dismissal does not keep it alive. The
    // delegate is told from inside the completion, once the dismissal has finished, and not at the
    // tap.
    std::weak_ptr<SubprofileViewingHistoryViewController> weak = self();
    dismiss(true, [weak] {
        auto screen = weak.lock();
        if (!screen) {
            return;
        }
        if (auto d = screen->delegate.lock()) {
            d->didDismissViewController(screen);
        }
    });
}

// ---- lifecycle

void SubprofileViewingHistoryViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Comes before refreshLayout, whose reload relies on the registered cells and the data source
    // set there.
    configureUI();
    configureNavigationCloseButton();
    refreshLayout();
}

void SubprofileViewingHistoryViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Without a userStateUpdater no screen event is sent at all.
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_,
            std::make_shared<SubprofilesScreenAnalyticsGTM>(
                SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::clearViewingHistory)),
            userStateUpdater);
    }
}

void SubprofileViewingHistoryViewController::willTransition(
    const platform::ui::TraitCollection& traits, const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) {
    ViewController::willTransition(traits, coordinator);
    auto screen = self();
    // refreshLayout reads the traits and the collection view's width for itself and not from the
    // arguments, so it is put off until the transition animates instead of running at once with
    // the old values.
    coordinator->animateAlongsideTransition([screen](const platform::ui::TransitionContext&) { screen->refreshLayout(); },
                                            {});
}

void SubprofileViewingHistoryViewController::viewWillTransition(
    platform::ui::Size size, const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    auto screen = self();
    coordinator->animateAlongsideTransition([screen](const platform::ui::TransitionContext&) { screen->refreshLayout(); },
                                            {});
}

void SubprofileViewingHistoryViewController::configureUI() {
    const auto& root = view();
    root->setBackgroundColor(subprofileBackgroundColor());
    updateNavigationAppearance(true);

    // All three are added before any constraint ties them to root. The order is also the stacking
    // order: the spinner lies over the grid, and the empty view over both.
    root->addSubview(collectionView_);
    root->addSubview(loadingIndicator_);
    root->addSubview(emptyView_);

    auto grid = std::static_pointer_cast<platform::ui::View>(collectionView_);
    collectionView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
    // Both reuse identifiers have to be registered before the grid first dequeues, so this
    // precedes setting the data source.
    registerCells();
    collectionView_->setBackgroundColor(subprofileBackgroundColor());
    collectionView_->setAlwaysBounceVertical(true);
    // Entries are read, not opened.
    collectionView_->allowsSelection = false;
    collectionView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self()));
    collectionView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self()));

    auto margins = root->layoutMarginsGuide();
    const double width = layout_.emptyViewWidth;
    emptyView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(margins->topAnchor()).offset(40);
        make.width().equalTo(width);
        // The side margins have priority 500 and give way to the required width. At a root width
        // of 375 all agree, as 375 - 32 = 343; at 768 the margins yield and the view stays 343
        // wide and centred.
        make.leading().equalTo(root).offset(16).priority(500);
        make.trailing().equalTo(root).offset(-16).priority(500);
        make.centerX().equalTo(root);
    });
    emptyView_->delegate = std::static_pointer_cast<SubprofileViewingHistoryEmptyViewDelegate>(self());

    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(root); });

    // This copy is never shown. refreshLayout asks it for the header height, while the visible
    // headers come from viewForSupplementaryElement.
    root->addSubview(headerViewForSizeCalculation_);
    headerViewForSizeCalculation_->setHidden(true);
}

void SubprofileViewingHistoryViewController::registerCells() {
    collectionView_->registerClass<VelkCardCollectionCell>(VelkCardCollectionCell::reuseIdentifier());
    collectionView_->registerSupplementary([] { return SubprofileViewingHistoryHeaderView::create(); },
                                           platform::ui::CollectionView::elementKindSectionHeader,
                                           SubprofileViewingHistoryHeaderView::reuseIdentifier());
}

void SubprofileViewingHistoryViewController::configureNavigationCloseButton() {
    auto item = platform::ui::BarButtonItem::withImage(plume::PlumeImageAsset::Close::_24().image(),
                                                       platform::ui::BarButtonItemStyle::plain);
    item->setTarget(self(), "didTapNavigationCloseButton",
                    &SubprofileViewingHistoryViewController::didTapNavigationCloseButton);
    // The button has only an image, so this label is what VoiceOver reads out.
    item->setAccessibilityLabel(std::string(closeLabel));
    navigationItem().setLeftBarButtonItem(item, false);
}

// ---- metrics

void SubprofileViewingHistoryViewController::refreshLayout() {
    ++layoutRefreshCount_;
    const double width = collectionView_->frame().size.width;
    // The order matters from here on: refreshCellSize and the header measurement read the new
    // layout_, and the reload comes last so that the grid asks for sizes and cells only when
    // everything is up to date.
    layout_ = SubprofileViewingHistoryLayout(traitCollection(), width);
    refreshCellSize();
    // The value named a top inset goes in as the gap below the title; the other is the gap between
    // message and button.
    emptyView_->updateSpacing(layout_.emptyViewTopInset, layout_.emptyViewSpacing);
    // The header is measured at the width left between the insets: 768 with insets of 96 gives
    // 576. Of the result, the height is what varies with the text size.
    const Size header = headerViewForSizeCalculation_->systemLayoutSizeFitting(
        Size{width - 2 * layout_.horizontalInset, 10}, 1000, 50);
    if (auto* flow = flowLayout()) {
        flow->minimumInteritemSpacing = layout_.interItemSpacing;
        flow->minimumLineSpacing = layout_.lineSpacing;
        flow->headerReferenceSize = header;
    }
    // The side insets are what centre the row. The layout has already worked them out, so cards
    // and header share the same edges.
    collectionView_->setContentInset({0, layout_.horizontalInset, 0, layout_.horizontalInset});
    collectionView_->reloadData();
}

// Fills estimatedCellSizes_ with one entry for each item, in item order, because sizeForItem looks
// sizes up by index. With no model or an empty one the list stays empty.
void SubprofileViewingHistoryViewController::refreshCellSize() {
    estimatedCellSizes_.clear();
    estimatedCellSizes_.shrink_to_fit();
    if (!viewModel_ || viewModel_->isEmpty()) {
        return;
    }
    // Sized as a card cell before it is fitted: without a measurer, fitting answers the bounds.
    auto measuring = std::make_shared<VelkCardCollectionCell>();
    measuring->setFrame({{0, 0}, layout_.itemSize});
    for (std::size_t i = 0; i < viewModel_->numberOfItems(); ++i) {
        auto card = viewModel_->cardDataSource(static_cast<std::ptrdiff_t>(i), layout_.isVerticalCellLayout);
        if (!card) {
            // A missing card still takes a slot. Skipping it would shift all later sizes by one:
            // with the second of three cards missing, the third must still be found at index 2.
            estimatedCellSizes_.push_back(Size{0, 0});
            continue;
        }
        measuring->card()->configureCard(*card, *measuring);
        // The width is required at 1000 and the height is free to grow at 250. Only the fitted
        // height is kept, so every card in the grid has the layout's width whatever the fitting
        // answers.
        const Size fitted = measuring->systemLayoutSizeFitting(layout_.itemSize, 1000, 250);
        estimatedCellSizes_.push_back(Size{layout_.itemSize.width, fitted.height});
    }
}

// ---- grid

std::size_t SubprofileViewingHistoryViewController::numberOfItems(platform::ui::CollectionView&, std::size_t) {
    return viewModel_ ? viewModel_->numberOfItems() : 0;
}

std::shared_ptr<platform::ui::CollectionViewCell>
SubprofileViewingHistoryViewController::cellForItem(platform::ui::CollectionView& collectionView,
                                                    const platform::ui::IndexPath& indexPath) {
    const auto id = VelkCardCollectionCell::reuseIdentifier();
    auto cell = collectionView.dequeueReusableCell(id, indexPath);
    auto card = platform::ui::cellAs<VelkCardCollectionCell>(cell, indexPath.section, id);
    // Uses the same orientation flag as the measuring in refreshCellSize; if the two differed, the
    // card would not match its stored size.
    auto source = viewModel_ ? viewModel_->cardDataSource(static_cast<std::ptrdiff_t>(indexPath.item),
                                                          layout_.isVerticalCellLayout)
                             : nullptr;
    // Configured even when source is null, so that a reused cell is not simply left with its
    // earlier card. A cell of an unexpected type is returned untouched.
    if (card) {
        card->configure(source, std::nullopt);
        if (source)
            card->setAccessibilityTraits(platform::ui::AccessibilityTraits::staticText());
    }
    return cell;
}

std::shared_ptr<platform::ui::CollectionReusableView>
SubprofileViewingHistoryViewController::viewForSupplementaryElement(platform::ui::CollectionView& collectionView,
                                                                    const std::string& kind,
                                                                    const platform::ui::IndexPath& indexPath) {
    // reuseIdentifier returns a string by value; binding it to a const reference keeps that
    // temporary alive to the end of the function.
    const auto& id = SubprofileViewingHistoryHeaderView::reuseIdentifier();
    auto view = collectionView.dequeueReusableSupplementaryView(kind, id, indexPath);
    if (auto header = platform::ui::cellAs<SubprofileViewingHistoryHeaderView>(view, indexPath.section, id)) {
        // Set at each dequeue, because the registered factory creates headers without a delegate.
        header->delegate = std::static_pointer_cast<SubprofileViewingHistoryHeaderViewDelegate>(self());
        headerView_ = header;
    }
    return view;
}

std::optional<platform::ui::Size>
SubprofileViewingHistoryViewController::sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                    const platform::ui::IndexPath& indexPath) {
    // An index beyond the measured sizes, as before the first measurement, gets a zero size
    // instead of reading past the end.
    if (indexPath.item < estimatedCellSizes_.size()) {
        return estimatedCellSizes_[indexPath.item];
    }
    return Size{0, 0};
}

// ---- taps

void SubprofileViewingHistoryViewController::didTapClearButton() {
    // Checked at the tap, so no alert appears without entries, and viewModel_ can be used below
    // without another check.
    if (!viewModel_ || viewModel_->isEmpty()) {
        return;
    }
    using platform::ui::AlertAction;
    using platform::ui::AlertActionStyle;
    std::weak_ptr<SubprofileViewingHistoryViewController> weak = self();
    auto cancel = AlertAction::create("Cancel", AlertActionStyle::cancel, nullptr);
    // The screen itself deletes nothing: confirming only asks the delegate, and the grid changes
    // with the next updateViewModel. The weak capture lets the screen go away while the alert's
    // action still exists.
    auto clear = AlertAction::create("Clear", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto screen = weak.lock()) {
            if (auto d = screen->delegate.lock()) {
                d->didRequestClearViewingHistory();
            }
        }
    });
    const std::string message = std::string(clearAlertMessage) + viewModel_->displayName().value_or("") + "\u2019s profile";
    displayAlertMessage(std::string(clearAlertTitle), message, self(), nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<AlertAction>>{cancel, clear});
}

void SubprofileViewingHistoryViewController::didTapEmptyViewCTAButton() {
    close();
}

void SubprofileViewingHistoryViewController::didTapNavigationCloseButton() {
    close();
}

// Passes on the dismissal of another controller, handing the delegate that controller and not this
// screen; close reports the screen's own.
void SubprofileViewingHistoryViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    forwardDismissal(delegate, controller);
}

} // namespace tovix
