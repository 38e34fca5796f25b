#pragma once
// User events: what the viewer does with the app and the account. The context value
// and its key texts, the content category, the description protocol (which carries the
// consent and account) and the emitter.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

struct UserEventContext : public virtual AnalyticEventContextProtocol {
    // The key texts. The nine whose names are also field names live in `Key`.
    struct Key {
        Key() = delete;
        static constexpr std::string_view eventValue = "UserEventValue";
        static constexpr std::string_view eventElement = "UserEventElement";
        static constexpr std::string_view eventElementContext = "UserEventElementContext";
        static constexpr std::string_view eventAction = "UserEventAction";
        static constexpr std::string_view eventTrigger = "UserEventTrigger";
        static constexpr std::string_view eventTarget = "UserEventTarget";
        static constexpr std::string_view uri = "URI";
        static constexpr std::string_view contentSource = "ContentSource";
        static constexpr std::string_view eventSource = "UserEventSource";
    };
    static constexpr std::string_view eventKey = "UserEventKey";
    static constexpr std::string_view eventCategory = "UserEventCategory";
    static constexpr std::string_view dataLayerKey = "DataLayer";
    static constexpr std::string_view traceIDKey = analytics::traceIDKey;
    static constexpr std::string_view preferredLocationKey = "UserPreferredLocation";
    static constexpr std::string_view preferredWeatherLocationKey = "UserPreferredWeatherLocation";
    static constexpr std::string_view deviceIDFA = "deviceIDFA";

    // Note the argument order: `trigger` before `target`.
    UserEventContext(Event::user event, std::string element, std::optional<std::string> elementContext,
                     std::string value, std::optional<std::string> deviceIDFA,
                     std::optional<ContextDictionary> dataLayer, std::optional<std::string> action,
                     std::optional<std::string> trigger, std::optional<std::string> target,
                     std::optional<std::string> uri, std::optional<ContentSourceType> contentSource,
                     std::optional<std::string> eventSource)
        : event(event), eventElement(std::move(element)), eventElementContext(std::move(elementContext)),
          eventValue(std::move(value)), dataLayer(std::move(dataLayer)), idfa_(std::move(deviceIDFA)),
          eventAction_(std::move(action)), eventTarget_(std::move(target)), eventTrigger_(std::move(trigger)),
          uri_(std::move(uri)), contentSource_(std::move(contentSource)),
          eventSource_(std::move(eventSource)) {}

    Event::family eventFamily() const override { return Event::family::user; }
    // Texts only, absent ones left out, the data layer as JSON text; no consent.
    ContextDictionary eventContext() const override;

    // Readers of a posted user event: text values only. `eventAction` reads the event
    // name under "UserEventKey", not "UserEventAction".
    static std::optional<Event::user> eventAction(const ContextDictionary& fromContext);
    static std::optional<std::string> element(const ContextDictionary& fromContext);
    static std::optional<std::string> elementContext(const ContextDictionary& fromContext);
    static std::optional<std::string> idfa(const ContextDictionary& fromContext);

    Event::user event;
    std::string eventElement;
    std::optional<std::string> eventElementContext;
    std::string eventValue;
    std::optional<ContextDictionary> dataLayer;

private:
    // Read only by the dictionary.
    std::optional<std::string> idfa_;
    std::optional<std::string> eventAction_;
    std::optional<std::string> eventTarget_;
    std::optional<std::string> eventTrigger_;
    std::optional<std::string> uri_;
    std::optional<ContentSourceType> contentSource_;
    std::optional<std::string> eventSource_;
};

// The content category under "UserEventCategory".
class UserEventContentCategory {
public:
    static UserEventContentCategory audioService(std::string text) {
        return {Kind::audioService, std::move(text)};
    }
    static UserEventContentCategory videoService(std::string text) {
        return {Kind::videoService, std::move(text)};
    }
    static UserEventContentCategory custom(std::string text) { return {Kind::custom, std::move(text)}; }
    static UserEventContentCategory app() { return {Kind::app, "app"}; }
    static UserEventContentCategory article() { return {Kind::article, "article"}; }
    // "profile", not its own name.
    static UserEventContentCategory deviceLinkUnlink() { return {Kind::deviceLinkUnlink, "profile"}; }

    const std::string& value() const { return value_; }

private:
    enum class Kind { audioService, videoService, custom, app, article, deviceLinkUnlink };
    UserEventContentCategory(Kind kind, std::string value) : kind_(kind), value_(std::move(value)) {}
    [[maybe_unused]] Kind kind_; // tells the cases apart; nothing reads it yet
    std::string value_;
};

// An app type that describes a user event; its dictionary carries the consent and account.
class UserEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    virtual Event::user action() const = 0;
    virtual UserEventContentCategory contentCategory() const { return UserEventContentCategory::app(); }
    virtual std::string element() const = 0;
    virtual std::optional<std::string> contentValue() const = 0;
    virtual std::optional<UserConsent> userConsent() const = 0;
    virtual std::optional<std::string> elementContext() const = 0;
    virtual std::optional<std::string> idfa() const = 0;

    Event::family eventFamily() const override { return Event::family::user; }
    ContextDictionary eventContext() const override;
};

class UserEventEmitter : public virtual AnalyticsEmitter {
public:
    virtual void emitUserEvent(Event::user event, const UserEventContext& eventContextInfo) const;
    virtual void emitUserEvent(Event::user event, const UserEventContextProtocol& eventContext,
                               const std::optional<std::string>& traceId) const;
};

} // namespace analytics
