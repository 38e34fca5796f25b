#pragma once
// Stand-in of the maker's event tracker: the tracker class, its record classes and its
// 32-bit codes. Every tracking operation describes itself as one `TrackerCall` (the
// operation's full name and its arguments, by label, in order) and hands it to
// `deliver`; the recorder keeps the calls, the HTTP tracker sends them to its collector
// (docs/analytics-snowplow.md gives the wire format).
//
// Records are filled by the caller and only read afterwards: a call takes a snapshot of
// each record it is given, so later changes to a record reach no call already made.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::tracker {

using TrackerJson = nlohmann::ordered_json;

// Only the numbers matter; the case names are ours.
enum class VelkAppLaunchSource : std::int32_t {
    appIcon = 0,
    widget = 1,
    notification = 2,
    deepLink = 3,
    handOff = 6
};

enum class VelkContentSource : std::int32_t {
    coremedia = 0,
    tovix = 1,
    zinnet = 2,
    onAir = 3,
    papi = 4,
    mapi = 5,
    other = 6,
    youtube = 7,
    vimeo = 8,
    mpegMedia = 9,
    mobAPI = 10,
    apollo = 11,
    terminus = 12,
    recommendation = 13,
    kidstovix = 14,
    app = 15,
    search = 16,
    unknown = 17,
};

enum class VelkContentType : std::int32_t {
    video = 0,
    audio = 1,
    game = 2,
    article = 3,
    screen = 8,
    collection = 9,
    liveBlog = 10,
    show = 14,
    button = 17,
    searchIndex = 18,
};

enum class VelkConsentStatus : std::uint32_t { guest = 0, authenticatedNoConsent = 1, authenticated = 2 };

enum class VelkAccountType : std::int32_t { standard = 0, kid = 1, unknown = 2 };

// Record classes: made empty, filled by assigning properties. A property never assigned
// is nil (null on the wire); codes start at 0.
class VelkTrackerRenderContext {
public:
    std::optional<std::string> contentID;
    std::optional<std::string> generator;
    VelkContentSource contentSource{};
    VelkContentType contentType{};
    TrackerJson json() const;
};

class VelkTrackerLinkReferrer {
public:
    std::optional<std::string> contentId;
    VelkContentSource contentSource{};
    VelkContentType contentType{};
    std::optional<std::int64_t> itemPosition;
    std::optional<std::string> moduleLabel;
    std::optional<std::string> moduleId;
    std::optional<std::string> moduleContext;
    std::optional<std::int64_t> listPosition;
    std::optional<std::string> recipeId;
    std::optional<std::string> varientId;
    std::optional<std::string> modulepath;
    TrackerJson json() const;
};

class VelkTrackerCollectionItem {
public:
    std::optional<std::string> contentId;
    std::optional<std::string> recipeId;
    VelkContentSource contentSource{};
    VelkContentType contentType{};
    TrackerJson json() const;
};

class VelkTrackerCollectionContext {
public:
    std::optional<std::string> variantId;
    std::optional<std::string> moduleId;
    std::optional<std::string> moduleLabel;
    std::optional<std::string> moduleContext;
    std::optional<std::int64_t> listPosition;
    VelkContentSource contentSource{};
    std::optional<std::string> contentId;
    // A text on this class.
    std::optional<std::string> contentType;
    std::optional<std::vector<std::shared_ptr<VelkTrackerCollectionItem>>> items;
    TrackerJson json() const;
};

class VelkSubprofileInfo {
public:
    std::optional<std::string> subprofileType;
    std::optional<std::string> subprofileId;
    std::optional<std::string> subprofileName;
    std::optional<std::int64_t> subprofileYearOfBirth;
    std::optional<std::int64_t> totalSubprofileCount;
    TrackerJson json() const;
};

class VelkProductExperiment {
public:
    std::optional<std::string> experimentId;
    std::optional<std::string> variantId;
    TrackerJson json() const;
};

class VelkMediaMetadataInfo {
public:
    std::optional<std::vector<std::string>> audio;
    TrackerJson json() const;
};

class VelkUserTracksPreference {
public:
    std::optional<std::string> tracksAudio;
    TrackerJson json() const;
};

class VelkMediaContextInfo {
public:
    bool audioDesCon = false;
    std::optional<std::string> mediaType;
    std::optional<std::string> playType;
    TrackerJson json() const;
};

// Absent: nil.
using VelkProductExperiments = std::optional<std::vector<std::shared_ptr<VelkProductExperiment>>>;
using AccountId = std::optional<std::string>;
template <typename T> using Record = std::shared_ptr<T>;

