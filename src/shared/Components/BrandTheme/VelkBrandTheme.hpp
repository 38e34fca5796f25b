#pragma once
// The two colour themes of the screens, dark (the default) and light, and the one place that
// turns a theme into colours and headings into text styles. Every getter makes new colours
// (nothing is cached). The getters are plain and may run on any thread, except titleStyle
// with the width left open, which reads the application's window: main thread only.
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Color.hpp"

namespace tovix {

// Page titles (Heading1) and section or rail titles (Heading2).
enum class VelkTovixHeadingStyle { Heading1, Heading2 };

enum class VelkBrandThemeCase { defaultTheme, light };

class VelkBrandTheme {
public:
    using enum VelkBrandThemeCase;
    using Color = platform::ui::Color;

    constexpr VelkBrandTheme(VelkBrandThemeCase value) : value_(value) {}
    VelkBrandThemeCase value() const { return value_; }

    Color backgroundColor() const;
    Color cellOpenBackgroundColor() const;
    Color primaryTextColor() const;
    Color secondaryTextColor() const;
    Color accentColor() const;
    Color accentAlternateColor() const;
    Color statusTextColor() const;
    // In gradient order.
    std::vector<Color> cellBackgroundDarkenColor() const;
    std::vector<Color> cellCollapsedGradientColors() const;
    Color cellHighlightBackgroundColor() const;
    Color popoverViewBackgroundColor() const;
    Color imageBackgroundColor() const;
    Color primaryTextColorWithTumboDarkGrey() const;
    Color secondaryTextColorWithTumboDarkGrey() const;
    Color secondaryTextColorWithDarkCharcoal() const;
    Color popOverDropDownButtonBackgroundColor() const;
    Color popOverDropDownButtonBorderColor() const;
    Color popOverDropDownChevronColor() const;

    // The text style of a heading; the theme plays no part. With isRegularWidth absent the
    // application delegate's window decides (no delegate or no window: not regular).
    plume::PlumeTextStyleName titleStyle(VelkTovixHeadingStyle for_,
                                         std::optional<bool> isRegularWidth = std::nullopt) const;

    bool operator==(const VelkBrandTheme&) const = default;

private:
    VelkBrandThemeCase value_;
};

// String.toVelkBrandTheme: "light" in any case is light, anything else the default theme.
// The whole text is lower-cased; nothing is trimmed.
VelkBrandTheme toVelkBrandTheme(std::string_view text);

std::ostream& operator<<(std::ostream& os, const VelkBrandTheme& theme);
std::ostream& operator<<(std::ostream& os, VelkTovixHeadingStyle style);

} // namespace tovix

template <> struct std::hash<tovix::VelkBrandTheme> {
    std::size_t operator()(const tovix::VelkBrandTheme& t) const noexcept {
        return std::hash<int>()(static_cast<int>(t.value()));
    }
};
