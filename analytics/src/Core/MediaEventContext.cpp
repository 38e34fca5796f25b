/*
 * Assembles the context of loose media events and reads playback routes, which hold either a known
 * case or a free text. The order of writes in eventContext decides which entry wins.
 */
#include "analytics/src/Core/MediaEventContext.hpp"

namespace analytics {

using MediaPlaybackRoute = MediaEventContext::MediaPlaybackRoute;

std::optional<MediaEventContext::PlayBackRoute> MediaPlaybackRoute::asKnown() const {
    if (auto p = std::get_if<PlayBackRoute>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<std::string> MediaPlaybackRoute::asUnknown() const {
    if (auto p = std::get_if<std::string>(&v_))
        return *p;
    return std::nullopt;
}

std::string MediaPlaybackRoute::name() const {
    if (auto p = std::get_if<PlayBackRoute>(&v_))
        return rawString(*p);
    return std::get<std::string>(v_);
}

// The leading 0 or 1 separates known airplay from an unknown route called "Airplay", although
// name() returns "Airplay" for both.
std::int64_t MediaPlaybackRoute::hashValue() const {
    if (auto p = std::get_if<PlayBackRoute>(&v_))
        return combineHashes({hashOfInteger(0), hashOfText(rawValue(*p))});
    return combineHashes({hashOfInteger(1), hashOfText(std::get<std::string>(v_))});
}

ContextDictionary MediaEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(rawString(InfoKey::MediaSource), enumValue(source));
    out.set(rawString(InfoKey::MediaId), id);
    out.set(rawString(InfoKey::MediaType), enumValue(type));
    out.set(rawString(InfoKey::Value), value);
    // Merged before the data layer and share context are set, so those two are written over caller
    // entries with the same keys.
    if (context)
        out.merge(*context);
    // If no JSON text results, the entry is left out and the event still goes out.
    if (dataLayerContext)
        if (auto json = jsonString(*dataLayerContext))
            out.set(rawString(InfoKey::DataLayerContext), *json);
    if (shareEventContext)
        out.set(rawString(InfoKey::ShareContext), platform::AnyValue::box(*shareEventContext));
    return out;
}

} // namespace analytics
