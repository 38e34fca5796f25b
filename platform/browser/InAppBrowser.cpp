#include "platform/browser/InAppBrowser.hpp"

#include <mutex>

#include "platform/dispatch/Dispatch.hpp"

namespace platform::browser {

namespace {
struct AppState {
    std::mutex mutex;
    std::shared_ptr<Screen> root;
    Application::OpenURLHandler openURL;
};
AppState& app() {
    static AppState state;
    return state;
}

void later(std::function<void()> block) {
    if (block)
        dispatch::DispatchQueue::main()->async(std::move(block));
}
} // namespace

std::shared_ptr<Screen> Screen::create(Kind kind, std::string name) {
    return std::shared_ptr<Screen>(new Screen(kind, std::move(name)));
}

std::shared_ptr<Screen> Screen::visibleChild() const {
    if (kind_ != Kind::navigation || children.empty())
        return nullptr;
    return children.back();
}

std::shared_ptr<Screen> Screen::selectedChild() const {
    if (kind_ != Kind::tab || !selectedIndex || *selectedIndex >= children.size())
        return nullptr;
    return children[*selectedIndex];
}

void Screen::present(const std::shared_ptr<InAppBrowser>& browser, bool animated,
                     std::function<void()> completion) {
    if (!browser)
        return;
    if (auto old = browser->presenter())
        old->presentedBrowser_.reset();
    presentedBrowser_ = browser;
    browser->presenter_ = weak_from_this();
    browser->animated_ = animated;
    later(std::move(completion));
}

std::shared_ptr<Screen> Application::keyWindowRoot() {
    std::lock_guard lock(app().mutex);
    return app().root;
}

void Application::setKeyWindowRoot(std::shared_ptr<Screen> root) {
    std::lock_guard lock(app().mutex);
    app().root = std::move(root);
}

void Application::setOpenURLHandler(OpenURLHandler handler) {
    std::lock_guard lock(app().mutex);
    app().openURL = std::move(handler);
}

void Application::open(const Url& url) {
    OpenURLHandler handler;
    {
        std::lock_guard lock(app().mutex);
        handler = app().openURL;
    }
    if (handler)
        handler(url);
}

std::shared_ptr<InAppBrowser> InAppBrowser::create(Url url) {
    return std::shared_ptr<InAppBrowser>(new InAppBrowser(std::move(url)));
}

void InAppBrowser::detach() {
    if (auto screen = presenter_.lock(); screen && screen->presentedBrowser_.get() == this)
        screen->presentedBrowser_.reset();
    presenter_.reset();
}

void InAppBrowser::dismiss(bool animated, std::function<void()> completion) {
    animated_ = animated;
    auto keep = shared_from_this();
    detach();
    later(std::move(completion));
}

void InAppBrowser::tapDismissButton() {
    auto keep = shared_from_this();
    detach();
    if (auto d = delegate.lock())
        d->browserDidFinish(*this);
}

void InAppBrowser::pageOpens(const Url& url) {
    Application::open(url);
}

} // namespace platform::browser
