// The user, module, subject-preference, search, collection, article, live-blog and
// experiment families of the event-pipeline reporter.
#include <charconv>
#include <cmath>
#include <iostream>

#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"

namespace analytics {

using namespace platform::tracker;

namespace {

// A decimal number written whole ("2.5", "-3", "1e3"); anything else, or a number
// that is not finite, gives none.
std::optional<double> decimalNumber(const std::string& text) {
    double v = 0;
    // from_chars ignores the locale and skips no leading spaces, so " 2.5" and "+2.5" both fail,
    // and a decimal comma stops the parse early.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Comparing end with the end of the text rejects trailing characters: "12px" parses as 12 but
    // stops at "p". The finite check is needed because from_chars accepts "inf" and "nan" as
    // numbers.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// An absent key and an empty text look the same to the caller, so use this only where a blank may
// be sent.
std::string textOrEmpty(const ContextDictionary& context, std::string_view key) {
    return contextString(context, std::string(key)).value_or("");
}

} // namespace

// Requires a known event, a value and a property, then picks one of two tracker calls. Some events
// are sent by category with an action text, the others through trackEventLabel with an action from
// the mapper.
void SnowPlowReporter::handleUserEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::user>(name);
    auto value = mapper_.userEventValue(contextInfo);
    // Called before the event is checked, so the mapper receives the optional itself and must cope
    // with an empty one.
    auto property = mapper_.userElementProperty(event, contextInfo);
    // One missing part is enough to drop the event. The log line prints the whole context, so it
    // does not say which part was absent.
    if (!event || !value || !property) {
        std::cerr << "Failed to decode event context, "
                  << " " << platform::AnyValue(contextInfo).debugDescription() << " "
                  << " for"
                  << " " << name << std::endl;
        return;
    }
    auto v = viewerFields(contextInfo);
    if (!velkTracker_)
        return;
    // Fixes the arguments that are the same in every category call: no link referrer, collection
    // or render context, plus the viewer's values. It captures by reference and tests no pointer,
    // so it must stay below the velkTracker_ check and must not outlive this call.
    auto byCategory = [&](const std::string& category, const std::string& action, const std::string& label,
                          const std::string& prop, double number) {
        velkTracker_->trackEventForCategory(
            category, action, label, prop, number, Record<VelkTrackerLinkReferrer>{},
            Record<VelkTrackerCollectionContext>{}, Record<VelkTrackerRenderContext>{}, v.accountId,
            v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments);
    };
    switch (*event) {
    case Event::user::reviewed:
    case Event::user::sendFeedback:
        byCategory("app", "react", *value, *property, 0);
        break;
    case Event::user::added:
        // The empty optional asks the mapper for a category without naming an event, whereas the
        // reconsent cases below pass the event in.
        byCategory(mapper_.category(std::nullopt, contextInfo), "add", *value, *property, 0);
        break;
    case Event::user::removed:
        byCategory(mapper_.category(std::nullopt, contextInfo), "remove", *value, *property, 0);
        break;
    case Event::user::acceptedReconsent:
    case Event::user::rejectedReconsent:
        // The label is the fixed text "screen" here, so the value checked above is required but
        // not sent.
        byCategory(mapper_.category(event, contextInfo), mapper_.userAction(*event), "screen", *property, 0);
        break;
    case Event::user::modify:
        // Category, label and property come straight from the context, and blanks replace missing
        // ones. The value is sent as a number: "2.5" gives 2.5, while text such as "abc" gives 0.
        // The property mapped above only decides whether the event is sent at all.
        byCategory(UserEventContext::elementContext(contextInfo).value_or(""), "modify",
                   UserEventContext::element(contextInfo).value_or(""),
                   textOrEmpty(contextInfo, UserEventContext::Key::contentSource),
                   decimalNumber(*value).value_or(0));
        break;
    case Event::user::created:
    case Event::user::switched:
    case Event::user::liked:
    case Event::user::disliked:
    case Event::user::enabled:
    case Event::user::disabled:
    case Event::user::synced:
    case Event::user::clicked:
    case Event::user::linkedDevice:
    case Event::user::unlinkedDevice:
    case Event::user::addIDFA:
    case Event::user::removeIDFA:
        // Value and property come first and the action last, unlike the category call, which takes
        // the action second.
        velkTracker_->trackEventLabel(*value, *property, mapper_.userAction(*event), v.accountId,
                                      v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments);
        break;
    }
}

void SnowPlowReporter::trackModuleLikeEvent(const std::string& category, const std::string& action,
                                            const ContextDictionary& contextInfo) {
    // Label and property are needed for any report, while the value falls back to 0 and the
    // referrer, render context and collection are optional extras.
    auto label = mapper_.moduleLabel(contextInfo);
    auto property = mapper_.moduleProperty(contextInfo);
    if (!label || !property)
        return;
    auto v = viewerFields(contextInfo);
    auto renderContext = mapper_.renderContext(contextInfo);
    auto linkReferrer = mapper_.linkReferrer(contextInfo);
    // May be empty, in which case the tracker gets a null collection context instead of the event
    // being dropped.
    auto collection = mapper_.collectionEventContext(contextInfo);
    auto value = mapper_.moduleValue(contextInfo).value_or(0);
    if (velkTracker_)
        velkTracker_->trackEventForCategory(category, action, *label, *property, value, linkReferrer,
                                            collection ? collection->collectionContext() : nullptr,
                                            renderContext, v.accountId, v.accountType, v.subprofileInfo,
                                            v.consentStatus, v.productExperiments);
}

// Normally reports under the module category with the event's own action name. Contexts whose
// content type is subprofile may replace both, depending on the action of the element that was
// used.
void SnowPlowReporter::handleModuleEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::module>(name);
    if (!event)
        return;
    const std::string actionName(analytics::actionName(*event));
    const std::string moduleCategory(rawValue(PredefinedContentType::module));
    std::string category = moduleCategory;
    std::string action = actionName;
    auto contentType = contextString(contextInfo, rawString(MediaEventContext::InfoKey::ContentType));
    // A missing content type is an empty optional and never equals the text, so such events keep
    // the module category.
    if (contentType == rawValue(PredefinedContentType::subprofile)) {
        auto elementAction =
            contextString(contextInfo, std::string(ModuleEventContext::InteractedElementActionNameKey));
        // "switch" keeps the module category and the event's action. Any other action, say "edit",
        // gives the subprofile category with action "edit". A missing action also differs from
        // "switch", so it takes the subprofile category but falls back to the event's action name.
        if (elementAction != "switch") {
            category = std::string(rawValue(PredefinedContentType::subprofile));
            action = elementAction.value_or(actionName);
        }
    }
    trackModuleLikeEvent(category, action, contextInfo);
}

