#pragma once
// The app's settings store over two defaults stores: the standard defaults (playback
// preferences, the device user id, prompt times and counters) and the application-group
// suite (the service environment and the host, image-base, cast-receiver and
// player-inaction overrides that other programs of the group set).
//
// Nothing is cached: every read goes to the store. No lock of its own: each read or
// write is one store call (the presence-tested booleans two). addDismissedAlertId and the
// creating read of userId are read-then-write; callers on several threads serialise them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/store/UserDefaults.hpp"
#include "src/shared/Core/LocalStorageProtocol.hpp"
#include "src/shared/Core/VelkEnvironmentType.hpp"

namespace tovix {

class VelkConfig;

class VelkLocalStorage : public LocalStorageProtocol, public std::enable_shared_from_this<VelkLocalStorage> {
public:
    using Defaults = platform::store::UserDefaults;

    enum class StorageKeys {
        velkConfigEnvironmentId,
        apiBaseUrl,
        webImageBaseUrl,
        parentFilterZinnet,
        parentFilterTumbo,
        parentalFilterPassword,
        playHighQualityKey,
        closedCaptionsKey,
        audioDescriptionKey,
        autoplayNextEpisodeKey,
        autoplayTrailerKey,
        lastKnownIsVideoAutoplayEnabledSystemSettings,
        autoplayTrailerWithSoundKey,
        playInBackgroundKey,
        playVideoOverCellularKey,
        settingsVersionPreferenceKey,
        videoProgressKey,
        videoCompletionKey,
        userIdKey,
        pushNotificationArnKey,
        pushNotificationTopicsKey,
        chromecastAppIdKey,
        playerInactionDuration,
        serverTimeOffset,
        lastLoginUpliftDismissTime,
        lastReconsentCheckTime,
        lastLoginStatusCheckTime,
        lastKnownSystemMonitorEnabled,
        lastKnownAudioDescriptionSystemSetting,
        didShowNPSPrompt,
        dismissedProductAlertIds,
        lastWhosWatchingDismissTime,
        lastWhosWatchingCount,
    };

    // The keys the in-app messages keep in the standard defaults.
    enum class MessageKeys {
        lastDisplayedMessageIdKey,
        lastDisplayedMessageCountKey,
        lastDisplayedMessageDateKey
    };

    // The process-wide store: the standard defaults, the suite named appGroupId() and,
    // at each access, VelkConfig::shared().
    static std::shared_ptr<VelkLocalStorage> shared();
    // The application-group suite identifier (a deployment setting).
    static std::string appGroupId();

    // Null stores mean the standard defaults and the suite named appGroupId; a null
    // configuration means VelkConfig::shared() at each access. Reads and writes nothing.
    // A suite that cannot be opened stops the program ("unable to initialise an app group").
    static std::shared_ptr<VelkLocalStorage> create(std::shared_ptr<Defaults> standard = nullptr,
                                                    std::shared_ptr<Defaults> appGroup = nullptr,
                                                    std::optional<std::string> appGroupId = std::nullopt,
                                                    std::shared_ptr<VelkConfig> velkConfig = nullptr);
    virtual ~VelkLocalStorage() = default;

    const std::shared_ptr<Defaults>& standard() const { return standard_; }
    const std::shared_ptr<Defaults>& appGroup() const { return appGroup_; }

    virtual std::shared_ptr<VelkConfig> velkConfig() const;

    // --- playback preferences (standard) ---
    virtual bool playVideoHighQuality() const;
    virtual void setPlayVideoHighQuality(bool value);
    bool closedCaptions() const override;
    void setClosedCaptions(bool value) override;
    bool audioDescriptionTrack() const override;
    void setAudioDescriptionTrack(bool value) override;
    bool isAutoPlayEnabled() const override;
    void setIsAutoPlayEnabled(bool value) override;
    bool isAutoPlayTrailerEnabled() const override;
    void setIsAutoPlayTrailerEnabled(bool value) override;
    std::optional<bool> lastKnownIsVideoAutoplayEnabledSystemSettings() const override;
    void setLastKnownIsVideoAutoplayEnabledSystemSettings(std::optional<bool> value) override;
    bool isAutoPlayTrailerWithSoundEnabled() const override;
    void setIsAutoPlayTrailerWithSoundEnabled(bool value) override;
    virtual bool playInBackground() const;
    virtual void setPlayInBackground(bool value);
    virtual bool shouldPlayVideoOverCellular() const;
    virtual void setShouldPlayVideoOverCellular(bool value);
    virtual std::string settingsScreenVersion() const;
    virtual void setSettingsScreenVersion(const std::string& value);

