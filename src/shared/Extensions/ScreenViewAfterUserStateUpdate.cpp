#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"

#include "platform/dispatch/Reply.hpp"

namespace tovix {

void emitScreenViewEventAfterUpdatingUserState(
    std::shared_ptr<const analytics::ScreenAnalyticsEmitter> emitter,
    std::shared_ptr<const AnalyticsGTM> analyticsGTM, std::shared_ptr<VelkUserStateUpdating> userManager) {
    if (!userManager || !emitter || !analyticsGTM)
        return;
    // The user manager answers on the main queue; a completion from elsewhere hops there so the
    // description is read where its owner lives. The completion keeps the emitter alive: the
    // event goes out even once the screen has gone.
    userManager->updateUserState(platform::dispatch::observer(
        std::weak_ptr<const analytics::ScreenAnalyticsEmitter>(emitter),
        [emitter, analyticsGTM](const analytics::ScreenAnalyticsEmitter&, const auto&) {
            emitter->emitScreenViewEvent(*analyticsGTM->screenAnalyticsContext(), std::nullopt);
        }));
}

} // namespace tovix