void SnowPlowReporter::handleSubjectPreferences(const std::string& name,
                                                const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::subjectPreferences>(name);
    if (!event)
        return;
    // The category comes from the context and may be blank, which does not stop the event; only a
    // missing label or property does.
    trackModuleLikeEvent(textOrEmpty(contextInfo, ModuleEventContext::eventCategoryKey),
                         std::string(analytics::actionName(*event)), contextInfo);
}

// The name is ignored, so every event of this family goes out with category and action both
// "search", provided that label and property exist.
void SnowPlowReporter::handleSearchEvent(const std::string&, const ContextDictionary& contextInfo) {
    auto label = mapper_.searchLabel(contextInfo);
    auto property = mapper_.searchProperty(contextInfo);
    if (!label || !property)
        return;
    auto v = viewerFields(contextInfo);
    if (velkTracker_)
        velkTracker_->trackEventForCategory(
            "search", "search", *label, *property, 0, Record<VelkTrackerLinkReferrer>{},
            Record<VelkTrackerCollectionContext>{}, Record<VelkTrackerRenderContext>{}, v.accountId,
            v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments);
}

void SnowPlowReporter::handleCollectionEvent(const std::string& name, const ContextDictionary& contextInfo) {
    // An empty optional does not equal view, so unknown names and other collection events end here
    // silently.
    if (fromRawValue<Event::collection>(name) == Event::collection::view)
        reportCollectionView(contextInfo);
}

