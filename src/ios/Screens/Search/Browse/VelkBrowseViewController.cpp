/*
 * Runs the browse page by putting a collection view on screen and passing its questions to the
 * model. Loading wires the collection view first and then picks a layout from the view's width;
 * size transitions pick it again. The steps share layout_: setLayout() writes it, and the tile
 * size and spacing callbacks hand it to the model when asked. Taps and drags go the other way, out
 * through the weakly held delegate.
 */
#include "src/ios/Screens/Search/Browse/VelkBrowseViewController.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"

namespace tovix {

namespace ui = platform::ui;

std::shared_ptr<VelkBrowseViewController> VelkBrowseViewController::create() {
    return std::make_shared<VelkBrowseViewController>(VelkBrowseViewModel(VelkMainMenuItemHolder::shared()->items));
}

VelkBrowseViewController::VelkBrowseViewController(VelkBrowseViewModel viewModel)
    : viewModel_(std::move(viewModel)),
      collectionView_(ui::CollectionView::create({}, std::make_shared<ui::CollectionViewFlowLayout>())) {}

std::shared_ptr<VelkBrowseViewController> VelkBrowseViewController::self() {
    // shared_from_this() works only once a shared_ptr owns the object, so neither this nor
    // weakSelf() may be called from the constructor. Connecting the data source and delegate at
    // load meets that rule.
    return std::static_pointer_cast<VelkBrowseViewController>(shared_from_this());
}

std::weak_ptr<VelkBrowseViewController> VelkBrowseViewController::weakSelf() { return self(); }

void VelkBrowseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Wiring comes before the layout, because setLayout() reloads at once and needs the data
    // source and the registrations in place.
    configureUI();
    updateLayout(view()->frame().size.width);
}

void VelkBrowseViewController::configureUI() {
    auto root = view();
    root->addSubview(collectionView_);
    collectionView_->makeConstraints([&](ui::ConstraintMaker& make) { make.edges().equalTo(root); });
    ui::setIndicatorStyle(*collectionView_, ui::ScrollIndicatorStyle::white);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setAlwaysBounceVertical(true);
    // Both links are weak because the controller owns the collection view; strong ones would form
    // a cycle and neither object would be freed.
    collectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self()));
    collectionView_->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self()));
    for (const auto& cell : viewModel_.registeredCells)
        collectionView_->registerCell(cell.cellType, cell.id);
    // The record holds id before type, but the call takes the kind first. Both are strings, so a
    // swap would compile and register the view under the wrong kind.
    for (const auto& view : viewModel_.registeredSupplimentViews)
        collectionView_->registerSupplementary(view.viewType, view.type, view.id);
    // Tiles still get their taps: the recogniser only puts the keyboard away.
    auto weak = weakSelf();
    // The controller owns the recogniser and the recogniser keeps this closure, so a strong
    // capture would be a cycle. Once the controller is gone the lock fails and the tap does
    // nothing.
    tapRecognizer_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock())
            me->didTapView();
    });
    tapRecognizer_->setCancelsTouchesInView(false);
    root->addGestureRecognizer(tapRecognizer_);
}

void VelkBrowseViewController::setLayout(VelkBrowseLayout layout) {
    ui::requireMainThread("VelkBrowseViewController", "layout");
    // Stored before the layout pass and the reload, since the callbacks they trigger read layout_
    // and would otherwise size tiles for the old layout.
    layout_ = layout;
    // cellSize() subtracts this same inset twice from the width, so left and right have to stay
    // equal and come from contentInset().
    const double inset = contentInset(layout);
    collectionView_->setContentInset({0, inset, 20, inset});
    collectionView_->layoutIfNeeded();
    collectionView_->reloadData();
}

void VelkBrowseViewController::updateLayout(double width) {
    if (auto layout = browseLayout(width))
        setLayout(*layout);
}

void VelkBrowseViewController::viewWillTransition(ui::Size size,
                                                  const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    ViewController::viewWillTransition(size, coordinator);
    updateLayout(size.width);
}

void VelkBrowseViewController::traitCollectionDidChange(const std::optional<ui::TraitCollection>& previous) {
    ViewController::traitCollectionDidChange(previous);
    // The layout is not picked again here; the reload makes cellForItem() and sizeForItem() read
    // the new traits.
    collectionView_->reloadData();
}

std::size_t VelkBrowseViewController::numberOfSections(ui::CollectionView&) { return viewModel_.numberOfSection(); }

std::size_t VelkBrowseViewController::numberOfItems(ui::CollectionView&, std::size_t section) {
    return viewModel_.numberOfItems(section);
}

std::shared_ptr<ui::CollectionViewCell> VelkBrowseViewController::cellForItem(ui::CollectionView& collectionView,
                                                                             const ui::IndexPath& indexPath) {
    return viewModel_.cell(collectionView, indexPath, isRegularWidth(*this));
}

std::shared_ptr<ui::CollectionReusableView>
VelkBrowseViewController::viewForSupplementaryElement(ui::CollectionView& collectionView, const std::string& kind,
                                                      const ui::IndexPath& indexPath) {
    return viewModel_.viewForSupplimentary(collectionView, kind, indexPath, layout_);
}

void VelkBrowseViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& indexPath) {
    // An index path without an entry ends here too. The delegate gets a reference to this local
    // link, so it must copy whatever it keeps after the call.
    auto link = viewModel_.velkLink(indexPath);
    if (!link)
        return;
    if (auto d = delegate.lock())
        d->browseViewControllerDidTap(*link);
}

void VelkBrowseViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
    if (auto d = delegate.lock())
        d->browseViewRequestDismissKeyboard();
}

void VelkBrowseViewController::didTapView() {
    if (auto d = delegate.lock())
        d->browseViewRequestDismissKeyboard();
}

std::optional<ui::Size> VelkBrowseViewController::sizeForItem(ui::CollectionView&, ui::CollectionViewLayout&,
                                                              const ui::IndexPath& indexPath) {
    // The screen's width, not the collection view's.
    return viewModel_.cellSize(view()->frame().size.width, layout_, indexPath,
                               traitCollection().preferredContentSizeCategory);
}

std::optional<double> VelkBrowseViewController::minimumLineSpacingForSection(ui::CollectionView&,
                                                                             ui::CollectionViewLayout&,
                                                                             std::size_t section) {
    return viewModel_.lineSpacing(section, layout_);
}

// This gap must be the one cellSize() assumed between columns; a larger one would leave too little
// room for the last tile of a row.
std::optional<double> VelkBrowseViewController::minimumInteritemSpacingForSection(ui::CollectionView&,
                                                                                  ui::CollectionViewLayout&,
                                                                                  std::size_t section) {
    return viewModel_.itemSpacing(section, layout_);
}

std::optional<ui::Size> VelkBrowseViewController::referenceSizeForHeader(ui::CollectionView& collectionView,
                                                                         ui::CollectionViewLayout&,
                                                                         std::size_t section) {
    // The header spans the collection view's own width, unlike the tiles, which are sized from the
    // screen's view.
    return viewModel_.headerSize(collectionView.frame().size.width, section);
}

std::optional<ui::Size> VelkBrowseViewController::referenceSizeForFooter(ui::CollectionView&,
                                                                         ui::CollectionViewLayout&,
                                                                         std::size_t section) {
    return viewModel_.footerSize(section, layout_);
}

} // namespace tovix
