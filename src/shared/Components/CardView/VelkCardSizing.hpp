#pragma once
// A card's size as its data source gives it for the traits: the width always, the height where
// the data source has one (the height constraint is off without one). A card without one of
// the constraints leaves that side as it is.
#include <memory>

#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

inline void applyCardSize(const VelkCardViewDataSource& dataSource,
                          const platform::ui::TraitCollection& traits,
                          const std::shared_ptr<platform::ui::LayoutConstraint>& widthConstraint,
                          const std::shared_ptr<platform::ui::LayoutConstraint>& heightConstraint) {
    if (widthConstraint)
        widthConstraint->setConstant(dataSource.preferredWidth(traits));
    if (const auto height = dataSource.preferredHeight(traits)) {
        if (heightConstraint) {
            heightConstraint->setConstant(*height);
            heightConstraint->setActive(true);
        }
    } else if (heightConstraint) {
        heightConstraint->setActive(false);
    }
}

} // namespace tovix
