#pragma once
// Alerts and action sheets: a title, a message, a style and ordered actions. The platform's
// refusals stay: a second cancel action, and an action sheet without an anchor shown on a
// regular-width or tablet screen, are fatal errors. The shell or a test taps an action by
// its title: the alert is dismissed, then the action's handler runs.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.hpp"

namespace platform::ui {

enum class AlertControllerStyle { actionSheet, alert };
enum class AlertActionStyle { default_, cancel, destructive };

class AlertAction {
public:
    using Handler = std::function<void(AlertAction&)>;
    static std::shared_ptr<AlertAction> create(std::optional<std::string> title, AlertActionStyle style,
                                               Handler handler = {});
    AlertAction(std::optional<std::string> title, AlertActionStyle style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    const std::optional<std::string>& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled = true;
    const Handler& handler() const { return handler_; }
    std::optional<std::string> accessibilityIdentifier;

private:
    std::optional<std::string> title_;
    AlertActionStyle style_;
    Handler handler_;
};

class AlertController : public ViewController {
public:
    static std::shared_ptr<AlertController> create(std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   AlertControllerStyle preferredStyle);
    AlertController(std::optional<std::string> title, std::optional<std::string> message,
                    AlertControllerStyle preferredStyle);

    std::optional<std::string> message;
    AlertControllerStyle preferredStyle() const { return style_; }
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    // In order; a second cancel action is a fatal error.
    void addAction(std::shared_ptr<AlertAction> action);
    std::shared_ptr<AlertAction> preferredAction;
    // Text fields the alert shows, by the configuration each was added with (records).
    void addTextField(std::function<void(std::size_t index)> configurationHandler = {});
    std::size_t textFieldCount() const { return textFields_; }
    std::optional<Color> tintColor;

    // The viewer taps the first enabled action with this title. False when there is none.
    bool tapAction(const std::string& title);
    // The same, for an action without a title or by position.
    bool tapAction(std::size_t index);

    std::string describe() const override;

protected:
    bool usesPopoverPresentation() const override;
    void checkPresentation(const TraitCollection& traits) override;

private:
    bool perform(const std::shared_ptr<AlertAction>& action);
    AlertControllerStyle style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::size_t textFields_ = 0;
};

} // namespace platform::ui
