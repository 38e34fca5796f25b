/*
 * Folds the platform's text size categories into the buckets that key the style tables, through
 * one switch with no state.
 */
#include "design-components/src/VelkFontLoader/PlumeContentSize.hpp"

namespace plume {

PlumeContentSize plumeContentSize(platform::ui::ContentSizeCategory category) {
    using C = platform::ui::ContentSizeCategory;
    // There is no default case, so a compiler that checks enum switches can point at a category
    // added later.
    switch (category) {
    case C::accessibilityExtraExtraExtraLarge:
        return PlumeContentSize::AX5;
    case C::accessibilityExtraExtraLarge:
        return PlumeContentSize::AX4;
    case C::accessibilityExtraLarge:
        return PlumeContentSize::AX3;
    case C::accessibilityLarge:
        return PlumeContentSize::AX2;
    case C::accessibilityMedium:
        return PlumeContentSize::AX1;
    case C::extraExtraExtraLarge:
        return PlumeContentSize::xxxLarge;
    case C::extraExtraLarge:
        return PlumeContentSize::xxLarge;
    case C::extraLarge:
        return PlumeContentSize::xLarge;
    case C::large:
        return PlumeContentSize::large;
    case C::medium:
        return PlumeContentSize::medium;
    case C::small:
        return PlumeContentSize::small;
    case C::extraSmall:
        return PlumeContentSize::xSmall;
    case C::unspecified:
        break;
    }
    // Reached by unspecified and by a value outside the enumerators, so a caller gets a bucket
    // either way.
    return PlumeContentSize::large;
}

} // namespace plume
