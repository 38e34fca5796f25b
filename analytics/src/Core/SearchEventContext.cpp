#include "analytics/src/Core/SearchEventContext.hpp"

#include "analytics/src/Core/MediaEventContext.hpp"

namespace analytics {

ContextDictionary SearchEventContext::eventContext() const {
    using K = MediaEventContext::InfoKey;
    using EK = MediaEventContext::EventKey;
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(screenNameKey), title);
    out.set(std::string(Key::contentSource), platform::AnyValue::box(contentSource));
    out.set(rawString(K::ContentType), contentType);
    out.set(rawString(K::TitleTitle), title);
    out.set(rawString(K::CanonicalUrl), canonicalUrl);
    out.set(rawString(K::URI), uri);
    out.set(rawString(EK::Query), query);
    out.set(rawString(EK::SearchPage), page);
    out.set(std::string(eventLabelKey), query);
    out.set(rawString(EK::SearchIndex), indexName);
    out.set(rawString(EK::ScreenType), screenType);
    out.set(std::string(eventPropertyKey), indexName);
    out.set(rawString(MediaEventContext::ApplicationKey::Environment), environment);
    return userConsent.addUserContext(std::move(out));
}

void SearchAnalyticsEmitter::emitSearchEvent(const ContextDictionary& eventItems) const {
    emit(rawString(Event::search::queried), eventItems);
}

} // namespace analytics
