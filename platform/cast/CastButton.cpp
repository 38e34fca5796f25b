/*
 * Mirrors a context's cast state on a toolkit button. create builds the button, settles which
 * context to use and hands it to follow, which sets the state once and then again whenever that
 * context announces a change.
 */
#include "platform/cast/CastButton.hpp"

#include "platform/cast/CastContext.hpp"
#include "platform/cast/MainThread.hpp"

namespace platform::cast {

ui::CastButtonState toButtonState(CastState state) {
    switch (state) {
    case CastState::noDevicesAvailable:
        return ui::CastButtonState::noDevicesAvailable;
    case CastState::notConnected:
        return ui::CastButtonState::notConnected;
    case CastState::connecting:
        return ui::CastButtonState::connecting;
    case CastState::connected:
        return ui::CastButtonState::connected;
    }
    // Reached only by a value outside the four enumerators.
    return ui::CastButtonState::noDevicesAvailable;
}

std::shared_ptr<CastButton> CastButton::create(std::shared_ptr<CastContext> context, ui::Rect frame) {
    detail::requireMainThread("CastButton.create");
    auto button = std::make_shared<CastButton>(frame);
    // sharedInstance is fatal before set-up, so the check lets a button be made earlier; such a
    // button follows nothing later on.
    if (!context && CastContext::isSharedInstanceInitialized())
        context = CastContext::sharedInstance();
    // follow calls shared_from_this, which needs an owning shared_ptr, so it cannot run from the
    // constructor.
    if (context)
        button->follow(context);
    return button;
}

CastButton::CastButton(ui::Rect frame) : ui::CastButton(frame) {}

void CastButton::follow(const std::shared_ptr<CastContext>& context) {
    setCastState(toButtonState(context->castState()));
    // The observer's closure holds weak pointers, so it keeps neither the button nor the context
    // alive.
    std::weak_ptr<CastButton> weak = std::static_pointer_cast<CastButton>(shared_from_this());
    std::weak_ptr<CastContext> weakContext = context;
    token_ = context->notificationCenter()->addObserver(
        kCastStateDidChangeNotification, notifications::ObjectFilter(context), nullptr,
        [weak, weakContext](const notifications::Notification&) {
            auto self = weak.lock();
            auto c = weakContext.lock();
            if (self && c)
                self->setCastState(toButtonState(c->castState()));
        });
}

} // namespace platform::cast
