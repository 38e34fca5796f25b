/*
 * Turns typed tracking calls into an operation name plus a JSON argument object and hands them to
 * the virtual `deliver`, which decides what happens to them. The records serialize themselves
 * through `json()`, with small helpers that write absent optionals as null and enums as numbers.
 * The file also keeps the process-wide settings: a factory that may replace the HTTP tracker, and
 * a lookup that may replace the generated user id. Both sit behind one mutex and are copied out
 * before being called, so application code runs without the lock.
 */
#include "platform/vendor/tracker/VelkTracker.hpp"

#include <mutex>
#include <utility>

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/vendor/tracker/VelkHTTPTracker.hpp"

namespace platform::tracker {

namespace {

// Guards both the factory and the lookup. These settings are function-local statics, so they are
// built on first use and work even when called from another file's static initialisation.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
// Hands out a bare reference: hold `settingsMutex` while reading or writing through it. An empty
// factory means the HTTP tracker is used.
VelkTracker::Factory& installedFactory() {
    static VelkTracker::Factory factory;
    return factory;
}
// Same locking rule as for the factory. Empty means `getUserUUID` falls back to the process id
// below.
VelkTracker::UserUUIDLookup& installedLookup() {
    static VelkTracker::UserUUIDLookup lookup;
    return lookup;
}
// One random id shared by all trackers in the process and made at the first request for it. It is
// not stored, so the next run gets another. No lock is needed, as the language makes the
// initialisation thread-safe and the string is const.
const std::string& processUserUUID() {
    static const std::string id = Uuid::random().uuidString();
    return id;
}

// Enums go out as their underlying integer, so renumbering an enumerator changes the meaning of
// the events sent.
template <typename E> TrackerJson code(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

// The viewer fields that close most operations.
void addViewer(TrackerJson& a, const AccountId& velkaccountid, VelkAccountType accountType,
               const Record<VelkSubprofileInfo>& subprofileInfo, VelkConsentStatus consentStatus) {
    // These key names are shared by the operations that call this helper; renaming one here
    // renames it in all of those events.
    a["velkaccountid"] = toJson(velkaccountid);
    a["accountType"] = code(accountType);
    a["subprofileInfo"] = toJson(subprofileInfo);
    a["consentStatus"] = code(consentStatus);
}

// An absent string becomes null while an empty one stays "", so the reader can tell the two apart
// and the key is present either way.
TrackerJson text(const std::optional<std::string>& s) {
    return s ? TrackerJson(*s) : TrackerJson(nullptr);
}
// Zero is a real value here and is sent as 0; a missing number alone gives null.
TrackerJson number(const std::optional<std::int64_t>& n) {
    return n ? TrackerJson(*n) : TrackerJson(nullptr);
}

} // namespace

// The key is "contentID" here, but "contentId" in the link referrer and the collection records.
// The reader of the events has to match the exact case.
TrackerJson VelkTrackerRenderContext::json() const {
    TrackerJson j = TrackerJson::object();
    j["contentID"] = text(contentID);
    j["generator"] = text(generator);
    j["contentSource"] = code(contentSource);
    j["contentType"] = code(contentType);
    return j;
}

// The positions are numbers or null and the two content enums are integers; the remaining fields
// are strings or null.
TrackerJson VelkTrackerLinkReferrer::json() const {
    TrackerJson j = TrackerJson::object();
    j["contentId"] = text(contentId);
    j["contentSource"] = code(contentSource);
    j["contentType"] = code(contentType);
    j["itemPosition"] = number(itemPosition);
    j["moduleLabel"] = text(moduleLabel);
    j["moduleId"] = text(moduleId);
    j["moduleContext"] = text(moduleContext);
    j["listPosition"] = number(listPosition);
    j["recipeId"] = text(recipeId);
    // The key repeats the spelling of the field, and it differs from the "variantId" key used by
    // the collection context and the experiments.
    j["varientId"] = text(varientId);
    j["modulepath"] = text(modulepath);
    return j;
}

// Serves as the element type of the `items` list in the collection context below.
TrackerJson VelkTrackerCollectionItem::json() const {
    TrackerJson j = TrackerJson::object();
    j["contentId"] = text(contentId);
    j["recipeId"] = text(recipeId);
    j["contentSource"] = code(contentSource);
    j["contentType"] = code(contentType);
    return j;
}

// Nests a whole list of items inside one event, so the size of the document grows with the
// collection.
TrackerJson VelkTrackerCollectionContext::json() const {
    TrackerJson j = TrackerJson::object();
    j["variantId"] = text(variantId);
    j["moduleId"] = text(moduleId);
    j["moduleLabel"] = text(moduleLabel);
    j["moduleContext"] = text(moduleContext);
    j["listPosition"] = number(listPosition);
    j["contentSource"] = code(contentSource);
    j["contentId"] = text(contentId);
    // A string in this record, whereas the items inside it send their "contentType" as an enum
    // number.
    j["contentType"] = text(contentType);
    // A missing list gives null and an empty list gives [], so "not supplied" and "supplied
    // without entries" remain distinct.
    if (items) {
        TrackerJson list = TrackerJson::array();
        for (const auto& item : *items)
            list.push_back(toJson(item));
        // Moved to avoid copying the whole array, which is not used again.
        j["items"] = std::move(list);
    } else {
        j["items"] = nullptr;
    }
    return j;
}

// Sent under "subprofileInfo" by `addViewer`. A field without a value appears as null and is not
// left out.
TrackerJson VelkSubprofileInfo::json() const {
    TrackerJson j = TrackerJson::object();
    j["subprofileType"] = text(subprofileType);
    j["subprofileId"] = text(subprofileId);
    j["subprofileName"] = text(subprofileName);
    j["subprofileYearOfBirth"] = number(subprofileYearOfBirth);
    j["totalSubprofileCount"] = number(totalSubprofileCount);
    return j;
}

// One entry of the "productExperiments" array. The key is "experimentId" here, while
// `trackExperimentEvent` writes "experimentID" at the top level.
TrackerJson VelkProductExperiment::json() const {
    TrackerJson j = TrackerJson::object();
    j["experimentId"] = text(experimentId);
    j["variantId"] = text(variantId);
    return j;
}

TrackerJson VelkMediaMetadataInfo::json() const {
    TrackerJson j = TrackerJson::object();
    // Tested and dereferenced in place, with the same null for an absent value as the helpers
    // give.
    j["audio"] = audio ? TrackerJson(*audio) : TrackerJson(nullptr);
    return j;
}

TrackerJson VelkUserTracksPreference::json() const {
    TrackerJson j = TrackerJson::object();
    j["tracksAudio"] = text(tracksAudio);
    return j;
}

// `audioDesCon` is assigned directly, without the null mapping that the two strings beside it get.
TrackerJson VelkMediaContextInfo::json() const {
    TrackerJson j = TrackerJson::object();
    j["audioDesCon"] = audioDesCon;
    j["mediaType"] = text(mediaType);
    j["playType"] = text(playType);
    return j;
}

// An absent account id is sent as null, so the "velkaccountid" key stays in the event for a viewer
// without one.
TrackerJson toJson(const AccountId& t) {
    return text(t);
}

// Null for no list, [] for an empty one, otherwise the experiments in their given order.
TrackerJson toJson(const VelkProductExperiments& experiments) {
    if (!experiments)
        return nullptr;
    TrackerJson list = TrackerJson::array();
    for (const auto& e : *experiments)
        list.push_back(toJson(e));
    return list;
}

// Gives one line: the operation, a space, then the compact JSON of the arguments. Session, user id
// and sequence are missing from it, because the HTTP tracker adds those in its own document.
std::string TrackerCall::text() const {
    // Bad UTF-8 is shown replaced rather than thrown on.
    return operation + " " + arguments.dump(-1, ' ', false, TrackerJson::error_handler_t::replace);
}

// Builds a tracker from the installed factory or, without one, the HTTP tracker with its default
// options. The result can be null: the HTTP tracker refuses a collector URL that is not http or
// https, and whatever a factory returns is passed on unchanged.
std::shared_ptr<VelkTracker> VelkTracker::initWithCollectorURL(const std::string& collectorURL,
                                                               const std::string& appId, bool base64Encoded,
                                                               const std::string& namespace_) {
    // A copy is taken so that the factory runs after the lock is released. Calling it under the
    // lock would deadlock a factory that itself uses `setFactory`, `factory` or the user id
    // functions, since the mutex is not recursive.
    Factory factory;
    {
        std::lock_guard lock(settingsMutex());
        factory = installedFactory();
    }
    TrackerConfiguration configuration{collectorURL, appId, base64Encoded, namespace_};
    if (factory)
        return factory(configuration);
    return VelkHTTPTracker::create(std::move(configuration));
}

// Returns the previous factory so that a caller can put it back later. Passing an empty one brings
// back the HTTP tracker. Trackers that already exist are not affected.
VelkTracker::Factory VelkTracker::setFactory(Factory factory) {
    std::lock_guard lock(settingsMutex());
    return std::exchange(installedFactory(), std::move(factory));
}

// Returns a copy, so the caller can test or call it without the lock and a later `setFactory` does
// not change it.
VelkTracker::Factory VelkTracker::factory() {
    std::lock_guard lock(settingsMutex());
    return installedFactory();
}

// Asked anew by the HTTP tracker for each delivered call, so a new lookup takes effect with the
// next event on existing trackers too.
std::optional<std::string> VelkTracker::getUserUUID() {
    // Copied out for the same reason as the factory: the lookup is application code and may come
    // back into these settings.
    UserUUIDLookup lookup;
    {
        std::lock_guard lock(settingsMutex());
        lookup = installedLookup();
    }
    // An installed lookup has the last word. If it returns nothing, that is passed on, with no
    // fallback to the process id.
    if (lookup)
        return lookup();
    return processUserUUID();
}

// An empty lookup restores the process id. Unlike `setFactory` this does not return the old value;
// read `userUUIDLookup` first if it has to be restored.
void VelkTracker::setUserUUIDLookup(UserUUIDLookup lookup) {
    std::lock_guard lock(settingsMutex());
    installedLookup() = std::move(lookup);
}

VelkTracker::UserUUIDLookup VelkTracker::userUUIDLookup() {
    std::lock_guard lock(settingsMutex());
    return installedLookup();
}

// Shows the pattern the other track functions follow: name the operation, fill the arguments, then
// pass the call to `deliver`. Nothing is checked or filtered here, so empty strings are sent as
// they are.
void VelkTracker::trackAppLaunchWithSource(VelkAppLaunchSource source, const std::string& contentID,
                                           const AccountId& velkaccountid, VelkAccountType accountType,
                                           const Record<VelkSubprofileInfo>& subprofileInfo,
                                           VelkConsentStatus consentStatus,
                                           const VelkProductExperiments& productExperiments) {
    // The operation lists the parameters as colon-ended labels, with the first one covered by the
    // function's name. It is an identifier in the event, so changing a label makes it a different
    // operation to the reader.
    TrackerCall call{
        "trackAppLaunchWithSource:contentID:velkaccountid:accountType:subprofileInfo:consentStatus:"
        "productExperiments:"};
    // Refers into `call`, so the arguments must be complete before `call` is moved into `deliver`.
    auto& a = call.arguments;
    a["source"] = code(source);
    a["contentID"] = contentID;
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// Carries no viewer fields, so account, subprofile and consent are missing from the arguments. The
// HTTP tracker still adds its user and session ids around them.
void VelkTracker::trackUnstructuredEvent(const std::string& label, const std::string& action) {
    TrackerCall call{"trackUnstructuredEvent:action:"};
    call.arguments["label"] = label;
    call.arguments["action"] = action;
    deliver(std::move(call));
}

// The overloads of this name are told apart on the wire by their operation string, so each needs
// its own. This one takes an enum content source and no referrer or context.
void VelkTracker::trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                 VelkContentSource contentSource, const AccountId& velkaccountid,
                                 VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments,
                                 const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                 const Record<VelkUserTracksPreference>& userTracksPref) {
    TrackerCall call{
        "trackViewEvent:contentID:contentSource:velkaccountid:accountType:subprofileInfo:consentStatus:"
        "productExperiments:mediaMetaData:userTracksPref:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    a["mediaMetaData"] = toJson(mediaMetaData);
    a["userTracksPref"] = toJson(userTracksPref);
    deliver(std::move(call));
}

// For a content source given as text and not as an enum value.
void VelkTracker::trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                 const std::string& customContentSource, const AccountId& velkaccountid,
                                 VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments,
                                 const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                 const Record<VelkUserTracksPreference>& userTracksPref) {
    TrackerCall call{"trackViewEvent:contentID:customContentSource:velkaccountid:accountType:subprofileInfo:"
                     "consentStatus:productExperiments:mediaMetaData:userTracksPref:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    // Has its own key, so "contentSource" remains a number wherever it appears at the top level of
    // an event.
    a["customContentSource"] = customContentSource;
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    a["mediaMetaData"] = toJson(mediaMetaData);
    a["userTracksPref"] = toJson(userTracksPref);
    deliver(std::move(call));
}

// The view event with both a link referrer and a render context, as well as the media and track
// preferences.
void VelkTracker::trackViewEvent(
    VelkContentType contentType, const std::string& contentID, VelkContentSource contentSource,
    const Record<VelkTrackerLinkReferrer>& linkReferer, const Record<VelkTrackerRenderContext>& renderContext,
    const AccountId& velkaccountid, VelkAccountType accountType,
    const Record<VelkSubprofileInfo>& subprofileInfo, VelkConsentStatus consentStatus,
    const VelkProductExperiments& productExperiments, const Record<VelkMediaMetadataInfo>& mediaMetaData,
    const Record<VelkUserTracksPreference>& userTracksPref) {
    TrackerCall call{
        "trackViewEvent:contentID:contentSource:linkReferer:renderContext:velkaccountid:accountType:"
        "subprofileInfo:consentStatus:productExperiments:mediaMetaData:userTracksPref:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    // The key is spelled "linkReferer" in this overload and the next, matching their operation
    // strings, but "linkReferrer" in the other events. A reader has to accept both spellings.
    a["linkReferer"] = toJson(linkReferer);
    a["renderContext"] = toJson(renderContext);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    a["mediaMetaData"] = toJson(mediaMetaData);
    a["userTracksPref"] = toJson(userTracksPref);
    deliver(std::move(call));
}

// Combines the text content source with referrer and render context. It takes no media metadata or
// track preference, and those keys are then absent, not null.
void VelkTracker::trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                 const std::string& customContentSource,
                                 const Record<VelkTrackerLinkReferrer>& linkReferer,
                                 const Record<VelkTrackerRenderContext>& renderContext,
                                 const AccountId& velkaccountid, VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments) {
    TrackerCall call{"trackViewEvent:contentID:customContentSource:linkReferer:renderContext:velkaccountid:"
                     "accountType:subprofileInfo:consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["customContentSource"] = customContentSource;
    a["linkReferer"] = toJson(linkReferer);
    a["renderContext"] = toJson(renderContext);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// The short form without viewer fields: consent status and account are not part of this event, so
// a reader cannot expect them in every view event.
void VelkTracker::trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                 VelkContentSource contentSource,
                                 const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                 const VelkProductExperiments& productExperiments) {
    TrackerCall call{"trackViewEvent:contentID:contentSource:linkReferrer:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    a["linkReferrer"] = toJson(linkReferrer);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// For a view described by its collection and not by a link referrer.
void VelkTracker::trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                 VelkContentSource contentSource,
                                 const Record<VelkTrackerCollectionContext>& collectionContext,
                                 const AccountId& velkaccountid, VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments) {
    TrackerCall call{"trackViewEvent:contentID:contentSource:collectionContext:velkaccountid:accountType:"
                     "subprofileInfo:consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    // Nested content fields do not clash with the event's own: "contentSource" can appear both
    // here and at the top level with different values.
    a["collectionContext"] = toJson(collectionContext);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// The first label in the operation stands for `event`, so the content type has a label of its own
// here, unlike in the view events where it comes first.
void VelkTracker::trackMediaEvent(const std::string& event, VelkContentType contentType,
                                  const std::string& contentID, VelkContentSource contentSource, double value,
                                  const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                  const Record<VelkTrackerRenderContext>& renderContext,
                                  const AccountId& velkaccountid, VelkAccountType accountType,
                                  const Record<VelkSubprofileInfo>& subprofileInfo,
                                  VelkConsentStatus consentStatus,
                                  const VelkProductExperiments& productExperiments,
                                  const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                  const Record<VelkUserTracksPreference>& userTracksPref,
                                  const Record<VelkMediaContextInfo>& mediaContext) {
    TrackerCall call{
        "trackMediaEvent:contentType:contentID:contentSource:value:linkReferrer:renderContext:"
        "velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:mediaMetaData:"
        "userTracksPref:mediaContext:"};
    auto& a = call.arguments;
    a["event"] = event;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    // Sent as a JSON number, since the parameter is a double. The shared, ping and experiment
    // events send "value" as a string.
    a["value"] = value;
    a["linkReferrer"] = toJson(linkReferrer);
    a["renderContext"] = toJson(renderContext);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    a["mediaMetaData"] = toJson(mediaMetaData);
    a["userTracksPref"] = toJson(userTracksPref);
    a["mediaContext"] = toJson(mediaContext);
    deliver(std::move(call));
}

// Takes no content id; `context`, `value` and `sharedTo` are free text. They are three
// neighbouring strings, so the compiler does not notice when two are swapped.
void VelkTracker::trackSharedEvent(VelkContentType contentType, const std::string& context,
                                   const std::string& value, const std::string& sharedTo,
                                   VelkContentSource contentSource, const AccountId& velkaccountid,
                                   VelkAccountType accountType,
                                   const Record<VelkSubprofileInfo>& subprofileInfo,
                                   VelkConsentStatus consentStatus,
                                   const VelkProductExperiments& productExperiments) {
    TrackerCall call{"trackSharedEvent:context:value:sharedTo:contentSource:velkaccountid:accountType:"
                     "subprofileInfo:consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["context"] = context;
    a["value"] = value;
    a["sharedTo"] = sharedTo;
    a["contentSource"] = code(contentSource);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// The form without a value, chosen by passing two strings after the content type, not three. The
// "value" key is then absent and the operation lacks its label.
void VelkTracker::trackSharedEvent(VelkContentType contentType, const std::string& context,
                                   const std::string& sharedTo, VelkContentSource contentSource,
                                   const AccountId& velkaccountid, VelkAccountType accountType,
                                   const Record<VelkSubprofileInfo>& subprofileInfo,
                                   VelkConsentStatus consentStatus,
                                   const VelkProductExperiments& productExperiments) {
    TrackerCall call{
        "trackSharedEvent:context:sharedTo:contentSource:velkaccountid:accountType:subprofileInfo:"
        "consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["context"] = context;
    a["sharedTo"] = sharedTo;
    a["contentSource"] = code(contentSource);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// Has a link referrer but no render context, media metadata or track preference.
void VelkTracker::trackPingEvent(VelkContentType contentType, const std::string& contentID,
                                 VelkContentSource contentSource, const std::string& value,
                                 const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                 const AccountId& velkaccountid, VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments) {
    TrackerCall call{"trackPingEvent:contentID:contentSource:value:linkReferrer:velkaccountid:accountType:"
                     "subprofileInfo:consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["contentType"] = code(contentType);
    a["contentID"] = contentID;
    a["contentSource"] = code(contentSource);
    // Text, in contrast to the numeric "value" of `trackMediaEvent`, so the two cannot be read
    // with the same type.
    a["value"] = value;
    a["linkReferrer"] = toJson(linkReferrer);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// A general event that names no content of its own; content appears through the referrer,
// collection and render records. The four leading strings go in the order category, action, label,
// property.
void VelkTracker::trackEventForCategory(const std::string& category, const std::string& action,
                                        const std::string& label, const std::string& property, double value,
                                        const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                        const Record<VelkTrackerCollectionContext>& collectionContext,
                                        const Record<VelkTrackerRenderContext>& renderContext,
                                        const AccountId& velkaccountid, VelkAccountType accountType,
                                        const Record<VelkSubprofileInfo>& subprofileInfo,
                                        VelkConsentStatus consentStatus,
                                        const VelkProductExperiments& productExperiments) {
    TrackerCall call{
        "trackEventForCategory:action:label:property:value:linkReferrer:collectionContext:"
        "renderContext:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:"};
    auto& a = call.arguments;
    a["category"] = category;
    a["action"] = action;
    a["label"] = label;
    a["property"] = property;
    a["value"] = value;
    a["linkReferrer"] = toJson(linkReferrer);
    a["collectionContext"] = toJson(collectionContext);
    a["renderContext"] = toJson(renderContext);
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// The strings come as label, property, action here, whereas `trackEventForCategory` takes action,
// label, property. Check the order when changing a call from one to the other.
void VelkTracker::trackEventLabel(const std::string& label, const std::string& property,
                                  const std::string& action, const AccountId& velkaccountid,
                                  VelkAccountType accountType,
                                  const Record<VelkSubprofileInfo>& subprofileInfo,
                                  VelkConsentStatus consentStatus,
                                  const VelkProductExperiments& productExperiments) {
    TrackerCall call{
        "trackEventLabel:property:andAction:velkaccountid:accountType:subprofileInfo:consentStatus:"
        "productExperiments:"};
    auto& a = call.arguments;
    a["label"] = label;
    a["property"] = property;
    // Stored under "action", although the label in the operation is "andAction:". The keys
    // therefore cannot be derived from the operation string in every case.
    a["action"] = action;
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    a["productExperiments"] = toJson(productExperiments);
    deliver(std::move(call));
}

// Reports one experiment through plain strings, so there is no "productExperiments" list and the
// viewer fields come last. The variant precedes the experiment in the parameters, the reverse of
// the order in `VelkProductExperiment::json`.
void VelkTracker::trackExperimentEvent(const std::string& variantId, const std::string& experimentID,
                                       const std::string& value, const AccountId& velkaccountid,
                                       VelkAccountType accountType,
                                       const Record<VelkSubprofileInfo>& subprofileInfo,
                                       VelkConsentStatus consentStatus) {
    TrackerCall call{"trackExperimentEvent:experimentID:value:velkaccountid:accountType:subprofileInfo:"
                     "consentStatus:"};
    auto& a = call.arguments;
    a["variantId"] = variantId;
    a["experimentID"] = experimentID;
    a["value"] = value;
    addViewer(a, velkaccountid, accountType, subprofileInfo, consentStatus);
    deliver(std::move(call));
}

} // namespace platform::tracker
