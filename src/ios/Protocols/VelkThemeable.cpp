/*
 * Resolves an object's theme through its virtual members and keeps the default preferred theme as
 * a boxed value attached to the object.
 */
#include "src/ios/Protocols/VelkThemeable.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"

namespace tovix {
namespace {
// The address is the key and the value is not read, so reading and writing must both use this one
// variable.
const char preferredThemeKey = 0;
} // namespace

VelkBrandTheme VelkThemeable::theme() const {
    return preferredTheme().value_or(VelkBrandTheme::defaultTheme);
}

std::optional<VelkBrandTheme> VelkThemeable::preferredTheme() const {
    // The type asked for here must match the one boxed in setPreferredTheme.
    if (auto stored = attached_.find(&preferredThemeKey))
        return stored->as<VelkBrandTheme>();
    return std::nullopt;
}

void VelkThemeable::setPreferredTheme(std::optional<VelkBrandTheme> theme) {
    platform::ui::requireMainThread("VelkThemeable", "setPreferredTheme");
    if (theme)
        attached_.set(&preferredThemeKey, platform::AnyValue::box(*theme));
    else
        attached_.set(&preferredThemeKey, std::nullopt);
}

platform::ui::ContentSizeCategory VelkThemeable::preferredContentSizeCategory() const {
    return platform::ui::Application::shared()->preferredContentSizeCategory();
}

bool VelkThemeable::isAccessibilityCategory() const {
    // Asks the virtual getter, so an overridden text size counts here as well.
    return platform::ui::isAccessibilityCategory(preferredContentSizeCategory());
}

} // namespace tovix
