/*
 * Turns trait values into text for logs and turns category names back into values. Both directions
 * of the category lookup share one table, so a name that is printed can be read back.
 */
#include "platform/ui/TraitCollection.hpp"

#include <array>

namespace platform::ui {

namespace {
// Indexed by the enumerator's numeric value. The order must match both ContentSizeCategory and
// allContentSizeCategories; a category inserted elsewhere than here would shift the names after
// it.
constexpr std::array<std::string_view, 13> categoryNames{
    "unspecified",
    "extraSmall",
    "small",
    "medium",
    "large",
    "extraLarge",
    "extraExtraLarge",
    "extraExtraExtraLarge",
    "accessibilityMedium",
    "accessibilityLarge",
    "accessibilityExtraLarge",
    "accessibilityExtraExtraLarge",
    "accessibilityExtraExtraExtraLarge",
};
} // namespace

std::string_view name(ContentSizeCategory c) {
    return categoryNames[static_cast<std::size_t>(c)];
}

// The match is exact and case-sensitive: "large" is found, "Large" gives nullopt.
std::optional<ContentSizeCategory> contentSizeCategoryNamed(std::string_view text) {
    for (std::size_t i = 0; i < categoryNames.size(); ++i)
        if (categoryNames[i] == text)
            return allContentSizeCategories[i];
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, UserInterfaceSizeClass c) {
    switch (c) {
    case UserInterfaceSizeClass::unspecified:
        return os << "unspecified";
    case UserInterfaceSizeClass::compact:
        return os << "compact";
    case UserInterfaceSizeClass::regular:
        return os << "regular";
    }
    // Reached for a number that is no enumerator; nothing is written then.
    return os;
}

std::ostream& operator<<(std::ostream& os, const TraitCollection& t) {
    const char* idiom = t.userInterfaceIdiom == UserInterfaceIdiom::phone ? "phone"
                        : t.userInterfaceIdiom == UserInterfaceIdiom::pad ? "pad"
                        : t.userInterfaceIdiom == UserInterfaceIdiom::tv  ? "tv"
                                                                          : "unspecified";
    return os << "{h " << t.horizontalSizeClass << ", v " << t.verticalSizeClass << ", @" << t.displayScale
              << "x, " << idiom << ", " << name(t.preferredContentSizeCategory) << "}";
}

} // namespace platform::ui
