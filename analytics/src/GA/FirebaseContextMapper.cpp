/*
 * Turns an event's context dictionary into the flat text parameters and names used for Firebase
 * reporting. Small readers each look up one context value and return an empty optional, or a fixed
 * default, when it is absent. The builders call these readers and write the results under prefixed
 * names; media and article events share one large common builder, while module, preference and
 * user events fill smaller maps of their own. App-defined events instead pass most of their
 * context through, after some keys are removed. Launch links, JSON metadata and event names have
 * separate paths, where an empty optional means there is nothing to report.
 */
#include "analytics/src/GA/FirebaseContextMapper.hpp"

#include <cmath>
#include <limits>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ArticleEventContext.hpp"
#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/Experiment.hpp"
#include "analytics/src/Core/Location.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "analytics/src/Core/SubjectPreferencesEventContext.hpp"
#include "analytics/src/Core/UnstructuredEvent.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/GA/FirebaseConsole.hpp"
#include "analytics/src/GA/FirebaseReporter.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Regex.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"
#include "platform/json/Decoder.hpp"

namespace analytics {

namespace {

using Parameters = FirebaseContextMapper::Parameters;

// The lookup functions take a std::string key, so this and the next two helpers build one from the
// string_view; the key passed in need not be null-terminated.
std::optional<std::string> text(const ContextDictionary& context, std::string_view key) {
    return contextString(context, std::string(key));
}
std::optional<bool> flag(const ContextDictionary& context, std::string_view key) {
    return contextBool(context, std::string(key));
}
std::optional<double> number(const ContextDictionary& context, std::string_view key) {
    return contextNumber(context, std::string(key));
}
// Gives the dictionary key for an enum case as an owned string, so the readers can name a key by
// its case and not by a literal.
template <typename E> std::string key(E e) {
    return rawString(e);
}
// The second key is read only when the first yields no optional at all. An empty string that comes
// back under the first key still counts as found and wins.
std::optional<std::string> firstText(const ContextDictionary& context, std::string_view first,
                                     std::string_view second) {
    if (auto v = text(context, first))
        return v;
    return text(context, second);
}
std::optional<std::string> mediaText(const ContextDictionary& context, MediaEventContext::InfoKey k) {
    return contextString(context, key(k));
}
std::optional<std::string> eventText(const ContextDictionary& context, MediaEventContext::EventKey k) {
    return contextString(context, key(k));
}

// Parameters hold text only, so flags travel as these two words. Each flag written through put or
// isConsented takes its spelling from here.
const char* boolText(bool b) {
    return b ? "true" : "false";
}
// "%0.0f": the nearest whole number, halves to even, as the C library prints it.
std::string wholeNumberText(double v) {
    return platform::stringWithFormat("%0.0f", v);
}

// An absent value writes nothing and also leaves an entry already in the map untouched, so a
// builder can layer over another's result without erasing it. A present value overwrites.
void put(Parameters& p, const char* name, const std::optional<std::string>& value) {
    if (value)
        p[name] = *value;
}
// Keeps three states apart: true and false are both written as words, while an unknown flag leaves
// the parameter out. Testing the optional and not the bool inside it is what preserves an explicit
// false.
void put(Parameters& p, const char* name, const std::optional<bool>& value) {
    if (value)
        p[name] = boolText(*value);
}

// Empty when no consent status is stored. Callers differ on that case: consentStatus substitutes
// guest, while isConsented and hasSubprofileInfo treat it as not authenticated.
std::optional<ConsentStatus> consent(const ContextDictionary& context) {
    return contextValue<ConsentStatus>(context, key(UserConsent::InfoKeys::consented));
}

// Spaces go first, then every run of other characters outside [A-Za-z0-9_] becomes one "_".
std::string cleanedLabel(std::string label) {
    // Removing spaces before the pattern runs keeps them from turning into underscores: "Play now!
    // (HD)" becomes "Playnow!(HD)" and then "Playnow_HD_".
    std::erase(label, ' ');
    // Static, so the pattern is built once, on first use, and shared by later calls. If building
    // it fails, the label is returned with only its spaces removed.
    static const auto outsideSet = platform::Regex::make("[^A-Za-z0-9_]+");
    return outsideSet ? outsideSet.value().replacingMatches(label, "_") : label;
}

// The first item of that name, whatever its letter case; its value, if it has one.
std::optional<std::string> queryValue(const platform::UrlComponents& components, std::string_view forKey) {
    // An address without a query part yields no list, which is handled like a list that lacks the
    // name.
    const auto items = components.queryItems();
    if (!items)
        return std::nullopt;
    // The search stops at the first matching name even if that item carries no value, so a later
    // duplicate is not consulted. With "UTM_Source=mail&utm_source=web", asking for utm_source
    // gives "mail".
    for (const auto& item : *items)
        if (platform::equalsIgnoringCase(item.name, forKey))
            return item.value;
    return std::nullopt;
}
std::optional<std::string> utm_source(const platform::UrlComponents& c) {
    return queryValue(c, "utm_source");
}
std::optional<std::string> utm_medium(const platform::UrlComponents& c) {
    return queryValue(c, "utm_medium");
}
std::optional<std::string> utm_campaign(const platform::UrlComponents& c) {
    return queryValue(c, "utm_campaign");
}

// Replaces each space one for one, so two spaces give two underscores; other characters pass
// through unchanged. This differs from cleanedLabel, which drops spaces altogether.
std::string sanitizedForFirebase(std::string s) {
    for (auto& c : s)
        if (c == ' ')
            c = '_';
    return s;
}

} // namespace

// ---- context readers ----

std::optional<std::string> FirebaseContextMapper::screenName(const ContextDictionary& contextInfo) const {
    return text(contextInfo, ScreenEventContext::screenNameKey);
}
std::optional<std::string> FirebaseContextMapper::categories(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::Categories);
}
std::optional<std::string> FirebaseContextMapper::classification(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::Classification);
}
std::optional<std::string> FirebaseContextMapper::showName(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::ShowName);
}
std::optional<std::string> FirebaseContextMapper::mediaId(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::MediaId);
}
// Reads the stored value as a MediaType and then converts it to its raw text, so a value that
// cannot be read as that type gives an empty result.
std::optional<std::string> FirebaseContextMapper::mediaType(const ContextDictionary& context) const {
    if (auto t = contextValue<MediaType>(context, key(MediaInfoKey::MediaType)))
        return rawString(*t);
    return std::nullopt;
}
// Media contexts and article contexts keep the content type under different keys; the media key
// takes precedence when both are present. The id, title and canonical address readers follow the
// same order.
std::optional<std::string> FirebaseContextMapper::contentType(const ContextDictionary& context) const {
    return firstText(context, rawValue(MediaInfoKey::ContentType),
                     ArticleEventContext::InfoKey::DocumentContentType);
}
std::optional<StreamType> FirebaseContextMapper::mediaStreamType(const ContextDictionary& context) const {
    return contextValue<StreamType>(context, key(MediaInfoKey::StreamType));
}
// Two outcomes only: live gives "live", and each other stream type gives "ondemand". Without a
// stream type the result stays empty and does not default to on demand.
std::optional<std::string> FirebaseContextMapper::streamType(const ContextDictionary& context) const {
    if (auto t = mediaStreamType(context))
        return std::string(*t == StreamType::live ? "live" : "ondemand");
    return std::nullopt;
}
std::optional<std::string> FirebaseContextMapper::episodeName(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::EpisodeName);
}
std::optional<std::string> FirebaseContextMapper::channel(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::ChannelName);
}
// Tries the media source first and the screen's own source second; the two are stored as different
// types, hence the two conversions. A media source whose text is "unknown" still ends the search
// here, and add then leaves the parameter out.
std::optional<std::string> FirebaseContextMapper::contentSource(const ContextDictionary& context) const {
    if (auto s = contextValue<ContentSource>(context, key(MediaInfoKey::MediaSource)))
        return rawString(*s);
    if (auto s =
            contextValue<ContentSourceType>(context, std::string(ScreenEventContext::Key::contentSource)))
        return s->asString();
    return std::nullopt;
}
std::optional<std::string> FirebaseContextMapper::id(const ContextDictionary& context) const {
    return firstText(context, rawValue(MediaInfoKey::Id), ArticleEventContext::ArticleIdKey);
}
std::optional<std::string> FirebaseContextMapper::titleTitle(const ContextDictionary& context) const {
    return firstText(context, rawValue(MediaInfoKey::TitleTitle), ArticleEventContext::ArticleTitleKey);
}
std::optional<std::string> FirebaseContextMapper::prerollTitle(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::PrerollTitle);
}
std::optional<std::string> FirebaseContextMapper::URI(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::URI);
}
std::optional<std::string> FirebaseContextMapper::programName(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::ProgramName);
}
std::optional<std::string> FirebaseContextMapper::programID(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::ProgramID);
}
std::optional<std::string> FirebaseContextMapper::videoType(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::VideoType);
}
std::optional<std::string> FirebaseContextMapper::seriesID(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::SeriesID);
}
std::optional<std::string> FirebaseContextMapper::language(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::Language);
}
std::optional<std::string> FirebaseContextMapper::canonicalUrl(const ContextDictionary& context) const {
    return firstText(context, rawValue(MediaInfoKey::CanonicalUrl), ArticleEventContext::ArticleURLKey);
}
std::optional<bool> FirebaseContextMapper::captionsAvailable(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaInfoKey::CaptionsAvailable));
}
std::optional<bool> FirebaseContextMapper::captionsDisplayed(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaInfoKey::CaptionsDisplayed));
}
std::optional<bool> FirebaseContextMapper::autoPlay(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaInfoKey::AutoPlay));
}
// The media event's source wins; the user event's element stands in when there is none.
std::optional<std::string> FirebaseContextMapper::source(const ContextDictionary& context) const {
    return firstText(context, rawValue(MediaEventContext::EventKey::Source),
                     UserEventContext::Key::eventElement);
}
std::optional<std::string> FirebaseContextMapper::target(const ContextDictionary& context) const {
    return text(context, UserEventContext::Key::eventValue);
}
std::optional<std::string> FirebaseContextMapper::trigger(const ContextDictionary& context) const {
    return eventText(context, MediaEventContext::EventKey::Trigger);
}
std::optional<std::string> FirebaseContextMapper::query(const ContextDictionary& context) const {
    return eventText(context, MediaEventContext::EventKey::Query);
}
std::optional<std::string> FirebaseContextMapper::searchIndex(const ContextDictionary& context) const {
    return eventText(context, MediaEventContext::EventKey::SearchIndex);
}
std::optional<std::string> FirebaseContextMapper::searchPage(const ContextDictionary& context) const {
    return eventText(context, MediaEventContext::EventKey::SearchPage);
}
std::optional<std::string> FirebaseContextMapper::screenType(const ContextDictionary& context) const {
    return eventText(context, MediaEventContext::EventKey::ScreenType);
}
std::optional<bool> FirebaseContextMapper::captionsEnabled(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaEventContext::UserKey::CaptionsEnabled));
}
// Reports the cast type's name() text, so the parameter filled from it holds a word for the kind
// of cast and not a true or false flag.
std::optional<std::string> FirebaseContextMapper::castEnabled(const ContextDictionary& context) const {
    if (auto c = contextValue<CastType>(context, key(MediaEventContext::UserKey::CastEnabled)))
        return name(*c);
    return std::nullopt;
}
std::optional<std::string>
FirebaseContextMapper::audioDescriptionsAvailable(const ContextDictionary& context) const {
    return mediaText(context, MediaInfoKey::AudioDescAvailable);
}
std::optional<bool>
FirebaseContextMapper::audioDescriptionsTrackEnabled(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaInfoKey::AudioDescTrackEnabled));
}
std::optional<bool> FirebaseContextMapper::audioDescriptionEnabled(const ContextDictionary& context) const {
    return flag(context, rawValue(MediaInfoKey::AudioDescriptionEnabled));
}
std::optional<std::string> FirebaseContextMapper::environment(const ContextDictionary& context) const {
    return contextString(context, key(MediaEventContext::ApplicationKey::Environment));
}
// Unlike most readers this one has no empty result: a missing or unreadable account type becomes
// "unknown", so add writes the parameter for each context.
std::string FirebaseContextMapper::accountType(const ContextDictionary& context) const {
    if (auto t = contextValue<UserDetails::AccountType>(context, key(UserConsent::InfoKeys::accountType)))
        return rawString(*t);
    return "unknown";
}
// A context without a consent status is reported as guest, so callers get a status text in each
// case.
std::string FirebaseContextMapper::consentStatus(const ContextDictionary& context) const {
    return rawString(consent(context).value_or(ConsentStatus::guest));
}
// Comparing the optional directly makes a missing status unequal to authenticated, so the answer
// is "false" both for other statuses and for no status.
std::string FirebaseContextMapper::isConsented(const ContextDictionary& context) const {
    return boolText(consent(context) == ConsentStatus::authenticated);
}
std::optional<Event::playbackTypeItem>
FirebaseContextMapper::playItem(const ContextDictionary& context) const {
    return contextValue<Event::playbackTypeItem>(context, key(MediaInfoKey::PlaybackItemTypeKey));
}
std::optional<MediaEventContext::MediaPlaybackRoute>
FirebaseContextMapper::mediaRouteMode(const ContextDictionary& context) const {
    return contextValue<MediaEventContext::MediaPlaybackRoute>(context,
                                                               key(MediaInfoKey::MediaPlaybackRoute));
}
std::optional<double> FirebaseContextMapper::totalDuration(const ContextDictionary& context) const {
    return number(context, rawValue(MediaInfoKey::MediaTotalTime));
}
// The media info's position is preferred over the one stored with the event. A stored 0 is a
// present value, so it is returned and does not fall through to the second key.
std::optional<double> FirebaseContextMapper::elapsedSeconds(const ContextDictionary& context) const {
    if (auto v = number(context, rawValue(MediaInfoKey::MediaElapsedSeconds)))
        return v;
    return number(context, rawValue(MediaEventContext::EventKey::ElapsedSeconds));
}
std::optional<std::string>
FirebaseContextMapper::interactElementActionName(const ContextDictionary& context) const {
    return text(context, ModuleEventContext::InteractedElementActionNameKey);
}

