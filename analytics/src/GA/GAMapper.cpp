/*
 * Turns an event's flat text parameters into measurement-protocol fields in two separate ways.
 * mapped() renames keys through the "GA" target of the event's mapping file, while the builders
 * compose category, action, label and value from known data-layer keys. The builders read through
 * valueOr() and firstPresent(), so a missing key usually gives placeholder text; a few builders
 * answer none or an empty map instead. The progress and search builders also edit the caller's
 * map. Nothing here joins the two ways: a caller that needs both calls both.
 */
#include "analytics/src/GA/GAMapper.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <unicode/normalizer2.h>
#include <unicode/utf8.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/IcuText.hpp"

namespace analytics {

namespace {

using Parameters = GAMapper::Parameters;

const std::string* find(const Parameters& p, const std::string& key) {
    auto it = p.find(key);
    return it == p.end() ? nullptr : &it->second;
}

// The fallback is for a missing key; a key present with empty text returns that empty text.
std::string valueOr(const Parameters& p, const std::string& key, std::string fallback) {
    const std::string* v = find(p, key);
    return v ? *v : fallback;
}

// The value of the first present key, or none.
const std::string* firstPresent(const Parameters& p, std::initializer_list<const char*> keys) {
    // List order is priority and presence decides: an empty value under an earlier key still hides
    // a later one.
    for (const char* key : keys)
        if (const std::string* v = find(p, key))
            return v;
    return nullptr;
}

bool isAscii(std::string_view s) {
    // The cast matters where char is signed: byte 0xC3 would be negative and pass as below 0x80.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(std::string_view s) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const auto length = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past the sequence it read and sets c negative when it is ill-formed, so
        // the loop needs no step of its own.
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

// Text equality as the file's authors see it: canonically equivalent forms
// (a precomposed "é" and "e" + combining acute) are the same name.
bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    // Normalization leaves ASCII unchanged, so two different ASCII texts cannot become equal and
    // ICU is skipped.
    if (isAscii(a) && isAscii(b))
        return false;
    // Converting broken UTF-8 would turn any bad bytes into U+FFFD and match unrelated names.
    if (!isValidUtf8(a) || !isValidUtf8(b))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc)
        return false;
    // ICU calls do nothing once status holds a failure, so one check after both calls covers the
    // two.
    icu::UnicodeString na = nfc->normalize(platform::icutext::toUnicode(a), status);
    icu::UnicodeString nb = nfc->normalize(platform::icutext::toUnicode(b), status);
    return U_SUCCESS(status) && na == nb;
}

constexpr const char* kModuleDiagnostic = "Mandatory parameter Module Category or Action or label is missing";

} // namespace

GAMapper::GAMapper(GADirectSupportedApps app, std::vector<std::string> ignoreableScreenTypes)
    : appName_(rawValue(app)), ignoreableScreenTypes_(std::move(ignoreableScreenTypes)) {}

Parameters GAMapper::mapped(const Parameters& parameters,
                            const std::shared_ptr<const EventSpec>& spec) const {
    // The early returns hand back the input without "aid"; that entry is added after a real
    // mapping pass.
    if (!spec)
        return parameters;
    const auto& targets = spec->targets();
    auto target = std::find_if(targets.begin(), targets.end(),
                               [&](const DataTool& t) { return canonicallyEqual(t.name(), toolName_); });
    if (target == targets.end() || target->parameters().empty())
        return parameters;
    const auto& list = target->parameters();
    Parameters result;
    // The inner loop does not stop at the first match, since one friendly name may feed several GA
    // parameters. Input "title" with parameters "cd1" and "cd2" both called "title" yields both
    // entries and drops "title" itself. When two inputs land on the same output name, the one
    // later in key order wins.
    for (const auto& [key, value] : parameters) {
        bool matched = false;
        for (const auto& parameter : list) {
            if (!canonicallyEqual(parameter.friendlyName(), key))
                continue;
            matched = true;
            result[parameter.name()] = value;
        }
        if (!matched)
            result[key] = value;
    }
    // Written last so that the application id replaces an "aid" that came in with the parameters.
    result["aid"] = AppInfo::appID();
    return result;
}

