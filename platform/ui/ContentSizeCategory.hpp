#pragma once
// The viewer's text size: seven standard sizes and five accessibility sizes, ordered
// from the smallest up, plus unspecified (which sorts below every size).
#include <array>
#include <optional>
#include <string_view>

namespace platform::ui {

enum class ContentSizeCategory {
    unspecified,
    extraSmall,
    small,
    medium,
    large,
    extraLarge,
    extraExtraLarge,
    extraExtraExtraLarge,
    accessibilityMedium,
    accessibilityLarge,
    accessibilityExtraLarge,
    accessibilityExtraExtraLarge,
    accessibilityExtraExtraExtraLarge,
};

inline constexpr std::array<ContentSizeCategory, 13> allContentSizeCategories{
    ContentSizeCategory::unspecified,
    ContentSizeCategory::extraSmall,
    ContentSizeCategory::small,
    ContentSizeCategory::medium,
    ContentSizeCategory::large,
    ContentSizeCategory::extraLarge,
    ContentSizeCategory::extraExtraLarge,
    ContentSizeCategory::extraExtraExtraLarge,
    ContentSizeCategory::accessibilityMedium,
    ContentSizeCategory::accessibilityLarge,
    ContentSizeCategory::accessibilityExtraLarge,
    ContentSizeCategory::accessibilityExtraExtraLarge,
    ContentSizeCategory::accessibilityExtraExtraExtraLarge,
};

// The five accessibility sizes.
constexpr bool isAccessibilityCategory(ContentSizeCategory c) {
    return c >= ContentSizeCategory::accessibilityMedium;
}

// Order comparison of two categories (the enum's order is the size order).
constexpr int compare(ContentSizeCategory a, ContentSizeCategory b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string_view name(ContentSizeCategory c);
std::optional<ContentSizeCategory> contentSizeCategoryNamed(std::string_view name);

} // namespace platform::ui
