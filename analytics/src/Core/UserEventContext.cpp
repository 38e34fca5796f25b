/*
 * Builds the dictionaries of user events and reads fields back from them. Events come by two
 * routes: a filled UserEventContext value, whose dictionary holds no consent, or an implementation
 * of UserEventContextProtocol, whose virtual answers are gathered into a dictionary that ends with
 * the consent's entries. The emitter has an overload for each, names the event by its raw text
 * and, for the protocol route alone, adds a trace ID when one is given.
 */
#include "analytics/src/Core/UserEventContext.hpp"

namespace analytics {

namespace {
// An absent value leaves no entry at all, while an empty text is still written.
void put(ContextDictionary& out, std::string_view key, const std::optional<std::string>& value) {
    if (value)
        out.set(std::string(key), *value);
}
} // namespace

ContextDictionary UserEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(eventKey), rawString(event));
    out.set(std::string(Key::eventValue), eventValue);
    out.set(std::string(Key::eventElement), eventElement);
    put(out, Key::eventElementContext, eventElementContext);
    put(out, deviceIDFA, idfa_);
    put(out, Key::eventAction, eventAction_);
    put(out, Key::eventTrigger, eventTrigger_);
    put(out, Key::eventTarget, eventTarget_);
    put(out, Key::uri, uri_);
    if (contentSource_)
        out.set(std::string(Key::contentSource), contentSource_->asString());
    put(out, Key::eventSource, eventSource_);
    // A data layer without a JSON form, such as one holding an enumeration value, is dropped and
    // the rest of the event still goes out.
    if (dataLayer)
        if (auto json = jsonString(*dataLayer))
            out.set(std::string(dataLayerKey), *json);
    return out;
}

std::optional<Event::user> UserEventContext::eventAction(const ContextDictionary& fromContext) {
    // Anything but a text under this key gives no event, an enumeration value included.
    if (const auto* text = fromContext[std::string(eventKey)].stringPtr())
        return fromRawValue<Event::user>(*text);
    return std::nullopt;
}

std::optional<std::string> UserEventContext::element(const ContextDictionary& fromContext) {
    return contextString(fromContext, std::string(Key::eventElement));
}

std::optional<std::string> UserEventContext::elementContext(const ContextDictionary& fromContext) {
    return contextString(fromContext, std::string(Key::eventElementContext));
}

std::optional<std::string> UserEventContext::idfa(const ContextDictionary& fromContext) {
    return contextString(fromContext, std::string(deviceIDFA));
}

ContextDictionary UserEventContextProtocol::eventContext() const {
    const auto consent = userConsent();
    const auto details = consent ? consent->userDetails() : std::nullopt;

    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(UserEventContext::eventCategory), contentCategory().value());
    out.set(std::string(UserEventContext::eventKey), rawString(action()));
    // An event without its own value reports the app's ID instead.
    out.set(std::string(UserEventContext::Key::eventValue), contentValue().value_or(AppInfo::appID()));
    out.set(std::string(UserEventContext::Key::eventElement), element());
    if (details)
        out.set(rawString(UserConsent::InfoKeys::accountId), details->accountId);
    out.set(rawString(UserConsent::InfoKeys::consented), enumValue(UserConsent::consentStatus(consent)));
    if (details)
        out.set(rawString(UserConsent::InfoKeys::accountType), enumValue(details->accountType));
    put(out, UserEventContext::Key::eventElementContext, elementContext());
    put(out, UserEventContext::deviceIDFA, idfa());
    // For a given consent this writes its status and account entries again with the same values
    // and adds the profile entries; without one it sets the status to guest.
    return UserConsent::addUserContext(consent, std::move(out));
}

void UserEventEmitter::emitUserEvent(Event::user event, const UserEventContext& eventContextInfo) const {
    emit(rawString(event), eventContextInfo.eventContext());
}

void UserEventEmitter::emitUserEvent(Event::user event, const UserEventContextProtocol& eventContext,
                                     const std::optional<std::string>& traceId) const {
    emit(rawString(event), withTraceID(eventContext.eventContext(), traceId));
}

} // namespace analytics
