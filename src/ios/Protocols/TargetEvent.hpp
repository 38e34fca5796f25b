#pragma once
// The pair (target, action) by which the UI operations receive a tap handler, and the sender
// a handler is given. The target is held weakly: an action whose target is gone does nothing.
// Registration on a control happens once per (target, action, event): registering the same
// pair again changes nothing, another target for the same action and event replaces the
// earlier one, so a reused cell's button runs its handler once per tap.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/ControlEvents.hpp"

namespace platform::ui {
class BarButtonItem;
class Control;
} // namespace platform::ui

namespace tovix {

// What delivered an action: a toolkit object (a control, a bar item), a custom accessibility
// action, a plain value, or nothing.
class Sender {
public:
    Sender() = default;
    Sender(std::shared_ptr<platform::ui::AccessibilityElement> element) : element_(std::move(element)) {}
    Sender(std::shared_ptr<platform::ui::AccessibilityCustomAction> action) : action_(std::move(action)) {}
    Sender(platform::AnyValue value) : value_(std::move(value)) {}

    const std::shared_ptr<platform::ui::AccessibilityElement>& element() const { return element_; }
    const std::shared_ptr<platform::ui::AccessibilityCustomAction>& customAction() const { return action_; }
    const std::optional<platform::AnyValue>& value() const { return value_; }
    bool isAbsent() const { return !element_ && !action_ && !value_; }

private:
    std::shared_ptr<platform::ui::AccessibilityElement> element_;
    std::shared_ptr<platform::ui::AccessibilityCustomAction> action_;
    std::optional<platform::AnyValue> value_;
};

struct TargetEvent {
    using Perform = std::function<void(const std::shared_ptr<void>& target, const Sender& sender)>;

    std::weak_ptr<void> target;
    bool hasTarget = false;
    std::string action; // the action's name, as the runtime would know it
    Perform perform;

    // A member function of the target that takes the sender.
    template <typename T>
    static TargetEvent make(const std::shared_ptr<T>& target, std::string action, void (T::*method)(const Sender&)) {
        TargetEvent event;
        event.target = std::static_pointer_cast<void>(target);
        event.hasTarget = target != nullptr;
        event.action = std::move(action);
        event.perform = [method](const std::shared_ptr<void>& t, const Sender& sender) {
            (static_cast<T*>(t.get())->*method)(sender);
        };
        return event;
    }
    // Any code; the target is only held (weakly) and handed back.
    static TargetEvent make(const std::shared_ptr<void>& target, std::string action, Perform perform);

    // Runs the action for sender: nothing when the target is gone or there is no action.
    void fire(const Sender& sender) const;
};

// The three header items' events.
struct HeaderTargetEvents {
    TargetEvent menu;
    TargetEvent search;
    TargetEvent profiles;
};

// The event on the control for events, once per (target, action): see above.
void registerTargetEvent(platform::ui::Control& control, const TargetEvent& event,
                         platform::ui::ControlEvents events = platform::ui::ControlEvents::touchUpInside());
// The bar item's one target and action (the item is the sender).
void setTargetEvent(const std::shared_ptr<platform::ui::BarButtonItem>& item, const TargetEvent& event);
// A custom action named name that fires the event with itself as the sender.
std::shared_ptr<platform::ui::AccessibilityCustomAction> makeCustomAction(std::string name, const TargetEvent& event);

} // namespace tovix
