/*
 * Declares the browser control as an interface together with its implementation. safariVC and
 * fromScreen describe the current page as a pair: a launch sets both, and dismissing or finishing
 * clears both. The browser reports its end through browserDidFinish, which leads to the same
 * clean-up.
 */
#pragma once
// Owns the one in-app browser the account component shows at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/Url.hpp"
#include "profile-component/ScreenSet.hpp"

namespace platform::notifications {
class NotificationCenter;
}

namespace profiles {

class ProfilesWebviewProtocol {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~ProfilesWebviewProtocol() = default;
    virtual void launchWebview(const std::shared_ptr<platform::browser::Screen>& fromview,
                               const platform::Url& withURL, ScreenSet screen,
                               const std::string& snowplowToken,
                               std::optional<platform::browser::Color> barTintColor,
                               std::optional<platform::browser::Color> controlTintColor) = 0;
    virtual void dismissWebview(std::function<void()> onCompletion) = 0;
    virtual void safariViewControllerDidFinish(platform::browser::InAppBrowser& controller) = 0;
};

class ProfilesWebviewController : public ProfilesWebviewProtocol,
                                  public platform::browser::InAppBrowserDelegate,
                                  public std::enable_shared_from_this<ProfilesWebviewController> {
public:
    // A null center selects the default center; passing one directs the posts there instead.
    explicit ProfilesWebviewController(
        std::shared_ptr<platform::notifications::NotificationCenter> center = nullptr);

    // Set once a launch has a valid address, and empty again after dismissal or finish.
    std::shared_ptr<platform::browser::InAppBrowser> safariVC;
    // Decides what a finish report does: settings posts an account update, the other page sets
    // post nothing.
    std::optional<ScreenSet> fromScreen;

    void launchWebview(const std::shared_ptr<platform::browser::Screen>& fromview,
                       const platform::Url& withURL, ScreenSet screen, const std::string& snowplowToken,
                       std::optional<platform::browser::Color> barTintColor,
                       std::optional<platform::browser::Color> controlTintColor) override;
    void dismissWebview(std::function<void()> onCompletion) override;
    void safariViewControllerDidFinish(platform::browser::InAppBrowser& controller) override;
    // Adapts the browser's delegate call to the method name the protocol uses.
    void browserDidFinish(platform::browser::InAppBrowser& browser) override {
        safariViewControllerDidFinish(browser);
    }

private:
    std::shared_ptr<platform::notifications::NotificationCenter> center_;
};

// The address for the console: scheme, host, port and path, without query or fragment,
// which can carry the signed account values.
std::string loggableAddress(const platform::Url& url);

} // namespace profiles
