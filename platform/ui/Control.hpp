#pragma once
// The base of the controls: enabled, selected and highlighted flags, content alignment, and a
// target–action registry per control event.
//
// The registry is kept literally: every addTarget call adds one registration, in order, even
// when the same target, action and events are already registered, and sendActions runs each
// matching registration once per registration. Targets are held weakly; a registration whose
// target is gone is skipped (and still listed). A registration without a target always runs.
// A plain control performs no action itself: canPerformAction answers false, so callers that
// add a target only when the control "cannot perform" the action always add it.
//
// Thread: main thread only. Actions run synchronously, inline, in registration order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ControlEvents.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

enum class ContentHorizontalAlignment { center, left, right, fill, leading, trailing };
enum class ContentVerticalAlignment { center, top, bottom, fill };

class Control : public View {
public:
    // What an action runs: the sender is the control.
    using Handler = std::function<void(Control& sender)>;

    struct TargetAction {
        std::weak_ptr<void> target; // empty for a registration without a target
        bool hasTarget = false;
        std::string action; // the action's name, as the registration gave it
        ControlEvents events;
        Handler handler;
    };

    static std::shared_ptr<Control> create(Rect frame = {});
    explicit Control(Rect frame = {});
    const char* kindName() const override { return "Control"; }

    // ---- target–action
    // handler receives the target (locked) and the sender.
    void addTarget(const std::shared_ptr<void>& target, std::string action, ControlEvents events,
                   std::function<void(const std::shared_ptr<void>& target, Control& sender)> handler);
    // A member function of the target, with or without the sender.
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, std::string action, void (T::*method)(Control&),
                   ControlEvents events) {
        addTarget(std::static_pointer_cast<void>(target), std::move(action), events,
                  [method](const std::shared_ptr<void>& t, Control& sender) {
                      (static_cast<T*>(t.get())->*method)(sender);
                  });
    }
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, std::string action, void (T::*method)(),
                   ControlEvents events) {
        addTarget(
            std::static_pointer_cast<void>(target), std::move(action), events,
            [method](const std::shared_ptr<void>& t, Control&) { (static_cast<T*>(t.get())->*method)(); });
    }
    // A registration without a target (an action closure).
    void addAction(std::string action, ControlEvents events, Handler handler);

    // Removes the registrations of target (null: any target) and action (none: any action) for
    // the events; a registration keeps the events it is not removed for.
    void removeTarget(const std::shared_ptr<void>& target, const std::optional<std::string>& action,
                      ControlEvents events);

    const std::vector<TargetAction>& targetActions() const { return targetActions_; }
    // The live targets, each once, in registration order.
    std::vector<std::shared_ptr<void>> allTargets() const;
    ControlEvents allControlEvents() const;
    // The action names registered for target and an event; none when there are none.
    std::optional<std::vector<std::string>> actions(const std::shared_ptr<void>& target,
                                                    ControlEvents event) const;

    // Runs every registration whose events intersect events, in registration order.
    void sendActions(ControlEvents events);
    // Whether this control itself performs the named action: a plain control never does.
    virtual bool canPerformAction(const std::string& action, const std::shared_ptr<void>& sender) const;

    // ---- state
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ControlState state() const;
    // Called after any of the three flags changed.
    virtual void stateDidChange() {}

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment value);
    ContentVerticalAlignment contentVerticalAlignment() const { return vertical_; }
    void setContentVerticalAlignment(ContentVerticalAlignment value);

    // ---- the viewer's touch
    // Whether a tap reaches the control: enabled, taking user interaction and not hidden, nor
    // any of its ancestors, and nothing presented over it.
    bool canReceiveTouch() const;
    // A tap: touch down (highlighted), then touch up inside (unhighlighted) and the primary
    // action. Nothing happens when the tap cannot reach the control. True when it did.
    virtual bool tap();

protected:
    // The events a tap sends after touch down and touch up inside.
    virtual ControlEvents tapEvents() const {
        return ControlEvents::touchUpInside() | ControlEvents::primaryActionTriggered();
    }

private:
    std::vector<TargetAction> targetActions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    ContentHorizontalAlignment horizontal_ = ContentHorizontalAlignment::center;
    ContentVerticalAlignment vertical_ = ContentVerticalAlignment::center;
};

} // namespace platform::ui
