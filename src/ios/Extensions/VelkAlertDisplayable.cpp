/*
 * Builds an alert and presents it from the given controller or, failing that, from the root of the
 * delegate's window. displayErrorMessage picks a title and message for an error and passes them to
 * displayAlertMessage, which does the presenting. No state is kept between calls.
 */
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"

#include <iostream>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/UIAlertControllerA11Y.hpp"

namespace tovix {

using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

std::optional<VelkAlertDisplayableError> VelkAlertDisplayable::displayAlertMessage(
    std::optional<std::string> title, std::optional<std::string> message,
    std::shared_ptr<platform::ui::ViewController> presenter, std::shared_ptr<platform::ui::View> sourceView,
    std::shared_ptr<platform::ui::BarButtonItem> buttonItem,
    platform::ui::AlertControllerStyle preferredStyle, Actions actions,
    std::function<void()> completion) const {
    if (!presenter) {
        // Only the delegate's window counts: the key window is not asked.
        const auto& delegate = platform::ui::Application::shared()->delegate();
        // A missing delegate, window or root controller leaves presenter null, which the next test
        // reports.
        if (auto window = delegate ? delegate->window() : nullptr)
            presenter = window->rootViewController();
    }
    // Tested before the alert is built, so this failure has no effect beyond the console line.
    if (!presenter) {
        std::cerr << noPresenterMessage << std::endl;
        return VelkAlertDisplayableError::noPresentingViewControllerFound;
    }
    auto alert = UIAlertControllerA11Y::create(std::move(title), std::move(message), preferredStyle);
    // Not every alert has a popover controller, so the anchors are set only when one is returned.
    if (auto popover = alert->popoverPresentationController()) {
        popover->setSourceView(sourceView);
        popover->barButtonItem = std::move(buttonItem);
    }
    // An absent list and an empty one differ: only the absent list gets the default "OK".
    if (actions) {
        for (auto& action : *actions)
            alert->addAction(action);
    } else {
        alert->addAction(AlertAction::create("OK", AlertActionStyle::cancel));
    }
    presenter->present(alert, true, std::move(completion));
    return std::nullopt;
}

void VelkAlertDisplayable::displayErrorMessage(const platform::Error& error,
                                               std::optional<std::string> preferredTitle,
                                               std::optional<std::string> preferredMessage,
                                               std::shared_ptr<platform::ui::ViewController> presenter,
                                               Actions actions) const {
    // Each default gives way separately, and an empty preferred text still counts as given. The
    // result is dropped, so a missing presenter shows only on the console.
    auto format = defaultFormatForError(error);
    (void)displayAlertMessage(preferredTitle.value_or(std::move(format.title)),
                              preferredMessage.value_or(std::move(format.message)), std::move(presenter),
                              nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                              std::move(actions));
}

// Only the code is compared: -1009 gives the fixed network texts, while -1001 would give "Error"
// and the error's own description.
VelkAlertDisplayable::ErrorFormat VelkAlertDisplayable::defaultFormatForError(const platform::Error& error) {
    if (error.code() == notConnectedToInternetCode)
        return {networkUnavailableTitle, networkUnavailableMessage};
    return {"Error", error.localizedDescription()};
}

} // namespace tovix
