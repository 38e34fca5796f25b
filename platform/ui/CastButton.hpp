#pragma once
// The cast sender's button: a button that shows the cast state and, when tapped, opens the
// cast dialog (counted) while it triggers the default dialog. The cast stand-in sets its state.
// Icons and accessibility labels can be given per state; a state without its own label reads
// the button's ordinary label.
// Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/RecordProperty.hpp"

namespace platform::ui {

enum class CastButtonState { noDevicesAvailable, notConnected, connecting, connected };

class CastButton : public Button {
public:
    static std::shared_ptr<CastButton> create(Rect frame = {});
    explicit CastButton(Rect frame = {});
    const char* kindName() const override { return "CastButton"; }

    VELK_UI_PROPERTY(bool, triggersDefaultCastDialog, setTriggersDefaultCastDialog, true)
    VELK_UI_PROPERTY(CastButtonState, castState, setCastState, CastButtonState::noDevicesAvailable)

    // The icon shown while not connected, while connected, and the frames shown while connecting.
    void setInactiveIcon(std::shared_ptr<Image> inactive, std::shared_ptr<Image> active,
                         std::vector<std::shared_ptr<Image>> animationIcons);
    const std::shared_ptr<Image>& inactiveIcon() const { return inactiveIcon_; }
    const std::shared_ptr<Image>& activeIcon() const { return activeIcon_; }
    const std::vector<std::shared_ptr<Image>>& animationIcons() const { return animationIcons_; }

    // None removes the state's own label.
    void setAccessibilityLabel(std::optional<std::string> label, CastButtonState state);
    std::optional<std::string> accessibilityLabel(CastButtonState state) const;
    using Button::setAccessibilityLabel;
    std::optional<std::string> accessibilityLabel() const override;

    bool tap() override;
    int castDialogPresentations() const { return presentations_; }

private:
    int presentations_ = 0;
    std::shared_ptr<Image> inactiveIcon_;
    std::shared_ptr<Image> activeIcon_;
    std::vector<std::shared_ptr<Image>> animationIcons_;
    std::map<CastButtonState, std::string> stateLabels_;
};

} // namespace platform::ui
