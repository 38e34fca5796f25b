#pragma once
// A screen view whose consent is current: the user's record is refreshed first, and the
// screen context is built (consent included) only when the refresh has completed, on
// the main queue, whatever its outcome. The emitter and the description are kept until
// then. Without a user manager nothing is refreshed and nothing is emitted.
#include <memory>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"

namespace tovix {

// Returns before the refresh ends; emits one "Screen.Viewed" (no trace id) per completion.
void emitScreenViewEventAfterUpdatingUserState(
    std::shared_ptr<const analytics::ScreenAnalyticsEmitter> emitter,
    std::shared_ptr<const AnalyticsGTM> analyticsGTM,
    std::shared_ptr<VelkUserStateUpdating> userManager = VelkUserStateUpdating::shared());

} // namespace tovix
