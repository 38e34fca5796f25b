#pragma once
// The two looks of a product alert. They differ only in the title and message styles;
// colours and the link style are shared. Every colour read makes a new colour. Any thread.
#include <cstddef>
#include <functional>
#include <ostream>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Color.hpp"

namespace tovix {

enum class VelkProductAlertThemeCase { default_, dark };

class VelkProductAlertTheme {
public:
    using enum VelkProductAlertThemeCase;
    constexpr VelkProductAlertTheme(VelkProductAlertThemeCase value = default_) : value_(value) {}
    VelkProductAlertThemeCase value() const { return value_; }

    plume::PlumeTextStyleName titleTextStyle() const;
    platform::ui::Color titleTextColor() const;
    plume::PlumeTextStyleName messageTextStyle() const;
    platform::ui::Color messageTextColor() const;
    plume::PlumeTextStyleName linkButtonTextStyle() const;
    platform::ui::Color expandCollapseButtonTintColor() const;

    bool operator==(const VelkProductAlertTheme&) const = default;

private:
    VelkProductAlertThemeCase value_;
};

std::ostream& operator<<(std::ostream& os, const VelkProductAlertTheme& theme);

} // namespace tovix

template <> struct std::hash<tovix::VelkProductAlertTheme> {
    std::size_t operator()(const tovix::VelkProductAlertTheme& t) const noexcept {
        return std::hash<int>()(static_cast<int>(t.value()));
    }
};
