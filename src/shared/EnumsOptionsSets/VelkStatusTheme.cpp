/*
 * Derives a badge's id, colours, text style and icon from its kind. Lookup and read-back share one
 * mapping, idOf: from compares the given text with the id of each kind in turn, and id returns it
 * for the stored kind, so the two cannot disagree. Only the title and the style name come from the
 * caller.
 */
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

using platform::ui::Color;

namespace {
// The kinds that from can find; a new one has to be listed here and in idOf.
constexpr VelkStatusTheme::Case kCases[] = {VelkStatusTheme::Case::default_, VelkStatusTheme::Case::live,
                                            VelkStatusTheme::Case::breaking,
                                            VelkStatusTheme::Case::developing};
std::string_view idOf(VelkStatusTheme::Case c) {
    switch (c) {
    case VelkStatusTheme::Case::default_:
        return "default";
    case VelkStatusTheme::Case::live:
        return "live";
    case VelkStatusTheme::Case::breaking:
        return "breaking";
    case VelkStatusTheme::Case::developing:
        return "developing";
    }
    // Reached only by a value that is no enumerator.
    return {};
}
} // namespace

std::optional<VelkStatusTheme> VelkStatusTheme::from(std::string_view id, std::string title,
                                                     std::optional<plume::PlumeTextStyleName> styleName) {
    // The title is moved only on a match, which returns at once, so no later pass sees an emptied
    // string.
    for (auto c : kCases)
        if (idOf(c) == id)
            return VelkStatusTheme(c, std::move(title), styleName);
    return std::nullopt;
}

std::string_view VelkStatusTheme::id() const {
    return idOf(case_);
}

TovixTextValues VelkStatusTheme::textStyle() const {
    return {title_, styleName_.value_or(baseStyleName()), foregroundTextColor()};
}

Color VelkStatusTheme::foregroundTextColor() const {
    return case_ == Case::breaking ? Color::white() : Color::black();
}

Color VelkStatusTheme::backgroundColor() const {
    switch (case_) {
    case Case::default_:
        return UIColor::tovixTovixPrimary();
    case Case::breaking:
        return UIColor::tovixStatusRed();
    case Case::live:
    case Case::developing:
        break;
    }
    // Live and developing share the yellow; the icon tells them apart.
    return UIColor::tovixStatusYellow();
}

std::optional<plume::PlumeImageAssetType> VelkStatusTheme::icon() const {
    if (case_ == Case::live)
        return plume::PlumeImageAsset::Radio::vector();
    return std::nullopt;
}

} // namespace tovix
