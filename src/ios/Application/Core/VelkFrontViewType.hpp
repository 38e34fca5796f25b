#pragma once
// What the main menu's front view shows: a screen (also when that screen was presented modally
// over the front view), nothing yet, or "a menu fetch has just succeeded". Equal by case and,
// for a screen, by screen type (payloads included).
#include <iosfwd>
#include <optional>

#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

class VelkFrontViewType {
public:
    enum class Case { screen, empty, mainMenuFetchFinished };

    // The value at creation.
    VelkFrontViewType() = default;
    static VelkFrontViewType screen(VelkScreenType screenType) { return VelkFrontViewType(std::move(screenType)); }
    static VelkFrontViewType empty() { return VelkFrontViewType(); }
    static VelkFrontViewType mainMenuFetchFinished() {
        VelkFrontViewType v;
        v.case_ = Case::mainMenuFetchFinished;
        return v;
    }

    Case kind() const { return case_; }
    bool is(Case c) const { return case_ == c; }
    // The screen type of a `screen`, null otherwise.
    const VelkScreenType* screenType() const { return screenType_ ? &*screenType_ : nullptr; }

    // True only for a screen whose type lets a deep link open over it: every screen but the
    // splash screen, the login prompt and the who's-watching picker.
    bool isDeepLinkPerformable() const;

    bool operator==(const VelkFrontViewType& other) const {
        return case_ == other.case_ && screenType_ == other.screenType_;
    }

private:
    explicit VelkFrontViewType(VelkScreenType s) : case_(Case::screen), screenType_(std::move(s)) {}
    Case case_ = Case::empty;
    std::optional<VelkScreenType> screenType_;
};

// Whether a deep link may open over a front view showing this screen type.
bool isDeepLinkPerformable(const VelkScreenType& screenType);

void PrintTo(const VelkFrontViewType& value, std::ostream* os);

} // namespace tovix
