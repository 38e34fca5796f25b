#pragma once
// Every analytics event travels as a context dictionary: text keys, any hashable
// values. Enumerations are stored as themselves (boxed), so a typed read of an
// enumeration finds nothing where an emitter put its raw text.
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/Event.hpp"
#include "platform/core/AnyValue.hpp"

namespace analytics {

using ContextDictionary = platform::AnyMap;

class ContentType;
class ContentSourceType;
class UserConsent;

// The protocol of every event context.
class AnalyticEventContextProtocol {
public:
    virtual ~AnalyticEventContextProtocol() = default;
    virtual Event::family eventFamily() const = 0;
    virtual ContextDictionary eventContext() const = 0;
    // Default: the event context unchanged.
    virtual ContextDictionary contextInfo() const { return eventContext(); }
};

// The content fields that screen-type contexts share; all but `uri` default to absent.
class EventContextCommonParametersProtocol : public virtual AnalyticEventContextProtocol {
public:
    virtual std::optional<std::string> appEnvironment() const { return std::nullopt; }
    virtual std::string uri() const = 0;
    virtual std::optional<std::string> contentID() const { return std::nullopt; }
    virtual std::optional<std::string> canonicalURLString() const { return std::nullopt; }
    virtual std::optional<std::string> category() const { return std::nullopt; }
    virtual std::optional<std::string> programId() const { return std::nullopt; }
    virtual std::optional<std::string> programName() const { return std::nullopt; }
    virtual std::optional<std::string> seriesId() const { return std::nullopt; }
    virtual std::optional<std::string> seriesName() const { return std::nullopt; }
    virtual std::optional<std::string> episodeId() const { return std::nullopt; }
    virtual std::optional<std::string> episodeName() const { return std::nullopt; }
    virtual std::optional<ContentType> contentType() const;
    virtual std::optional<ContentSourceType> contentSource() const;
    virtual std::optional<UserConsent> userConsent() const;

    // The common content entries, absent values left out, joined with the consent.
    ContextDictionary commonEventContextParameters() const;
};

// Compact JSON in UTF-8; absent when a value has no JSON form (a boxed value, a
// non-finite number) or the text is not valid UTF-8.
std::optional<std::string> jsonString(const ContextDictionary& context);

inline constexpr std::string_view traceIDKey = "TraceID";
// A copy with "TraceID" set to the id; unchanged when the id is absent.
ContextDictionary withTraceID(ContextDictionary context, const std::optional<std::string>& traceID);

// Typed reads of a context: a value of another kind reads as absent.
std::optional<std::string> contextString(const ContextDictionary& context, const std::string& key);
std::optional<bool> contextBool(const ContextDictionary& context, const std::string& key);
std::optional<std::int64_t> contextInt(const ContextDictionary& context, const std::string& key);
std::optional<double> contextNumber(const ContextDictionary& context, const std::string& key);
std::optional<ContextDictionary> contextMap(const ContextDictionary& context, const std::string& key);
// An enumeration or record stored as itself.
template <typename T>
std::optional<T> contextValue(const ContextDictionary& context, const std::string& key) {
    if (const auto* v = context.find(key))
        return v->as<T>();
    return std::nullopt;
}
// The family named under "EventFamilyNameKey" (a text, matched exactly).
std::optional<Event::family> contextFamily(const ContextDictionary& context);

// Stores an enumeration value as itself.
template <typename E> platform::AnyValue enumValue(E e) {
    return platform::AnyValue::box(e);
}

} // namespace analytics