// One tracking operation as made: its full name ("trackPingEvent:contentID:...") and its
// arguments by label, in the order of the operation.
struct TrackerCall {
    std::string operation;
    TrackerJson arguments = TrackerJson::object();
    // The name, a blank and the arguments as compact JSON.
    std::string text() const;
    bool operator==(const TrackerCall&) const = default;
};

// What a tracker is created with.
struct TrackerConfiguration {
    std::string collectorURL;
    std::string appId;
    bool base64Encoded = false;
    std::string namespace_;
    bool operator==(const TrackerConfiguration&) const = default;
};

class VelkTracker {
public:
    using Factory = std::function<std::shared_ptr<VelkTracker>(const TrackerConfiguration&)>;
    using UserUUIDLookup = std::function<std::optional<std::string>()>;

    virtual ~VelkTracker() = default;

    // A tracker for the collector, or null when none can be made (the installed factory
    // decides; by default an HTTP tracker, null for a collector that is no http(s) URL).
    static std::shared_ptr<VelkTracker> initWithCollectorURL(const std::string& collectorURL,
                                                             const std::string& appId, bool base64Encoded,
                                                             const std::string& namespace_);
    // Replaces how trackers are made; an empty factory restores the HTTP tracker.
    // Answers the factory it replaces.
    static Factory setFactory(Factory factory);
    // The installed factory; empty while trackers are HTTP trackers.
    static Factory factory();

    // The device's user id: by default one random id per process; the application may
    // install its own lookup (an empty one restores the default). Answers at once.
    static std::optional<std::string> getUserUUID();
    static void setUserUUIDLookup(UserUUIDLookup lookup);
    // The installed lookup; empty while the default answers.
    static UserUUIDLookup userUUIDLookup();

    // This tracker's session user id, or none. Answers at once.
    virtual std::optional<std::string> getSessionUserId() = 0;

    // Tracking operations. Each takes the event and delivers it by itself; nothing comes back.
    virtual void trackAppLaunchWithSource(VelkAppLaunchSource source, const std::string& contentID,
                                          const AccountId& velkaccountid, VelkAccountType accountType,
                                          const Record<VelkSubprofileInfo>& subprofileInfo,
                                          VelkConsentStatus consentStatus,
                                          const VelkProductExperiments& productExperiments);
    virtual void trackUnstructuredEvent(const std::string& label, const std::string& action);

