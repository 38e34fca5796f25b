#pragma once
// The subject-preferences family: a viewer's interactions with content preferences.
// Underneath a module view, with the family key, the category and seven entries of
// its own over the module dictionary.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analytics/src/Core/ModuleEventContext.hpp"

namespace analytics {

class SubjectPreferencesEventContextProtocol : public virtual AnalyticEventContextProtocol {};

class SubjectPreferencesEventContext : public SubjectPreferencesEventContextProtocol {
public:
    enum class Category { module, subject };
    // The family's own kinds, distinct from the shared ones of the same names.
    class ContentType {
    public:
        static ContentType article(std::string id) { return ContentType(true, std::move(id)); }
        static ContentType subject(std::string id) { return ContentType(false, std::move(id)); }
        std::string title() const { return isArticle_ ? "article" : "subject"; }
        const std::string& id() const { return id_; }

    private:
        ContentType(bool isArticle, std::string id) : isArticle_(isArticle), id_(std::move(id)) {}
        bool isArticle_;
        std::string id_;
    };
    enum class ContentSource { app, coreMedia };
    class Action {
    public:
        static Action custom(std::string text) { return Action(std::move(text)); }
        static Action click() { return Action(std::nullopt); }
        std::string value() const { return text_.value_or("click"); }

    private:
        explicit Action(std::optional<std::string> text) : text_(std::move(text)) {}
        std::optional<std::string> text_;
    };
    class Source {
    public:
        static Source custom(std::string text) { return Source(std::move(text)); }
        static Source newsContentPreference() { return Source(std::nullopt); }
        std::string value() const { return text_.value_or("news-content-preference"); }

    private:
        explicit Source(std::optional<std::string> text) : text_(std::move(text)) {}
        std::optional<std::string> text_;
    };

    static constexpr std::string_view eventContentTypeKey = "eventContentTypeKey";
    static constexpr std::string_view eventIDKey = "eventIDKey";
    static constexpr std::string_view eventActionKey = "eventActionKey";
    static constexpr std::string_view eventSourceKey = "eventSourceKey";
    static constexpr std::string_view eventContentSourceKey = "eventContentSourceKey";
    static constexpr std::string_view eventTargetKey = "eventTargetKey";
    static constexpr std::string_view eventValueKey = "eventValueKey";

    // Builds the module view from the property, URI, screen type, consent and value.
    SubjectPreferencesEventContext(Category category, ContentType contentType, Source source,
                                   ContentSource contentSource, std::string property, Action action,
                                   std::string uri, std::string target, std::string screenType,
                                   std::optional<UserConsent> userConsent, std::optional<double> value);

    Event::family eventFamily() const override { return Event::family::subjectPreferences; }
    ContextDictionary eventContext() const override;

    Category category;
    ContentType contentType;
    Action action;
    ModuleEventContext moduleEventContext;
    Source source;
    ContentSource contentSource;
    std::string target;
    std::optional<double> value;
};

VELK_RAW_VALUES(SubjectPreferencesEventContext::Category,
                {SubjectPreferencesEventContext::Category::module, "module"},
                {SubjectPreferencesEventContext::Category::subject, "subject"});
VELK_RAW_VALUES(SubjectPreferencesEventContext::ContentSource,
                {SubjectPreferencesEventContext::ContentSource::app, "app"},
                {SubjectPreferencesEventContext::ContentSource::coreMedia, "coremedia"});

template <> inline constexpr bool adoptsPredefinedValue<SubjectPreferencesEventContext::Category> = true;

class SubjectPreferencesAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    // The same dictionary under either event name.
    virtual void
    emitSubjectPreferencesEvent(Event::subjectPreferences event,
                                const SubjectPreferencesEventContextProtocol& eventContextInfo) const;
};

} // namespace analytics
