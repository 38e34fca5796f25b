/*
 * Lets a caller describe an article either by overriding getters or by filling a ready value, and
 * sends both as events. An emitter method obtains the dictionary through the virtual eventContext
 * and passes it on with the event's raw text. A class derived straight from the protocol gets a
 * dictionary built from its getters. ArticleEventContext replaces both the getters and the
 * dictionary, so a field added to it has to be added to its own eventContext as well.
 */
#pragma once
// The article family: its key texts, the context value, the description protocol with
// its default dictionary, and the emitter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/Location.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "platform/core/Date.hpp"

namespace analytics {

// Describes an article. Every requirement but `articleId` defaults to absent (lists to
// empty, the consent to a guest).
class ArticleEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    // The only getter declared pure here. The default dictionary writes it without a check, so an
    // empty id still produces an entry.
    virtual std::string articleId() const = 0;
    virtual std::optional<std::string> articleTitle() const { return std::nullopt; }
    // Reaches the default dictionary as a boxed date, not as text.
    virtual std::optional<platform::Date> articleDate() const { return std::nullopt; }
    // A free text here, whereas ArticleEventContext stores an enum. A subclass that relies on the
    // default dictionary overrides this getter to get the entry.
    virtual std::optional<std::string> articleAccessMethod() const { return std::nullopt; }
    virtual std::optional<std::string> articleCategory() const { return std::nullopt; }
    virtual std::optional<std::string> articleUrl() const { return std::nullopt; }
    virtual std::optional<std::string> articleUrlPath() const { return std::nullopt; }
    // For this list and subjects, the presence of the key in the default dictionary says nothing
    // about whether texts were given; a receiver has to look at the list itself.
    virtual std::vector<std::string> locations() const { return {}; }
    virtual std::vector<std::string> subjects() const { return {}; }
    virtual std::optional<LinkReferrer> linkReferrer() const { return std::nullopt; }
    virtual std::optional<ShareEventContext> shareEventContext() const { return std::nullopt; }
    // The default dictionary writes no entry for it; ArticleEventContext writes its stored one.
    virtual std::optional<ContextDictionary> dataLayer() const { return std::nullopt; }
    // Asked at the end of the default eventContext, where the returned consent receives the
    // finished dictionary. A subclass that knows the user's consent overrides this, otherwise the
    // guest one is applied.
    virtual UserConsent userConsent() const { return UserConsent::guest(); }
    // Written under a key of the media family, as are language, contentSource, screenType and
    // appEnvironment. Changing those keys in MediaEventContext therefore changes article events
    // too.
    virtual std::optional<std::string> uri() const { return std::nullopt; }
    virtual std::optional<std::string> language() const { return std::nullopt; }
    // May be predefined or custom, but only the first kind gives a media source entry:
    // predefined(ContentSource::tovix) is written, custom("tovix") is not.
    virtual std::optional<ContentSourceType> contentSource() const { return std::nullopt; }
    // The entry holds the result of value(), not the ContentType itself; eventContentType is
    // treated the same way under its own key.
    virtual std::optional<ContentType> documentContentType() const { return std::nullopt; }
    virtual std::optional<std::string> screenType() const { return std::nullopt; }
    virtual std::optional<ContentType> eventContentType() const { return std::nullopt; }
    virtual std::optional<std::string> importance() const { return std::nullopt; }
    // Goes under InfoSource and is independent of contentSource, which feeds the media source
    // entry.
    virtual std::optional<std::string> source() const { return std::nullopt; }
    virtual std::optional<std::string> appEnvironment() const { return std::nullopt; }
    // Boxed under a key that belongs to UserEventContext, as is the weather location. Both are set
    // before the consent is applied.
    virtual std::optional<Location> preferredLocation() const { return std::nullopt; }
    virtual std::optional<Location> preferredWeatherLocation() const { return std::nullopt; }
    virtual std::optional<std::string> teaserTitle() const { return std::nullopt; }
    virtual std::optional<std::string> shortTitle() const { return std::nullopt; }

