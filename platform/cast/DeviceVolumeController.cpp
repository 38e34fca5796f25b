/*
 * Records each requested volume and, when a session is connected, queues it for that session's
 * device.
 */
#include "platform/cast/DeviceVolumeController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::cast {

std::shared_ptr<DeviceVolumeController> DeviceVolumeController::create(std::shared_ptr<CastContext> context) {
    detail::requireMainThread("DeviceVolumeController.create");
    if (!context)
        context = CastContext::sharedInstance();
    return std::make_shared<DeviceVolumeController>(context);
}

DeviceVolumeController::DeviceVolumeController(std::weak_ptr<CastContext> context)
    : context_(std::move(context)) {}

void DeviceVolumeController::setVolume(float volume) {
    detail::requireMainThread("DeviceVolumeController.setVolume");
    // clamp would let NaN through, so non-finite input becomes 0 first: 1.7 gives 1, -0.2 gives 0,
    // and infinity gives 0 rather than 1.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    last_ = v;
    ++count_;
    auto context = context_.lock();
    if (!context || !context->sessionManager()->hasConnectedSession())
        return;
    // The device is fixed at the time of the call, so a session started before the queued turn
    // does not receive this volume. The connection is checked again in that turn, as it may have
    // ended meanwhile.
    std::weak_ptr<SimulatedReceiver> device = context->sessionManager()->currentSession()->device();
    dispatch::DispatchQueue::main()->async([device, v] {
        if (auto d = device.lock(); d && d->isConnected())
            d->handleVolume(v);
    });
}

} // namespace platform::cast
