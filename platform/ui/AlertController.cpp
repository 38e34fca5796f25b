/*
 * Collects an alert's actions and text field count, checks the anchor rule and turns a tap into a
 * dismissal followed by the action's handler. Both tapAction forms pick an action and leave the
 * rest to perform. The style fixed at construction decides which rules apply: text fields need an
 * alert, the anchor check concerns an action sheet.
 */
#include "platform/ui/AlertController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/PopoverPresentationController.hpp"

namespace platform::ui {

std::shared_ptr<AlertAction> AlertAction::create(std::optional<std::string> title, AlertActionStyle style,
                                                 Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

std::shared_ptr<AlertController> AlertController::create(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         AlertControllerStyle preferredStyle) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), preferredStyle);
}

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle preferredStyle)
    : message(std::move(message)), style_(preferredStyle) {
    setTitle(std::move(title));
    // Alerts cover the presenter with see-through: it stays on screen.
    modalPresentationStyle = ModalPresentationStyle::overFullScreen;
}

// An action sheet titled Share gives "AlertController(actionSheet, Share)"; without a title the
// comma part is left out.
std::string AlertController::describe() const {
    return std::string("AlertController(") +
           (style_ == AlertControllerStyle::alert ? "alert" : "actionSheet") +
           (title() ? ", " + *title() : "") + ")";
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    requireMainThread("AlertController", "addAction");
    if (!action)
        return;
    // Checked before the push, so the list never holds two cancel actions. A null action was
    // already ignored above.
    if (action->style() == AlertActionStyle::cancel)
        for (auto& existing : actions_)
            if (existing->style() == AlertActionStyle::cancel)
                fatal("AlertController can only have one action with a style of cancel");
    actions_.push_back(std::move(action));
}

void AlertController::addTextField(std::function<void(std::size_t)> configurationHandler) {
    requireMainThread("AlertController", "addTextField");
    if (style_ != AlertControllerStyle::alert)
        fatal("Text fields can only be added to an alert controller of the alert style");
    // The handler gets the position before the increment: for the first field it receives 0, while
    // textFieldCount() already reads 1.
    const std::size_t index = textFields_++;
    if (configurationHandler)
        configurationHandler(index);
}

// An action sheet is a popover whatever the base class answers; an alert takes the base's answer.
bool AlertController::usesPopoverPresentation() const {
    return style_ == AlertControllerStyle::actionSheet || ViewController::usesPopoverPresentation();
}

void AlertController::checkPresentation(const TraitCollection& traits) {
    if (style_ != AlertControllerStyle::actionSheet)
        return;
    // Either regular width or the pad idiom calls for an anchor, so a narrow window on a tablet
    // still needs one.
    if (!traits.isRegularWidth() && traits.userInterfaceIdiom != UserInterfaceIdiom::pad)
        return;
    auto popover = popoverPresentationController();
    if (!popover || !popover->isAnchored())
        fatal(
            "An action sheet presented on a regular-width or tablet screen needs an anchor: give its popover "
            "presentation controller a source view and rect, or a bar button item (" +
            describe() + ")");
}

// Returns false for a null or disabled action and leaves the alert as it is; otherwise true, even
// if the action has no handler.
bool AlertController::perform(const std::shared_ptr<AlertAction>& action) {
    if (!action || !action->isEnabled)
        return false;
    // Holds the controller until perform returns, since dismissing or the handler may drop the
    // last other reference. The closure holds the action in the same way.
    auto keep = shared_from_this();
    auto run = [action] {
        if (action->handler())
            action->handler()(*action);
    };
    if (presentingViewController())
        dismiss(true, run);
    else
        run();
    return true;
}

bool AlertController::tapAction(const std::string& title) {
    requireMainThread("AlertController", "tapAction");
    // A disabled action is skipped, so a later enabled one with the same title can still be
    // tapped. An action without a title matches no string, not even an empty one.
    for (auto& action : actions_)
        if (action->title() == title && action->isEnabled)
            return perform(action);
    return false;
}

bool AlertController::tapAction(std::size_t index) {
    requireMainThread("AlertController", "tapAction");
    // The index counts disabled actions too. The range test comes first, so actions_ is not read
    // past its end.
    return index < actions_.size() && perform(actions_[index]);
}

} // namespace platform::ui
