#pragma once
// The analytics data of one media event as the player hands it on: the flat dictionary the
// audience-measurement reporter reads (each value in its own type, enumerations as
// themselves) and the typed context the media emitter sends (a MediaEventInfo when the view
// model made it). A value: the typed context is shared read-only and replaced, never changed,
// so a copy the caller keeps is never altered behind its back.
#include <memory>

#include "analytics/src/Core/AnalyticEventContext.hpp"

namespace tovix {

struct VelkMediaAnalyticsContext {
    analytics::ContextDictionary default_;
    std::shared_ptr<const analytics::AnalyticEventContextProtocol> velkAnalyticsContext;
};

} // namespace tovix
