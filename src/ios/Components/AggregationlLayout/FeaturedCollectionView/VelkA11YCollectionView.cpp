/*
 * Filters scroll requests on their way to the base collection view. The override of
 * setContentOffset() asks the static predicate first and forwards only the offsets it lets
 * through.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkA11YCollectionView.hpp"

#include "platform/ui/Environment.hpp"

namespace tovix {

std::shared_ptr<VelkA11YCollectionView>
VelkA11YCollectionView::create(platform::ui::Rect frame, std::shared_ptr<platform::ui::CollectionViewLayout> layout) {
    auto view = std::make_shared<VelkA11YCollectionView>(frame);
    view->setCollectionViewLayout(std::move(layout), false);
    return view;
}

void VelkA11YCollectionView::setContentOffset(platform::ui::Point offset, bool animated) {
    if (preventAccessibilityFocusScrollback(offset))
        return;
    CollectionView::setContentOffset(offset, animated);
}

bool VelkA11YCollectionView::preventAccessibilityFocusScrollback(platform::ui::Point newContentOffset,
                                                                 bool isVoiceOverRunning) {
    // The comparison is exact and ignores y. The carousel's own resting offset for its first page
    // is 16 rather than 0, so paging back to that card still passes.
    return isVoiceOverRunning && newContentOffset.x == 0;
}

bool VelkA11YCollectionView::preventAccessibilityFocusScrollback(platform::ui::Point newContentOffset) {
    return preventAccessibilityFocusScrollback(newContentOffset,
                                               platform::ui::Environment::shared()->isVoiceOverRunning());
}

} // namespace tovix