// The gate for the subprofile readers below: the user must be authenticated and the flag must be
// present and true. Comparing with true, and not testing the optional, matters because an optional
// holding false would itself test as true.
bool FirebaseContextMapper::hasSubprofileInfo(const ContextDictionary& context) const {
    return consent(context) == ConsentStatus::authenticated &&
           contextBool(context, key(UserConsent::SubProfileInfoKeys::hasSubprofile)) == true;
}
// Checks the gate before reading, so a subprofile id left in the context of a user who is not
// authenticated is ignored.
std::optional<std::string> FirebaseContextMapper::subProfileId(const ContextDictionary& context) const {
    if (!hasSubprofileInfo(context))
        return std::nullopt;
    return contextString(context, key(UserConsent::SubProfileInfoKeys::subProfileId));
}
std::optional<std::string> FirebaseContextMapper::subProfileName(const ContextDictionary& context) const {
    if (!hasSubprofileInfo(context))
        return std::nullopt;
    return contextString(context, key(UserConsent::SubProfileInfoKeys::subProfileDisplayName));
}
// Yields "unknown" in two cases: the gate is closed, or it is open but no type is stored.
std::string FirebaseContextMapper::subProfileType(const ContextDictionary& context) const {
    if (!hasSubprofileInfo(context))
        return "unknown";
    return contextString(context, key(UserConsent::SubProfileInfoKeys::subProfileType)).value_or("unknown");
}
// Uses -1 for no year, whether the gate is closed or the year is missing. add asks the gate again
// before writing it, so "-1" reaches the parameters only when a subprofile exists without a stored
// year.
std::int64_t FirebaseContextMapper::subProfileYOB(const ContextDictionary& context) const {
    if (!hasSubprofileInfo(context))
        return -1;
    return contextInt(context, key(UserConsent::SubProfileInfoKeys::subProfileYOB)).value_or(-1);
}
// Zero stands both for a closed gate and for a missing count; the parameter built from it is
// always written, so it reads "0" for guests.
std::int64_t FirebaseContextMapper::totalSubProfileCount(const ContextDictionary& context) const {
    if (!hasSubprofileInfo(context))
        return 0;
    return contextInt(context, key(UserConsent::SubProfileInfoKeys::subProfileTotalCount)).value_or(0);
}

