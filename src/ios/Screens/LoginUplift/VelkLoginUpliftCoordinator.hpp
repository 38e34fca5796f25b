#pragma once
// The coordinator of the full-screen login prompt (screen type loginUplift). It owns the
// prompt screen, hands it the background description and turns its three taps into the
// account log-in page, the help-centre article on accounts and the privacy page. It emits no
// analytics of its own and never dismisses the screen.
//
// start() resets the who's-watching check point, then loads the description file below the
// static-content origin; the load's completion (on the session's delivery queue) only hops
// to the main queue, where the screen gets the description, or the built-in fallback when
// the file is missing, refused, not a description, or names a path that is not a plain
// relative path. Exactly one hand-over per start, always on main; the completion keeps the
// coordinator alive until then. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"
#include "src/ios/Screens/LoginUplift/VelkAccountPages.hpp"
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftViewController.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/tvOS/Components/StaticContentManager/VelkStaticContentManager.hpp"

namespace tovix {

class VelkLoginUpliftCoordinator : public VelkScreenCoordinator,
                                   public VelkCoordinatorDismissable,
                                   public VelkDismissalDelegating,
                                   public VelkLoginUpliftScreenDelegate {
public:
    // None unless the screen type is loginUplift.
    static std::shared_ptr<VelkLoginUpliftCoordinator> create(const VelkScreenType& screenType);
    // Through create(): the screen's delegate needs the coordinator's shared owner.
    VelkLoginUpliftCoordinator(VelkScreenType screenType, std::shared_ptr<VelkLoginUpliftViewController> vc);

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    const std::shared_ptr<VelkLoginUpliftViewController>& vc() const { return vc_; }

    void start() override;

    void didTapLoginButton() override;
    void didTapLearnVelkAccountButton() override;
    void didTapPrivacyButton() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // The description handed to the screen for a loaded one (none: the load gave nothing):
    // the description when its path is a plain relative path, else the fallback.
    static VelkLoginUpliftBackgroundImage
    acceptedDescription(const std::optional<VelkLoginUpliftBackgroundImage>& loaded);
    // No scheme, no leading, trailing or doubled "/", no "." or ".." segment, no "?", "#",
    // "\" or control character; not empty.
    static bool isPlainRelativePath(const std::string& path);

    // Seams, read at each use: the account pages (the user manager by default) and the two
    // help-centre addresses (the configuration's by default).
    VelkAccountPages::Provider accountPages = VelkAccountPages::sharedUserManager();
    std::function<std::optional<platform::Url>()> aboutVelkAccountURL;
    std::function<std::optional<platform::Url>()> privacyURL;

private:
    void openHelpPage(const std::optional<platform::Url>& url);

    VelkScreenType screenType_;
    std::shared_ptr<VelkLoginUpliftViewController> vc_;
};

// Installs the maker of loginUplift (start-up; tests).
void installLoginUpliftCoordinatorMaker();

} // namespace tovix
