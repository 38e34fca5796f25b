#pragma once
// The carousel's flow layout: a released drag comes to rest with one card aligned, the next
// card in the direction of the swipe (only the sign of the horizontal velocity counts), the
// nearest one when released without velocity (the earlier one on a tie), centred by half the
// card's overflow. Keeps no state between calls. Main thread only.
#include "platform/ui/FlowLayout.hpp"

namespace tovix {

class VelkFeaturedRailFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<VelkFeaturedRailFlowLayout> create() { return std::make_shared<VelkFeaturedRailFlowLayout>(); }

    platform::ui::Point targetContentOffset(platform::ui::Point proposed, platform::ui::Point velocity) const override;
    using platform::ui::CollectionViewFlowLayout::targetContentOffset;
};

} // namespace tovix
