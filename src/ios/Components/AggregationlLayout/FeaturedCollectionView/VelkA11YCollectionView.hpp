#pragma once
// The carousel's collection view: while VoiceOver runs it drops a request to scroll to x = 0,
// which VoiceOver makes when it moves focus into the carousel. Main thread only.
#include <memory>

#include "platform/ui/CollectionView.hpp"

namespace tovix {

class VelkA11YCollectionView : public platform::ui::CollectionView {
public:
    static std::shared_ptr<VelkA11YCollectionView> create(platform::ui::Rect frame,
                                                          std::shared_ptr<platform::ui::CollectionViewLayout> layout);
    using platform::ui::CollectionView::CollectionView;
    const char* kindName() const override { return "VelkA11YCollectionView"; }

    using platform::ui::ScrollView::setContentOffset;
    void setContentOffset(platform::ui::Point offset, bool animated) override;
    // True exactly when VoiceOver runs and the new offset's x is 0; by default VoiceOver's
    // state is read now.
    static bool preventAccessibilityFocusScrollback(platform::ui::Point newContentOffset, bool isVoiceOverRunning);
    static bool preventAccessibilityFocusScrollback(platform::ui::Point newContentOffset);
};

} // namespace tovix
