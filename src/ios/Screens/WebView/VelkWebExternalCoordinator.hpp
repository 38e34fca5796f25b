#pragma once
// The screen coordinator of an external web page: the page's address opens in the in-app
// browser, which routing presents full screen; when the viewer closes it with its dismiss
// button, the dismissal delegate (weak) hears didRequestDismiss once. Only web addresses
// (http or https) get a coordinator: anything else gives none, so routing reports a failed
// creation and its caller's handling runs. Main thread only.
#include <memory>

#include "platform/browser/InAppBrowser.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkWebExternalCoordinator : public VelkScreenCoordinator,
                                   public VelkCoordinatorDismissable,
                                   public VelkDismissalDelegating,
                                   public platform::browser::InAppBrowserDelegate {
public:
    // None unless the screen type is webExternal with an http or https address.
    static std::shared_ptr<VelkWebExternalCoordinator> create(const VelkScreenType& screenType);

    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return screenType_; }
    const std::shared_ptr<platform::browser::InAppBrowser>& browser() const { return vc_; }
    void start() override {}

    void browserDidFinish(platform::browser::InAppBrowser& browser) override;

    VelkWebExternalCoordinator(std::shared_ptr<platform::browser::InAppBrowser> vc, VelkScreenType screenType)
        : vc_(std::move(vc)), screenType_(std::move(screenType)) {}

private:
    std::shared_ptr<platform::browser::InAppBrowser> vc_;
    VelkScreenType screenType_;
};

// Installs the coordinator maker of webExternal.
void installVelkWebExternalCoordinatorMaker();

} // namespace tovix
