#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

#include "platform/dispatch/Dispatch.hpp"

namespace tovix {

void emitScreenViewEventAfterUpdatingUserState(
    std::shared_ptr<const analytics::ScreenAnalyticsEmitter> emitter,
    std::shared_ptr<const AnalyticsGTM> analyticsGTM, std::shared_ptr<VelkUserStateUpdating> userManager) {
    if (!userManager || !emitter || !analyticsGTM)
        return;
    userManager->updateUserState([emitter, analyticsGTM](const auto&) {
        auto emitNow = [emitter, analyticsGTM] {
            emitter->emitScreenViewEvent(*analyticsGTM->screenAnalyticsContext(), std::nullopt);
        };
        // The user manager answers on the main queue; a completion from elsewhere hops there
        // so the description is read where its owner lives.
        if (platform::dispatch::isMainThread())
            emitNow();
        else
            platform::dispatch::DispatchQueue::main()->async(std::move(emitNow));
    });
}

} // namespace tovix
