/*
 * Extends the custom button with cast icons, accessibility labels per cast state and a count of
 * dialogs opened. The label is chosen from castState() when it is read, so a change of state needs
 * no update of stored text.
 */
#include "platform/ui/CastButton.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<CastButton> CastButton::create(Rect frame) {
    return std::make_shared<CastButton>(frame);
}

CastButton::CastButton(Rect frame) : Button(ButtonType::custom, frame) {}

void CastButton::setInactiveIcon(std::shared_ptr<Image> inactive, std::shared_ptr<Image> active,
                                 std::vector<std::shared_ptr<Image>> animationIcons) {
    requireMainThread(kindName(), "setInactiveIcon");
    // All three are replaced together, so an empty argument clears what was set before.
    inactiveIcon_ = std::move(inactive);
    activeIcon_ = std::move(active);
    animationIcons_ = std::move(animationIcons);
}

void CastButton::setAccessibilityLabel(std::optional<std::string> label, CastButtonState state) {
    requireMainThread(kindName(), "setAccessibilityLabel");
    if (label)
        stateLabels_[state] = std::move(*label);
    else
        stateLabels_.erase(state);
}

std::optional<std::string> CastButton::accessibilityLabel(CastButtonState state) const {
    // Reports the state's own label without falling back to the button's.
    auto it = stateLabels_.find(state);
    if (it == stateLabels_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> CastButton::accessibilityLabel() const {
    if (auto own = accessibilityLabel(castState()))
        return own;
    return Button::accessibilityLabel();
}

bool CastButton::tap() {
    // The button decides first: a tap it refuses opens no dialog. An accepted tap returns true
    // even when the default dialog is turned off.
    if (!Button::tap())
        return false;
    if (triggersDefaultCastDialog())
        ++presentations_;
    return true;
}

} // namespace platform::ui
