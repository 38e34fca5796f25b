/*
 * Builds the dictionaries that describe screen events and emits them under the viewed or the
 * item-tapped name. There are two ways to a dictionary: ScreenEventContext writes out its own
 * fields, while ScreenEventContextProtocol adds what its accessors return to a set of common
 * parameters. The emitter's overloads accept a ready dictionary, loose values or a protocol
 * object, and reduce them to a dictionary before emitting. Optional values that are absent mostly
 * leave no entry instead of an empty one.
 */
#include "analytics/src/Core/ScreenEventContext.hpp"

namespace analytics {

using platform::AnyValue;

ContextDictionary ScreenEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(screenNameKey), screenName);
    out.set(std::string(Key::contentSource), AnyValue::box(contentSource));
    if (screenItemName)
        out.set(std::string(screenItemTappedNameKey), *screenItemName);
    // Metadata is stored as JSON text. If it cannot be turned into JSON, the entry is left out and
    // the rest of the event is still built.
    if (metaData)
        if (auto json = jsonString(*metaData))
            out.set(std::string(Key::metaData), *json);
    if (linkReferer)
        out.set(std::string(linkRefererKey), AnyValue::box(*linkReferer));
    if (renderContext)
        out.set(std::string(rendererContextKey), AnyValue::box(*renderContext));
    return out;
}

std::optional<std::string> ScreenEventContextProtocol::canonicalURLString() const {
    if (auto url = canonicalURL())
        return url->absoluteString();
    return std::nullopt;
}

ContextDictionary ScreenEventContextProtocol::eventContext() const {
    using K = MediaEventContext::InfoKey;
    // Starts from the common parameters; the entries specific to a screen are set afterwards on
    // the same dictionary.
    auto out = commonEventContextParameters();
    out.set(std::string(Event::eventFamilyNameKey), rawString(Event::family::screen));
    out.set(std::string(ScreenEventContext::screenNameKey), screenID());
    // Unlike the optional entries below, the content source is written even when absent, as the
    // unknown source.
    out.set(std::string(ScreenEventContext::Key::contentSource),
            AnyValue::box(contentSource().value_or(ContentSourceType::predefined(ContentSource::unknown))));
    out.set(rawString(K::TitleTitle), title());
    out.set(rawString(MediaEventContext::EventKey::ScreenType), type());
    // An empty list is assigned as absent: no entry at all.
    auto list = [&](std::string_view key, const std::vector<std::string>& texts) {
        // Erasing, and not merely returning, matters because the common parameters may already
        // have put an entry under this key.
        if (texts.empty()) {
            out.erase(std::string(key));
            return;
        }
        platform::AnyList l(texts.begin(), texts.end());
        out.set(std::string(key), std::move(l));
    };
    list(ArticleEventContext::InfoKey::Locations, locations());
    list(ArticleEventContext::InfoKey::Subjects, subjects());
    if (auto referrer = linkReferrer())
        out.set(rawString(K::LinkReferrer), AnyValue::box(*referrer));
    if (auto render = renderContext())
        out.set(rawString(K::RenderContext), AnyValue::box(*render));
    // The condition tests whether a value is present, not what it is, so a present false is still
    // recorded. The same holds for the enabled flag below.
    if (auto available = audioDescriptionAvailable())
        out.set(rawString(K::AudioDescAvailable), *available);
    if (auto enabled = audioDescriptionEnabled())
        out.set(rawString(K::AudioDescriptionEnabled), *enabled);
    return out;
}

void ScreenAnalyticsEmitter::emitScreenViewEvent(const std::string& withScreenName,
                                                 const ContentSourceType& contentSource,
                                                 const std::optional<std::string>& screenItemName,
                                                 const std::optional<ContextDictionary>& metaData) const {
    const ScreenEventContext context(withScreenName, contentSource, screenItemName, metaData, std::nullopt,
                                     std::nullopt);
    emitScreenViewEvent(context.eventContext());
}

void ScreenAnalyticsEmitter::emitScreenViewEvent(const ContextDictionary& eventItems) const {
    emit(rawString(Event::screen::viewed), eventItems);
}

void ScreenAnalyticsEmitter::emitScreenItemTappedEvent(const std::string& screenName,
                                                       const ContentSourceType& contentSource,
                                                       const std::string& itemName) const {
    emit(rawString(Event::screen::itemTapped),
         ScreenEventContext(screenName, contentSource, itemName).eventContext());
}

void ScreenAnalyticsEmitter::emitScreenItemTappedEvent(const ContextDictionary& eventItems) const {
    emit(rawString(Event::screen::itemTapped), eventItems);
}

// Goes through the dictionary overload and so carries no trace id step.
void ScreenAnalyticsEmitter::emitScreenViewEvent(const ScreenEventContextProtocol& context) const {
    emitScreenViewEvent(context.eventContext());
}

// Chosen as soon as a second argument is given, even std::nullopt, as the push prompt report does.
// The trace id is applied to the finished dictionary, just before it is emitted.
void ScreenAnalyticsEmitter::emitScreenViewEvent(const ScreenEventContextProtocol& with,
                                                 const std::optional<std::string>& traceId) const {
    emit(rawString(Event::screen::viewed), withTraceID(with.eventContext(), traceId));
}

void ScreenAnalyticsEmitter::emitScreenItemTappedEvent(const ScreenEventContextProtocol& with,
                                                       const std::optional<std::string>& traceId) const {
    emit(rawString(Event::screen::itemTapped), withTraceID(with.eventContext(), traceId));
}

} // namespace analytics
