#pragma once
// Forwards the application's analytics events to the event tracker: decodes the family,
// picks the events it reports, asks the mapper for the tracker's values and records,
// de-duplicates playback progress and makes at most one tracker call per event. Also
// hands the tracker's user and session ids to the application.
//
// `report` may be called from several threads. The progress cache is its only changing
// state: a lock of its own guards each look-up and clearing, and is never held while the
// reporter calls out (tracker, debug history), so a delivery made from inside a call-out,
// on this thread or another, never waits on it.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ProgressCache.hpp"
#include "analytics/src/SnowPlow/SnowPlowContextMapper.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"

namespace analytics {

class SnowPlowIdResult {
public:
    static SnowPlowIdResult id(std::string text) { return SnowPlowIdResult(Id{std::move(text)}); }
    static SnowPlowIdResult error(std::string text) { return SnowPlowIdResult(Failure{std::move(text)}); }
    bool isId() const { return std::holds_alternative<Id>(v_); }
    bool isError() const { return std::holds_alternative<Failure>(v_); }
    std::optional<std::string> asId() const;
    std::optional<std::string> asError() const;
    bool operator==(const SnowPlowIdResult&) const = default;

private:
    struct Id {
        std::string text;
        bool operator==(const Id&) const = default;
    };
    struct Failure {
        std::string text;
        bool operator==(const Failure&) const = default;
    };
    explicit SnowPlowIdResult(std::variant<Id, Failure> v) : v_(std::move(v)) {}
    std::variant<Id, Failure> v_;
};

class SnowPlowReporter : public Reporter {
public:
    static constexpr std::string_view noIdMessage =
        "Was not able to retrieve an id from snowPlow VelkTracker";

    // Makes the tracker from the current SnowPlowSettings; without a tracker the
    // reporter still maps, caches and writes its debug records.
    SnowPlowReporter();

    void report(const std::string& event, const ContextDictionary& context) override;
    // Every name.
    bool valid(const std::string& event) const override;

    // The tracker's device user id, asked of the tracker class.
    static std::optional<std::string> userIdOrNil();
    static SnowPlowIdResult userId();
    // This reporter's tracker's session id.
    SnowPlowIdResult sessionUserId() const;
    // The session id, ".", and the clock's milliseconds since 1970.
    SnowPlowIdResult sessionUserIdWithTS() const;

    const std::shared_ptr<platform::tracker::VelkTracker>& velkTracker() const { return velkTracker_; }

private:
    struct Viewer {
        platform::tracker::AccountId accountId;
        platform::tracker::VelkAccountType accountType;
        std::shared_ptr<platform::tracker::VelkSubprofileInfo> subprofileInfo;
        platform::tracker::VelkConsentStatus consentStatus;
        platform::tracker::VelkProductExperiments productExperiments;
    };
    using DebugParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

    Viewer viewerFields(const ContextDictionary& context) const;
    void reportToDebug(const std::string& event, const DebugParameters& parameters) const;

    void handleAppEvent(const std::string& name, const ContextDictionary& contextInfo);
    void reportAppLaunch(const ContextDictionary& contextInfo);
    void reportUnstructuredEvent(const ContextDictionary& context);

    void handleScreenEvent(const std::string& name, const ContextDictionary& contextInfo);
    void reportScreenView(const ContextDictionary& contextInfo);
    void reportScreenItemTapped(const ContextDictionary& contextInfo);

    void handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo);
    void reportMediaEvent(SnowplowEvent::Media snowplowEvent, const ContextDictionary& contextInfo);
    void reportMediaShare(const ContextDictionary& contextInfo);
    void reportMediaProgress(const ContextDictionary& contextInfo);
    void handleProgressEvent(const ContextDictionary& contextInfo);
    void handleProgressPercentEvent(const ContextDictionary& contextInfo);
    void handleSDKCacheControl(const std::string& name, const ContextDictionary& contextInfo);
    void clearProgressCache();

    void handleUserEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleModuleEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleSubjectPreferences(const std::string& name, const ContextDictionary& contextInfo);
    void handleSearchEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleCollectionEvent(const std::string& name, const ContextDictionary& contextInfo);
    void reportCollectionView(const ContextDictionary& contextInfo);
    void handleArticleEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleLiveBlogEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleExperimentEvent(const std::string& name, const ContextDictionary& contextInfo);
    // The module and subject-preference events share everything but category and action; one
    // without a label or a property is not tracked.
    void trackModuleLikeEvent(const std::string& category, const std::string& action,
                              const ContextDictionary& contextInfo);

    std::shared_ptr<platform::tracker::VelkTracker> velkTracker_;
    SnowPlowContextMapper mapper_;
    ProgressCache progressCache_;
    std::mutex progressMutex_; // progressCache_
};

} // namespace analytics
