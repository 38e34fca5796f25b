/*
 * Builds an alert and presents it, looking for a presenter itself when none is given. The search
 * goes from the delegate's window to the key window and takes the root view controller of the
 * first one found. If that gives nothing, the error is returned, no alert is made and the
 * completion is not called.
 */
#include "src/shared/Routing/VelkAlertDisplayable.hpp"

#include <iostream>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"

namespace tovix {

std::optional<VelkAlertDisplayableError> VelkAlertDisplayable::displayAlertMessage(
    std::optional<std::string> title, std::optional<std::string> message,
    std::shared_ptr<platform::ui::ViewController> presenter,
    std::optional<std::vector<std::shared_ptr<platform::ui::AlertAction>>> actions,
    std::function<void()> completion) const {
    if (!presenter) {
        auto& app = *platform::ui::Application::shared();
        std::shared_ptr<platform::ui::Window> window = app.delegate() ? app.delegate()->window() : nullptr;
        if (!window)
            window = app.keyWindow();
        if (window)
            presenter = window->rootViewController();
    }
    if (!presenter) {
        std::cout << "error - iOS no viewcontroller found to present alert vc" << std::endl;
        return VelkAlertDisplayableError::noPresentingViewControllerFound;
    }
    auto alert = platform::ui::AlertController::create(std::move(title), std::move(message),
                                                       platform::ui::AlertControllerStyle::alert);
    // An empty list is not the same as none: it adds no action, while a missing list brings the
    // "OK" action.
    if (actions) {
        for (auto& action : *actions)
            alert->addAction(action);
    } else {
        alert->addAction(platform::ui::AlertAction::create("OK", platform::ui::AlertActionStyle::cancel, {}));
    }
    presenter->present(alert, true, std::move(completion));
    return std::nullopt;
}

} // namespace tovix
