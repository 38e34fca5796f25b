#pragma once
// Stand-in of the in-app browser: a view controller of the headless toolkit, presented
// modally over the app on an address, with bar and control tints and a dismiss-button
// style. It renders nothing; the device shell and the tests drive it (the viewer closes it,
// or the page opens an address of the app).
// Presentation and dismissal follow ViewController.hpp: completions run in a later
// main-queue turn, and a screen that already presents refuses a second presentation.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::browser {

using Color = ui::Color;
// The screens a browser is presented from: the toolkit's view controllers.
using Screen = ui::ViewController;

enum class DismissButtonStyle { done, close, cancel };

class InAppBrowser;

class InAppBrowserDelegate {
public:
    virtual ~InAppBrowserDelegate() = default;
    // The viewer closed the browser with its dismiss button; told once it has closed.
    virtual void browserDidFinish(InAppBrowser& browser) = 0;
};

class InAppBrowser : public ui::ViewController {
public:
    static std::shared_ptr<InAppBrowser> create(Url url);
    explicit InAppBrowser(Url url);

    const Url& url() const { return url_; }
    std::optional<Color> preferredBarTintColor;
    std::optional<Color> preferredControlTintColor;
    DismissButtonStyle dismissButtonStyle = DismissButtonStyle::done;
    std::weak_ptr<InAppBrowserDelegate> delegate;

    // Presented and not being closed.
    bool isPresented() const { return presentingViewController() != nullptr && !isBeingDismissed(); }
    std::shared_ptr<Screen> presenter() const { return presentingViewController(); }
    bool lastPresentationAnimated() const { return lastTransitionAnimated(); }

    // Closing from the program (dismiss) does not tell the delegate.

    // Viewer actions, for the shell and the tests.
    // The dismiss button: the browser closes, then the delegate hears of it. False when the
    // browser is not presented or something is presented over it.
    bool tapDismissButton();
    // The page opens an address: the platform hands it to the app's open-address entry
    // (the application delegate's open-URL).
    void pageOpens(const Url& url);

    std::string describe() const override;

private:
    Url url_;
};

} // namespace platform::browser