std::string GAMapper::contentType(const Parameters& p) const {
    return valueOr(p, "d_contenttype", " - ");
}

std::string GAMapper::prerollTitle(const Parameters& p) const {
    return valueOr(p, "e_prerolltitle", " - ");
}

std::string GAMapper::streamType(const Parameters& p) const {
    return valueOr(p, "d_streamtype", " - ");
}

std::string GAMapper::source(const Parameters& p) const {
    return valueOr(p, "e_source", "");
}

std::optional<ContentSource> GAMapper::contentSource(const Parameters& p) const {
    const std::string* text = firstPresent(p, {"d_contentsource", "e_contentSource"});
    return fromRawValue<ContentSource>(text ? *text : std::string(" - "));
}

std::string GAMapper::progressPercentSuffix(double percentage) const {
    // The marks are compared exactly: 95 gives "complete 95%", but 95.5 matches none of them and
    // takes the last form.
    if (percentage == 100)
        return "complete 100%";
    if (percentage == 98)
        return "complete 98%";
    if (percentage == 95)
        return "complete 95%";
    if (percentage == 75)
        return "progress 75%";
    if (percentage == 50)
        return "progress 50%";
    if (percentage == 25)
        return "progress 25%";
    std::string out = "progress ";
    out.append(platform::doubleDescription(percentage));
    out.append(" seconds");
    return out;
}

std::string GAMapper::majorMediaTitle(const Parameters& p) const {
    // Kept apart from program below: this one is empty when the key is missing, so the fallback
    // title does not turn into the word "unknown".
    const std::string programOrEmpty = valueOr(p, "d_program_name", "");
    auto cs = contentSource(p);
    if (!cs)
        return programOrEmpty;
    const std::string* seriesValue = firstPresent(p, {"e_series_name", "d_series_name"});
    const std::string* episodeValue = firstPresent(p, {"e_episode_name", "d_episode_name"});
    // Missing names become "unknown", so the emptiness checks below catch keys that are present
    // with empty text.
    const std::string series = seriesValue ? *seriesValue : "unknown";
    const std::string episode = episodeValue ? *episodeValue : "unknown";
    const std::string program = valueOr(p, "d_program_name", "unknown");
    std::string title;
    switch (*cs) {
    case ContentSource::coremedia:
        // With program "News" and no episode key the title is "News unknown". If either text is
        // present but empty, title stays empty and the check after the switch uses the program
        // name.
        if (!program.empty() && !episode.empty())
            title = program + " " + episode;
        break;
    case ContentSource::tovix:
        // The same source is titled differently by app: the tovix app leads with the program,
        // another app with the series. The joining space keeps this title from being empty, so the
        // later fallback does not apply here.
        if (appName_ == rawValue(GADirectSupportedApps::tovix))
            title = program + " " + episode;
        else
            title = series + " " + episode;
        break;
    default:
        title = programOrEmpty;
        break;
    }
    if (title.empty())
        title = programOrEmpty;
    return title;
}

std::string GAMapper::getFormattedScreenName(const Parameters& parameters) const {
    const std::string contentSourceText = valueOr(parameters, "d_contentsource", "");
    std::string screenType = valueOr(parameters, "e_screentype", "undefined");
    // An ignored type is blanked and the rest of the name is kept: an ignored "home" with title
    // "Show" and source "tovix" gives " Show : tovix", leading space included.
    if (std::find(ignoreableScreenTypes_.begin(), ignoreableScreenTypes_.end(), screenType) !=
        ignoreableScreenTypes_.end())
        screenType.clear();
    // The key order differs from majorMediaTitle(): here "d_title_title" comes first and
    // "e_title_title" is the last resort.
    const std::string* titleValue =
        firstPresent(parameters, {"d_title_title", "e_program_name", "d_program_name", "e_series_name",
                                  "d_series_name", "e_title_title"});
    std::string out = screenType;
    out.append(" ");
    out.append(titleValue ? *titleValue : std::string());
    out.append(" : ");
    out.append(contentSourceText);
    return out;
}

