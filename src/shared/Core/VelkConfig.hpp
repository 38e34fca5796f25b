#pragma once
// The app's one configuration object: fixed constants, derived URL schemes, version
// strings, the production check, the player inaction period, the recommendation
// services of channels and categories, and the typed remote-configuration values
// (each read afresh from the remote-configuration client on every access).
//
// Deployment values (hosts, identifiers, the monitoring token) come from
// VelkDeploymentSettings when the object is made. The provider and the watchlist
// experiment are built on first read, at most once each, safe from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/PlaylistConfig.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkRemoteConfigurable.hpp"
#include "src/shared/Core/VelkWatchlistExperimentOne.hpp"

namespace tovix {

class RecommendationsService;

inline constexpr double ONE_MINUTE = 60;
inline constexpr double ONE_DAY = 86400;

// The process environment's flags, read on every call.
// True when the environment holds "XCTestConfigurationFilePath", whatever its value.
bool isRunningTests();
// True when the design-time preview variable is exactly "1".
bool isPreview();
inline constexpr const char* kRunningTestsVariable = "XCTestConfigurationFilePath";
inline constexpr const char* kPreviewVariable = "VELK_RUNNING_FOR_PREVIEWS";

// The texts of the alert for a failure the user cannot act on.
struct GenericError {
    static constexpr const char* title = "Something went wrong";
    static constexpr const char* message = "Please try again later";
};

struct CardImageSize {
    int small;
    int large;
    bool operator==(const CardImageSize&) const = default;
};

class VelkConfig : public VelkConfigProvider, public std::enable_shared_from_this<VelkConfig> {
public:
    enum class FirebaseRemoteConfigKeys {
        watchliveCollectionID,
        nowNextEnabled,
        liveRewindEnabled,
        isIPSOSEnabled
    };

    // Help pages, built once on first use from the help-centre host.
    struct ExternalURL {
        static const std::optional<platform::Url>& aboutVelkAccount();
        static const std::optional<platform::Url>& privacy();
    };

    // Made on first access from VelkLocalStorage::shared(); never released.
    static std::shared_ptr<VelkConfig> shared();
    // A null store means VelkLocalStorage::shared(). Reads nothing from the store.
    static std::shared_ptr<VelkConfig> create(std::shared_ptr<VelkLocalStorage> localStorage = nullptr);
    ~VelkConfig() override = default;

    // --- stored constants ---
    const std::shared_ptr<VelkLocalStorage> localStorage;
    const std::string universalSearchProgramDetailsActivity;
    const std::string analyticsBaseUri;
    // The product website's host: a web link whose host contains it is a product link.
    const std::string tovixWebHost;
    const std::string contactUsUrlString;
    const std::string chromecastProdAppId;
    const std::string itmSouce = "itm_source";
    const std::string zinnetSource = "zinnet";
    const std::string tovixScheme = "tovix";
    const std::string httpScheme = "http";
    const std::string httpsScheme = "https";
    const std::string dynamicLinkScheme;
    const CardImageSize cardImageSize{256, 512};
    const int apiCollectionTruncationSize = 8;
    const int subprofileNameMaxLength = 50;
    const std::string apiBaseUrl;
    const std::string webImageBaseUrl;
    // A secret: never log it.
    const std::string systemMonitorToken;
    const int playerStartTimeRestartThreshold = 10;
    const int playerTimeCloseToEndThreshold = 20;
    const int playerAppleDemoModePlaybackLimit = 120;
    const double chromecastTrackUpdateDelay = 2.0;
    const std::optional<platform::Url> audioDescriptionSupportURL;
    const std::string viewAllTitle = "View All";

