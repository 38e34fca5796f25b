#pragma once
// What an alert over a screen shows, as the screens' suites compare it: its title, message and
// buttons in order.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui::tests {

struct ShownAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool operator==(const ShownAlert&) const = default;

    // "title / message [first;second;]"
    std::string text() const {
        std::string out = title + " / " + message + " [";
        for (const auto& b : buttons)
            out += b + ";";
        return out + "]";
    }
};

inline void PrintTo(const ShownAlert& s, std::ostream* os) {
    *os << "\"" << s.title << "\" / \"" << s.message << "\" [";
    for (const auto& b : s.buttons)
        *os << b << ";";
    *os << "]";
}

// The alert the presenter shows, if any.
inline std::optional<ShownAlert> shownAlert(const std::shared_ptr<ViewController>& presenter) {
    auto alert = presenter ? std::dynamic_pointer_cast<AlertController>(presenter->presentedViewController()) : nullptr;
    if (!alert)
        return std::nullopt;
    ShownAlert shown{alert->title().value_or(""), alert->message.value_or(""), {}};
    for (const auto& action : alert->actions())
        shown.buttons.push_back(action->title().value_or(""));
    return shown;
}

// The text of the alert the presenter shows, empty without one.
inline std::string shownAlertText(const std::shared_ptr<ViewController>& presenter) {
    auto shown = shownAlert(presenter);
    return shown ? shown->text() : "";
}

} // namespace platform::ui::tests