    // The anonymous device user id; created and stored when absent or empty.
    virtual std::string userId() const;

    // --- application-group suite (read only, except the inaction override) ---
    virtual std::optional<std::string> velkConfigEnvironmentId() const;
    // Absent or unknown ids give production.
    virtual VelkEnvironmentType environment() const;
    // The suite's text, the empty text included, else the configuration's value.
    virtual std::string apiBaseUrl() const;
    virtual std::string webImageBaseUrl() const;
    virtual std::string chromecastAppId() const;
    virtual std::optional<std::string> playerInactionDuration() const;
    virtual void setPlayerInactionDuration(const std::optional<std::string>& value);

    // --- remembered times and states (standard) ---
    virtual std::optional<platform::Date> lastLoginUpliftScreenDismissDate() const;
    virtual void setLastLoginUpliftScreenDismissDate(std::optional<platform::Date> value);
    virtual std::optional<platform::Date> lastReconsentCheckTime() const;
    virtual void setLastReconsentCheckTime(std::optional<platform::Date> value);
    virtual std::optional<platform::Date> lastLoginStatusCheckTime() const;
    virtual void setLastLoginStatusCheckTime(std::optional<platform::Date> value);
    virtual double serverTimeOffset() const;
    virtual void setServerTimeOffset(double value);
    virtual bool lastKnownSystemMonitorEnabled() const;
    virtual void setLastKnownSystemMonitorEnabled(bool value);
    virtual bool lastKnownAudioDescriptionSystemSetting() const;
    virtual void setLastKnownAudioDescriptionSystemSetting(bool value);
    bool didShowNPSPrompt() const override;
    void setDidShowNPSPrompt(bool value) override;

    // --- not overridable ---
    std::int64_t lastWhosWatchingViewCount() const;
    void setLastWhosWatchingViewCount(std::int64_t value);
    std::optional<platform::Date> lastWhosWatchingDismissTime() const;
    void setLastWhosWatchingDismissTime(std::optional<platform::Date> value);
    // Count 0 (kept as a value), dismissal time removed.
    void resetSingleSubprofileCheckPoint();
    void addDismissedAlertId(const std::string& id);
    bool hasDismissedAlertId(const std::string& id) const;
    std::optional<std::string> currentPushArn() const;
    void setCurrentPushArn(const std::optional<std::string>& value);
    std::optional<std::vector<std::string>> currentPushTopics() const;
    void setCurrentPushTopics(const std::optional<std::vector<std::string>>& value);

    // --- the in-app messages' members ---
    std::uint64_t lastDisplayedMessageId() const;
    void setLastDisplayedMessageId(std::uint64_t value);
    std::uint64_t lastDisplayedMessageCount() const;
    void setLastDisplayedMessageCount(std::uint64_t value);
    std::optional<platform::Date> lastDisplayedMessageDate() const;
    void setLastDisplayedMessageDate(std::optional<platform::Date> value);

protected:
    VelkLocalStorage(std::shared_ptr<Defaults> standard, std::shared_ptr<Defaults> appGroup,
                     std::shared_ptr<VelkConfig> velkConfig);

private:
    std::string generateAndPersistNewUserId() const;
    std::vector<std::string> dismissedAlertIds() const;
    bool presenceTestedBool(StorageKeys key) const;
    void setBool(StorageKeys key, bool value);
    void setDate(StorageKeys key, std::optional<platform::Date> value);