    // trackViewEvent:contentID:contentSource:velkaccountid:...:mediaMetaData:userTracksPref:
    virtual void trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                VelkContentSource contentSource, const AccountId& velkaccountid,
                                VelkAccountType accountType, const Record<VelkSubprofileInfo>& subprofileInfo,
                                VelkConsentStatus consentStatus,
                                const VelkProductExperiments& productExperiments,
                                const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                const Record<VelkUserTracksPreference>& userTracksPref);
    // trackViewEvent:contentID:customContentSource:velkaccountid:...:mediaMetaData:userTracksPref:
    virtual void trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                const std::string& customContentSource, const AccountId& velkaccountid,
                                VelkAccountType accountType, const Record<VelkSubprofileInfo>& subprofileInfo,
                                VelkConsentStatus consentStatus,
                                const VelkProductExperiments& productExperiments,
                                const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                const Record<VelkUserTracksPreference>& userTracksPref);
    // trackViewEvent:contentID:contentSource:linkReferer:renderContext:velkaccountid:...:userTracksPref:
    virtual void
    trackViewEvent(VelkContentType contentType, const std::string& contentID, VelkContentSource contentSource,
                   const Record<VelkTrackerLinkReferrer>& linkReferer,
                   const Record<VelkTrackerRenderContext>& renderContext, const AccountId& velkaccountid,
                   VelkAccountType accountType, const Record<VelkSubprofileInfo>& subprofileInfo,
                   VelkConsentStatus consentStatus, const VelkProductExperiments& productExperiments,
                   const Record<VelkMediaMetadataInfo>& mediaMetaData,
                   const Record<VelkUserTracksPreference>& userTracksPref);
    // trackViewEvent:contentID:customContentSource:linkReferer:renderContext:velkaccountid:...:productExperiments:
    virtual void
    trackViewEvent(VelkContentType contentType, const std::string& contentID,
                   const std::string& customContentSource, const Record<VelkTrackerLinkReferrer>& linkReferer,
                   const Record<VelkTrackerRenderContext>& renderContext, const AccountId& velkaccountid,
                   VelkAccountType accountType, const Record<VelkSubprofileInfo>& subprofileInfo,
                   VelkConsentStatus consentStatus, const VelkProductExperiments& productExperiments);
    // trackViewEvent:contentID:contentSource:linkReferrer:productExperiments:
    virtual void trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                VelkContentSource contentSource,
                                const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                const VelkProductExperiments& productExperiments);
    // trackViewEvent:contentID:contentSource:collectionContext:velkaccountid:...:productExperiments:
    virtual void trackViewEvent(VelkContentType contentType, const std::string& contentID,
                                VelkContentSource contentSource,
                                const Record<VelkTrackerCollectionContext>& collectionContext,
                                const AccountId& velkaccountid, VelkAccountType accountType,
                                const Record<VelkSubprofileInfo>& subprofileInfo,
                                VelkConsentStatus consentStatus,
                                const VelkProductExperiments& productExperiments);

    virtual void trackMediaEvent(const std::string& event, VelkContentType contentType,
                                 const std::string& contentID, VelkContentSource contentSource, double value,
                                 const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                 const Record<VelkTrackerRenderContext>& renderContext,
                                 const AccountId& velkaccountid, VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments,
                                 const Record<VelkMediaMetadataInfo>& mediaMetaData,
                                 const Record<VelkUserTracksPreference>& userTracksPref,
                                 const Record<VelkMediaContextInfo>& mediaContext);

    // trackSharedEvent:context:value:sharedTo:contentSource:velkaccountid:...
    virtual void trackSharedEvent(VelkContentType contentType, const std::string& context,
                                  const std::string& value, const std::string& sharedTo,
                                  VelkContentSource contentSource, const AccountId& velkaccountid,
                                  VelkAccountType accountType,
                                  const Record<VelkSubprofileInfo>& subprofileInfo,
                                  VelkConsentStatus consentStatus,
                                  const VelkProductExperiments& productExperiments);
    // trackSharedEvent:context:sharedTo:contentSource:velkaccountid:...
    virtual void trackSharedEvent(VelkContentType contentType, const std::string& context,
                                  const std::string& sharedTo, VelkContentSource contentSource,
                                  const AccountId& velkaccountid, VelkAccountType accountType,
                                  const Record<VelkSubprofileInfo>& subprofileInfo,
                                  VelkConsentStatus consentStatus,
                                  const VelkProductExperiments& productExperiments);

    virtual void trackPingEvent(VelkContentType contentType, const std::string& contentID,
                                VelkContentSource contentSource, const std::string& value,
                                const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                const AccountId& velkaccountid, VelkAccountType accountType,
                                const Record<VelkSubprofileInfo>& subprofileInfo,
                                VelkConsentStatus consentStatus,
                                const VelkProductExperiments& productExperiments);

    virtual void trackEventForCategory(const std::string& category, const std::string& action,
                                       const std::string& label, const std::string& property, double value,
                                       const Record<VelkTrackerLinkReferrer>& linkReferrer,
                                       const Record<VelkTrackerCollectionContext>& collectionContext,
                                       const Record<VelkTrackerRenderContext>& renderContext,
                                       const AccountId& velkaccountid, VelkAccountType accountType,
                                       const Record<VelkSubprofileInfo>& subprofileInfo,
                                       VelkConsentStatus consentStatus,
                                       const VelkProductExperiments& productExperiments);

    virtual void trackEventLabel(const std::string& label, const std::string& property,
                                 const std::string& action, const AccountId& velkaccountid,
                                 VelkAccountType accountType,
                                 const Record<VelkSubprofileInfo>& subprofileInfo,
                                 VelkConsentStatus consentStatus,
                                 const VelkProductExperiments& productExperiments);

    virtual void trackExperimentEvent(const std::string& variantId, const std::string& experimentID,
                                      const std::string& value, const AccountId& velkaccountid,
                                      VelkAccountType accountType,
                                      const Record<VelkSubprofileInfo>& subprofileInfo,
                                      VelkConsentStatus consentStatus);

protected:
    // Every tracking operation ends here, on the caller's thread.
    virtual void deliver(TrackerCall call) = 0;
};

// JSON forms of the values the operations take: records as objects of their properties
// (nil as null), codes as numbers, absent texts and lists as null.
TrackerJson toJson(const AccountId& text);
TrackerJson toJson(const VelkProductExperiments& experiments);
template <typename T> TrackerJson toJson(const Record<T>& record) {
    return record ? record->json() : TrackerJson(nullptr);
}

} // namespace platform::tracker