// This and the next three readers ask AppInfo and take no context, so the event being reported has
// no influence on them.
std::string FirebaseContextMapper::generatorName() const {
    return AppInfo::appID();
}
std::string FirebaseContextMapper::generatorVersion() const {
    return AppInfo::appVersion();
}
std::string FirebaseContextMapper::platform() const {
    return AppInfo::platform();
}
std::string FirebaseContextMapper::timeZone() const {
    return AppInfo::timeZone();
}

// ---- parameter builders ----

Parameters FirebaseContextMapper::add(const ContextDictionary& context, Parameters into,
                                      bool isScreenViewEvent) const {
    // The builder works on its own by-value copy through a short alias. Entries the caller put in
    // survive unless a name below is written again.
    Parameters& p = into;
    put(p, "d_id", id(context));
    put(p, "d_uri", URI(context));
    put(p, "e_screentype", screenType(context));
    // An "unknown" source is dropped here and not sent as text; the parameter is then absent, just
    // as when no source was found.
    if (auto s = contentSource(context); s && *s != "unknown")
        p["d_contentsource"] = *s;
    put(p, "d_contenttype", contentType(context));
    // Read once and written under two names, so the title and the service name cannot differ
    // within one event.
    const auto title = titleTitle(context);
    put(p, "d_title_title", title);
    put(p, "e_service_name", title);
    put(p, "e_prerolltitle", prerollTitle(context));
    put(p, "d_episode_name", episodeName(context));
    put(p, "d_episode_id", mediaId(context));
    put(p, "d_streamtype", streamType(context));
    put(p, "d_categories", categories(context));
    put(p, "d_classification", classification(context));
    put(p, "d_program_name", programName(context));
    put(p, "d_videotype", videoType(context));
    // Durations are sent without decimals: 1799.6 becomes "1800", and an exact half goes to the
    // even neighbour, so 1800.5 also becomes "1800".
    if (auto d = totalDuration(context))
        p["d_mediaduration"] = wholeNumberText(*d);
    put(p, "d_program_id", programID(context));
    put(p, "d_series_name", showName(context));
    put(p, "d_series_id", seriesID(context));
    put(p, "d_language", language(context));
    put(p, "d_canonicalurl", canonicalUrl(context));
    put(p, "d_captionsavailable", captionsAvailable(context));
    put(p, "e_captionsdisplayed", captionsDisplayed(context));
    put(p, "d_autoPlay", autoPlay(context));
    put(p, "e_source", source(context));
    put(p, "e_target", target(context));
    put(p, "e_trigger", trigger(context));
    put(p, "e_query", query(context));
    put(p, "e_searchindex", searchIndex(context));
    put(p, "e_searchpage", searchPage(context));
    put(p, "u_p_captionsenabled", captionsEnabled(context));
    put(p, "u_p_t_audio", audioDescriptionEnabled(context));
    // A screen view, or a context without a route, says how it casts; otherwise the route does.
    const auto route = mediaRouteMode(context);
    // Three outcomes: the cast type's name if there is one, "false" for the route that means none,
    // or the route's name. For a screen view the route is ignored even when present, and without a
    // cast type the parameter is left out.
    if (isScreenViewEvent || !route)
        put(p, "u_p_castenabled", castEnabled(context));
    else if (route->asKnown() == MediaEventContext::PlayBackRoute::none)
        p["u_p_castenabled"] = "false";
    else
        p["u_p_castenabled"] = route->name();
    // From here several entries are written by plain assignment because their readers supply a
    // default, so these names appear in each result, including one built from an empty context.
    p["u_accounttype"] = accountType(context);
    p["u_userid"] = consentStatus(context);
    p["u_consentstatus"] = isConsented(context);
    p["u_sp_type"] = subProfileType(context);
    p["u_subprofilestotalcount"] = std::to_string(totalSubProfileCount(context));
    // The year needs this extra check because its reader returns -1 and not an empty optional;
    // without it, users who have no subprofile would be reported with year "-1". The id and name
    // are optionals that put can skip by itself.
    if (hasSubprofileInfo(context))
        p["u_sp_yearofbirth"] = std::to_string(subProfileYOB(context));
    put(p, "u_sp_id", subProfileId(context));
    put(p, "u_sp_name", subProfileName(context));
    // A context that names no environment is counted as production, so a test setup has to state
    // its environment explicitly.
    p["a_environment"] = environment(context).value_or("production");
    p["a_generatorname"] = generatorName();
    p["a_generatorversion"] = generatorVersion();
    p["a_platform"] = platform();
    p["u_timezone"] = timeZone();
    if (auto e = elapsedSeconds(context))
        p["e_elapsedseconds"] = wholeNumberText(*e);
    // One reading feeds both the d_ and the e_ name. It is text and not a flag, so it goes out as
    // stored, whereas the track-enabled value beside it becomes "true" or "false".
    const auto audio = audioDescriptionsAvailable(context);
    put(p, "d_ta_audio", audio);
    put(p, "e_ta_audio", audio);
    put(p, "e_te_audio", audioDescriptionsTrackEnabled(context));
    // Returning the parameter itself, and not the reference alias, lets the map be moved out;
    // returning the alias would copy it.
    return into;
}

