#pragma once
// Which first screen belongs to which login state: the login prompt when signed out, the
// sub-profile list when signed in without an active sub-profile, that sub-profile's home
// otherwise. Plain values without side effects.
#include <optional>
#include <variant>

#include "restkit/src/quillo/Dataset/Subprofile.hpp"

namespace tovix {

class VelkAppInitialScreen {
public:
    enum class Case { home, loginUplift, profileList };
    static VelkAppInitialScreen home(restkit::Subprofile subprofile) {
        return VelkAppInitialScreen(std::move(subprofile));
    }
    static VelkAppInitialScreen loginUplift() { return VelkAppInitialScreen(Case::loginUplift); }
    static VelkAppInitialScreen profileList() { return VelkAppInitialScreen(Case::profileList); }

    Case kind() const { return case_; }
    // The sub-profile of home; none otherwise.
    const std::optional<restkit::Subprofile>& subprofile() const { return subprofile_; }
    bool deepLinkingPerfomable() const { return case_ == Case::home; }
    bool operator==(const VelkAppInitialScreen&) const = default;

private:
    explicit VelkAppInitialScreen(Case c) : case_(c) {}
    explicit VelkAppInitialScreen(restkit::Subprofile s) : case_(Case::home), subprofile_(std::move(s)) {}
    Case case_;
    std::optional<restkit::Subprofile> subprofile_;
};

class VelkLoginState {
public:
    enum class Case { loggedIn, loggedOut };
    static VelkLoginState loggedIn(std::optional<restkit::Subprofile> active) {
        return VelkLoginState(std::move(active));
    }
    static VelkLoginState loggedOut() { return VelkLoginState(); }

    Case kind() const { return case_; }
    const std::optional<restkit::Subprofile>& activeSubprofile() const { return active_; }

private:
    VelkLoginState() : case_(Case::loggedOut) {}
    explicit VelkLoginState(std::optional<restkit::Subprofile> active)
        : case_(Case::loggedIn), active_(std::move(active)) {}
    Case case_;
    std::optional<restkit::Subprofile> active_;
};

// The second requirement is initialScreen itself, with the derivation from loginState as
// its default.
class VelkAppInitialScreenManagerProtocol {
public:
    virtual ~VelkAppInitialScreenManagerProtocol() = default;
    virtual VelkLoginState loginState() const = 0;
    virtual VelkAppInitialScreen initialScreen() const {
        const auto state = loginState();
        if (state.kind() == VelkLoginState::Case::loggedOut)
            return VelkAppInitialScreen::loginUplift();
        if (!state.activeSubprofile())
            return VelkAppInitialScreen::profileList();
        return VelkAppInitialScreen::home(*state.activeSubprofile());
    }
};

} // namespace tovix
