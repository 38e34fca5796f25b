#pragma once
// Shortcuts screens use while building their views in code: the ready-styled pill button, a
// line under a button's title, add-and-configure for child views, pinning a view to its
// parent, the safe-area guide as a constraint target and joining attributed texts.
// Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

// A new plain button: the title in the "topic" style in the app's white at the viewer's
// text size, corner radius 15 (clipped), the app's grey background, 10 points of inset left
// and right, exactly 30 points high.
std::shared_ptr<platform::ui::Button> pillButton(const std::string& title);

// Adds a line of lineHeight under the button's title label (or the button itself without
// one), edge to edge with it, its bottom lineOffset below that bottom. Each call adds a line.
void underlineButtonTitle(platform::ui::Button& button, double lineHeight,
                          const platform::ui::Color& lineColor, double lineOffset);

// Adds the child as the parent's last child, then hands it to the configuration (the child
// already has its parent then), and gives it back.
template <class Child, class Configure>
std::shared_ptr<Child> add(platform::ui::View& parent, std::shared_ptr<Child> child, Configure&& then) {
    parent.addSubview(child);
    std::forward<Configure>(then)(*child);
    return child;
}

// The same for an arranged child of a stack view, appended last.
template <class Child, class Configure>
std::shared_ptr<Child> addArranged(platform::ui::StackView& stack, std::shared_ptr<Child> child,
                                   Configure&& then) {
    stack.addArrangedSubview(child);
    std::forward<Configure>(then)(*child);
    return child;
}

// Constrains all four edges to the parent's. Without a parent the program stops with
// "an attempt to snap to superview edges when superview is nil.".
void snapToSuperView(platform::ui::View& view);

// The view's safe-area layout guide, as a constraint target.
const std::shared_ptr<platform::ui::LayoutGuide>& safeArea(platform::ui::View& view);

// The parts in order, each with its own attributes; empty for no parts.
platform::ui::AttributedString toAttributedString(const std::vector<platform::ui::AttributedString>& parts);

} // namespace tovix
