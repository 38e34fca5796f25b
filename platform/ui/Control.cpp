/*
 * Keeps a control's flags and its list of registered actions, and turns a tap into calls of those
 * actions. Each registration pairs a set of event bits with a handler, and sendActions runs the
 * ones whose bits overlap the events sent. tap drives the whole path: it checks that a touch can
 * arrive, sets and clears the highlight, and sends the events in two steps. Changes to a flag
 * reach subclasses through stateDidChange. Sending needs a control owned by a shared_ptr, because
 * it takes shared_from_this.
 */
#include "platform/ui/Control.hpp"

#include <algorithm>
#include <utility>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {

// Compares ownership, not addresses, so it still works after the target has expired, when lock
// would give null for any dead target.
bool sameTarget(const std::weak_ptr<void>& weak, const std::shared_ptr<void>& target) {
    return !weak.owner_before(target) && !target.owner_before(weak);
}

template <typename Bits, std::size_t N>
std::string joinNames(std::uint32_t bits, const std::pair<std::uint32_t, const char*> (&names)[N],
                      const char* none) {
    // State bits 0 and 2 give "highlighted|selected". Bits without an entry in the table are left
    // out, and if nothing matched the text is the none word.
    std::string out;
    for (const auto& [bit, name] : names)
        if (bits & bit) {
            if (!out.empty())
                out += "|";
            out += name;
        }
    return out.empty() ? none : out;
}

} // namespace

std::string describe(ControlEvents events) {
    // Tested first so that the full mask gives one word and not the list of every named bit.
    if (events == ControlEvents::allEvents())
        return "allEvents";
    static const std::pair<std::uint32_t, const char*> names[] = {{1u << 0, "touchDown"},
                                                                  {1u << 1, "touchDownRepeat"},
                                                                  {1u << 2, "touchDragInside"},
                                                                  {1u << 3, "touchDragOutside"},
                                                                  {1u << 4, "touchDragEnter"},
                                                                  {1u << 5, "touchDragExit"},
                                                                  {1u << 6, "touchUpInside"},
                                                                  {1u << 7, "touchUpOutside"},
                                                                  {1u << 8, "touchCancel"},
                                                                  {1u << 12, "valueChanged"},
                                                                  {1u << 13, "primaryActionTriggered"},
                                                                  {1u << 16, "editingDidBegin"},
                                                                  {1u << 17, "editingChanged"},
                                                                  {1u << 18, "editingDidEnd"},
                                                                  {1u << 19, "editingDidEndOnExit"}};
    return joinNames<ControlEvents>(events.bits, names, "none");
}

std::string describe(ControlState state) {
    static const std::pair<std::uint32_t, const char*> names[] = {
        {1u << 0, "highlighted"}, {1u << 1, "disabled"}, {1u << 2, "selected"}, {1u << 3, "focused"}};
    return joinNames<ControlState>(state.bits, names, "normal");
}

std::shared_ptr<Control> Control::create(Rect frame) {
    return std::make_shared<Control>(frame);
}

Control::Control(Rect frame) : View(frame) {}

void Control::addTarget(const std::shared_ptr<void>& target, std::string action, ControlEvents events,
                        std::function<void(const std::shared_ptr<void>& target, Control& sender)> handler) {
    requireMainThread(kindName(), "addTarget");
    TargetAction entry;
    entry.target = target;
    entry.hasTarget = target != nullptr;
    entry.action = std::move(action);
    entry.events = events;
    std::weak_ptr<void> weak = target;
    // Remembered separately because a failed lock cannot tell a target that died from one that was
    // never given. The first must be skipped, the second still runs with null. The closure holds
    // the target weakly, so registering does not extend its life, and the lock keeps it alive
    // during the call.
    bool hasTarget = entry.hasTarget;
    entry.handler = [weak, hasTarget, handler = std::move(handler)](Control& sender) {
        if (!hasTarget) {
            handler(nullptr, sender);
            return;
        }
        if (auto t = weak.lock())
            handler(t, sender);
    };
    targetActions_.push_back(std::move(entry));
}

void Control::addAction(std::string action, ControlEvents events, Handler handler) {
    requireMainThread(kindName(), "addAction");
    TargetAction entry;
    entry.action = std::move(action);
    entry.events = events;
    // hasTarget stays false, so removeTarget reaches this entry only with a null target, and
    // actions lists it only for a null target.
    entry.handler = std::move(handler);
    targetActions_.push_back(std::move(entry));
}

