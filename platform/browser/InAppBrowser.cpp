/*
 * Carries out the in-app browser's two viewer actions on the main thread: the dismiss button
 * closes the browser and then tells its delegate, and an address opened by the page goes to the
 * shared application.
 */
#include "platform/browser/InAppBrowser.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::browser {

std::shared_ptr<InAppBrowser> InAppBrowser::create(Url url) {
    return std::make_shared<InAppBrowser>(std::move(url));
}

InAppBrowser::InAppBrowser(Url url) : url_(std::move(url)) {
    // The browser covers the app: the presenter leaves the screen while it shows.
    modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
}

std::string InAppBrowser::describe() const {
    return "InAppBrowser";
}

bool InAppBrowser::tapDismissButton() {
    ui::requireMainThread("InAppBrowser", "tapDismissButton");
    if (!isPresented() || (isViewLoaded() && view()->isBehind()))
        return false;
    // The completion holds the browser itself so that it lives until told; the delegate is weak
    // and may be gone by then.
    auto self = std::static_pointer_cast<InAppBrowser>(shared_from_this());
    dismiss(true, [self] {
        if (auto d = self->delegate.lock())
            d->browserDidFinish(*self);
    });
    return true;
}

void InAppBrowser::pageOpens(const Url& url) {
    ui::requireMainThread("InAppBrowser", "pageOpens");
    ui::Application::shared()->openURL(url);
}

} // namespace platform::browser
