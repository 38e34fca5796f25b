// Link rows, their accessibility items and custom actions, and the collection-view look-ups.
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

namespace ui = platform::ui;

// Reuses the parent's buttons by position: link 0 goes to subview 0, and so on. Missing buttons
// are made and added at the end, surplus subviews are hidden, not removed, so a later longer list
// can take them up again. parentView must not be null once there are links.
void VelkUIConfigurable::configureVelkLinkButton(const std::vector<VelkLink>& links,
                                                 const std::shared_ptr<ui::View>& parentView,
                                                 const TargetEvent& event) const {
    const auto& themed = themeable("configureVelkLinkButton");
    ui::requireMainThread("VelkUIConfigurable", "configureVelkLinkButton");
    // Null for a parent that is not a stack view; new buttons are then added as plain subviews
    // instead of arranged ones.
    auto* stack = dynamic_cast<ui::StackView*>(parentView.get());
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Read anew in each round because the branch below may have added a button to the parent.
        const auto& subviews = parentView->subviews();
        std::shared_ptr<VelkLinkButton> button =
            i < subviews.size() ? std::dynamic_pointer_cast<VelkLinkButton>(subviews[i]) : nullptr;
        // A reused button gets the new theme and link but not the event: it keeps the target it
        // was made with. Callers that pass another target for the same parent do not replace the
        // old one.
        if (button) {
            button->setPreferredTheme(themed.theme());
            configure(links[i], button);
            // An earlier, shorter list may have hidden this button.
            button->setHidden(false);
        } else {
            // This is the one place where the event is attached, through toButton.
            button = toButton(links[i], themed.theme(), event, plume::PlumeTextStyleName::utilityHeading);
            if (stack)
                stack->addArrangedSubview(button);
            else
                parentView->addSubview(button);
            // Once per button: a reused row keeps the line it was made with.
            underlineButtonTitle(*button, 1, UIColor::tovixTovixAccent(), 0);
        }
        // A link is the place it names, as its feed titles it.
        button->setElementKey(keys::word(links[i].title ? *links[i].title : links[i].path));
    }
    // Taken after the loop so that it includes the buttons just made. With three subviews and two
    // links, index 2 is hidden; an empty list of links hides them all.
    const auto subviews = parentView->subviews();
    for (std::size_t i = links.size(); i < subviews.size(); ++i)
        subviews[i]->setHidden(true);
}

// Collects the visible link buttons in subview order, which leaves out the rows that
// configureVelkLinkButton has hidden. The result suits configureCustomActions, and is none rather
// than an empty list.
std::optional<std::vector<AccessibilityItemEntry>>
VelkUIConfigurable::configureVelkLinkButtonAccessibilityItems(const ui::View& parentView,
                                                              const TargetEvent& event) const {
    std::vector<AccessibilityItemEntry> entries;
    for (const auto& subview : parentView.subviews()) {
        if (subview->isHidden())
            continue;
        auto button = std::dynamic_pointer_cast<VelkLinkButton>(subview);
        if (!button)
            continue;
        // A button without a link still gives an entry, but one without a source;
        // configureCustomActions makes no action from it.
        AccessibilityItem item{button->link() ? std::optional<VelkAccessibility>(*button->link()) : std::nullopt,
                               event};
        entries.push_back({button, std::move(item)});
    }
    if (entries.empty())
        return std::nullopt;
    return entries;
}

// Turns the entries into named actions that share their order. Entries without an item or a source
// yield none, and if no action comes out the result is none rather than an empty list.
std::optional<std::vector<std::shared_ptr<ui::AccessibilityCustomAction>>>
VelkUIConfigurable::configureCustomActions(const std::vector<AccessibilityItemEntry>& items) const {
    std::vector<std::shared_ptr<ui::AccessibilityCustomAction>> actions;
    for (const auto& entry : items) {
        // Done before the source is checked, so a view stops being an element of its own even when
        // its entry yields no action.
        if (entry.view)
            entry.view->setIsAccessibilityElement(false);
        if (!entry.accessibilityItem || !entry.accessibilityItem->sourceObj)
            continue;
        const auto& source = *entry.accessibilityItem->sourceObj;
        // A source without text still gets an action, under this fixed name, so the action stays
        // available to the user.
        auto action = makeCustomAction(source.accessibilityText().value_or("custom action name not supplied!"),
                                       entry.accessibilityItem->event);
        // The handler finds out from this value which source was chosen, since several actions may
        // share one target.
        setUserInfo(*action, source.asUserInfo());
        actions.push_back(std::move(action));
    }
    if (actions.empty())
        return std::nullopt;
    return actions;
}

// The view's top left corner decides: a view that spans two items belongs to the one under that
// corner. The corner is converted into the collection view's coordinates first, and the result is
// none when no item lies there. for_ must be owned by a shared_ptr, or shared_from_this fails.
std::optional<ui::IndexPath> VelkUIConfigurable::indexPathContaining(const std::shared_ptr<ui::View>& view,
                                                                     ui::CollectionView& for_) const {
    auto point = view->convert(view->bounds().origin, std::static_pointer_cast<const ui::View>(for_.shared_from_this()));
    return for_.indexPathForItem(point);
}

// Null when indexPathContaining finds no item, otherwise whatever cellForItem answers for that
// position.
std::shared_ptr<ui::CollectionViewCell> VelkUIConfigurable::cellContaining(const std::shared_ptr<ui::View>& view,
                                                                          ui::CollectionView& for_) const {
    auto indexPath = indexPathContaining(view, for_);
    if (!indexPath)
        return nullptr;
    return for_.cellForItem(*indexPath);
}

} // namespace tovix
