#pragma once
// The least of the app's alert presentation that routing needs: an alert with an optional
// title and message, presented animated by the given view controller or, without one, by
// the root view controller of the application delegate's window (else the key window's).
// The app-access issue replaces this with its full form. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertController.hpp"

namespace tovix {

enum class VelkAlertDisplayableError { noPresentingViewControllerFound };

class VelkAlertDisplayable {
public:
    virtual ~VelkAlertDisplayable() = default;

    // Without actions: a single "OK" action of cancel style.
    std::optional<VelkAlertDisplayableError> displayAlertMessage(
        std::optional<std::string> title, std::optional<std::string> message,
        std::shared_ptr<platform::ui::ViewController> presenter = nullptr,
        std::optional<std::vector<std::shared_ptr<platform::ui::AlertAction>>> actions = std::nullopt,
        std::function<void()> completion = {}) const;
};

} // namespace tovix
