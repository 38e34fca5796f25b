#pragma once
// The cast sender's button: a button that shows the cast state and, when tapped, opens the
// cast dialog (counted) while it triggers the default dialog. The cast stand-in sets its state.
// Main thread only.
#include <memory>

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

    bool tap() override;
    int castDialogPresentations() const { return presentations_; }

private:
    int presentations_ = 0;
};

} // namespace platform::ui
