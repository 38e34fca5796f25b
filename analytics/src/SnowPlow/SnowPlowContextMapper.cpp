/*
 * Turns entries of an analytics context dictionary into the tracker's codes, strings and record
 * objects. Small helpers at the top do the typed lookups, free functions translate core enums and
 * records, and the mapper's methods join the two: look up a key, fall back or give up when it is
 * absent, then translate. Some answers rest on others: article info uses the link referrer, the
 * user category and element property share the user event value, and sub-profile info depends on
 * the consent status. No state is kept between calls, so the methods can be called in any order.
 */
#include "analytics/src/SnowPlow/SnowPlowContextMapper.hpp"

#include <cmath>
#include <string_view>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ArticleEventContext.hpp"
#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/Experiment.hpp"
#include "analytics/src/Core/LiveBlogEventContext.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "analytics/src/Core/SearchEventContext.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/UnstructuredEvent.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/UserEventContext.hpp"

namespace analytics {

using namespace platform::tracker;

namespace {

// A string_view does not convert to std::string by itself, so the key is built explicitly here, as
// in number and value below.
std::optional<std::string> text(const ContextDictionary& context, std::string_view key) {
    return contextString(context, std::string(key));
}
// Lets callers pass the media key itself. Callers that go through rawValue land in the string_view
// overload above instead.
std::optional<std::string> text(const ContextDictionary& context, MediaEventContext::InfoKey key) {
    return contextString(context, rawString(key));
}
// Any number reads as a double; a text or a Boolean does not.
std::optional<double> number(const ContextDictionary& context, std::string_view key) {
    return contextNumber(context, std::string(key));
}
// T appears only in the result, so it cannot be deduced and each caller must name the kind it
// expects, as in value<RenderContext>.
template <typename T> std::optional<T> value(const ContextDictionary& context, std::string_view key) {
    return contextValue<T>(context, std::string(key));
}
template <typename T>
std::optional<T> value(const ContextDictionary& context, MediaEventContext::InfoKey key) {
    return contextValue<T>(context, rawString(key));
}
// The prefix comes first, then the name. An entry stored under the bare name is therefore not
// found by ueLabel or ueAction.
std::string ueKey(std::string_view name) {
    return std::string(UnStructuredAppEventContextKeys::eventStringKeyPrefix) + std::string(name);
}
// Gives an empty string when there is no share context, which a caller cannot tell from a share
// whose target is itself empty.
std::string shareInfo(const ContextDictionary& context, std::string_view key) {
    if (auto share = value<ShareEventContext>(context, key))
        return share->sharedTo;
    return "";
}

// Copies the collection into a new record and leaves the source untouched. The items keep their
// order.
std::shared_ptr<VelkTrackerCollectionContext> snowPlowCollectionContext(const CollectionEventContext& c) {
    auto record = std::make_shared<VelkTrackerCollectionContext>();
    record->variantId = c.variantId;
    record->moduleId = c.moduleId;
    record->moduleLabel = c.moduleLabel;
    record->moduleContext = c.moduleContext;
    record->listPosition = c.listPosition;
    record->contentSource = velkContentSource(c.contentSource);
    record->contentId = c.collectionId;
    // A collection without a content type of its own is reported as "collection".
    record->contentType = c.contentType.value_or("collection");
    // Filled locally and moved in after the loop, so a collection without items gives the record
    // an empty list.
    std::vector<std::shared_ptr<VelkTrackerCollectionItem>> items;
    for (const auto& item : c.items) {
        auto i = std::make_shared<VelkTrackerCollectionItem>();
        i->contentId = item.contentId;
        i->recipeId = item.recipeId;
        i->contentSource = velkContentSource(item.contentSource);
        // Items carry a tracker code here, while the collection record's own contentType above is
        // text.
        i->contentType = velkContentType(item.mediaType);
        items.push_back(std::move(i));
    }
    record->items = std::move(items);
    return record;
}

// Only for a collection that was launched from somewhere; the recipe id stays unassigned.
std::shared_ptr<VelkTrackerLinkReferrer> snowPlowLinkReferrer(const CollectionEventContext& c) {
    // This test must come first, because listPosition and modulepath below are read through
    // launchContext.
    if (!c.launchContext)
        return nullptr;
    auto record = std::make_shared<VelkTrackerLinkReferrer>();
    record->contentId = c.collectionId;
    record->contentSource = velkContentSource(c.contentSource);
    // Fixed to the collection code, whatever text c.contentType holds.
    record->contentType = velkContentType(MediaType::Collection);
    // No item position is read from the collection, so this is a constant. The position in the
    // list comes from the launch context below.
    record->itemPosition = 0;
    record->moduleLabel = c.moduleLabel;
    record->moduleId = c.moduleId;
    record->moduleContext = c.moduleContext;
    record->listPosition = c.launchContext->listPosition;
    // The tracker's record spells this field varientId. It receives the core's variantId.
    record->varientId = c.variantId;
    record->modulepath = c.launchContext->launchedBy;
    return record;
}

// Copies both ids into a new record. generateExperimentContexts calls this once for each
// experiment in its list.
std::shared_ptr<VelkProductExperiment> infoForSnowplow(const Experiment& e) {
    auto record = std::make_shared<VelkProductExperiment>();
    record->experimentId = e.experimentId();
    record->variantId = e.variantId();
    return record;
}

} // namespace

// get_if answers null when the variant holds the text, so the wrong kind gives nullopt rather than
// an exception. Where this accessor answers, asCustom does not, and the other way round.
std::optional<VelkContentSource> SnowplowContentSource::asPredefined() const {
    if (const auto* s = std::get_if<VelkContentSource>(&v_))
        return *s;
    return std::nullopt;
}

std::optional<std::string> SnowplowContentSource::asCustom() const {
    if (const auto* s = std::get_if<std::string>(&v_))
        return *s;
    return std::nullopt;
}

// Translates name by name and not by casting, so the two enums need not share numbers or order.
// With no default label, compilers that check enum switches can point out an enumerator that has
// no case.
VelkContentSource velkContentSource(ContentSource source) {
    switch (source) {
    case ContentSource::coremedia:
        return VelkContentSource::coremedia;
    case ContentSource::tovix:
        return VelkContentSource::tovix;
    case ContentSource::zinnet:
        return VelkContentSource::zinnet;
    case ContentSource::onAir:
        return VelkContentSource::onAir;
    case ContentSource::papi:
        return VelkContentSource::papi;
    case ContentSource::mapi:
        return VelkContentSource::mapi;
    case ContentSource::youtube:
        return VelkContentSource::youtube;
    case ContentSource::vimeo:
        return VelkContentSource::vimeo;
    case ContentSource::mpegMedia:
        return VelkContentSource::mpegMedia;
    case ContentSource::mobAPI:
        return VelkContentSource::mobAPI;
    case ContentSource::apollo:
        return VelkContentSource::apollo;
    case ContentSource::terminus:
        return VelkContentSource::terminus;
    case ContentSource::recommendation:
        return VelkContentSource::recommendation;
    case ContentSource::kidstovix:
        return VelkContentSource::kidstovix;
    case ContentSource::search:
        return VelkContentSource::search;
    case ContentSource::app:
        return VelkContentSource::app;
    // These sources have no code of their own here and all come out as unknown. After that the
    // tracker cannot tell netia from brelo.
    case ContentSource::netia:
    case ContentSource::brelo:
    case ContentSource::unknown:
        break;
    }
    return VelkContentSource::unknown;
}

// Several core kinds share one code: an episode and an inline video both become video. The
// original kind cannot be recovered from the result; mediaContextInfo sends the core's raw text
// instead.
VelkContentType velkContentType(MediaType type) {
    switch (type) {
    case MediaType::Video:
    case MediaType::VideoEpisode:
    case MediaType::InlineVideo:
        return VelkContentType::video;
    case MediaType::Audio:
    case MediaType::InlineAudio:
        return VelkContentType::audio;
    case MediaType::Game:
        return VelkContentType::game;
    case MediaType::Article:
        return VelkContentType::article;
    case MediaType::Collection:
        return VelkContentType::collection;
    case MediaType::Show:
        return VelkContentType::show;
    }
    // Reached only by a value that matches no case above; such a value counts as video.
    return VelkContentType::video;
}

// Separate from the media overload because the core keeps module kinds in their own enum. A value
// that matches no case counts as a screen.
VelkContentType velkContentType(ModuleType type) {
    switch (type) {
    case ModuleType::Screen:
        return VelkContentType::screen;
    case ModuleType::Button:
        return VelkContentType::button;
    case ModuleType::SearchIndex:
        return VelkContentType::searchIndex;
    }
    return VelkContentType::screen;
}

// A referrer's type is either a media kind or a module kind. Media is asked first; the last line
// dereferences asModuleType without a test, so it relies on a module kind being there whenever no
// media kind is.
VelkContentType velkContentType(const LinkReferrerContentType& type) {
    if (auto m = type.asMediaType())
        return velkContentType(*m);
    return velkContentType(*type.asModuleType());
}

// Builds a record from a render context already in hand. The renderContext method does the lookup
// and then calls this, so this function never has to answer null.
std::shared_ptr<VelkTrackerRenderContext> snowPlowRenderContext(const RenderContext& context) {
    auto record = std::make_shared<VelkTrackerRenderContext>();
    record->contentID = context.id();
    record->generator = context.generator();
    record->contentSource = velkContentSource(context.source());
    record->contentType = velkContentType(context.type());
    return record;
}

// Takes every field from the referrer, including the item position and recipe id that the
// collection overload above does not read. The argument type decides which of the two overloads
// runs.
std::shared_ptr<VelkTrackerLinkReferrer> snowPlowLinkReferrer(const LinkReferrer& referrer) {
    auto record = std::make_shared<VelkTrackerLinkReferrer>();
    record->contentId = referrer.contentId();
    record->contentSource = velkContentSource(referrer.contentSource());
    record->contentType = velkContentType(referrer.contentType());
    record->itemPosition = referrer.itemPosition();
    record->moduleLabel = referrer.moduleLabel();
    record->moduleId = referrer.moduleId();
    record->moduleContext = referrer.modulecontext();
    record->listPosition = referrer.listPosition();
    record->recipeId = referrer.recipeid();
    record->varientId = referrer.variantid();
    record->modulepath = referrer.modulePath();
    return record;
}

// A missing label stays nullopt, so the caller can tell it from a label that is present but empty.
std::optional<std::string> SnowPlowContextMapper::moduleLabel(const ContextDictionary& c) const {
    return text(c, ModuleEventContext::eventLabelKey);
}
std::optional<std::string> SnowPlowContextMapper::moduleProperty(const ContextDictionary& c) const {
    return text(c, ModuleEventContext::eventPropertyKey);
}
std::optional<std::string> SnowPlowContextMapper::moduleCategory(const ContextDictionary& c) const {
    return text(c, ModuleEventContext::eventSubCategoryKey);
}
std::optional<std::string> SnowPlowContextMapper::moduleAction(const ContextDictionary& c) const {
    return text(c, ModuleEventContext::eventActionKey);
}
// A stored 3 reads as 3.0, while the text "3" gives nullopt.
std::optional<double> SnowPlowContextMapper::moduleValue(const ContextDictionary& c) const {
    return number(c, ModuleEventContext::eventValueKey);
}
std::optional<std::string> SnowPlowContextMapper::searchLabel(const ContextDictionary& c) const {
    return text(c, SearchEventContext::eventLabelKey);
}
std::optional<std::string> SnowPlowContextMapper::searchProperty(const ContextDictionary& c) const {
    return text(c, SearchEventContext::eventPropertyKey);
}
// The account id sits among the consent keys, beside those that consentStatus and accountType
// read. It is returned whatever the consent status is.
std::optional<std::string> SnowPlowContextMapper::userId(const ContextDictionary& c) const {
    return text(c, rawValue(UserConsent::InfoKeys::accountId));
}
std::optional<std::string> SnowPlowContextMapper::userEventValue(const ContextDictionary& c) const {
    return text(c, UserEventContext::Key::eventValue);
}
// Looks under the prefixed key built by ueKey, as ueAction does.
std::optional<std::string> SnowPlowContextMapper::ueLabel(const ContextDictionary& c) const {
    return text(c, ueKey(UnStructuredAppEventContextKeys::labelKey));
}
std::optional<std::string> SnowPlowContextMapper::ueAction(const ContextDictionary& c) const {
    return text(c, ueKey(UnStructuredAppEventContextKeys::actionKey));
}
// The number helper has no overload for media keys, so the key is turned into its raw text first.
std::optional<double> SnowPlowContextMapper::totalMediaDuration(const ContextDictionary& c) const {
    return number(c, rawValue(MediaEventContext::InfoKey::MediaTotalTime));
}
std::optional<StreamType> SnowPlowContextMapper::mediaStreamType(const ContextDictionary& c) const {
    return value<StreamType>(c, MediaEventContext::InfoKey::StreamType);
}

// Missing becomes an empty string here and in the next three methods, so their callers never see
// nullopt but cannot tell missing from empty.
std::string SnowPlowContextMapper::liveBlogId(const ContextDictionary& c) const {
    return text(c, LiveBlogEventContext::LiveBlogIdKey).value_or("");
}
std::string SnowPlowContextMapper::liveBlogMinute(const ContextDictionary& c) const {
    return text(c, LiveBlogEventContext::LiveBlogMinuteKey).value_or("");
}
// Reads a single text entry. It does not walk the experiment list that generateExperimentContexts
// uses.
std::string SnowPlowContextMapper::experimentId(const ContextDictionary& c) const {
    return text(c, ExperimentEventContext::ExperimentIdKey).value_or("");
}
std::string SnowPlowContextMapper::variantId(const ContextDictionary& c) const {
    return text(c, ExperimentEventContext::VariantIdKey).value_or("");
}
// Differs from articleShareInfo only in the key; both read the target through shareInfo.
std::string SnowPlowContextMapper::mediaShareInfo(const ContextDictionary& c) const {
    return shareInfo(c, MediaEventContext::ShareContextKey);
}
std::string SnowPlowContextMapper::articleShareInfo(const ContextDictionary& c) const {
    return shareInfo(c, ArticleEventContext::ShareContextKey);
}
bool SnowPlowContextMapper::isPlaybackItemPreroll(const ContextDictionary& c) const {
    auto item = value<Event::playbackTypeItem>(c, MediaEventContext::InfoKey::PlaybackItemTypeKey);
    // The first test protects the dereference, so a context without an item type answers false.
    return item && rawValue(*item) == rawValue(Event::playbackTypeItem::preroll);
}
std::string SnowPlowContextMapper::screenName(const ContextDictionary& c) const {
    // A name that is present but empty is returned as it is. Only a missing or non-text entry
    // leads to the report and the placeholder.
    if (auto name = text(c, ScreenEventContext::screenNameKey))
        return *name;
    reportContractBreach("screenname not found", __FILE__, __LINE__);
    return "__";
}

// Needs both texts. When just one is there it is dropped too: info "promo" without a method gives
// appIcon and "appIconTapped", not "promo".
SnowPlowContextMapper::LaunchDetails SnowPlowContextMapper::launchDetails(const ContextDictionary& c) const {
    auto info = text(c, AppLaunchEventContext::launchInfoKey);
    auto method = text(c, AppLaunchEventContext::launchMethodKey);
    if (!info || !method) {
        reportContractBreach("launchInfo and launchMethod is missing from AnalyticsEventcContextDictionary",
                             __FILE__, __LINE__);
        return {VelkAppLaunchSource::appIcon, "appIconTapped"};
    }
    // Stays in force when the method text matches no AppLaunchMethod. The info still passes
    // through: an unrecognised method with info "promo" gives appIcon and "promo", without a
    // report.
    auto source = VelkAppLaunchSource::appIcon;
    if (auto parsed = fromRawValue<AppLaunchMethod>(*method)) {
        switch (*parsed) {
        case AppLaunchMethod::appIcon:
            source = VelkAppLaunchSource::appIcon;
            break;
        // Push and local notifications share one tracker code, so the source alone does not tell
        // them apart.
        case AppLaunchMethod::pushNotification:
        case AppLaunchMethod::localNotification:
            source = VelkAppLaunchSource::notification;
            break;
        case AppLaunchMethod::widget:
            source = VelkAppLaunchSource::widget;
            break;
        case AppLaunchMethod::handOff:
            source = VelkAppLaunchSource::handOff;
            break;
        case AppLaunchMethod::deeplink:
            source = VelkAppLaunchSource::deepLink;
            break;
        }
    }
    return {source, *info};
}

// Answers with both names or with neither. A screen name without a tapped item gives "__" twice,
// although screenName would still return that name.
SnowPlowContextMapper::ScreenItemDetails
SnowPlowContextMapper::screenItemDetails(const ContextDictionary& c) const {
    auto name = text(c, ScreenEventContext::screenNameKey);
    auto item = text(c, ScreenEventContext::screenItemTappedNameKey);
    if (name && item)
        return {*name, *item};
    reportContractBreach("Screenname or tapped Item name not found", __FILE__, __LINE__);
    return {"__", "__"};
}

// Three outcomes: a known source is translated, custom text passes through unchanged, and a
// missing entry becomes predefined unknown. A known source without a tracker code, such as netia,
// also ends as predefined unknown and looks the same as a missing one.
SnowplowContentSource SnowPlowContextMapper::contentSource(const ContextDictionary& c) const {
    if (auto source = value<ContentSourceType>(c, ScreenEventContext::Key::contentSource)) {
        if (auto predefined = source->asPredefined())
            return SnowplowContentSource::predefined(velkContentSource(*predefined));
        // Reached only after asPredefined came back empty. value_or spares a dereference of an
        // empty optional.
        return SnowplowContentSource::custom(source->asCustom().value_or(""));
    }
    return SnowplowContentSource::predefined(VelkContentSource::unknown);
}

std::optional<SnowPlowContextMapper::MediaPlayDetails>
SnowPlowContextMapper::mediaPlayDetails(SnowplowEvent::Media event, const ContextDictionary& c) const {
    auto type = value<MediaType>(c, MediaEventContext::InfoKey::MediaType);
    auto id = text(c, MediaEventContext::InfoKey::MediaId);
    auto source = value<ContentSource>(c, MediaEventContext::InfoKey::MediaSource);
    // Type, id and source are all required. A missing elapsed time is not a reason to give up and
    // only leaves the value at 0.
    if (!type || !id || !source)
        return std::nullopt;
    // Play and preroll report 0 without looking at the elapsed time. With 42.5 seconds in the
    // context, play gives 0 and another event gives 42.5.
    double v = 0;
    if (event != SnowplowEvent::Media::play && event != SnowplowEvent::Media::preroll)
        v = elapsedSeconds(c).value_or(0);
    return MediaPlayDetails{velkContentType(*type), *id, velkContentSource(*source), v};
}

// Prefers the media key and tries the event key only when the first has no number. Presence
// decides, not size: a media value of 0 beside an event value of 12 gives 0.
std::optional<double> SnowPlowContextMapper::elapsedSeconds(const ContextDictionary& c) const {
    if (auto media = number(c, rawValue(MediaEventContext::InfoKey::MediaElapsedSeconds)))
        return media;
    return number(c, rawValue(MediaEventContext::EventKey::ElapsedSeconds));
}

namespace {
// An empty optional equals neither enumerator, so having no event counts as not being a reconsent.
bool isReconsent(std::optional<Event::user> event) {
    return event == Event::user::acceptedReconsent || event == Event::user::rejectedReconsent;
}
} // namespace

// For a reconsent the category is fixed and the dictionary is not read. With event value "x",
// acceptedReconsent gives "reconsent" here, and the "x" comes out of userElementProperty instead.
std::string SnowPlowContextMapper::category(std::optional<Event::user> event,
                                            const ContextDictionary& c) const {
    if (isReconsent(event))
        return "reconsent";
    return userEventValue(c).value_or("app");
}

// For a reconsent the event value serves as the property, since category does not report it, and
// the element key is the fallback. For other events the value already feeds category, so only the
// element key is read.
std::optional<std::string> SnowPlowContextMapper::userElementProperty(std::optional<Event::user> event,
                                                                      const ContextDictionary& c) const {
    if (isReconsent(event)) {
        if (auto v = userEventValue(c))
            return v;
    }
    return text(c, UserEventContext::Key::eventElement);
}

// Depends on the event alone. Different events may share a verb: liking and enabling are both
// "set", and their opposites are both "unset".
std::string SnowPlowContextMapper::userAction(Event::user event) const {
    switch (event) {
    case Event::user::liked:
    case Event::user::enabled:
        return "set";
    case Event::user::disliked:
    case Event::user::disabled:
        return "unset";
    case Event::user::synced:
        return "sync";
    case Event::user::linkedDevice:
        return "login";
    case Event::user::unlinkedDevice:
        return "logout";
    case Event::user::acceptedReconsent:
        return "accept";
    case Event::user::rejectedReconsent:
        return "reject";
    // Events without a verb get this text and no report is made. Because of the default label,
    // compilers' usual enum switch warnings stay silent about an event added without a case.
    default:
        return "_UNKNOWN_Action";
    }
}

// A missing status counts as guest. That matters beyond this answer, because subprofileInfo gives
// nothing unless the result is authenticated.
VelkConsentStatus SnowPlowContextMapper::consentStatus(const ContextDictionary& c) const {
    auto status = value<ConsentStatus>(c, rawValue(UserConsent::InfoKeys::consented));
    if (!status)
        return VelkConsentStatus::guest;
    switch (*status) {
    case ConsentStatus::authenticated:
        return VelkConsentStatus::authenticated;
    case ConsentStatus::authenticatedNoConsent:
        return VelkConsentStatus::authenticatedNoConsent;
    case ConsentStatus::guest:
        break;
    }
    return VelkConsentStatus::guest;
}

std::optional<VelkAccountType> SnowPlowContextMapper::accountType(const ContextDictionary& c) const {
    auto type = value<UserDetails::AccountType>(c, rawValue(UserConsent::InfoKeys::accountType));
    // Missing stays nullopt and is not taken for standard. Once a type is present, whatever is not
    // kid becomes standard.
    if (!type)
        return std::nullopt;
    return *type == UserDetails::AccountType::kid ? VelkAccountType::kid : VelkAccountType::standard;
}

// Looks up the core's render context under a media key and hands it to snowPlowRenderContext. Null
// means there was none.
std::shared_ptr<VelkTrackerRenderContext>
SnowPlowContextMapper::renderContext(const ContextDictionary& c) const {
    if (auto context = value<RenderContext>(c, MediaEventContext::InfoKey::RenderContext))
        return snowPlowRenderContext(*context);
    return nullptr;
}

// articleInfo calls this as well, so an article's referrer is also found under the media key.
std::shared_ptr<VelkTrackerLinkReferrer>
SnowPlowContextMapper::linkReferrer(const ContextDictionary& c) const {
    if (auto referrer = value<LinkReferrer>(c, MediaEventContext::InfoKey::LinkReferrer))
        return snowPlowLinkReferrer(*referrer);
    return nullptr;
}

// Only the id is required. The referrer inside the answer can be null, so callers must test it.
std::optional<SnowPlowContextMapper::ArticleInfo>
SnowPlowContextMapper::articleInfo(const ContextDictionary& c) const {
    auto id = text(c, ArticleEventContext::ArticleIdKey);
    if (!id)
        return std::nullopt;
    return ArticleInfo{*id, linkReferrer(c)};
}

std::optional<SnowPlowCollectionEventContext>
SnowPlowContextMapper::collectionEventContext(const ContextDictionary& c) const {
    // Two steps can fail, a missing key and an entry of another kind, and both lead to the same
    // null check. The pointers are used only within this call.
    const auto* found = c.find(std::string(CollectionEventContext::contextInfoKey));
    const auto* collection = found ? found->asPtr<CollectionEventContext>() : nullptr;
    if (!collection)
        return std::nullopt;
    // Id and source are given directly and again inside the collection record. The referrer is
    // null when the collection has no launch context.
    return SnowPlowCollectionEventContext(
        collection->collectionId, velkContentSource(collection->contentSource),
        snowPlowCollectionContext(*collection), snowPlowLinkReferrer(*collection));
}

// Consent is checked before any sub-profile key is read. authenticatedNoConsent fails this test
// just as guest does.
std::shared_ptr<VelkSubprofileInfo> SnowPlowContextMapper::subprofileInfo(const ContextDictionary& c) const {
    if (consentStatus(c) != VelkConsentStatus::authenticated)
        return nullptr;
    using Keys = UserConsent::SubProfileInfoKeys;
    auto id = text(c, rawValue(Keys::subProfileId));
    if (!id)
        return nullptr;
    auto record = std::make_shared<VelkSubprofileInfo>();
    // Beyond the id nothing is required: a missing type or name becomes an empty string.
    record->subprofileType = text(c, rawValue(Keys::subProfileType)).value_or("");
    record->subprofileId = *id;
    record->subprofileName = text(c, rawValue(Keys::subProfileDisplayName)).value_or("");
    // -1 stands for a year of birth that is not in the context.
    record->subprofileYearOfBirth = contextInt(c, rawString(Keys::subProfileYOB)).value_or(-1);
    // Written only when the context has a count; otherwise the field keeps the value the new
    // record started with.
    if (auto count = contextInt(c, rawString(Keys::subProfileTotalCount)))
        record->totalSubprofileCount = *count;
    return record;
}

// All or nothing, in list order. Two experiments followed by a text entry give nullopt, and the
// two records already built are dropped.
VelkProductExperiments SnowPlowContextMapper::generateExperimentContexts(const ContextDictionary& c) const {
    const auto* found = c.find(rawString(ExperimentContextKeys::experimentsInfo));
    const auto* list = found ? found->listPtr() : nullptr;
    // The null test must precede empty(), since list is null when the key is missing.
    if (!list || list->empty())
        return std::nullopt;
    std::vector<std::shared_ptr<VelkProductExperiment>> experiments;
    for (const auto& item : *list) {
        const auto* experiment = item.asPtr<Experiment>();
        // A list holding anything else is no list of experiments.
        if (!experiment)
            return std::nullopt;
        experiments.push_back(infoForSnowplow(*experiment));
    }
    return experiments;
}

// Splits one text at each ", " into a list. For "en, de" the separator is found at 2, giving "en";
// start moves to 4, nothing more is found, and the rest, "de", is the last piece.
std::shared_ptr<VelkMediaMetadataInfo>
SnowPlowContextMapper::mediaMetaDataForEvent(const ContextDictionary& c) const {
    auto available = text(c, MediaEventContext::InfoKey::AudioDescAvailable);
    if (!available)
        return nullptr;
    std::vector<std::string> pieces;
    constexpr std::string_view separator = ", ";
    std::size_t start = 0;
    for (;;) {
        auto at = available->find(separator, start);
        // No separator left, so the remainder is the final piece. An empty text gives one empty
        // piece, and "en,de" without the space stays whole.
        if (at == std::string::npos) {
            pieces.push_back(available->substr(start));
            break;
        }
        pieces.push_back(available->substr(start, at - start));
        // Steps over both separator characters, so each round moves forward and the loop ends.
        // After "en, " start equals the length, where substr still gives an empty piece and does
        // not throw.
        start = at + separator.size();
    }
    auto record = std::make_shared<VelkMediaMetadataInfo>();
    record->audio = std::move(pieces);
    return record;
}

std::shared_ptr<VelkUserTracksPreference>
SnowPlowContextMapper::userTracksPreference(const ContextDictionary& c) const {
    auto enabled = contextBool(c, rawString(MediaEventContext::InfoKey::AudioDescriptionEnabled));
    // Tests whether the setting is present, not what it is. A stored false still gives a record,
    // with the text "false".
    if (!enabled)
        return nullptr;
    auto record = std::make_shared<VelkUserTracksPreference>();
    record->tracksAudio = *enabled ? "true" : "false";
    return record;
}

std::shared_ptr<VelkMediaContextInfo>
SnowPlowContextMapper::mediaContextInfo(const ContextDictionary& c) const {
    // A different key from the one userTracksPreference reads: this one is about the track, that
    // one about the setting.
    auto enabled = contextBool(c, rawString(MediaEventContext::InfoKey::AudioDescTrackEnabled));
    auto type = value<MediaType>(c, MediaEventContext::InfoKey::MediaType);
    auto stream = value<StreamType>(c, MediaEventContext::InfoKey::StreamType);
    // All three entries must be present. A stored false for the track passes this test and is
    // reported as false.
    if (!enabled || !type || !stream)
        return nullptr;
    auto record = std::make_shared<VelkMediaContextInfo>();
    record->audioDesCon = *enabled;
    // The core's raw text, not the code from velkContentType, so the folding done there does not
    // apply.
    record->mediaType = rawString(*type);
    // Live is the only stream type singled out; every other one is sent as "on-demand".
    record->playType = *stream == StreamType::live ? "live" : "on-demand";
    return record;
}

} // namespace analytics
