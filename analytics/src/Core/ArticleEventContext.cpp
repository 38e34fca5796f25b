/*
 * Turns article descriptions into event dictionaries and hands them to emit under the event's raw
 * text. Two builders exist: the protocol's default asks the virtual getters and ends with the user
 * consent, while ArticleEventContext writes its own stored fields. The fixed emit methods each
 * build a temporary ArticleEventContext and go through post; emitArticleEvent instead takes a
 * ready description and passes its dictionary through withTraceID. An absent optional leaves no
 * key behind in either builder.
 */
#include "analytics/src/Core/ArticleEventContext.hpp"

#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"

namespace analytics {

using platform::AnyValue;

namespace {
// One element per text, in the same order, with duplicates and empty strings kept. An empty vector
// gives an empty list rather than no value, so a caller that wants no entry has to check first.
AnyValue textList(const std::vector<std::string>& texts) {
    platform::AnyList list;
    list.reserve(texts.size());
    for (const auto& t : texts)
        list.emplace_back(t);
    return list;
}
} // namespace

// A custom source ends here: asPredefined returns nullopt for it, so its text never reaches the
// media source entry.
std::optional<ContentSource> ArticleEventContextProtocol::mediaSource() const {
    if (auto source = contentSource())
        return source->asPredefined();
    return std::nullopt;
}

// Every getter used here is asked once, and its result is kept in a local or passed straight on,
// so a subclass may compute values on demand.
ContextDictionary ArticleEventContextProtocol::eventContext() const {
    using K = ArticleEventContext::InfoKey;
    using MK = MediaEventContext::InfoKey;
    ContextDictionary out;
    // Skips absent texts only. An empty string counts as present and still gets an entry.
    auto text = [&](std::string key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    out.set(std::string(Event::eventFamilyNameKey), rawString(Event::family::article));
    out.set(std::string(K::ArticleId), articleId());
    text(std::string(K::ArticleTitle), articleTitle());
    // The date stays a typed value inside a box. toJSON fails for a whole map that holds a boxed
    // value, so this entry, like the other boxed ones below, has to be replaced before such a
    // conversion.
    if (auto date = articleDate())
        out.set(std::string(K::ArticleDate), AnyValue::box(*date));
    text(std::string(K::ArticleAccessMethod), articleAccessMethod());
    text(std::string(K::ArticleCategory), articleCategory());
    text(std::string(K::ArticleURL), articleUrl());
    out.set(std::string(K::Locations), textList(locations()));
    out.set(std::string(K::Subjects), textList(subjects()));
    if (auto referrer = linkReferrer())
        out.set(std::string(K::LinkReferrer), AnyValue::box(*referrer));
    if (auto share = shareEventContext())
        out.set(std::string(K::ShareContext), AnyValue::box(*share));
    text(rawString(MK::URI), uri());
    text(rawString(MK::Language), language());
    if (auto source = mediaSource())
        out.set(rawString(MK::MediaSource), enumValue(*source));
    if (auto type = documentContentType())
        out.set(std::string(K::DocumentContentType), type->value());
    if (auto type = eventContentType())
        out.set(std::string(K::EventContentType), type->value());
    text(rawString(MediaEventContext::EventKey::ScreenType), screenType());
    text(std::string(K::Importance), importance());
    text(std::string(K::InfoSource), source());
    text(rawString(MediaEventContext::ApplicationKey::Environment), appEnvironment());
    if (auto location = preferredLocation())
        out.set(std::string(UserEventContext::preferredLocationKey), AnyValue::box(*location));
    if (auto location = preferredWeatherLocation())
        out.set(std::string(UserEventContext::preferredWeatherLocationKey), AnyValue::box(*location));
    text(std::string(K::ArticleTeaserTitle), teaserTitle());
    text(std::string(K::ArticleShortTitle), shortTitle());
    // Must stay last: the dictionary is moved into this call, so nothing may be set on it
    // afterwards.
    return userConsent().addUserContext(std::move(out));
}

// Reads the fields directly, not the getters, so overriding a getter in a subclass does not change
// the result. With just an id and a title given, it holds three entries: family, id and title.
ContextDictionary ArticleEventContext::eventContext() const {
    ContextDictionary out;
    out.set(std::string(Event::eventFamilyNameKey), rawString(Event::family::article));
    out.set(std::string(ArticleIdKey), articleId_);
    if (articleTitle_)
        out.set(std::string(ArticleTitleKey), *articleTitle_);
    if (articleDate_)
        out.set(std::string(ArticleDateKey), AnyValue::box(*articleDate_));
    if (accessMethod_)
        out.set(std::string(ArticleAccessMethodKey), enumValue(*accessMethod_));
    if (articleCategory_)
        out.set(std::string(ArticleCategoryKey), *articleCategory_);
    if (articleUrl_)
        out.set(std::string(ArticleURLKey), *articleUrl_);
    // Without this check textList would put an empty list under the key.
    if (!locations_.empty())
        out.set(std::string(InfoKey::Locations), textList(locations_));
    if (!subjects_.empty())
        out.set(std::string(InfoKey::Subjects), textList(subjects_));
    if (linkReferrer_)
        out.set(std::string(LinkReferrerKey), AnyValue::box(*linkReferrer_));
    if (shareEventContext_)
        out.set(std::string(ShareContextKey), AnyValue::box(*shareEventContext_));
    // Two things must succeed: a data layer was given, and jsonString could turn it into text. If
    // the conversion yields nothing, this key alone is left out and the event keeps its other
    // entries.
    if (dataLayer_)
        if (auto json = jsonString(*dataLayer_))
            out.set(std::string(DataLayerKey), *json);
    return out;
}

// Shared last step of the fixed events. No trace id is added on this path.
void ArticleAnalyticsEmitter::post(Event::Article event, const ArticleEventContext& context) const {
    emit(rawString(event), context.eventContext());
}

// The arguments are positional: the two nullopts after the title are the date and access method,
// the one after the category is the URL.
void ArticleAnalyticsEmitter::emitArticleView(const std::string& articleId, const std::string& title,
                                              const std::optional<std::string>& category,
                                              const std::optional<LinkReferrer>& linkReferrer,
                                              const std::optional<ContextDictionary>& dataLayer) const {
    post(Event::Article::view,
         ArticleEventContext(articleId, title, std::nullopt, std::nullopt, category, std::nullopt, {}, {},
                             linkReferrer, std::nullopt, dataLayer));
}

// Title, date, category and URL stay absent, so the article is identified by its id alone.
void ArticleAnalyticsEmitter::emitArticleRead(const std::string& articleId,
                                              const std::optional<LinkReferrer>& linkReferrer,
                                              const std::optional<ContextDictionary>& dataLayer) const {
    post(Event::Article::read,
         ArticleEventContext(articleId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             {}, {}, linkReferrer, std::nullopt, dataLayer));
}

// The link referrer is passed as absent here. Without a share context the event still goes out,
// just with no share entry.
void ArticleAnalyticsEmitter::emitArticleShare(const std::string& articleId,
                                               const std::optional<ShareEventContext>& shareEventContext,
                                               const std::optional<ContextDictionary>& dataLayer) const {
    post(Event::Article::share,
         ArticleEventContext(articleId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             {}, {}, std::nullopt, shareEventContext, dataLayer));
}

void ArticleAnalyticsEmitter::emitArticlePing(const std::string& articleId,
                                              const std::optional<LinkReferrer>& linkReferrer) const {
    post(Event::Article::ping,
         ArticleEventContext(articleId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             {}, {}, linkReferrer, std::nullopt, std::nullopt));
}

// The plain date and access method become filled optionals, so both entries are written each time.
void ArticleAnalyticsEmitter::emitArticleStart(const std::string& articleId, const std::string& title,
                                               platform::Date date, AccessMethod accessMethod,
                                               const std::optional<std::string>& category) const {
    post(Event::Article::start,
         ArticleEventContext(articleId, title, date, accessMethod, category, std::nullopt, {}, {},
                             std::nullopt, std::nullopt, std::nullopt));
}

// Fills the same fields as emitArticleStart; for equal arguments the two events differ only in
// their name.
void ArticleAnalyticsEmitter::emitArticleEnd(const std::string& articleId, const std::string& title,
                                             platform::Date date, AccessMethod accessMethod,
                                             const std::optional<std::string>& category) const {
    post(Event::Article::end,
         ArticleEventContext(articleId, title, date, accessMethod, category, std::nullopt, {}, {},
                             std::nullopt, std::nullopt, std::nullopt));
}

// The URL is the sixth argument and ends up under ArticleURL.
void ArticleAnalyticsEmitter::emitInlineArticleTapped(const std::string& articleId, const std::string& title,
                                                      const std::string& url) const {
    post(Event::Article::inlineLinkTapped,
         ArticleEventContext(articleId, title, std::nullopt, std::nullopt, std::nullopt, url, {}, {},
                             std::nullopt, std::nullopt, std::nullopt));
}

// The virtual call picks the dictionary: an ArticleEventContext supplies its own without consent,
// another description the default one unless it overrides eventContext.
void ArticleAnalyticsEmitter::emitArticleEvent(Event::Article event, const ArticleEventContextProtocol& with,
                                               const std::optional<std::string>& traceId) const {
    emit(rawString(event), withTraceID(with.eventContext(), traceId));
}

} // namespace analytics