// Adds to the caller's map in place. The same five fields are written for each of two locations
// and told apart by prefix, so a preferred postcode lands in "u_l_postcode" and the weather one in
// "u_w_postcode".
void FirebaseContextMapper::addLocationContext(const ContextDictionary& from, Parameters& to) const {
    auto write = [&](std::string_view locationKey, const char* prefix) {
        // A missing location ends only this call of the lambda, so the weather location is still
        // written when the preferred one is absent. Within a location, fields without a value are
        // skipped one by one.
        auto location = contextValue<Location>(from, std::string(locationKey));
        if (!location)
            return;
        const std::string p(prefix);
        auto field = [&](const char* name, const std::optional<std::string>& value) {
            if (value)
                to[p + name] = *value;
        };
        field("postcode", location->postcode);
        field("suburb", location->suburb);
        field("state", location->state);
        field("region", location->region);
        field("country", location->country);
    };
    write(UserEventContext::preferredLocationKey, "u_l_");
    write(UserEventContext::preferredWeatherLocationKey, "u_w_");
}

// Starts from an empty map, lets the common builder fill it, and then adds the locations. No
// screen-view argument is passed, so the declared default decides how casting is reported.
Parameters FirebaseContextMapper::mediaEventParameters(const ContextDictionary& context) const {
    auto p = add(context, {});
    addLocationContext(context, p);
    return p;
}

