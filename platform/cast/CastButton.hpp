#pragma once
// The cast button of the sender library: the toolkit's cast button that follows a cast
// context's state (its notification), so its icon and accessibility label match the state.
// Main thread only.
#include <memory>

#include "platform/cast/CastState.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/CastButton.hpp"

namespace platform::cast {

class CastContext;

ui::CastButtonState toButtonState(CastState state);

class CastButton : public ui::CastButton {
public:
    // Null: the shared context when it is set up (else the button stays at no devices).
    static std::shared_ptr<CastButton> create(std::shared_ptr<CastContext> context = nullptr,
                                              ui::Rect frame = {});
    explicit CastButton(ui::Rect frame = {});

private:
    void follow(const std::shared_ptr<CastContext>& context);
    notifications::NotificationToken token_;
};

} // namespace platform::cast
