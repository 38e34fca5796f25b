#include "platform/ui/CastButton.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<CastButton> CastButton::create(Rect frame) {
    return std::make_shared<CastButton>(frame);
}

CastButton::CastButton(Rect frame) : Button(ButtonType::custom, frame) {}

bool CastButton::tap() {
    if (!Button::tap())
        return false;
    if (triggersDefaultCastDialog())
        ++presentations_;
    return true;
}

} // namespace platform::ui
