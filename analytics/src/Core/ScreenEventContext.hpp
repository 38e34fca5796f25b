#pragma once
// The screen family: the short screen context, the full screen description protocol
// with its default dictionary, and the emitter of screen views and tapped items.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ArticleEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "platform/core/Url.hpp"

namespace analytics {

struct ScreenEventContext : public virtual AnalyticEventContextProtocol {
    static constexpr std::string_view screenNameKey = "ScreenNameKey";
    static constexpr std::string_view screenItemTappedNameKey = "screenItemTappedNameKey";
    // The two keys named like fields.
    struct Key {
        Key() = delete;
        static constexpr std::string_view contentSource = "screenContentSource";
        static constexpr std::string_view metaData = "metaData";
    };
    static constexpr std::string_view linkRefererKey = ArticleEventContext::InfoKey::LinkReferrer;
    // Defined once, in the media keys.
    static constexpr std::string_view rendererContextKey =
        rawValue(MediaEventContext::InfoKey::RenderContext);

    // Note the order: render context before referrer.
    ScreenEventContext(std::string screenName, ContentSourceType contentSource,
                       std::optional<std::string> screenItemName, std::optional<ContextDictionary> metaData,
                       std::optional<RenderContext> rendererContext, std::optional<LinkReferrer> linkReferer)
        : screenName(std::move(screenName)), contentSource(std::move(contentSource)),
          screenItemName(std::move(screenItemName)), metaData(std::move(metaData)),
          linkReferer(std::move(linkReferer)), renderContext(std::move(rendererContext)) {}
    ScreenEventContext(std::string screenName, ContentSourceType contentSource)
        : ScreenEventContext(std::move(screenName), std::move(contentSource), std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt) {}
    ScreenEventContext(std::string screenName, ContentSourceType contentSource, std::string screenItemName)
        : ScreenEventContext(std::move(screenName), std::move(contentSource), std::move(screenItemName),
                             std::nullopt, std::nullopt, std::nullopt) {}

    Event::family eventFamily() const override { return Event::family::screen; }
    // The metadata travels as JSON text, and not at all when it has no JSON form.
    ContextDictionary eventContext() const override;

    std::string screenName;
    ContentSourceType contentSource;
    std::optional<std::string> screenItemName;
    std::optional<ContextDictionary> metaData;
    std::optional<LinkReferrer> linkReferer;
    std::optional<RenderContext> renderContext;
};

// A full screen description.
class ScreenEventContextProtocol : public EventContextCommonParametersProtocol {
public:
    virtual std::string screenID() const = 0;
    virtual std::string title() const = 0;
    virtual std::string type() const = 0;
    virtual std::optional<platform::Url> canonicalURL() const { return std::nullopt; }
    virtual std::optional<LinkReferrer> linkReferrer() const { return std::nullopt; }
    virtual std::optional<RenderContext> renderContext() const { return std::nullopt; }
    virtual std::vector<std::string> locations() const { return {}; }
    virtual std::vector<std::string> subjects() const { return {}; }
    virtual std::optional<std::string> audioDescriptionAvailable() const { return std::nullopt; }
    virtual std::optional<bool> audioDescriptionEnabled() const { return std::nullopt; }

    // The canonical URL's absolute string.
    std::optional<std::string> canonicalURLString() const override;
    Event::family eventFamily() const override { return Event::family::screen; }
    // The common and consent entries, then the screen's own; the source falls back to
    // the predefined unknown source.
    ContextDictionary eventContext() const override;
};

class ScreenAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    // Through emitScreenViewEvent(eventItems) of the adopter.
    virtual void emitScreenViewEvent(const std::string& withScreenName,
                                     const ContentSourceType& contentSource,
                                     const std::optional<std::string>& screenItemName,
                                     const std::optional<ContextDictionary>& metaData) const;
    virtual void emitScreenViewEvent(const ContextDictionary& eventItems) const;
    // Straight to emit, not through emitScreenItemTappedEvent(eventItems).
    virtual void emitScreenItemTappedEvent(const std::string& screenName,
                                           const ContentSourceType& contentSource,
                                           const std::string& itemName) const;
    virtual void emitScreenItemTappedEvent(const ContextDictionary& eventItems) const;

    // Through emitScreenViewEvent(eventItems) of the adopter.
    void emitScreenViewEvent(const ScreenEventContextProtocol& context) const;
    // Straight to emit, with the trace id when one is given.
    void emitScreenViewEvent(const ScreenEventContextProtocol& with,
                             const std::optional<std::string>& traceId) const;
    void emitScreenItemTappedEvent(const ScreenEventContextProtocol& with,
                                   const std::optional<std::string>& traceId) const;
};

} // namespace analytics