Parameters GAMapper::mandatoryMediaPrerollEventParameters(const Parameters& parameters) const {
    const std::string ct = contentType(parameters);
    return {{"ec", ct + " pre-roll"},
            {"ea", ct + " pre-roll start"},
            {"el", "preroll: " + prerollTitle(parameters)},
            {"ev", "0"}};
}

Parameters GAMapper::mandatoryMediaPlayEventParameters(const Parameters& parameters) const {
    const std::string ct = contentType(parameters);
    return {{"ec", ct + " "}, {"ea", ct + " start"}, {"el", majorMediaTitle(parameters)}, {"ev", "1"}};
}

// A pause carries no "el", so the title keys are not read here.
Parameters GAMapper::mandatoryMediaPauseEventParameters(const Parameters& parameters) const {
    const std::string ct = contentType(parameters);
    return {{"ec", ct}, {"ea", ct + " paused"}, {"ev", "0"}};
}

Parameters GAMapper::mandatoryMediaProgressEventParameters(Parameters& parameters, double progress,
                                                           std::optional<double> lastReportedProgress) const {
    const std::string ct = contentType(parameters);
    const std::string stream = streamType(parameters);
    // "%.0f" rounds, so 59.6 is labelled "60 seconds" although the checks below still see it as
    // under a minute.
    Parameters result{{"ni", "0"},
                      {"cd", getFormattedScreenName(parameters)},
                      {"ec", ct},
                      {"ea", ct + " " + platform::stringWithFormat("%.0f", progress) + " seconds"},
                      {"el", majorMediaTitle(parameters)},
                      {"ev", "0"},
                      {"d_streamtype", stream}};
    double elapsed = progress;
    // The difference is taken once the last report has reached a minute: at 180 after a report at
    // 120, elapsed is 60; at 90 after a report at 30 it stays 90, counted from the start.
    if (lastReportedProgress && *lastReportedProgress >= 60)
        elapsed = progress - *lastReportedProgress;
    if (progress < 60) {
        // Edits the caller's map, so whatever the caller builds from it afterwards no longer has
        // this key.
        parameters.erase("e_elapsedseconds");
        result["cm7"] = "1";
    }
    // Live streams from the first minute on replace the per-second action with one fixed text, and
    // the seconds move to "cm3". This is the one place where elapsed is used.
    if (stream == "live" && progress >= 60) {
        result["ea"] = "video livestream progress interval";
        result["cm3"] = platform::stringWithFormat("%.0f", elapsed);
    }
    return result;
}

Parameters GAMapper::mandatoryMediaProgressPercentEventParameters(const Parameters& parameters,
                                                                  double percentage) const {
    const std::string ct = contentType(parameters);
    return {{"ec", ct},
            {"ea", ct + " " + progressPercentSuffix(percentage)},
            {"el", majorMediaTitle(parameters)},
            {"ev", "0"}};
}

Parameters GAMapper::mandatoryMediaCompleteParameters(const Parameters& parameters) const {
    const std::string ct = contentType(parameters);
    return {{"ec", ct}, {"ea", ct + " complete "}, {"el", majorMediaTitle(parameters)}, {"ev", "0"}};
}

