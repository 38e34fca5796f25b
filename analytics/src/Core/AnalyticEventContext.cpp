/*
 * Converts event contexts to JSON, reads typed values out of them and assembles the content
 * entries shared by screen-type contexts. The two toJSON overloads call each other to walk nested
 * lists and maps, and a single value without a JSON form makes the whole conversion absent.
 * Contexts may hold boxed enumerations, which typed reads can return but JSON cannot express.
 */
#include "analytics/src/Core/AnalyticEventContext.hpp"

#include <cmath>

#include "analytics/src/Core/AnyJSON.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

using platform::AnyValue;

std::optional<nlohmann::ordered_json> toJSON(const AnyValue& value) {
    using J = nlohmann::ordered_json;
    // get_if matches the exact stored alternative, so a bool is not taken for a number and the
    // order of the tests does not matter.
    const auto& s = value.storage();
    if (value.isNull())
        return J(nullptr);
    if (auto b = std::get_if<bool>(&s))
        return J(*b);
    if (auto i = std::get_if<std::int64_t>(&s))
        return J(*i);
    // Signed and unsigned integers stay separate so that values above the signed 64-bit maximum,
    // such as 18446744073709551615, are kept exactly.
    if (auto u = std::get_if<std::uint64_t>(&s))
        return J(*u);
    if (auto d = std::get_if<double>(&s)) {
        // JSON has no infinity or NaN, and dump() would write them as null, so they are refused
        // here.
        if (!std::isfinite(*d))
            return std::nullopt;
        return J(*d);
    }
    if (auto t = std::get_if<std::string>(&s))
        return J(*t);
    if (auto l = std::get_if<platform::AnyList>(&s)) {
        J arr = J::array();
        for (const auto& item : *l) {
            auto j = toJSON(item);
            // Failing the whole list avoids dropping an element, which would shift the positions
            // of those after it.
            if (!j)
                return std::nullopt;
            arr.push_back(std::move(*j));
        }
        return arr;
    }
    if (auto m = std::get_if<platform::AnyMap>(&s))
        return toJSON(*m);
    // Reached by boxed values and any other kind not handled above.
    return std::nullopt;
}

// An empty map gives an empty object, not an absent result.
std::optional<nlohmann::ordered_json> toJSON(const platform::AnyMap& map) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (const auto& [k, v] : map) {
        auto j = toJSON(v);
        if (!j)
            return std::nullopt;
        obj[k] = std::move(*j);
    }
    return obj;
}

std::optional<std::string> jsonString(const ContextDictionary& context) {
    auto j = toJSON(context);
    if (!j)
        return std::nullopt;
    try {
        // dump() checks the encoding of strings and throws on bad bytes, so this failure shows
        // only here and not in toJSON.
        return j->dump();
    } catch (const nlohmann::json::exception&) {
        // Not valid UTF-8.
        return std::nullopt;
    }
}

ContextDictionary withTraceID(ContextDictionary context, const std::optional<std::string>& traceID) {
    if (traceID)
        context.set(std::string(traceIDKey), *traceID);
    return context;
}

std::optional<std::string> contextString(const ContextDictionary& context, const std::string& key) {
    return context[key].asString();
}
std::optional<bool> contextBool(const ContextDictionary& context, const std::string& key) {
    return context[key].asBool();
}
std::optional<std::int64_t> contextInt(const ContextDictionary& context, const std::string& key) {
    return context[key].asInt();
}
std::optional<double> contextNumber(const ContextDictionary& context, const std::string& key) {
    return context[key].asNumber();
}
std::optional<ContextDictionary> contextMap(const ContextDictionary& context, const std::string& key) {
    return context[key].asMap();
}

// Absent when the key is missing, the value is not text, or the text names no family.
std::optional<Event::family> contextFamily(const ContextDictionary& context) {
    if (const auto* s = context[std::string(Event::eventFamilyNameKey)].stringPtr())
        return fromRawValue<Event::family>(*s);
    return std::nullopt;
}

// These three defaults are defined here because the header only forward-declares their types, and
// an optional of an incomplete type cannot be built.
std::optional<ContentType> EventContextCommonParametersProtocol::contentType() const {
    return std::nullopt;
}
std::optional<ContentSourceType> EventContextCommonParametersProtocol::contentSource() const {
    return std::nullopt;
}
std::optional<UserConsent> EventContextCommonParametersProtocol::userConsent() const {
    return std::nullopt;
}

// Calls the virtual getters, so a subclass supplies its fields by overriding them. The consent is
// merged last, over the finished content entries.
ContextDictionary EventContextCommonParametersProtocol::commonEventContextParameters() const {
    ContextDictionary out;
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    put("Environment", appEnvironment());
    out.set("URI", uri());
    // The program id stands in for a missing content id. With no content id and program id "p7",
    // both "Id" and "ProgramID" become "p7".
    put("Id", contentID() ? contentID() : programId());
    put("CanonicalUrl", canonicalURLString());
    put("Categories", category());
    put("ProgramID", programId());
    put("ProgramName", programName());
    put("SeriesID", seriesId());
    put("showName", seriesName());
    put("MediaId", episodeId());
    put("episodeName", episodeName());
    // Only a predefined source is recorded. It is stored boxed, so jsonString is absent for a
    // context that holds this entry.
    if (auto source = contentSource())
        if (auto predefined = source->asPredefined())
            out.set("MediaSource", enumValue(*predefined));
    if (auto type = contentType())
        out.set("ContentType", type->value());
    return UserConsent::addUserContext(userConsent(), std::move(out));
}

} // namespace analytics