void Control::removeTarget(const std::shared_ptr<void>& target, const std::optional<std::string>& action,
                           ControlEvents events) {
    requireMainThread(kindName(), "removeTarget");
    for (auto& entry : targetActions_) {
        bool targetMatches = !target || (entry.hasTarget && sameTarget(entry.target, target));
        bool actionMatches = !action || entry.action == *action;
        // Clears only the given bits: an entry for touchDown and touchUpInside stays registered
        // for touchUpInside when touchDown is removed.
        if (targetMatches && actionMatches)
            entry.events = entry.events & ~events;
    }
    // Entries are erased after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(targetActions_, [](const TargetAction& e) { return e.events.isEmpty(); });
}

std::vector<std::shared_ptr<void>> Control::allTargets() const {
    std::vector<std::shared_ptr<void>> out;
    for (const auto& entry : targetActions_) {
        auto t = entry.target.lock();
        if (t && std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(std::move(t));
    }
    return out;
}

ControlEvents Control::allControlEvents() const {
    ControlEvents all;
    // Entries whose target has expired still count here, unlike in allTargets.
    for (const auto& entry : targetActions_)
        all = all | entry.events;
    return all;
}

std::optional<std::vector<std::string>> Control::actions(const std::shared_ptr<void>& target,
                                                         ControlEvents event) const {
    std::vector<std::string> out;
    for (const auto& entry : targetActions_) {
        // A null target selects the entries without a target here, whereas in removeTarget it
        // matches every entry.
        bool targetMatches = target ? entry.hasTarget && sameTarget(entry.target, target) : !entry.hasTarget;
        if (targetMatches && entry.events.intersects(event))
            out.push_back(entry.action);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

void Control::sendActions(ControlEvents events) {
    requireMainThread(kindName(), "sendActions");
    // A copy: an action may add or remove registrations; those apply from the next send.
    auto entries = targetActions_;
    // An action may release the last outside reference to this control, which the remaining loop
    // still uses.
    auto keepAlive = shared_from_this();
    for (const auto& entry : entries)
        if (entry.events.intersects(events) && entry.handler)
            entry.handler(*this);
}

bool Control::canPerformAction(const std::string&, const std::shared_ptr<void>&) const {
    return false;
}

void Control::setEnabled(bool enabled) {
    requireMainThread(kindName(), "setEnabled");
    // The flag is stored before the callback, so an override of stateDidChange reads the new
    // state. Setting the same value again calls nothing.
    if (std::exchange(enabled_, enabled) != enabled)
        stateDidChange();
}

void Control::setSelected(bool selected) {
    requireMainThread(kindName(), "setSelected");
    if (std::exchange(selected_, selected) != selected)
        stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    requireMainThread(kindName(), "setHighlighted");
    if (std::exchange(highlighted_, highlighted) != highlighted)
        stateDidChange();
}

ControlState Control::state() const {
    ControlState s;
    if (highlighted_)
        s = s | ControlState::highlighted();
    if (!enabled_)
        s = s | ControlState::disabled();
    if (selected_)
        s = s | ControlState::selected();
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment value) {
    requireMainThread(kindName(), "setContentHorizontalAlignment");
    // Only stored: alignment is not part of state(), so stateDidChange is not called.
    horizontal_ = value;
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment value) {
    requireMainThread(kindName(), "setContentVerticalAlignment");
    vertical_ = value;
}

bool Control::canReceiveTouch() const {
    if (!enabled_)
        return false;
    // Each view's own alpha is tested, not the product along the chain: a control at 0.05 inside a
    // parent at 0.05 still passes.
    if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01)
        return false;
    for (auto v = superview(); v; v = v->superview())
        if (v->isHidden() || !v->isUserInteractionEnabled() || v->alpha() < 0.01)
            return false;
    return !isBehind();
}

bool Control::tap() {
    requireMainThread(kindName(), "tap");
    if (!canReceiveTouch())
        return false;
    // Needed across both sends, because the reference sendActions takes ends when it returns.
    auto keepAlive = shared_from_this();
    // Touch-down actions see the control highlighted, and the tap events arrive after the
    // highlight is cleared. Reachability is not checked again in between.
    setHighlighted(true);
    sendActions(ControlEvents::touchDown());
    setHighlighted(false);
    // Sent as one combined set, so an entry registered for both touchUpInside and
    // primaryActionTriggered runs once per tap, not twice.
    sendActions(tapEvents());
    return true;
}

} // namespace platform::ui