std::optional<std::string> FirebaseContextMapper::importance(const ContextDictionary& context) const {
    return text(context, ArticleEventContext::InfoKey::Importance);
}
std::optional<std::string> FirebaseContextMapper::infoSource(const ContextDictionary& context) const {
    return text(context, ArticleEventContext::InfoKey::InfoSource);
}
std::optional<std::string> FirebaseContextMapper::teaserTitle(const ContextDictionary& context) const {
    return text(context, ArticleEventContext::InfoKey::ArticleTeaserTitle);
}
std::optional<std::string> FirebaseContextMapper::shortTitle(const ContextDictionary& context) const {
    return text(context, ArticleEventContext::InfoKey::ArticleShortTitle);
}
std::optional<std::string> FirebaseContextMapper::eventContentType(const ContextDictionary& context) const {
    return text(context, ArticleEventContext::InfoKey::EventContentType);
}

// Fills the article's own names first and hands the map to the common builder, which adds the d_
// counterparts of the id, address and title. The two sets of names do not overlap, so neither
// overwrites the other.
Parameters FirebaseContextMapper::articleEventParameters(const ContextDictionary& context) const {
    Parameters p;
    put(p, "e_id", id(context));
    put(p, "e_canonicalurl", canonicalUrl(context));
    put(p, "e_uri", URI(context));
    put(p, "e_language", language(context));
    put(p, "e_contenttype", eventContentType(context));
    put(p, "e_title_title", titleTitle(context));
    // Importance, information source and the teaser and short titles describe both the document
    // and the event, so each is read once and written under a d_ and an e_ name.
    const auto imp = importance(context);
    put(p, "d_importance", imp);
    put(p, "e_importance", imp);
    const auto info = infoSource(context);
    put(p, "d_infosource", info);
    put(p, "e_infosource", info);
    const auto teaser = teaserTitle(context);
    put(p, "d_title_teaser", teaser);
    put(p, "e_title_teaser", teaser);
    const auto shortT = shortTitle(context);
    put(p, "d_title_short", shortT);
    put(p, "e_title_short", shortT);
    addLocationContext(context, p);
    // The map is moved into add's by-value parameter, which avoids a copy; it must not be used
    // here afterwards.
    return add(context, std::move(p));
}