    // The default dictionary names the article family directly and does not call this, so
    // overriding it alone leaves the family entry unchanged. A class that also derives from
    // another family's context has to override both this and eventContext, because two inherited
    // overriders of one virtual function are ambiguous.
    Event::family eventFamily() const override { return Event::family::article; }
    // The 24 article entries (empty lists kept), then the consent.
    ContextDictionary eventContext() const override;

private:
    // A predefined source; none for a custom or absent one.
    std::optional<ContentSource> mediaSource() const;
};

// Filled once by its constructor and then read; it has no setters. Its eventContext is used even
// through a reference to the protocol, as in emitArticleEvent.
class ArticleEventContext : public ArticleEventContextProtocol {
public:
    // Becomes text only when the dictionary is written. The raw texts are paired with the cases
    // below the class, and a new case needs its pair there.
    enum class AccessMethod { app, widget };

    // Key texts; may be instantiated, an instance carries nothing.
    struct InfoKey {
        // These texts are the entry names in the dictionary, so changing one changes what
        // receivers have to look up.
        static constexpr std::string_view ArticleId = "ArticleId";
        static constexpr std::string_view ArticleTitle = "ArticleTitle";
        static constexpr std::string_view ArticleDate = "ArticleDate";
        static constexpr std::string_view ArticleAccessMethod = "ArticleAccessMethod";
        static constexpr std::string_view ArticleCategory = "ArticleCategory";
        static constexpr std::string_view ArticleURL = "ArticleURL";
        // Unlike the other keys, this one and Subjects have a text that differs from the
        // constant's name: both gain the prefix "Article".
        static constexpr std::string_view Locations = "ArticleLocations";
        static constexpr std::string_view Subjects = "ArticleSubjects";
        static constexpr std::string_view LinkReferrer = "LinkReferrer";
        static constexpr std::string_view ShareContext = "ShareContext";
        static constexpr std::string_view DataLayer = "DataLayer";
        static constexpr std::string_view InfoSource = "InfoSource";
        static constexpr std::string_view DocumentContentType = "DocumentContentType";
        static constexpr std::string_view EventContentType = "EventContentType";
        static constexpr std::string_view Importance = "Importance";
        static constexpr std::string_view ArticleTeaserTitle = "ArticleTeaserTitle";
        static constexpr std::string_view ArticleShortTitle = "ArticleShortTitle";
    };
    // Second names for some of the InfoKey texts, defined from them so that the two cannot drift
    // apart. Locations and subjects have none, which is why eventContext writes those through
    // InfoKey.
    static constexpr std::string_view ArticleIdKey = InfoKey::ArticleId;
    static constexpr std::string_view ArticleTitleKey = InfoKey::ArticleTitle;
    static constexpr std::string_view ArticleDateKey = InfoKey::ArticleDate;
    static constexpr std::string_view ArticleAccessMethodKey = InfoKey::ArticleAccessMethod;
    static constexpr std::string_view ArticleCategoryKey = InfoKey::ArticleCategory;
    static constexpr std::string_view ArticleURLKey = InfoKey::ArticleURL;
    static constexpr std::string_view LinkReferrerKey = InfoKey::LinkReferrer;
    static constexpr std::string_view ShareContextKey = InfoKey::ShareContext;
    static constexpr std::string_view DataLayerKey = InfoKey::DataLayer;

    // Note the argument order: `subjects` before `locations`.
    ArticleEventContext(std::string articleId, std::optional<std::string> articleTitle,
                        std::optional<platform::Date> articleDate,
                        std::optional<AccessMethod> articleAccessMethod,
                        std::optional<std::string> articleCategory, std::optional<std::string> articleUrl,
                        std::vector<std::string> subjects, std::vector<std::string> locations,
                        std::optional<analytics::LinkReferrer> linkReferrer,
                        std::optional<ShareEventContext> shareEventContext,
                        std::optional<ContextDictionary> dataLayer)
        : articleId_(std::move(articleId)), articleTitle_(std::move(articleTitle)), articleDate_(articleDate),
          accessMethod_(articleAccessMethod), articleCategory_(std::move(articleCategory)),
          articleUrl_(std::move(articleUrl)), locations_(std::move(locations)),
          subjects_(std::move(subjects)), linkReferrer_(std::move(linkReferrer)),
          shareEventContext_(std::move(shareEventContext)), dataLayer_(std::move(dataLayer)) {}

