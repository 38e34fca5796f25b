// The screen, article, user, advertising-identifier and module records.
#include <nlohmann/json.hpp>

#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/Tealium/TealiumContextMapper.hpp"
#include "analytics/src/Tealium/TealiumKeys.hpp"
#include "platform/core/Text.hpp"
#include "platform/json/Decoder.hpp"

namespace analytics {

using namespace tealium_keys;

namespace {
// All or nothing: a list such as "Paris", 3 gives nullopt, not a shortened list. An empty list is
// a valid result, so its key is still set, with no elements.
std::optional<std::vector<std::string>> stringList(const ContextDictionary& context, const char* key) {
    const auto* list = context[key].listPtr();
    if (!list)
        return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const auto& v : *list) {
        const auto* text = v.stringPtr();
        if (!text)
            return std::nullopt;
        out.push_back(*text);
    }
    return out;
}

// Wraps each string as an AnyValue, the element type a record's list holds.
platform::AnyList anyList(const std::vector<std::string>& values) {
    return platform::AnyList(values.begin(), values.end());
}
} // namespace

// Readers ----------------------------------------------------------------------------------

std::optional<std::string>
TealiumContextMapper::screenType(const ContextDictionary& fromScreenContext) const {
    // The explicit type wins; the screen name is the fallback.
    if (auto type = contextString(fromScreenContext, kScreenType))
        return type;
    return contextString(fromScreenContext, kScreenNameKey);
}

// Parses the metadata text and returns its members under normalised names, ready to be merged into
// a screen record. Absent text, broken JSON and JSON that isn't an object all give nullopt.
std::optional<TealiumEventRecord>
TealiumContextMapper::metadataContext(const ContextDictionary& fromScreenContext) const {
    auto text = contextString(fromScreenContext, kMetaData);
    if (!text)
        return std::nullopt;
    // Broken JSON is not worth a diagnostic: the rest of the record still goes out. The
    // platform parser refuses documents nested too deep to convert without running out of
    // stack; a number out of range escapes it as an exception, which counts as broken too.
    std::optional<platform::AnyValue> parsed;
    try {
        if (auto result = platform::json::parseAnyValue(*text))
            parsed = std::move(result.value());
    } catch (const nlohmann::json::exception&) {
    }
    // Points into parsed, which must therefore outlive the loop below. Valid JSON such as a list
    // or a number has no map and ends here.
    const auto* members = parsed ? parsed->mapPtr() : nullptr;
    if (!members)
        return std::nullopt;
    TealiumEventRecord metadata;
    for (const auto& [key, value] : *members) {
        std::string name = key;
        // Moves event-style names to the "d_" prefix, then lowercases them: "e_PageName" becomes
        // "d_pagename". Values are passed on as parsed, whatever their type.
        if (name.starts_with("e_"))
            name.replace(0, 2, "d_");
        metadata.set(platform::lowercased(name), value);
    }
    return metadata;
}

std::optional<std::string> TealiumContextMapper::language(const ContextDictionary& fromArticleContext) const {
    return contextString(fromArticleContext, kLanguage);
}
std::optional<std::string>
TealiumContextMapper::infoSource(const ContextDictionary& fromArticleContext) const {
    return contextString(fromArticleContext, kInfoSource);
}
std::optional<std::vector<std::string>>
TealiumContextMapper::locations(const ContextDictionary& fromArticleContext) const {
    return stringList(fromArticleContext, kArticleLocations);
}
std::optional<std::vector<std::string>>
TealiumContextMapper::subjects(const ContextDictionary& fromArticleContext) const {
    return stringList(fromArticleContext, kArticleSubjects);
}
std::optional<std::string>
TealiumContextMapper::socialNetwork(const ContextDictionary& fromArticleContext) const {
    if (auto share = contextValue<ShareEventContext>(fromArticleContext, kShareContext))
        return share->sharedTo;
    return std::nullopt;
}
// The target of a share is the article's canonical URL, the same value that media adds and removes
// use.
std::optional<std::string>
TealiumContextMapper::sharingTarget(const ContextDictionary& fromArticleContext) const {
    return canonicalURL(fromArticleContext);
}
// Goes through the AccountType enum rather than copying the context's text, so a value that can't
// be read as one yields nothing.
std::optional<std::string> TealiumContextMapper::accountType(const ContextDictionary& fromUserContext) const {
    if (auto type = contextValue<UserDetails::AccountType>(fromUserContext, kAccountType))
        return std::string(rawValue(*type));
    return std::nullopt;
}
std::optional<std::string> TealiumContextMapper::source(const ContextDictionary& fromUserContext) const {
    return UserEventContext::element(fromUserContext);
}
std::optional<std::string> TealiumContextMapper::idfa(const ContextDictionary& fromContext) const {
    return UserEventContext::idfa(fromContext);
}