std::optional<Parameters> GAMapper::mandatoryDeeplinkingEventParameters(const Parameters& parameters) const {
    const std::string* source = find(parameters, "AnalyticsParameterSource");
    const std::string* medium = find(parameters, "AnalyticsParameterMedium");
    const std::string* campaign = find(parameters, "AnalyticsParameterCampaign");
    // With source "mail" and campaign "spring" the label below is "mail / spring /  /"; its last
    // two slots stay empty.
    if (!source || !medium || !campaign)
        return std::nullopt;
    return Parameters{{"cn", *campaign},
                      {"cm", *medium},
                      {"cs", *source},
                      {"el", *source + " / " + *campaign + " /  /"},
                      {"ea", "dynamic_link_app_open"},
                      {"ec", "campaign passthru"},
                      {"ni", "0"},
                      {"ev", "0"}};
}

std::optional<Parameters> GAMapper::mandatoryUnstructuredEventParameters(const Parameters& parameters) const {
    const std::string* label = find(parameters, "ue_label");
    const std::string* action = find(parameters, "ue_action");
    if (!label || !action)
        return std::nullopt;
    return Parameters{{"ec", "unstructured event"}, {"ea", *action}, {"el", *label}, {"ev", "0"}};
}

Parameters GAMapper::mandatoryUserEventParameters(Event::user event, const Parameters& parameters) const {
    switch (event) {
    // Both device events share one category and are told apart by the action; the label is empty
    // without "e_source".
    case Event::user::linkedDevice:
    case Event::user::unlinkedDevice:
        return {{"ec", "profile"},
                {"ea", event == Event::user::linkedDevice ? "login" : "logout"},
                {"el", source(parameters)},
                {"ev", "0"}};
    case Event::user::acceptedReconsent:
    case Event::user::rejectedReconsent:
        return {{"ec", "reconsent"},
                {"ea", valueOr(parameters, "e_action", "reject")},
                {"el", "screen"},
                {"ev", "0"}};
    default:
        return {};
    }
}

// Each key found is replaced by its protocol field, and an absent one leaves an existing field
// alone. With "e_query" "news", "e_searchindex" "3" and "e_searchpage" "1" the map ends with "el"
// "news", "ea" "index: 3" and "ev" "1". The last three entries are written in every case, over
// whatever was there.
void GAMapper::addMandatorySearchEventParameter(Parameters& parameters) const {
    if (auto it = parameters.find("e_query"); it != parameters.end()) {
        std::string v = std::move(it->second);
        // The text is taken out first because erase() destroys the entry and invalidates the
        // iterator.
        parameters.erase(it);
        parameters["el"] = std::move(v);
    }
    if (auto it = parameters.find("e_searchindex"); it != parameters.end()) {
        std::string v = "index: " + it->second;
        parameters.erase(it);
        parameters["ea"] = std::move(v);
    }
    if (auto it = parameters.find("e_searchpage"); it != parameters.end()) {
        std::string v = std::move(it->second);
        parameters.erase(it);
        parameters["ev"] = std::move(v);
    }
    parameters["ec"] = "internal search";
    parameters["ni"] = "0";
    parameters["cd161"] = "none - REST API";
}

// The event itself is not consulted; the fields come from the context alone.
Parameters GAMapper::mandatoryModuleEventparameters(Event::module, const ContextDictionary& context) const {
    // Gives none both for a missing key and for a value that is not text, so the check below
    // treats them alike.
    auto text = [&](std::string_view key) -> std::optional<std::string> {
        const platform::AnyValue* v = context.find(std::string(key));
        return v ? v->asString() : std::nullopt;
    };
    auto subCategory = text(ModuleEventContext::eventSubCategoryKey);
    auto action = text(ModuleEventContext::eventActionKey);
    auto richLabel = text(ModuleEventContext::eventRichLabelKey);
    if (!subCategory || !action || !richLabel) {
        std::fprintf(stderr, "%s\n", kModuleDiagnostic);
        std::fflush(stderr);
        return {};
    }
    return {{"ec", *subCategory}, {"ea", *action}, {"el", *richLabel}, {"ev", "0"}, {"ni", "0"}};
}

} // namespace analytics