// Builds a small map without the common builder, so account, app and time zone entries are not
// part of a module event's parameters.
Parameters FirebaseContextMapper::moduleEventParameters(Event::module event,
                                                        const ContextDictionary& context) const {
    Parameters p;
    if (auto uri = URI(context)) {
        p["e_uri"] = *uri;
        p["d_uri"] = *uri;
    }
    put(p, "d_language", language(context));
    // The target depends on the action: an interaction without an action name reports neither, and
    // a module event of another kind reports neither even if the context holds both.
    if (event == Event::module::interact)
        if (auto action = interactElementActionName(context)) {
            put(p, "e_target", target(context));
            p["e_action"] = *action;
        }
    return p;
}

// The event argument is unnamed because the result depends on the context alone; each kind of
// preference event gets the same mapping.
Parameters FirebaseContextMapper::subjectPreferencesParameters(Event::subjectPreferences,
                                                               const ContextDictionary& context) const {
    using Keys = SubjectPreferencesEventContext;
    Parameters p;
    if (auto uri = URI(context)) {
        p["e_uri"] = *uri;
        p["d_uri"] = *uri;
    }
    put(p, "d_language", language(context));
    // Content type, like the address above and the content source below, is mirrored under both
    // prefixes, so the two copies are present or absent together.
    if (auto v = text(context, Keys::eventContentTypeKey)) {
        p["e_contenttype"] = *v;
        p["d_contenttype"] = *v;
    }
    put(p, "e_id", text(context, Keys::eventIDKey));
    put(p, "e_action", text(context, Keys::eventActionKey));
    put(p, "e_source", text(context, Keys::eventSourceKey));
    if (auto v = text(context, Keys::eventContentSourceKey)) {
        p["e_contentsource"] = *v;
        p["d_contentsource"] = *v;
    }
    put(p, "e_target", text(context, Keys::eventTargetKey));
    if (auto number = contextNumber(context, std::string(Keys::eventValueKey))) {
        const double value = *number;
        // Truncated toward zero; a value with no 64-bit integer form is left out.
        const double limit = 9223372036854775808.0; // 2^63
        // Both bounds are exact as doubles. The lower one is included because -2^63 fits in 64
        // bits, the upper one excluded because 2^63 does not, and converting a double outside that
        // range is undefined. So 3.9 gives "3", -3.9 gives "-3", and 1e19 or a NaN writes nothing.
        if (std::isfinite(value) && value >= -limit && value < limit)
            p["e_value"] = std::to_string(static_cast<std::int64_t>(value));
    }
    return p;
}

