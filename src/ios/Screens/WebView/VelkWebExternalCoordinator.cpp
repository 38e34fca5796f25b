/*
 * Opens a web address in the in-app browser and reports when the viewer closes it. The factory
 * turns away screen types without an http or https address, then makes the browser and its
 * coordinator and links them by delegate. The browser's finish call is passed on as a dismissal
 * request, and the receiver decides what becomes of this coordinator.
 */
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"

#include <algorithm>
#include <cctype>

#include "platform/ui/MainThread.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

namespace {

bool isWebAddress(const platform::Url& url) {
    auto scheme = url.scheme();
    if (!scheme)
        return false;
    // Schemes are case-insensitive, so HTTPS has to pass as https. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::string lower = *scheme;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "http" || lower == "https";
}

} // namespace

std::shared_ptr<VelkWebExternalCoordinator>
VelkWebExternalCoordinator::create(const VelkScreenType& screenType) {
    platform::ui::requireMainThread("VelkWebExternalCoordinator", "init");
    auto url = screenType.asWebExternal();
    if (!screenType.is(VelkScreenType::Case::webExternal) || !url || !isWebAddress(*url))
        return nullptr;
    auto coordinator = std::make_shared<VelkWebExternalCoordinator>(
        platform::browser::InAppBrowser::create(*url), screenType);
    coordinator->vc_->delegate = std::shared_ptr<platform::browser::InAppBrowserDelegate>(coordinator);
    return coordinator;
}

void VelkWebExternalCoordinator::browserDidFinish(platform::browser::InAppBrowser&) {
    platform::ui::requireMainThread("VelkWebExternalCoordinator", "browserDidFinish");
    // With no living delegate the close goes unreported.
    if (auto d = delegate.lock())
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
}

void installVelkWebExternalCoordinatorMaker() {
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::webExternal,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return VelkWebExternalCoordinator::create(screenType);
        });
}

} // namespace tovix