void SnowPlowReporter::reportCollectionView(const ContextDictionary& contextInfo) {
    auto collection = mapper_.collectionEventContext(contextInfo);
    if (!collection)
        return;
    auto experiments = mapper_.generateExperimentContexts(contextInfo);
    // With a link referrer a shorter call is made that carries the experiments but no account,
    // subprofile or consent values. The collection context is left out as well.
    if (collection->linkReferer()) {
        if (velkTracker_)
            velkTracker_->trackViewEvent(VelkContentType::collection, collection->contentId(),
                                         collection->contentSource(), collection->linkReferer(), experiments);
        // Returns even when there is no tracker, so one view can never be sent in both forms.
        return;
    }
    auto v = viewerFields(contextInfo);
    if (velkTracker_)
        velkTracker_->trackViewEvent(VelkContentType::collection, collection->contentId(),
                                     collection->contentSource(), collection->collectionContext(),
                                     v.accountId, v.accountType, v.subprofileInfo, v.consentStatus,
                                     v.productExperiments);
}

void SnowPlowReporter::handleArticleEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::Article>(name);
    // Rejects these events before any mapping is done. The empty check must stay first, since the
    // comparisons dereference the optional.
    if (!event || *event == Event::Article::start || *event == Event::Article::end ||
        *event == Event::Article::inlineLinkTapped)
        return;
    auto article = mapper_.articleInfo(contextInfo);
    // The id is needed by each call below, so a context without article information is dropped.
    if (!article)
        return;
    auto v = viewerFields(contextInfo);
    if (!velkTracker_)
        return;
    switch (*event) {
    case Event::Article::view:
    case Event::Article::read:
        // Views and reads use the media call with literal event names and a value of 0. They
        // differ only in the name.
        velkTracker_->trackMediaEvent(*event == Event::Article::view ? "view" : "read",
                                      VelkContentType::article, article->id, VelkContentSource::coremedia, 0,
                                      article->linkReferrer, Record<VelkTrackerRenderContext>{}, v.accountId,
                                      v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments,
                                      Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{},
                                      Record<VelkMediaContextInfo>{});
        break;
    case Event::Article::share:
        // The only article call here that leaves out the link referrer; it sends the share
        // information from the mapper in its place.
        velkTracker_->trackSharedEvent(VelkContentType::article, article->id,
                                       mapper_.articleShareInfo(contextInfo), VelkContentSource::coremedia,
                                       v.accountId, v.accountType, v.subprofileInfo, v.consentStatus,
                                       v.productExperiments);
        break;
    case Event::Article::ping:
        velkTracker_->trackPingEvent(VelkContentType::article, article->id, VelkContentSource::coremedia,
                                     "100", article->linkReferrer, v.accountId, v.accountType,
                                     v.subprofileInfo, v.consentStatus, v.productExperiments);
        break;
    // start, end and inlineLinkTapped have already returned above and do not reach this branch.
    default:
        break;
    }
}

void SnowPlowReporter::handleLiveBlogEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::LiveBlog>(name);
    if (!event)
        return;
    // Not an optional, so unlike an article, a live blog event is never dropped for want of an id.
    auto id = mapper_.liveBlogId(contextInfo);
    auto v = viewerFields(contextInfo);
    if (!velkTracker_)
        return;
    // Any decoded event other than view is sent as a ping, with the minute from the mapper as its
    // value. A new enumerator would be counted as a ping unless it is handled before this test.
    if (*event == Event::LiveBlog::view)
        velkTracker_->trackViewEvent(VelkContentType::liveBlog, id, VelkContentSource::coremedia, v.accountId,
                                     v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments,
                                     Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{});
    else
        velkTracker_->trackPingEvent(VelkContentType::liveBlog, id, VelkContentSource::coremedia,
                                     mapper_.liveBlogMinute(contextInfo), Record<VelkTrackerLinkReferrer>{},
                                     v.accountId, v.accountType, v.subprofileInfo, v.consentStatus,
                                     v.productExperiments);
}

void SnowPlowReporter::handleExperimentEvent(const std::string& name, const ContextDictionary& contextInfo) {
    // Unknown names give an empty optional, which differs from view, so they leave here together
    // with the other experiment events.
    if (fromRawValue<Event::experiment>(name) != Event::experiment::view)
        return;
    auto variant = mapper_.variantId(contextInfo);
    auto experiment = mapper_.experimentId(contextInfo);
    auto v = viewerFields(contextInfo);
    // The variant goes before the experiment. The viewer's product experiments are not passed in
    // this call, though its account, subprofile and consent values are.
    if (velkTracker_)
        velkTracker_->trackExperimentEvent(variant, experiment, "0", v.accountId, v.accountType,
                                           v.subprofileInfo, v.consentStatus);
}

} // namespace analytics