// Replaces the stored identifier; nullopt clears it. There is no lock here, so a shared mapper
// needs its owner's, as the reporter does.
void TealiumContextMapper::updateIDFA(std::optional<std::string> to) {
    IDFA = std::move(to);
}

// Has two answers only: whatever hasUserConsented doesn't accept becomes "false". Use
// setUserConsentStatus where an unknown state should stay out of the record.
std::string TealiumContextMapper::consentStatus(const ContextDictionary& in) const {
    return hasUserConsented(in) ? "true" : "false";
}

// Record editors ---------------------------------------------------------------------------

void TealiumContextMapper::setLanguage(const ContextDictionary& with, TealiumEventRecord& in) const {
    if (auto value = language(with))
        in.set("d_langugage", *value);
}

// The two lists are independent: one that is absent or malformed doesn't hold back the other.
void TealiumContextMapper::setLocationsAndSubjects(const ContextDictionary& with,
                                                   TealiumEventRecord& in) const {
    if (auto value = locations(with))
        in.set("d_locations", anyList(*value));
    if (auto value = subjects(with))
        in.set("d_subjects", anyList(*value));
}

void TealiumContextMapper::setUserConsentStatus(const ContextDictionary& with, TealiumEventRecord& in) const {
    // Authenticated gives "true" and authenticatedNoConsent gives "false". With any other status,
    // or none, this method leaves the record as it is instead of claiming a refusal.
    auto status = contextValue<ConsentStatus>(with, kConsented);
    if (!status)
        return;
    if (*status == ConsentStatus::authenticated)
        in.set("u_consentstatus", "true");
    else if (*status == ConsentStatus::authenticatedNoConsent)
        in.set("u_consentstatus", "false");
}

void TealiumContextMapper::addReadParameters(TealiumEventRecord& to, const ContextDictionary& from) const {
    setLanguage(from, to);
    setInfoSource(from, to);
}

// Network and target are set separately, so a share without a ShareEventContext can still carry
// its target.
void TealiumContextMapper::addShareParameters(TealiumEventRecord& to, const ContextDictionary& from) const {
    if (auto network = socialNetwork(from))
        to.set("e_socialnetwork", *network);
    if (auto target = sharingTarget(from))
        to.set("e_target", *target);
}

void TealiumContextMapper::setTealiumEventName(const std::string& name, TealiumEventRecord& in) const {
    in.set("tealium_event", name);
}

// The event isn't used, since adds and removes fill the same fields. Mind the mapping: here the
// element is the target and its context the URI, whereas a reconsent record puts the element in
// e_uri.
void TealiumContextMapper::handleAddOrRemoveIDFAEventParameters(Event::user, const ContextDictionary& with,
                                                                TealiumEventRecord& in) const {
    if (auto element = UserEventContext::element(with))
        in.set("e_target", *element);
    if (auto context = UserEventContext::elementContext(with))
        in.set("e_uri", *context);
}

// The consent status is always written, while the account id and type are added only when the
// context yields them.
void TealiumContextMapper::handleLinkEventParameters(const ContextDictionary& with,
                                                     TealiumEventRecord& in) const {
    if (auto account = userID(with))
        in.set("u_userid", *account);
    in.set("u_consentstatus", consentStatus(with));
    if (auto type = accountType(with))
        in.set("u_accounttype", *type);
}

void TealiumContextMapper::handleUnlinkEventParameters(const ContextDictionary&,
                                                       TealiumEventRecord& in) const {
    // Fixed, whatever the context says about consent; no account id or type is added either.
    in.set("u_consentstatus", "false");
}

// Only the two reconsent events add fields; for other events the record stays unchanged.
void TealiumContextMapper::handleInteractEventParameters(Event::user event, const ContextDictionary& with,
                                                         TealiumEventRecord& in) const {
    if (event == Event::user::acceptedReconsent || event == Event::user::rejectedReconsent)
        handleReconsentEventParameters(event, with, in);
}

void TealiumContextMapper::handleReconsentEventParameters(Event::user event, const ContextDictionary& with,
                                                          TealiumEventRecord& in) const {
    // One flag drives the action, the account id and the consent status, which keeps them in
    // agreement. It is true for acceptedReconsent alone, so callers must pass one of the two
    // reconsent events.
    const bool accepted = event == Event::user::acceptedReconsent;
    if (auto element = source(with))
        in.set("e_uri", *element);
    in.set("e_action", accepted ? "accept" : "reject");
    // The account id goes out only with an acceptance. A rejection still carries the account type.
    if (accepted)
        if (auto account = userID(with))
            in.set("u_userid", *account);
    in.set("u_consentstatus", accepted ? "true" : "false");
    if (auto type = accountType(with))
        in.set("u_accounttype", *type);
}

// Records ----------------------------------------------------------------------------------

