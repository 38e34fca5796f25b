#pragma once
// The analytics library's adapter for the app-analytics service: keeps the events that
// service receives, renames them into its vocabulary, maps their contexts to text
// parameters and hands name and parameters to the app-analytics client. Records what
// it received and sent in the shared debug history.
//
// Safe under concurrent delivery: its one piece of changing state, the progress cache,
// is checked and recorded under a lock that is never held while calling out (the
// client, the debug history and its observer), so an event emitted from there cannot
// deadlock against this reporter.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ProgressCache.hpp"
#include "analytics/src/GA/FirebaseContextMapper.hpp"
#include "platform/vendor/appanalytics/AppAnalytics.hpp"

namespace analytics {

class FirebaseReporter final : public Reporter {
public:
    // Event names the GA 360 service keeps for itself; no unstructured label may take one.
    enum class ReservedGA360EventNames {
        add,
        complete,
        converse,
        download,
        follow,
        interact,
        moduleView,
        pageView,
        naturalPageView,
        pause,
        play,
        preroll,
        progress,
        progressPercentage,
        react,
        read,
        remove,
        screenview,
        search,
        share,
        subscribe,
        dataquality,
        performance,
        register_,
        login,
        logout,
        profilesSync,
        modify,
        subprofilesSync,
        change,
        focus,
    };

    // Keys under which the measurement-protocol mapping looks up a launch's campaign.
    static constexpr std::string_view AnalyticsParameterSource = "AnalyticsParameterSource";
    static constexpr std::string_view AnalyticsParameterMedium = "AnalyticsParameterMedium";
    static constexpr std::string_view AnalyticsParameterCampaign = "AnalyticsParameterCampaign";

    // Without a client of its own the reporter logs to the process-wide client.
    explicit FirebaseReporter(bool useDefaultConfig, bool appCampaignEventsEnabled = false,
                              std::shared_ptr<platform::appanalytics::AppAnalytics> client = nullptr);
    static std::shared_ptr<FirebaseReporter>
    create(bool useDefaultConfig, bool appCampaignEventsEnabled = false,
           std::shared_ptr<platform::appanalytics::AppAnalytics> client = nullptr) {
        return std::make_shared<FirebaseReporter>(useDefaultConfig, appCampaignEventsEnabled,
                                                  std::move(client));
    }

    void report(const std::string& event, const ContextDictionary& context) override;
    bool valid(const std::string&) const override { return true; }

    bool appCampaignEventsEnabled() const { return appCampaignEventsEnabled_; }
    const FirebaseContextMapper& mapper() const { return mapper_; }
    // A snapshot of the marks and percentages sent for the current playback.
    ProgressCache progressCache() const;

private:
    using Parameters = FirebaseContextMapper::Parameters;

    void handleAppEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleScreenEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleSearchEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleSDKCacheControl(const std::string& name, const ContextDictionary& contextInfo);
    void handleArticleEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleUserEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleStatusEvent(const std::string& name, const ContextDictionary& contextInfo);
    void handleModuleEvent(const std::string& name, const ContextDictionary& context);
    void handleSubjectPreferences(const std::string& name, const ContextDictionary& contextInfo);

    void reportAppLaunch(const std::string& eventName, const ContextDictionary& context);
    void reportUnstructuredEvent(const std::string& eventName, const ContextDictionary& context);
    Parameters screenEventMetadata(const ContextDictionary& context) const;
    Parameters mediaEventMetadata(const ContextDictionary& context) const;
    void reportMediaPlayed(const ContextDictionary& context);
    void reportMediaProgress(const ContextDictionary& context);
    void handleProgressEvent(const ContextDictionary& context);
    void handleProgressPercent(const ContextDictionary& context);
    void reportUserEvent(const std::string& reportedName, const Parameters& parameters);
    // The text members of the JSON object under "DataLayer"; empty when there is none.
    static Parameters eventParameter(const ContextDictionary& from);
    // The first map's value wins on a shared key.
    static Parameters merge(Parameters first, const Parameters& with);

    // Records the event in the debug history under `recordedName` (when given), then logs it.
    void send(const std::string& name, const Parameters& parameters,
              const std::optional<std::string>& recordedName);
    void send(const std::string& name, const Parameters& parameters) { send(name, parameters, name); }
    std::shared_ptr<platform::appanalytics::AppAnalytics> client() const;

    mutable std::mutex progressMutex_;
    ProgressCache progressCache_;
    const FirebaseContextMapper mapper_;
    const bool appCampaignEventsEnabled_;
    const std::shared_ptr<platform::appanalytics::AppAnalytics> client_;
};

// The reserved name itself.
std::string eventName(FirebaseReporter::ReservedGA360EventNames name);

VELK_RAW_VALUES(FirebaseReporter::ReservedGA360EventNames,
                {FirebaseReporter::ReservedGA360EventNames::add, "add"},
                {FirebaseReporter::ReservedGA360EventNames::complete, "complete"},
                {FirebaseReporter::ReservedGA360EventNames::converse, "converse"},
                {FirebaseReporter::ReservedGA360EventNames::download, "download"},
                {FirebaseReporter::ReservedGA360EventNames::follow, "follow"},
                {FirebaseReporter::ReservedGA360EventNames::interact, "interact"},
                {FirebaseReporter::ReservedGA360EventNames::moduleView, "moduleView"},
                {FirebaseReporter::ReservedGA360EventNames::pageView, "pageView"},
                {FirebaseReporter::ReservedGA360EventNames::naturalPageView, "naturalPageView"},
                {FirebaseReporter::ReservedGA360EventNames::pause, "pause"},
                {FirebaseReporter::ReservedGA360EventNames::play, "play"},
                {FirebaseReporter::ReservedGA360EventNames::preroll, "preroll"},
                {FirebaseReporter::ReservedGA360EventNames::progress, "progress"},
                {FirebaseReporter::ReservedGA360EventNames::progressPercentage, "progressPercentage"},
                {FirebaseReporter::ReservedGA360EventNames::react, "react"},
                {FirebaseReporter::ReservedGA360EventNames::read, "read"},
                {FirebaseReporter::ReservedGA360EventNames::remove, "remove"},
                {FirebaseReporter::ReservedGA360EventNames::screenview, "screenview"},
                {FirebaseReporter::ReservedGA360EventNames::search, "search"},
                {FirebaseReporter::ReservedGA360EventNames::share, "share"},
                {FirebaseReporter::ReservedGA360EventNames::subscribe, "subscribe"},
                {FirebaseReporter::ReservedGA360EventNames::dataquality, "dataquality"},
                {FirebaseReporter::ReservedGA360EventNames::performance, "performance"},
                {FirebaseReporter::ReservedGA360EventNames::register_, "register"},
                {FirebaseReporter::ReservedGA360EventNames::login, "login"},
                {FirebaseReporter::ReservedGA360EventNames::logout, "logout"},
                {FirebaseReporter::ReservedGA360EventNames::profilesSync, "profilesSync"},
                {FirebaseReporter::ReservedGA360EventNames::modify, "modify"},
                {FirebaseReporter::ReservedGA360EventNames::subprofilesSync, "subprofilesSync"},
                {FirebaseReporter::ReservedGA360EventNames::change, "change"},
                {FirebaseReporter::ReservedGA360EventNames::focus, "focus"});

} // namespace analytics