// Copies nine texts and supplies no defaults, so a context with none of these keys gives an empty
// map. The kind of user event plays no part.
Parameters FirebaseContextMapper::userEventParameters(Event::user, const ContextDictionary& context) const {
    using Key = UserEventContext::Key;
    Parameters p;
    put(p, "e_action", text(context, Key::eventAction));
    put(p, "e_trigger", text(context, Key::eventTrigger));
    put(p, "e_target", text(context, Key::eventTarget));
    put(p, "e_uri", text(context, Key::uri));
    put(p, "e_value", text(context, Key::eventValue));
    put(p, "e_contentsource", text(context, Key::contentSource));
    put(p, "e_contenttype", text(context, Key::eventElementContext));
    put(p, "e_id", text(context, Key::eventElement));
    put(p, "e_source", text(context, Key::eventSource));
    return p;
}

// Expects JSON text stored under the key. A value that is not a string, or text that does not
// parse, gives an empty result and no error, so callers cannot tell missing metadata from
// malformed metadata.
std::optional<platform::AnyMap>
FirebaseContextMapper::deserializeMetaData(const std::string& key,
                                           const ContextDictionary& contextInfo) const {
    // The parameter named key hides the helper template of the same name inside this method. The
    // pointer refers to text that is not copied here, so it is used only while the context is
    // alive.
    const auto* raw = contextInfo[key].stringPtr();
    if (!raw)
        return std::nullopt;
    auto parsed = platform::json::parseAnyValue(*raw);
    if (!parsed)
        return std::nullopt;
    return parsed.value().asMap();
}

std::optional<platform::AnyMap>
FirebaseContextMapper::screenEventMetaData(const ContextDictionary& contextInfo) const {
    return deserializeMetaData(std::string(ScreenEventContext::Key::metaData), contextInfo);
}

std::optional<platform::AnyMap>
FirebaseContextMapper::dataLayerMediaEventData(const ContextDictionary& contextInfo) const {
    return deserializeMetaData(std::string(MediaEventContext::dataLayerData), contextInfo);
}

// ---- app family ----

std::optional<std::string>
FirebaseContextMapper::unstructuredEventLabel(const ContextDictionary& context) const {
    // An empty result means there is no usable label, either because none was given or because it
    // is a reserved name; only the second case prints a line, and only in builds with development
    // diagnostics.
    auto label = text(context, UnStructuredAppEventContextKeys::labelKey);
    if (!label)
        return std::nullopt;
    // Tested on the exact text, before cleaning.
    if (fromRawValue<FirebaseReporter::ReservedGA360EventNames>(*label)) {
        if constexpr (developmentDiagnostics)
            firebaseConsoleLine("use of reserved GA 360 " + *label + " for eventlabel is not permitted");
        return std::nullopt;
    }
    return cleanedLabel(std::move(*label));
}

// Starts from the whole context and removes what must not be sent, so a key newly added to such
// events is reported by default. A key that has to stay private needs its own erase here.
Parameters FirebaseContextMapper::unstructuredEventParmaters(const ContextDictionary& context) const {
    // Works on a copy because the context is const and is needed again below: the experiment list
    // is erased from the copy but read from the original.
    ContextDictionary entries = context;
    entries.erase(std::string(Event::eventFamilyNameKey));
    entries.erase(std::string(UnStructuredAppEventContextKeys::labelKey));
    entries.erase(key(ExperimentContextKeys::experimentsInfo));
    // The account id and the hashed e-mail never leave as parameters, whatever event carries them.
    entries.erase(key(UserConsent::InfoKeys::accountId));
    entries.erase(key(UserConsent::InfoKeys::hashedEmail));
    // The matched experiment's id and variant join the entries before conversion. The id replaces
    // the equal text already in the context, and the variant replaces any value stored under that
    // name.
    if (auto experiment = generateEnteredExperimentParameters(context))
        for (const auto& [name, value] : *experiment)
            entries.set(name, value);
    Parameters p;
    for (const auto& [name, value] : entries) {
        const auto* s = value.stringPtr();
        // Values that are not strings keep their name but lose their content: a number 5 or a true
        // flag is sent as "_". Numbers meant to be reported must therefore be put into the context
        // as text.
        p[name] = s ? *s : "_";
    }
    return p;
}

