#pragma once
// Stand-in of the in-app browser: a modal web view opened on an address with bar and
// control tints and a dismiss-button style. It renders nothing; the device shell and
// the tests drive it (the viewer closes it, or the page opens an address of the app).
// Screens here are the least the browser needs until the headless toolkit exists: a
// presenting screen, navigation and tab containers, and the key window's root.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Url.hpp"

namespace platform::browser {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    bool operator==(const Color&) const = default;
};

enum class DismissButtonStyle { done, close, cancel };

class InAppBrowser;

// A screen that can present a browser or another screen.
class Screen : public std::enable_shared_from_this<Screen> {
public:
    enum class Kind { plain, navigation, tab };
    static std::shared_ptr<Screen> create(Kind kind = Kind::plain, std::string name = {});

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    // Navigation: the stack, the last is visible. Tab: the tabs.
    std::vector<std::shared_ptr<Screen>> children;
    std::optional<std::size_t> selectedIndex;
    std::shared_ptr<Screen> visibleChild() const;
    std::shared_ptr<Screen> selectedChild() const;

    // What this screen presents modally now.
    std::shared_ptr<Screen> presentedScreen;
    const std::shared_ptr<InAppBrowser>& presentedBrowser() const { return presentedBrowser_; }

    // Presents the browser; the completion runs in a later turn of the main queue.
    void present(const std::shared_ptr<InAppBrowser>& browser, bool animated,
                 std::function<void()> completion = {});

private:
    friend class InAppBrowser;
    Screen(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    Kind kind_;
    std::string name_;
    std::shared_ptr<InAppBrowser> presentedBrowser_;
};

// The application object as far as the browser needs it.
class Application {
public:
    static std::shared_ptr<Screen> keyWindowRoot();
    static void setKeyWindowRoot(std::shared_ptr<Screen> root);
    // The app's open-address entry: the platform hands it the app's own addresses that a page opens.
    using OpenURLHandler = std::function<void(const Url&)>;
    static void setOpenURLHandler(OpenURLHandler handler);
    static void open(const Url& url);
};

class InAppBrowserDelegate {
public:
    virtual ~InAppBrowserDelegate() = default;
    // The viewer closed the browser with its dismiss button.
    virtual void browserDidFinish(InAppBrowser& browser) = 0;
};

class InAppBrowser : public std::enable_shared_from_this<InAppBrowser> {
public:
    static std::shared_ptr<InAppBrowser> create(Url url);

    const Url& url() const { return url_; }
    std::optional<Color> preferredBarTintColor;
    std::optional<Color> preferredControlTintColor;
    DismissButtonStyle dismissButtonStyle = DismissButtonStyle::done;
    std::weak_ptr<InAppBrowserDelegate> delegate;

    bool isPresented() const { return presenter_.lock() != nullptr; }
    std::shared_ptr<Screen> presenter() const { return presenter_.lock(); }
    bool lastPresentationAnimated() const { return animated_; }

    // Closes the browser from the program; the completion runs in a later turn of the main
    // queue. The delegate is not told.
    void dismiss(bool animated, std::function<void()> completion = {});

    // Viewer actions, for the shell and the tests.
    // The dismiss button: the browser closes, then the delegate hears of it.
    void tapDismissButton();
    // The page opens an address: the platform hands it to the app's open-address entry.
    void pageOpens(const Url& url);

private:
    friend class Screen;
    explicit InAppBrowser(Url url) : url_(std::move(url)) {}
    void detach();
    Url url_;
    std::weak_ptr<Screen> presenter_;
    bool animated_ = false;
};

} // namespace platform::browser
