/*
 * Creates target events, fires them and attaches them to controls, bar items and accessibility
 * actions. Each path ends in the event's perform function, called with the locked target and a
 * Sender wrapping whatever was activated. The hasTarget flag travels with the weak target
 * throughout, so that an event made without a target still runs while one whose target has died
 * does not.
 */
#include "src/ios/Protocols/TargetEvent.hpp"

#include <algorithm>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Control.hpp"

namespace tovix {

TargetEvent TargetEvent::make(const std::shared_ptr<void>& target, std::string action, Perform perform) {
    TargetEvent event;
    event.target = target;
    // Recorded now because an expired weak pointer and one that never had a target both lock to
    // null later.
    event.hasTarget = target != nullptr;
    event.action = std::move(action);
    event.perform = std::move(perform);
    return event;
}

void TargetEvent::fire(const Sender& sender) const {
    if (!perform)
        return;
    // The strong reference keeps the target alive until perform returns, even if the handler drops
    // its last other owner.
    auto locked = target.lock();
    if (hasTarget && !locked)
        return;
    perform(locked, sender);
}

void registerTargetEvent(platform::ui::Control& control, const TargetEvent& event,
                         platform::ui::ControlEvents events) {
    auto target = event.target.lock();
    if (event.hasTarget && !target)
        return;
    const auto& registered = control.targetActions();
    bool already = std::any_of(registered.begin(), registered.end(), [&](const auto& entry) {
        // Neither pointer ordering before the other means both share one owner, or both are empty.
        // An entry covering a wider set of events also counts, so nothing is added for a subset of
        // it.
        return entry.action == event.action && entry.events.contains(events) && entry.hasTarget == event.hasTarget &&
               !entry.target.owner_before(event.target) && !event.target.owner_before(entry.target);
    });
    if (already)
        return;
    // Another target of the same action for these events gives way.
    control.removeTarget(nullptr, event.action, events);
    // The closure copies perform and not the event, so later changes to the caller's event have no
    // effect on the control.
    control.addTarget(target, event.action, events,
                      [perform = event.perform](const std::shared_ptr<void>& t, platform::ui::Control& sender) {
                          if (perform)
                              perform(t, Sender(std::static_pointer_cast<platform::ui::AccessibilityElement>(
                                             sender.shared_from_this())));
                      });
}

void setTargetEvent(const std::shared_ptr<platform::ui::BarButtonItem>& item, const TargetEvent& event) {
    // The item is captured weakly because the closure is handed to the item itself; a strong
    // capture kept there would form a cycle and the item would never be freed.
    std::weak_ptr<platform::ui::BarButtonItem> weakItem = item;
    auto perform = event.perform;
    bool hasTarget = event.hasTarget;
    std::weak_ptr<void> weakTarget = event.target;
    item->setAction(event.target.lock(), event.action, [weakItem, weakTarget, hasTarget, perform](platform::ui::BarButtonItem&) {
        auto t = weakTarget.lock();
        if (!perform || (hasTarget && !t))
            return;
        perform(t, Sender(std::static_pointer_cast<platform::ui::AccessibilityElement>(weakItem.lock())));
    });
}

std::shared_ptr<platform::ui::AccessibilityCustomAction> makeCustomAction(std::string name, const TargetEvent& event) {
    return platform::ui::AccessibilityCustomAction::create(
        std::move(name), [event](platform::ui::AccessibilityCustomAction& action) {
            // fire returns nothing, so a lost target has to be detected here for the action to
            // report that it was not handled.
            if (event.hasTarget && event.target.expired())
                return false;
            event.fire(Sender(action.shared_from_this()));
            return true;
        });
}

} // namespace tovix
