/*
 * Turns an event's context dictionary into the flat record sent to the tag collector. The base
 * builder writes the account, product, device and visitor keys; the common builder starts from
 * that record and adds the event name and the content keys, each taken from a small reader that
 * gives none when the context lacks the value. The account id and the sub-profile keys pass a
 * consent check first, and the visitor id is built from those same checked readers. The event name
 * lookup stands apart: it is static and needs neither a context nor a mapper.
 */
#include "analytics/src/Tealium/TealiumContextMapper.hpp"

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Tealium/TealiumKeys.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Uuid.hpp"

namespace analytics {

using namespace tealium_keys;

TealiumContextMapper::TealiumContextMapper(TealiumDataSource dataSource, bool sendUserID,
                                           std::optional<std::string> IDFA)
    : dataSource(dataSource), sendUserID(sendUserID), IDFA(std::move(IDFA)) {}

// The new value is dropped whatever it holds, so under this rule the first writer of a key wins.
platform::AnyValue keepCurrentKey(const platform::AnyValue& currentKey, const platform::AnyValue&) {
    return currentKey;
}

// Base record -----------------------------------------------------------------------------

TealiumEventRecord TealiumContextMapper::baseEventParameters(const ContextDictionary& from) const {
    TealiumEventRecord record;
    record.set("tealium_account", "velk");
    record.set("tealium_profile", profile(dataSource));
    record.set("tealium_datasource", key(dataSource));
    record.set("a_brand", rawValue(dataSource));
    // Only this key is lowercased. A tovixTv record has "tvos" here but "Tovix TV tvOS" in
    // a_product.
    record.set("a_platform", platform::lowercased(platform(dataSource)));
    record.set("a_product", productName(dataSource));
    record.set("u_platformid", platformID());
    record.set("a_generatorname", generatorName());
    record.set("a_generatorversion", generatorVersion());
    record.set("tealium_visitor_id", visitorID(from));
    addSubprofileParameter(from, record);
    // Optional values are left out rather than sent empty: without a trace or an advertising id
    // the record has no such key.
    if (auto trace = traceID(from))
        record.set("tealium_trace_id", *trace);
    if (IDFA)
        record.set("u_advertisingid", *IDFA);
    return record;
}

// A missing identifier and one that does not parse as a UUID both end in the fixed text at the
// bottom, so callers get a value in every case and u_platformid is never left out.
std::string TealiumContextMapper::platformID() const {
    // Read afresh every time: the system may hand out the identifier later.
    if (auto vendor = platform::DeviceFacts::current().vendorIdentifier)
        if (auto uuid = platform::Uuid::parse(*vendor))
            return uuid->uuidString();
    return "00000000-0000-0000-0000-000000000000";
}

std::string TealiumContextMapper::generatorName() const {
    return AppInfo::appID();
}

std::string TealiumContextMapper::generatorVersion() const {
    return AppInfo::appVersion();
}

// A missing status counts as no consent, as does any status other than authenticated. The account
// id, the sub-profile keys and the form of the visitor id all depend on this answer.
bool TealiumContextMapper::hasUserConsented(const ContextDictionary& in) const {
    auto status = contextValue<ConsentStatus>(in, kConsented);
    return status && *status == ConsentStatus::authenticated;
}

// Two gates must both be open: the mapper's sendUserID switch and the consent in the context. With
// either closed the account id is not read at all, and visitorID uses the platform id instead.
std::optional<std::string> TealiumContextMapper::userID(const ContextDictionary& fromMediaContext) const {
    if (!sendUserID || !hasUserConsented(fromMediaContext))
        return std::nullopt;
    return contextString(fromMediaContext, kAccountId);
}

// Needs consent plus a type that is present and is not the main profile's. The sendUserID switch
// plays no part here, so a visitor id of the "platformid" kind can still end in a sub-profile id.
bool TealiumContextMapper::shouldAddSubprofileInfo(const ContextDictionary& fromContext) const {
    if (!hasUserConsented(fromContext))
        return false;
    auto type = contextString(fromContext, kSubProfileType);
    return type && *type != rawValue(SubProfileUser::ProfileType::mainProfile);
}

std::optional<std::string> TealiumContextMapper::subprofileId(const ContextDictionary& from) const {
    if (!shouldAddSubprofileInfo(from))
        return std::nullopt;
    return contextString(from, kSubProfileId);
}

void TealiumContextMapper::addSubprofileParameter(const ContextDictionary& from,
                                                  TealiumEventRecord& to) const {
    // Leaving early keeps main-profile and non-consented contexts away from the breach report
    // below, which is meant for a missing id only.
    if (!shouldAddSubprofileInfo(from))
        return;
    auto type = contextString(from, kSubProfileType);
    auto id = subprofileId(from);
    // The two keys are written as a pair or not at all.
    if (type && id) {
        to.set("u_sp_id", *id);
        to.set("u_sp_type", *type);
    } else if (type) {
        // Reached only with consent and a type other than the main profile's, but no id. Neither
        // key is set in that case.
        reportContractBreach("We should have a valid subprofileID if we are not operating as Main user",
                             __FILE__, __LINE__);
    }
}

std::optional<std::string> TealiumContextMapper::traceID(const ContextDictionary& from) const {
    return contextString(from, kTraceID);
}

// Joins the parts with colons. With a live data source, sendUserID on, consent given and account
// id "42", the result is "velk:main:userid:42"; a sub-profile id "7" makes it
// "velk:main:userid:42:7". Without consent it is "velk:main:platformid:" followed by the platform
// id.
std::string TealiumContextMapper::visitorID(const ContextDictionary& from) const {
    std::string kind = "platformid";
    std::string id;
    // userID already gives none without consent, so the second test restates that rule and does
    // not change the outcome.
    if (auto account = userID(from); account && hasUserConsented(from)) {
        kind = "userid";
        id = *account;
    } else {
        id = platformID();
    }
    std::string visitor = "velk:";
    visitor += profile(dataSource);
    visitor += ':';
    visitor += kind;
    visitor += ':';
    visitor += id;
    if (auto sub = subprofileId(from)) {
        visitor += ':';
        visitor += *sub;
    }
    return visitor;
}

// Common record ---------------------------------------------------------------------------

TealiumEventRecord TealiumContextMapper::commonEventParameters(const ContextDictionary& from,
                                                               const std::string& tealiumEventName) const {
    TealiumEventRecord record = baseEventParameters(from);
    record.set("tealium_event", tealiumEventName);
    // Unlike the content keys below, d_id is present in every common record: a context with
    // neither id key yields "unknown".
    record.set("d_id", id(from).value_or("unknown"));
    // Adds a key only when its reader found a value. The lambda holds the record by reference, so
    // it must not outlive this method.
    const auto setText = [&record](const char* key, const std::optional<std::string>& value) {
        if (value)
            record.set(key, *value);
    };
    const auto contentURI = uri(from);
    setText("e_uri", contentURI);
    setText("d_uri", contentURI);
    setText("d_program_id", programID(from));
    setText("d_program_name", programName(from));
    setText("d_series_id", seriesID(from));
    setText("d_series_name", seriesName(from));
    setText("d_episode_id", episodeID(from));
    setText("d_episode_name", episodeName(from));
    setText("d_streamtype", streamType(from));
    setText("d_contentsource", contentSource(from));
    setText("d_contenttype", contentType(from));
    if (auto list = categories(from)) {
        platform::AnyList values(list->begin(), list->end());
        record.set("d_categories", std::move(values));
    }
    setText("u_userid", userID(from));
    // The article title is consulted only when the context has no title of its own, so the first
    // wins if both are there.
    if (auto t = title(from))
        record.set("d_title_title", *t);
    else
        setText("d_title_title", titleFromArticleContext(from));
    setText("d_canonicalurl", canonicalURL(from));
    return record;
}

namespace {
// The order of the arguments sets the precedence: the fallback key is read only when the first one
// gives none, and the two values are never combined.
std::optional<std::string> firstString(const ContextDictionary& context, const char* key,
                                       const char* fallbackKey) {
    if (auto v = contextString(context, key))
        return v;
    return contextString(context, fallbackKey);
}
} // namespace

std::optional<std::string> TealiumContextMapper::id(const ContextDictionary& fromMediaContext) const {
    return firstString(fromMediaContext, kId, kArticleId);
}
std::optional<std::string> TealiumContextMapper::uri(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kURI);
}
std::optional<std::string> TealiumContextMapper::programID(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kProgramID);
}
std::optional<std::string>
TealiumContextMapper::programName(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kProgramName);
}
std::optional<std::string> TealiumContextMapper::seriesID(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kSeriesID);
}
std::optional<std::string> TealiumContextMapper::seriesName(const ContextDictionary& fromMediaContext) const {
    // The series name is held under the show name key.
    return contextString(fromMediaContext, kShowName);
}
std::optional<std::string> TealiumContextMapper::episodeID(const ContextDictionary& fromMediaContext) const {
    // The media id doubles as the episode id.
    return contextString(fromMediaContext, kMediaId);
}
std::optional<std::string>
TealiumContextMapper::episodeName(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kEpisodeName);
}

