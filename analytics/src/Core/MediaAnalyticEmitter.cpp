/*
 * Emits media events, either by assembling a MediaEventContext from loose pieces or by taking the
 * context a fuller description builds.
 */
#include "analytics/src/Core/MediaAnalyticEmitter.hpp"

namespace analytics {

void MediaAnalyticEmitter::emitMediaEvent(Event::media event, MediaType type, const std::string& id,
                                          const ContextDictionary& context,
                                          const std::optional<ContextDictionary>& dataLayerContext,
                                          ContentSource source) const {
    // The caller's context is merged over the fixed entries, so a "MediaId" inside it replaces the
    // id argument.
    const MediaEventContext media(id, type, source, context, std::nullopt, dataLayerContext, 0);
    emit(rawString(event), media.eventContext());
}

void MediaAnalyticEmitter::emitMediaEvent(Event::media event, const MediaEventContextProtocol& with,
                                          const std::optional<std::string>& traceId) const {
    emit(rawString(event), withTraceID(with.eventContext(), traceId));
}

} // namespace analytics