    // --- overridable operations ---
    // Built on first read: none under the test runner, else the remote-configuration
    // provider over the client's shared object. An assignment replaces it (none included).
    virtual std::shared_ptr<VelkRemoteConfigurable> velkRemoteConfigurable() const;
    virtual void setVelkRemoteConfigurable(std::shared_ptr<VelkRemoteConfigurable> provider);
    virtual std::vector<std::string> childChannelIds() const;
    virtual std::string defaultChildChannelsOrder() const;
    virtual std::vector<std::string> webSchemes() const;
    virtual std::string tovixProtocolScheme() const;
    virtual std::string webHttpProtocolScheme() const;
    virtual std::string webHttpsProtocolScheme() const;
    virtual std::string dynamicLinkProtocolScheme() const;
    virtual std::vector<std::string> webProtocolSchemes() const;
    virtual std::vector<std::string> validProtocolSchemes() const;
    virtual float appMargin() const { return 24.0f; }
    virtual std::int64_t playerDefaultInactionDuration() const;
    // The settings store's override when it is a base-10 integer, else the remote value.
    virtual std::int64_t playerInactionPeriod() const;
    virtual std::shared_ptr<RecommendationsService> recommendationService(ChannelIDs channel) const;
    virtual std::shared_ptr<RecommendationsService> recommendationService(CategoryIDs category) const;
    // Built once from shouldApplyFavouriteAttrs on first read; an assignment replaces it.
    VelkWatchlistExperimentOne watchListExperimentOne() const override;
    virtual void setWatchListExperimentOne(VelkWatchlistExperimentOne experiment);

    // --- not overridable ---
    static std::string appVersion();
    static std::string appBuildNumber();
    static std::string settingsAppVersion();
    static std::string oztamAppVersion();
    // Derived from the settings store's environment: unknown or mis-cased ids count as production.
    bool isProduction() const;
    // The expiration of every remote-configuration fetch: an hour in production, else 0.
    double firebaseCacheDuration() const;

    // --- remote values ---
    StringMap channelColors() const;
    StringMap remotePlaylistQueryParamsVod() const override;
    virtual StringMap remotePlaylistQueryParamsLive() const;
    std::int64_t playerInactionDuration() const;
    std::string tumboFavouriteCollectionID() const;
    double loginCheckFrequency() const;
    bool systemMonitorEnabled() const;
    StringMap fallbackDeepLinkPath() const;
    double livestreamRailUpdateFrequency() const;
    std::string childChannels() const;
    std::int64_t singleSubProfileWhosWatchingViewThreshold() const;
    double singleSubProfileWhosWatchingFrequence() const;
    std::string watchliveCollectionID() const;
    std::int64_t playerDefaultOztamInactionDuration() const;
    std::uint64_t recScreenAdjustTime() const;
    bool liveRewindEnabled() const final;
    bool nowNextEnabled() const final;
    StringMap childSegmentedHomeCategories() const final;
    StringMap childSegmentedHomeRecsModuleIDs() const final;
    bool childSegmentedHome() const final;
    bool emitUnstructuredEventEnabled() const final;
    std::optional<std::vector<PlaylistConfig>> playlistConfigs() const final;
    std::optional<std::string> playlistCategoryId() const;
    bool childSubprofilePromptEnabled() const;
    bool audioDescriptionEnabled() const final;
    bool shouldApplyFavouriteAttrs() const final;
    bool isIPSOSEnabled() const;
    bool hls4StreamEnabled() const final;
    std::vector<std::string> blockedCollections() const final;
    bool npsPromptEnabled() const;

protected:
    explicit VelkConfig(std::shared_ptr<VelkLocalStorage> localStorage);

private:
    // The client of the held provider; none without one. Creates the provider on first use.
    std::shared_ptr<platform::remoteconfig::RemoteConfig> firebaseRemoteConfig() const;
    std::optional<platform::remoteconfig::RemoteConfigValue> remoteValue(const std::string& key) const;
    bool remoteBool(const std::string& key) const;
    std::optional<StringMap> remoteStringMap(const std::string& key, const char* member = nullptr) const;

    mutable std::mutex mutex_; // the two members built on first read
    mutable std::optional<std::shared_ptr<VelkRemoteConfigurable>> provider_;
    mutable std::optional<VelkWatchlistExperimentOne> watchListExperimentOne_;
};

VELK_RAW_VALUES(VelkConfig::FirebaseRemoteConfigKeys,
                {VelkConfig::FirebaseRemoteConfigKeys::watchliveCollectionID, "watchliveCollectionID"},
                {VelkConfig::FirebaseRemoteConfigKeys::nowNextEnabled, "nowNextEnabled"},
                {VelkConfig::FirebaseRemoteConfigKeys::liveRewindEnabled, "liveRewindEnabled"},
                {VelkConfig::FirebaseRemoteConfigKeys::isIPSOSEnabled, "isIPSOSEnabled"});

// Text to a text-keyed map of any JSON values; none when it does not parse or is no object.
std::optional<platform::AnyMap> toDict(const std::string& text);

} // namespace tovix