std::optional<StreamType>
TealiumContextMapper::mediaStreamType(const ContextDictionary& fromMediaContext) const {
    return contextValue<StreamType>(fromMediaContext, kStreamType);
}

// Any stream type other than live is reported as "ondemand". No stream type at all gives none, so
// d_streamtype is left out instead of guessed.
std::optional<std::string> TealiumContextMapper::streamType(const ContextDictionary& fromMediaContext) const {
    auto type = mediaStreamType(fromMediaContext);
    if (!type)
        return std::nullopt;
    return *type == StreamType::live ? "live" : "ondemand";
}

std::optional<std::string>
TealiumContextMapper::contentSource(const ContextDictionary& fromMediaContext) const {
    // The media source wins over the screen's content source. The two are stored as different
    // types, each with its own way to a text, so firstString cannot serve here.
    if (auto source = contextValue<ContentSource>(fromMediaContext, kMediaSource))
        return std::string(rawValue(*source));
    if (auto source = contextValue<ContentSourceType>(fromMediaContext, kScreenContentSource))
        return source->asString();
    return std::nullopt;
}

std::optional<std::string>
TealiumContextMapper::contentType(const ContextDictionary& fromMediaContext) const {
    return firstString(fromMediaContext, kContentType, kDocumentContentType);
}