    std::shared_ptr<Defaults> standard_;
    std::shared_ptr<Defaults> appGroup_;
    std::shared_ptr<VelkConfig> velkConfig_;
};

VELK_RAW_VALUES(VelkLocalStorage::StorageKeys,
                {VelkLocalStorage::StorageKeys::velkConfigEnvironmentId, "tovix-environment-id"},
                {VelkLocalStorage::StorageKeys::apiBaseUrl, "tovix-api-base-url"},
                {VelkLocalStorage::StorageKeys::webImageBaseUrl, "tovix-web-image-base-url"},
                {VelkLocalStorage::StorageKeys::parentFilterZinnet, "kParentalFilterVelk3"},
                {VelkLocalStorage::StorageKeys::parentFilterTumbo, "kParentalFilterVelk4"},
                {VelkLocalStorage::StorageKeys::parentalFilterPassword, "kParentalFilterPassword"},
                {VelkLocalStorage::StorageKeys::playHighQualityKey, "kPlayHighQualityKey"},
                {VelkLocalStorage::StorageKeys::closedCaptionsKey, "captions"},
                {VelkLocalStorage::StorageKeys::audioDescriptionKey, "kAudioDescriptionKey"},
                {VelkLocalStorage::StorageKeys::autoplayNextEpisodeKey, "kAutoplayNextEpisodeKey"},
                {VelkLocalStorage::StorageKeys::autoplayTrailerKey, "kAutoplayTrailereKey"},
                {VelkLocalStorage::StorageKeys::lastKnownIsVideoAutoplayEnabledSystemSettings,
                 "kIsVideoAutoplayEnabledSystemSettings"},
                {VelkLocalStorage::StorageKeys::autoplayTrailerWithSoundKey, "kAutoplayTrailereWithSoundKey"},
                {VelkLocalStorage::StorageKeys::playInBackgroundKey, "kPlayInBackgroundKey"},
                {VelkLocalStorage::StorageKeys::playVideoOverCellularKey, "kPlayVideoOverCellularKey"},
                {VelkLocalStorage::StorageKeys::settingsVersionPreferenceKey, "version_preference"},
                {VelkLocalStorage::StorageKeys::videoProgressKey, "videoProgressKey"},
                {VelkLocalStorage::StorageKeys::videoCompletionKey, "videoCompletionKey"},
                {VelkLocalStorage::StorageKeys::userIdKey, "tovixid2"},
                {VelkLocalStorage::StorageKeys::pushNotificationArnKey, "pushNotificationArnKey"},
                {VelkLocalStorage::StorageKeys::pushNotificationTopicsKey, "pushNotificationTopicsKey"},
                {VelkLocalStorage::StorageKeys::chromecastAppIdKey, "tovix-chromecast-app-id"},
                {VelkLocalStorage::StorageKeys::playerInactionDuration, "tovix-player-inaction-duration"},
                {VelkLocalStorage::StorageKeys::serverTimeOffset, "serverTimeOffset"},
                {VelkLocalStorage::StorageKeys::lastLoginUpliftDismissTime, "lastLoginUpliftDismissTime"},
                {VelkLocalStorage::StorageKeys::lastReconsentCheckTime, "lastReconsentCheckTime"},
                {VelkLocalStorage::StorageKeys::lastLoginStatusCheckTime, "lastLoginStatusCheckTime"},
                {VelkLocalStorage::StorageKeys::lastKnownSystemMonitorEnabled,
                 "lastKnownSystemMonitorEnabled"},
                {VelkLocalStorage::StorageKeys::lastKnownAudioDescriptionSystemSetting,
                 "lastKnownAudioDescriptionSystemSetting"},
                {VelkLocalStorage::StorageKeys::didShowNPSPrompt, "didShowNPSPrompt"},
                {VelkLocalStorage::StorageKeys::dismissedProductAlertIds, "dismissedProductAlertIds"},
                {VelkLocalStorage::StorageKeys::lastWhosWatchingDismissTime, "lastWhosWatchingDismissTime"},
                {VelkLocalStorage::StorageKeys::lastWhosWatchingCount, "lastWhosWatchingCount"});

VELK_RAW_VALUES(VelkLocalStorage::MessageKeys,
                {VelkLocalStorage::MessageKeys::lastDisplayedMessageIdKey, "lastDisplayedMessageIdKey"},
                {VelkLocalStorage::MessageKeys::lastDisplayedMessageCountKey, "lastDisplayedMessageCountKey"},
                {VelkLocalStorage::MessageKeys::lastDisplayedMessageDateKey, "lastDisplayedMessageDateKey"});

} // namespace tovix
