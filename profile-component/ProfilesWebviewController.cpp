/*
 * Opens an account page in an in-app browser and keeps a record of it until it closes.
 * launchWebview completes the address, configures the browser and stores it with its page set. The
 * record is cleared by dismissWebview when the program closes the page, or by
 * safariViewControllerDidFinish when the browser reports its own end; only the second can post an
 * account update.
 */
#include "profile-component/ProfilesWebviewController.hpp"

#include <iostream>

#include "platform/notifications/NotificationCenter.hpp"
#include "profile-component/Constants.hpp"

namespace profiles {

using platform::browser::DismissButtonStyle;
using platform::browser::InAppBrowser;

std::string loggableAddress(const platform::Url& url) {
    auto components = platform::UrlComponents::fromUrl(url, true);
    if (!components)
        return "<address>";
    components->setQuery(std::nullopt);
    components->setFragment(std::nullopt);
    // User and password go as well, since credentials written into an address would otherwise
    // reach the log.
    components->setUser(std::nullopt);
    components->setPassword(std::nullopt);
    return components->string().value_or("<address>");
}

ProfilesWebviewController::ProfilesWebviewController(
    std::shared_ptr<platform::notifications::NotificationCenter> center)
    : center_(center ? std::move(center) : platform::notifications::NotificationCenter::defaultCenter()) {}

void ProfilesWebviewController::launchWebview(const std::shared_ptr<platform::browser::Screen>& fromview,
                                              const platform::Url& withURL, ScreenSet screen,
                                              const std::string& snowplowToken,
                                              std::optional<platform::browser::Color> barTintColor,
                                              std::optional<platform::browser::Color> controlTintColor) {
    std::clog << "** URL: Passed " << loggableAddress(withURL) << "\n";
    auto components = platform::UrlComponents::fromUrl(withURL, true);
    if (!components)
        return;
    // Query items already in the address are kept and the token is added last; an empty token
    // leaves the query untouched.
    if (!snowplowToken.empty()) {
        auto items = components->queryItems().value_or(std::vector<platform::UrlQueryItem>{});
        items.emplace_back(Constants::snowplowToken, snowplowToken);
        components->setQueryItems(items);
    }
    auto url = components->url();
    if (!url)
        return;
    std::clog << "** URL: " << loggableAddress(*url) << "\n";

    auto browser = InAppBrowser::create(*url);
    // Passed as a weak reference, because safariVC already owns the browser; this object must
    // itself be held by a shared_ptr.
    browser->delegate = weak_from_this();
    browser->preferredBarTintColor = barTintColor;
    browser->preferredControlTintColor = controlTintColor;
    browser->dismissButtonStyle =
        screen == ScreenSet::settings ? DismissButtonStyle::close : DismissButtonStyle::cancel;
    safariVC = browser;
    fromScreen = screen;
    if (fromview)
        fromview->present(browser, true);
}

void ProfilesWebviewController::dismissWebview(std::function<void()> onCompletion) {
    if (!safariVC) {
        if (onCompletion)
            onCompletion();
        return;
    }
    // Both members are cleared before dismiss runs, so a completion that launches another page
    // does not have its new state wiped.
    auto browser = safariVC;
    safariVC.reset();
    fromScreen.reset();
    browser->dismiss(false, std::move(onCompletion));
}

void ProfilesWebviewController::safariViewControllerDidFinish(InAppBrowser&) {
    // After dismissWebview no page set is recorded, so a late finish report posts nothing.
    if (!fromScreen)
        return;
    if (*fromScreen == ScreenSet::settings)
        center_->post(VelkProfilesAccountUpdate);
    safariVC.reset();
    fromScreen.reset();
}

} // namespace profiles