TealiumEventRecord TealiumContextMapper::screenEventParameters(const ContextDictionary& from,
                                                               const std::string& eventName) const {
    // Fields are laid down in order: common ones, screen type and service name, then the metadata,
    // and last the language, source, lists and consent.
    TealiumEventRecord record = commonEventParameters(from, eventName);
    if (auto type = screenType(from))
        record.set("e_screentype", *type);
    // The title doubles as the service name, but only for radio data sources.
    if (auto serviceName = title(from); serviceName && isRadioDataSource(dataSource))
        record.set("d_service_name", *serviceName);
    if (auto metadata = metadataContext(from)) {
        // Metadata may name a field the record already has. Such a pair goes through
        // keepCurrentKey, current value first, which decides what is kept; a new name is added as
        // it is.
        for (const auto& [name, value] : *metadata) {
            if (const auto* current = record.find(name))
                record.set(name, keepCurrentKey(*current, value));
            else
                record.set(name, value);
        }
    }
    // These run after the merge, so a value found in the context is set later than a metadata
    // member of the same name.
    setLanguage(from, record);
    setInfoSource(from, record);
    setLocationsAndSubjects(from, record);
    setUserConsentStatus(from, record);
    return record;
}

TealiumEventRecord TealiumContextMapper::articleEventParameters(const ContextDictionary& from,
                                                                const std::string& eventName) const {
    // The shared fields are laid down before the name is checked. A name other than read or share
    // therefore raises a diagnostic but still returns a record with the common fields and lists.
    TealiumEventRecord record = commonEventParameters(from, eventName);
    setLocationsAndSubjects(from, record);
    if (eventName == tealiumName(Event::Article::read))
        addReadParameters(record, from);
    else if (eventName == tealiumName(Event::Article::share))
        addShareParameters(record, from);
    else
        reportContractBreach("No other article event should be reported", __FILE__, __LINE__);
    return record;
}

TealiumEventRecord
TealiumContextMapper::updateADDorRemoveIDFAEventParameter(const ContextDictionary& from,
                                                          Event::user addOrRemoveIDFAUserEvent) const {
    // Other events get a diagnostic and an empty record, so the code below can count on one of the
    // two identifier events.
    if (addOrRemoveIDFAUserEvent != Event::user::addIDFA &&
        addOrRemoveIDFAUserEvent != Event::user::removeIDFA) {
        reportContractBreach("unsupported event for this method", __FILE__, __LINE__);
        return {};
    }
    // Starts from the base record, not the common one that screens, articles and media use.
    TealiumEventRecord record = baseEventParameters(from);
    setTealiumEventName("interact", record);
    handleAddOrRemoveIDFAEventParameters(addOrRemoveIDFAUserEvent, from, record);
    return record;
}

TealiumEventRecord TealiumContextMapper::userEventParameters(const ContextDictionary& from,
                                                             const std::string& tealiumEventName) const {
    // Finds the event from its collector name. "interact" belongs to both identifier events and
    // matches addIDFA, the earlier in the list; they share a branch below, so the record is the
    // same for either.
    std::optional<Event::user> found;
    for (auto event : tealiumReportableEvents()) {
        if (tealiumName(event) == tealiumEventName) {
            found = event;
            break;
        }
    }
    // A name that matches no reportable user event gives an empty record, without a diagnostic.
    if (!found)
        return {};
    TealiumEventRecord record = baseEventParameters(from);
    // The lookup name and the name written to the record differ: "linkedDevice" is sent as
    // "login", "unlinkedDevice" as "logout" and the reconsents as "interact".
    switch (*found) {
    case Event::user::linkedDevice:
        setTealiumEventName("login", record);
        handleLinkEventParameters(from, record);
        break;
    case Event::user::unlinkedDevice:
        setTealiumEventName("logout", record);
        handleUnlinkEventParameters(from, record);
        break;
    case Event::user::acceptedReconsent:
    case Event::user::rejectedReconsent:
        setTealiumEventName("interact", record);
        handleInteractEventParameters(*found, from, record);
        break;
    // Adds only the event name. The element fields of an identifier change come from
    // updateADDorRemoveIDFAEventParameter, which also knows which event it was.
    default: // addIDFA, removeIDFA
        setTealiumEventName("interact", record);
        break;
    }
    return record;
}

// Writes the caller's event name unchanged, unlike the user records. The consent status is present
// in each module record, as "true" or "false", while the URI depends on the context.
TealiumEventRecord TealiumContextMapper::moduleEventParameters(const ContextDictionary& from,
                                                               const std::string& eventName) const {
    TealiumEventRecord record = baseEventParameters(from);
    setTealiumEventName(eventName, record);
    if (auto value = uri(from))
        record.set("e_uri", *value);
    record.set("u_consentstatus", consentStatus(from));
    return record;
}

} // namespace analytics
