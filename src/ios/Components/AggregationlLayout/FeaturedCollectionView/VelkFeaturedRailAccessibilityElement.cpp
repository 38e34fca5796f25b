/*
 * Answers VoiceOver's questions about the carousel by looking them up in the container on each
 * call. The container leads to the current index path, and that path to the visible cell whose
 * label is read out. A step in either direction writes the page control and then has the carousel
 * scroll to that page.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailAccessibilityElement.hpp"

#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"

namespace tovix {

std::shared_ptr<VelkFeaturedRailAccessibilityElement>
VelkFeaturedRailAccessibilityElement::create(const std::shared_ptr<platform::ui::AccessibilityElement>& accessibilityContainer) {
    return std::make_shared<VelkFeaturedRailAccessibilityElement>(accessibilityContainer);
}

std::shared_ptr<VelkFeaturedRailView> VelkFeaturedRailAccessibilityElement::containerView() const {
    // Null for a container of another type as well as for no container, so the callers below test
    // the result before using it.
    return std::dynamic_pointer_cast<VelkFeaturedRailView>(accessibilityContainer());
}

std::optional<platform::ui::IndexPath> VelkFeaturedRailAccessibilityElement::currentIndexPath() const {
    auto view = containerView();
    return view ? std::optional<platform::ui::IndexPath>(view->currentIndexPath()) : std::nullopt;
}

std::shared_ptr<VelkFeaturedRailViewCell> VelkFeaturedRailAccessibilityElement::currentCell() const {
    auto view = containerView();
    auto indexPath = currentIndexPath();
    if (!view || !indexPath)
        return nullptr;
    return std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(view->collectionView()->cellForItem(*indexPath));
}

std::optional<std::string> VelkFeaturedRailAccessibilityElement::accessibilityValue() const {
    if (auto cell = currentCell())
        return cell->contentA11YLabel;
    return AccessibilityElement::accessibilityValue();
}

bool VelkFeaturedRailAccessibilityElement::accessibilityScrollCollectionView(bool forwards) {
    auto view = containerView();
    auto indexPath = currentIndexPath();
    if (!view || !indexPath)
        return false;
    // Signed, so that stepping back from item 0 gives -1, which the check below refuses, instead
    // of wrapping to a huge unsigned number.
    auto current = static_cast<long>(indexPath->item);
    long next = forwards ? current + 1 : current - 1;
    // With 3 items, a step forwards from item 2 gives 3 > 2 and is refused. With no items the
    // limit is -1, so this refuses too.
    if (forwards && next > static_cast<long>(view->viewModel().numberOfItems()) - 1)
        return false;
    if (!forwards && next < 0)
        return false;
    // The page must be set first, because scrollToCurrentPage() takes its target from the page
    // control.
    view->pageControl()->setCurrentPage(next);
    view->scrollToCurrentPage();
    return true;
}

} // namespace tovix