// For "News, ,Sport," the pieces are "News", a blank, "Sport" and an empty tail; the blank and the
// tail are dropped, which leaves "News" and "Sport". Order and duplicates are kept as they come.
std::optional<std::vector<std::string>>
TealiumContextMapper::categories(const ContextDictionary& fromMediaContext) const {
    auto text = firstString(fromMediaContext, kCategories, kArticleCategory);
    if (!text)
        return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
    // The start may equal the size, after a trailing comma or for an empty text. substr accepts
    // that offset and gives an empty piece, and the missing comma then ends the loop.
    while (start <= text->size()) {
        const auto comma = text->find(',', start);
        const auto end = comma == std::string::npos ? text->size() : comma;
        auto piece =
            platform::trimmingWhitespaceAndNewlines(std::string_view(*text).substr(start, end - start));
        if (!piece.empty())
            names.push_back(std::move(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // A text of nothing but commas and blanks gives none, so d_categories is left out rather than
    // sent as an empty list.
    if (names.empty())
        return std::nullopt;
    return names;
}

std::optional<std::string> TealiumContextMapper::title(const ContextDictionary& fromMediaContext) const {
    return contextString(fromMediaContext, kTitleTitle);
}

std::optional<std::string>
TealiumContextMapper::titleFromArticleContext(const ContextDictionary& fromArticleContext) const {
    return contextString(fromArticleContext, kArticleTitle);
}

std::optional<std::string>
TealiumContextMapper::canonicalURL(const ContextDictionary& fromMediaContext) const {
    return firstString(fromMediaContext, kCanonicalUrl, kArticleURL);
}

// Event names -----------------------------------------------------------------------------

namespace {
// Gives none in two cases: the text is no raw value of E, or the event exists but has no collector
// name.
template <typename E> std::optional<std::string> nameOf(const std::string& eventName) {
    auto event = fromRawValue<E>(eventName);
    if (!event)
        return std::nullopt;
    if (auto name = tealiumName(*event))
        return std::string(*name);
    return std::nullopt;
}
} // namespace

std::optional<std::string> TealiumContextMapper::tealiumEventName(const std::string& fromName,
                                                                  Event::family family) {
    // The family picks the enum in which the text is looked up, so a name is matched only against
    // events of its own family. A new family gives none until it has a case here.
    switch (family) {
    case Event::family::screen:
        return nameOf<Event::screen>(fromName);
    case Event::family::user:
        return nameOf<Event::user>(fromName);
    case Event::family::media:
        return nameOf<Event::media>(fromName);
    case Event::family::article:
        return nameOf<Event::Article>(fromName);
    case Event::family::module:
        return nameOf<Event::module>(fromName);
    default:
        return std::nullopt;
    }
}

} // namespace analytics
