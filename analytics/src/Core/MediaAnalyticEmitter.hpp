#pragma once
// The player's emitter of media events: from the loose pieces of a media context, or
// from a full description of the played item.
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/MediaEventContextProtocol.hpp"

namespace analytics {

class MediaAnalyticEmitter : public virtual AnalyticsEmitter {
public:
    // No share context, a value of 0.
    virtual void emitMediaEvent(Event::media event, MediaType type, const std::string& id,
                                const ContextDictionary& context,
                                const std::optional<ContextDictionary>& dataLayerContext,
                                ContentSource source) const;
    virtual void emitMediaEvent(Event::media event, const MediaEventContextProtocol& with,
                                const std::optional<std::string>& traceId) const;
};

} // namespace analytics