// Needs two things from the context: the list of experiments and the id of the one entered. If
// either is missing, or no experiment has that id, the result is empty and the caller adds
// nothing.
std::optional<Parameters>
FirebaseContextMapper::generateEnteredExperimentParameters(const ContextDictionary& context) const {
    const auto* list = context[key(ExperimentContextKeys::experimentsInfo)].listPtr();
    if (!list)
        return std::nullopt;
    // Holds borrowed pointers to the experiments, so nothing is copied while the list is checked.
    // They stay usable only as long as the context does, which covers this call.
    std::vector<const Experiment*> experiments;
    for (const auto& v : *list) {
        // The whole list is checked before the search, so a single element of another type rejects
        // it all, even if the wanted experiment came earlier.
        const auto* e = v.asPtr<Experiment>();
        if (!e)
            return std::nullopt; // not a list of experiments
        experiments.push_back(e);
    }
    const auto wanted = text(context, "ue_experiment_id");
    if (!wanted)
        return std::nullopt;
    // The first experiment with the wanted id supplies the variant; later duplicates are ignored.
    for (const auto* e : experiments)
        if (e->experimentId() == *wanted)
            return Parameters{{"ue_experiment_id", e->experimentId()}, {"ue_variant_id", e->variantId()}};
    return std::nullopt;
}

// Only launches through a deep link produce campaign parameters; a launch without info, with
// another method or with an unrecognised one gives an empty result.
std::optional<Parameters>
FirebaseContextMapper::launchEventParameters(const ContextDictionary& context) const {
    const auto info = text(context, AppLaunchEventContext::launchInfoKey);
    if (!info)
        return std::nullopt;
    const auto methodText = text(context, AppLaunchEventContext::launchMethodKey);
    const auto method = methodText ? fromRawValue<AppLaunchMethod>(*methodText) : std::nullopt;
    // A missing or unrecognised method is an empty optional, which is unequal to deeplink, so this
    // one test covers those cases too.
    if (method != AppLaunchMethod::deeplink)
        return std::nullopt;
    return deepLinkURL(*info);
}

// Once the text parses, all three entries are present. A link carrying only utm_medium=email gives
// source "webDirect", medium "email" and campaign "none"; a text that cannot be parsed gives no
// entries at all.
std::optional<Parameters> FirebaseContextMapper::deepLinkURL(const std::string& fromLaunchInfo) const {
    const auto components = platform::UrlComponents::parse(fromLaunchInfo);
    if (!components)
        return std::nullopt;
    return Parameters{{"source", utm_source(*components).value_or("webDirect")},
                      {"medium", utm_medium(*components).value_or("none")},
                      {"campaign", utm_campaign(*components).value_or("none")}};
}

// The experiment's id serves as its name; no separate display name is looked up.
std::optional<std::string> FirebaseContextMapper::experimentName(const ContextDictionary& context) const {
    return text(context, ExperimentEventContext::ExperimentIdKey);
}

std::optional<std::string>
FirebaseContextMapper::experimentConversionEventName(const ContextDictionary& context) const {
    return text(context, ExperimentEventContext::ConversionEventNameKey);
}

std::optional<std::string>
FirebaseContextMapper::moduleEventFirebaseObservableEventName(Event::module forEvent,
                                                              const ContextDictionary& context) const {
    // The title is the only variable part of the name, so without one there is no event name, and
    // the caller has to handle the empty result.
    auto title = mediaText(context, MediaInfoKey::TitleTitle);
    if (!title)
        return std::nullopt;
    // The suffix is joined before spaces are replaced: "Top Stories" becomes
    // "Top_Stories_interacted" for an interaction and "Top_Stories_viewed" for each other module
    // event.
    return sanitizedForFirebase(*title + (forEvent == Event::module::interact ? "_interacted" : "_viewed"));
}

} // namespace analytics