    // The overriding getters return copies, so a caller may keep or change a result without
    // touching the context.
    std::string articleId() const override { return articleId_; }
    std::optional<std::string> articleTitle() const override { return articleTitle_; }
    std::optional<platform::Date> articleDate() const override { return articleDate_; }
    // The stored access method. Through the protocol `articleAccessMethod` (a text)
    // keeps its default and reads absent.
    std::optional<AccessMethod> accessMethod() const { return accessMethod_; }
    std::optional<std::string> articleCategory() const override { return articleCategory_; }
    std::optional<std::string> articleUrl() const override { return articleUrl_; }
    std::vector<std::string> locations() const override { return locations_; }
    std::vector<std::string> subjects() const override { return subjects_; }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return linkReferrer_; }
    std::optional<ShareEventContext> shareEventContext() const override { return shareEventContext_; }
    // Gives the dictionary in structured form; the JSON text is made only in eventContext.
    std::optional<ContextDictionary> dataLayer() const override { return dataLayer_; }

    // Its own dictionary: no consent, empty lists left out, the data layer as JSON text.
    ContextDictionary eventContext() const override;

private:
    // The one field that eventContext writes without checking it first.
    std::string articleId_;
    std::optional<std::string> articleTitle_;
    std::optional<platform::Date> articleDate_;
    std::optional<AccessMethod> accessMethod_;
    std::optional<std::string> articleCategory_;
    std::optional<std::string> articleUrl_;
    // Members are initialised in declaration order, whatever the order of the constructor's
    // parameters. This list and subjects_ share a type, so the compiler accepts swapped arguments
    // silently.
    std::vector<std::string> locations_;
    std::vector<std::string> subjects_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    std::optional<ShareEventContext> shareEventContext_;
    // Conversion to JSON can fail, and then this field is missing from the event while the others
    // remain.
    std::optional<ContextDictionary> dataLayer_;
};

VELK_RAW_VALUES(ArticleEventContext::AccessMethod, {ArticleEventContext::AccessMethod::app, "App"},
                {ArticleEventContext::AccessMethod::widget, "Widget"});

// The fixed events are virtual, so a subclass can replace them one by one, while emitArticleEvent
// is not. The virtual base lets a class combine this with another family's emitter, such as the
// collection one, and still hold a single AnalyticsEmitter.
class ArticleAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    using AccessMethod = ArticleEventContext::AccessMethod;

    // Of the fixed events, only this one, read and share accept a data layer.
    virtual void emitArticleView(const std::string& articleId, const std::string& title,
                                 const std::optional<std::string>& category,
                                 const std::optional<LinkReferrer>& linkReferrer,
                                 const std::optional<ContextDictionary>& dataLayer) const;
    virtual void emitArticleRead(const std::string& articleId,
                                 const std::optional<LinkReferrer>& linkReferrer,
                                 const std::optional<ContextDictionary>& dataLayer) const;
    virtual void emitArticleShare(const std::string& articleId,
                                  const std::optional<ShareEventContext>& shareEventContext,
                                  const std::optional<ContextDictionary>& dataLayer) const;
    // Posted as "Article.Scroll".
    virtual void emitArticlePing(const std::string& articleId,
                                 const std::optional<LinkReferrer>& linkReferrer) const;
    // Date and access method are plain values, not optionals, so a caller must have both at hand;
    // the same goes for emitArticleEnd.
    virtual void emitArticleStart(const std::string& articleId, const std::string& title, platform::Date date,
                                  AccessMethod accessMethod,
                                  const std::optional<std::string>& category) const;
    virtual void emitArticleEnd(const std::string& articleId, const std::string& title, platform::Date date,
                                AccessMethod accessMethod, const std::optional<std::string>& category) const;
    virtual void emitInlineArticleTapped(const std::string& articleId, const std::string& title,
                                         const std::string& url) const;

    // Any description's own dictionary, with the trace id when one is given.
    void emitArticleEvent(Event::Article event, const ArticleEventContextProtocol& with,
                          const std::optional<std::string>& traceId) const;

private:
    // Takes the concrete context rather than the protocol, because the fixed events all build one.
    void post(Event::Article event, const ArticleEventContext& context) const;
};

} // namespace analytics
