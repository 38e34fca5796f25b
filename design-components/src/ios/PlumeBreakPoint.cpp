/*
 * Sorts a width into one of five breakpoints and answers what each means for the grid and for card
 * proportions. forWidth() makes the value from a width; the other breakpoint methods look only at
 * the stored case, apart from coverCardRatio(), which also takes the section number.
 */
#include "design-components/src/ios/PlumeBreakPoint.hpp"

namespace plume {

std::optional<PlumeColumnCount> columnCountFromRawValue(std::int64_t raw) {
    if (raw == 6)
        return PlumeColumnCount::six;
    if (raw == 12)
        return PlumeColumnCount::twelve;
    return std::nullopt;
}

// Limits are tested in rising order, so each test needs just the upper end: 768 fails the test for
// 767 and passes the one for 991, giving medium.
std::optional<PlumeBreakPoint> PlumeBreakPoint::forWidth(std::int64_t width) {
    if (width < 0)
        return std::nullopt;
    if (width <= 543)
        return extraSmall;
    if (width <= 767)
        return small;
    if (width <= 991)
        return medium;
    if (width <= 1199)
        return large;
    return extraLarge;
}

PlumeColumnCount PlumeBreakPoint::maximumColumnCount() const {
    return case_ == extraSmall || case_ == small ? PlumeColumnCount::six : PlumeColumnCount::twelve;
}

std::int64_t PlumeBreakPoint::featureCardColumnRange() const {
    switch (case_) {
    case extraSmall:
    case small:
        return 6;
    case medium:
        return 12;
    case large:
    case extraLarge:
        return 8;
    }
    return 6;
}

// Section 0 and the other sections swap ratios between small and medium: small gives 1:1 in
// section 0 and 16:9 elsewhere, medium the reverse. From large up the section doesn't matter.
SizeRatio PlumeBreakPoint::coverCardRatio(std::int64_t inSection) const {
    const SizeRatio square(1, 1), wide(16, 9);
    switch (case_) {
    case extraSmall:
    case small:
        return inSection == 0 ? square : wide;
    case medium:
        return inSection == 0 ? wide : square;
    case large:
    case extraLarge:
        return wide;
    }
    return wide;
}

std::string PlumeBreakPoint::displayName() const {
    switch (case_) {
    case extraSmall:
        return "Extra Small";
    case small:
        return "Small";
    case medium:
        return "Medium";
    case large:
        return "Large";
    case extraLarge:
        return "Extra Large";
    }
    return {};
}

} // namespace plume
