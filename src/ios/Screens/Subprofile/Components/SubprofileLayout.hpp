#pragma once
// Every metric of a sub-profile screen (insets, widths, spacings, avatar and item sizes, column
// count, title style), computed once from the screen's traits and its container's width. It
// also reads the key window's bottom safe-area inset, the interface orientation and the
// device's portrait test when it is made; nothing is cached between builds. Main thread only.
#include <functional>
#include <ostream>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

struct SubprofileLayout {
    // How one grid item arranges its picture and its text.
    enum class ItemViewLayout { vertical, horizontal };

    double contentInset = 0;
    double inputFieldInset = 0;
    double buttonInset = 0;
    double buttonWidth = 0;
    double contentBottomInset = 0;
    bool isCompactSizeClass = true;
    plume::PlumeTextStyleName titleTextStyle = plume::PlumeTextStyleName::headlineLarge;
    double ctaButtonSpacing = 0;
    platform::ui::Size avatarImageSize;
    double titleLabelBottomSpacing = 0;
    platform::ui::Size itemSize;
    double itemHorizontalSpacing = 0;
    double itemVerticalSpacing = 0;
    ItemViewLayout itemViewLayout = ItemViewLayout::vertical;
    int numberOfItemColumn = 2;

    SubprofileLayout(const platform::ui::TraitCollection& traitCollection, double containerViewWidth);
};

std::ostream& operator<<(std::ostream& os, SubprofileLayout::ItemViewLayout layout);

} // namespace tovix

template <> struct std::hash<tovix::SubprofileLayout::ItemViewLayout> {
    std::size_t operator()(tovix::SubprofileLayout::ItemViewLayout l) const noexcept {
        return static_cast<std::size_t>(l);
    }
};
