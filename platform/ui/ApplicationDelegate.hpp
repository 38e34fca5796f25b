#pragma once
// What the application tells the app's delegate. Every member has the platform's
// default body, so a delegate overrides only what it handles.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"

namespace platform::ui {

class Application;
class Window;
struct ApplicationShortcutItem;

// How the app was launched: by an address, from another app, or by a quick action.
struct LaunchOptions {
    std::optional<Url> url;
    std::optional<std::string> sourceApplication;
    std::shared_ptr<const ApplicationShortcutItem> shortcutItem;
    bool isEmpty() const { return !url && !sourceApplication && !shortcutItem; }
};

// Options that come with an address the app is asked to open.
struct OpenURLOptions {
    std::optional<std::string> sourceApplication;
    std::optional<AnyValue> annotation;
    bool openInPlace = false;
};

// Something the viewer was doing elsewhere; web browsing carries the page address.
struct UserActivity {
    static constexpr std::string_view browsingWebType = "BrowsingWeb";
    std::string activityType;
    std::optional<Url> webpageURL;
    AnyMap userInfo;
    std::optional<std::string> title;
};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The app's main window; a delegate that keeps none answers null (the default).
    virtual std::shared_ptr<Window> window() const { return nullptr; }

    virtual bool willFinishLaunching(Application&, const LaunchOptions&) { return true; }
    // False tells the platform not to handle the launch address or shortcut itself.
    virtual bool didFinishLaunching(Application&, const LaunchOptions&) { return true; }
    virtual void didBecomeActive(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void willTerminate(Application&) {}
    // Whether the app handled the address.
    virtual bool open(Application&, const Url&, const OpenURLOptions&) { return false; }
    // Whether the app handled the activity; the restoration handler is the platform's.
    virtual bool continueUserActivity(Application&, const UserActivity&,
                                      const std::function<void(const std::vector<std::shared_ptr<void>>&)>&) {
        return false;
    }
    // The viewer picked a quick action while the app ran; the completion answers whether
    // it was handled. The default answers no.
    virtual void performActionFor(Application&, const ApplicationShortcutItem&,
                                  const std::function<void(bool)>& completion) {
        completion(false);
    }
};

} // namespace platform::ui
