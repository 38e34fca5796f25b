/*
 * Holds the items to share, enforces the anchor rule and reports the outcome. checkPresentation
 * stops the program when an anchor is required but not set, and finish delivers the result to
 * completionWithItemsHandler, after dismissal if the sheet is presented.
 */
#include "platform/ui/ActivityViewController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/PopoverPresentationController.hpp"

namespace platform::ui {

std::shared_ptr<ActivityViewController>
ActivityViewController::create(std::vector<AnyValue> activityItems,
                               std::vector<std::string> applicationActivities) {
    return std::make_shared<ActivityViewController>(std::move(activityItems),
                                                    std::move(applicationActivities));
}

ActivityViewController::ActivityViewController(std::vector<AnyValue> activityItems,
                                               std::vector<std::string> applicationActivities)
    : items_(std::move(activityItems)), applicationActivities_(std::move(applicationActivities)) {
    modalPresentationStyle = ModalPresentationStyle::pageSheet;
}

void ActivityViewController::checkPresentation(const TraitCollection& traits) {
    // Regular width or the pad idiom is enough by itself to require an anchor; compact width on
    // another idiom passes without one.
    if (!traits.isRegularWidth() && traits.userInterfaceIdiom != UserInterfaceIdiom::pad)
        return;
    auto popover = popoverPresentationController();
    if (!popover || !popover->isAnchored())
        fatal("A share sheet presented on a regular-width or tablet screen needs an anchor: give its popover "
              "presentation controller a source view and rect, or a bar button item");
}

void ActivityViewController::finish(std::optional<std::string> activityType, bool completed) {
    requireMainThread("ActivityViewController", "finish");
    auto keep = shared_from_this();
    // The closure owns a reference to the sheet, so the handler can still be read from it if
    // dismissal releases the others. The returned items are passed as an empty list.
    auto run = [keep, activityType, completed] {
        auto self = std::static_pointer_cast<ActivityViewController>(keep);
        if (self->completionWithItemsHandler)
            self->completionWithItemsHandler(activityType, completed, {});
    };
    // With no presenter there is nothing to dismiss, so the handler runs before finish returns.
    if (presentingViewController())
        dismiss(true, run);
    else
        run();
}

} // namespace platform::ui
