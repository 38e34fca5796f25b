/*
 * Answers configuration questions from deployment settings, local storage and remote values.
 * Several settings are copied into members when the object is built, while remote values are read
 * again at each call. Such a read gets the provider, made on first use, takes its client, and lets
 * each getter convert the value or use its own fallback. In a test run no provider is made, so
 * getters fall back unless one is set. The lock covers the stored provider and experiment, and
 * neither is created while it is held.
 */
#include "src/shared/Core/VelkConfig.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "platform/json/Json.hpp"
#include "src/shared/Core/FilteredCollectionID.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"

namespace tovix {
namespace {

// The running bundle's identifier wins; the settings value is used when there is no main bundle or
// its identifier is missing or empty.
std::string bundleIdentifier(const VelkDeploymentSettings& settings) {
    if (auto bundle = platform::bundle::Bundle::main())
        if (auto id = bundle->bundleIdentifier(); id && !id->empty())
            return *id;
    return settings.bundleIdentifier;
}

std::string lowercased(std::string text) {
    // The unsigned char parameter matters: passing a negative char to std::tolower is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// No bundle, no such key and a value that is not text all read as "", so the version strings are
// still built: settingsAppVersion is then just "_".
std::string infoText(const char* key) {
    auto bundle = platform::bundle::Bundle::main();
    if (!bundle)
        return "";
    auto value = bundle->objectForInfoDictionaryKey(key);
    if (!value || !value->isString())
        return "";
    return *value->asString();
}

std::optional<platform::Url> helpCentreURL(const std::string& path) {
    return platform::Url::parse("https://" + VelkDeploymentSettings::current().helpCentreHost + path);
}

// Toward zero, saturating at the type's limits; NaN reads 0.
std::int64_t truncatedInteger(double value) {
    // 2^63 is exact as a double but the largest int64 is not, hence the comparison with >=. The
    // limits are checked before the cast because casting an out-of-range double is undefined.
    // 36000.9 gives 36000, -1.5 gives -1 and 1e19 gives 9223372036854775807.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The unsigned counterpart of truncatedInteger, with 0 as its lower end: 2.7 gives 2, -3 gives 0
// and 1e20 gives 18446744073709551615.
std::uint64_t truncatedUnsigned(double value) {
    constexpr double limit = 18446744073709551616.0; // 2^64
    // Negative numbers and NaN read 0.
    if (std::isnan(value) || value <= 0)
        return 0;
    if (value >= limit)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// A base-10 integer with an optional leading sign and nothing else.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::string_view view = text;
    // A "+" is dropped here, a "-" is read by from_chars: never both ("+-4").
    if (!view.empty() && view.front() == '+') {
        view.remove_prefix(1);
        if (!view.empty() && view.front() == '-')
            return std::nullopt;
    }
    // Only one "+" was dropped above, so "++4" is refused here, as are a lone "+", a lone "-" and
    // empty text.
    if (view.empty() || view.front() == '+' || (view.front() == '-' && view.size() == 1))
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // Both checks are needed. from_chars stops at the first character it cannot use without an
    // error, so "12a" shows only in end; a number too large for the type shows in error.
    if (error != std::errc() || end != view.data() + view.size())
        return std::nullopt;
    return value;
}

} // namespace

// The variable's presence is enough, whatever its value, so "0" counts as well; isPreview asks for
// exactly "1".
bool isRunningTests() {
    return platform::ProcessEnvironment::shared()->value(kRunningTestsVariable).has_value();
}

bool isPreview() {
    return platform::ProcessEnvironment::shared()->value(kPreviewVariable) == "1";
}

const std::optional<platform::Url>& VelkConfig::ExternalURL::aboutVelkAccount() {
    // Built at the first call and kept for the life of the process, so a later change of the help
    // centre host is not seen here.
    static const std::optional<platform::Url> url =
        helpCentreURL("/hc/en-us/articles/360000959436-What-is-an-Velk-Account-");
    return url;
}

const std::optional<platform::Url>& VelkConfig::ExternalURL::privacy() {
    static const std::optional<platform::Url> url = helpCentreURL("/hc/en-us/sections/360000332255");
    return url;
}

std::shared_ptr<VelkConfig> VelkConfig::shared() {
    static const std::shared_ptr<VelkConfig> instance = create(VelkLocalStorage::shared());
    return instance;
}

std::shared_ptr<VelkConfig> VelkConfig::create(std::shared_ptr<VelkLocalStorage> localStorage) {
    if (!localStorage)
        localStorage = VelkLocalStorage::shared();
    // Ownership by a shared_ptr is required, because velkRemoteConfigurable calls
    // shared_from_this.
    return std::shared_ptr<VelkConfig>(new VelkConfig(std::move(localStorage)));
}

namespace {
VelkDeploymentSettings settingsNow() {
    return VelkDeploymentSettings::current();
}
} // namespace

// The members set here keep what the settings said at construction. An empty dynamicLinkScheme
// setting is replaced by the lower-cased bundle identifier, so "Com.Example.App" gives the scheme
// "com.example.app".
VelkConfig::VelkConfig(std::shared_ptr<VelkLocalStorage> localStorage)
    : localStorage(std::move(localStorage)),
      universalSearchProgramDetailsActivity(bundleIdentifier(settingsNow()) + ".episodeDetail"),
      analyticsBaseUri("https://" + settingsNow().productWebHost), tovixWebHost(settingsNow().productWebHost),
      contactUsUrlString(settingsNow().contactUsUrl), chromecastProdAppId(settingsNow().chromecastProdAppId),
      dynamicLinkScheme(settingsNow().dynamicLinkScheme.empty() ? lowercased(bundleIdentifier(settingsNow()))
                                                                : settingsNow().dynamicLinkScheme),
      apiBaseUrl(settingsNow().catalogueHost),
      webImageBaseUrl("http://" + settingsNow().imageDeliveryHost + "/mobile/ios_icons"),
      systemMonitorToken(settingsNow().systemMonitorToken),
      audioDescriptionSupportURL(helpCentreURL("/hc/en-us/sections/360000204356-Accessibility-Features")) {}

// --- provider and experiment ---

std::shared_ptr<VelkRemoteConfigurable> VelkConfig::velkRemoteConfigurable() const {
    {
        // provider_ is an optional around a pointer. No value means nobody has asked yet; a held
        // null means asked and there is none, as in a test run, and is returned without trying
        // again.
        std::lock_guard lock(mutex_);
        if (provider_)
            return *provider_;
    }
    std::shared_ptr<VelkRemoteConfigurable> made;
    if (!isRunningTests()) {
        // Made outside the lock: creating it installs defaults and schedules the fetch.
        auto self = std::const_pointer_cast<VelkConfig>(shared_from_this());
        made = VelkFirebaseRemoteConfig::create(self);
    }
    std::lock_guard lock(mutex_);
    // A concurrent first read may have stored one already; that one is kept and ours,
    // held by nothing, never fetches.
    if (!provider_)
        provider_ = made;
    return *provider_;
}

// A null passed in is stored as a held null, so no provider is made later and the remote getters
// use their fallbacks.
void VelkConfig::setVelkRemoteConfigurable(std::shared_ptr<VelkRemoteConfigurable> provider) {
    std::lock_guard lock(mutex_);
    provider_ = std::move(provider);
}

VelkWatchlistExperimentOne VelkConfig::watchListExperimentOne() const {
    {
        std::lock_guard lock(mutex_);
        if (watchListExperimentOne_)
            return *watchListExperimentOne_;
    }
    // Made outside the lock, since shouldApplyFavouriteAttrs can go through
    // velkRemoteConfigurable, which takes mutex_ itself.
    VelkWatchlistExperimentOne made(shouldApplyFavouriteAttrs());
    std::lock_guard lock(mutex_);
    // The first experiment stored is kept, so every reader sees the same one even if the remote
    // flag changes, until the setter replaces it.
    if (!watchListExperimentOne_)
        watchListExperimentOne_ = made;
    return *watchListExperimentOne_;
}

void VelkConfig::setWatchListExperimentOne(VelkWatchlistExperimentOne experiment) {
    std::lock_guard lock(mutex_);
    watchListExperimentOne_ = std::move(experiment);
}

// --- schemes and lists ---

std::vector<std::string> VelkConfig::childChannelIds() const {
    return {std::string(platform::rawValue(ChannelIDs::zinnet)),
            std::string(platform::rawValue(ChannelIDs::tumbo))};
}

std::string VelkConfig::defaultChildChannelsOrder() const {
    std::string joined;
    // The comma goes in only once something is joined, so ids "a" and "b" give "a,b" without a
    // leading comma.
    for (const auto& id : childChannelIds())
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

std::vector<std::string> VelkConfig::webSchemes() const {
    return {httpScheme, httpsScheme};
}
std::string VelkConfig::tovixProtocolScheme() const {
    return tovixScheme + "://";
}
std::string VelkConfig::webHttpProtocolScheme() const {
    return httpScheme + "://";
}
std::string VelkConfig::webHttpsProtocolScheme() const {
    return httpsScheme + "://";
}
std::string VelkConfig::dynamicLinkProtocolScheme() const {
    return dynamicLinkScheme + "://";
}
std::vector<std::string> VelkConfig::webProtocolSchemes() const {
    return {webHttpProtocolScheme(), webHttpsProtocolScheme()};
}
std::vector<std::string> VelkConfig::validProtocolSchemes() const {
    return {tovixProtocolScheme(), webHttpProtocolScheme(), webHttpsProtocolScheme()};
}

std::int64_t VelkConfig::playerDefaultInactionDuration() const {
    return playerInactionDuration();
}

// A stored text that parses wins, then the remote value, then 36000. Text such as "40000 " with a
// trailing space does not parse and falls through to the remote value.
std::int64_t VelkConfig::playerInactionPeriod() const {
    if (auto text = localStorage->playerInactionDuration())
        if (auto value = parseInteger(*text))
            return *value;
    return playerDefaultInactionDuration();
}

// Null when the channel has no module. Each call makes a new service whose viewer is fixed at that
// moment, so one kept across a switch of profile would still ask for the earlier viewer.
std::shared_ptr<RecommendationsService> VelkConfig::recommendationService(ChannelIDs channel) const {
    auto module = recommendationsModuleId(channel);
    if (!module)
        return nullptr;
    return RecommendationsService::create(std::string(*module));
}

std::shared_ptr<RecommendationsService> VelkConfig::recommendationService(CategoryIDs category) const {
    auto module = recommendationsModuleId(category);
    if (!module)
        return nullptr;
    return RecommendationsService::create(std::string(*module));
}

// --- versions and environment ---

std::string VelkConfig::appVersion() {
    return infoText("CFBundleShortVersionString");
}
std::string VelkConfig::appBuildNumber() {
    return infoText("CFBundleVersion");
}
std::string VelkConfig::settingsAppVersion() {
    return appVersion() + "_" + appBuildNumber();
}
// Version "5.1" with build "77" gives "tovix_ios_5.1-(77)".
std::string VelkConfig::oztamAppVersion() {
    return "tovix_ios_" + appVersion() + "-(" + appBuildNumber() + ")";
}

bool VelkConfig::isProduction() const {
    // Follows the environment the services are chosen by, so an unknown or mis-cased id
    // that talks to production also counts as production here.
    return localStorage->environment() == VelkEnvironmentType::production;
}

double VelkConfig::firebaseCacheDuration() const {
    return isProduction() ? 3600.0 : 0.0;
}

// --- remote values ---

std::shared_ptr<platform::remoteconfig::RemoteConfig> VelkConfig::firebaseRemoteConfig() const {
    // A held null or a provider of another class becomes null here, and the remote getters then
    // behave as if no value had been set.
    auto provider = std::dynamic_pointer_cast<VelkFirebaseRemoteConfig>(velkRemoteConfigurable());
    return provider ? provider->remoteConfig() : nullptr;
}

std::optional<platform::remoteconfig::RemoteConfigValue>
VelkConfig::remoteValue(const std::string& key) const {
    auto client = firebaseRemoteConfig();
    if (!client)
        return std::nullopt;
    return client->configValue(key);
}

// A missing client reads as false, so a flag needs a remote value to be on. Getters that must
// answer true in a test run check for that before calling this.
bool VelkConfig::remoteBool(const std::string& key) const {
    auto value = remoteValue(key);
    return value && value->boolValue();
}

// None both for text that is not valid JSON and for JSON whose top level is not an object, such as
// "[1]".
std::optional<platform::AnyMap> toDict(const std::string& text) {
    auto parsed = platform::json::parseAnyValue(text);
    if (!parsed)
        return std::nullopt;
    return parsed.value().asMap();
}

// With a member, the map is taken from that inner object: {"m":{"a":"x"}} and member "m" give "a"
// mapped to "x". Without one the top level is used, and {"a":"x","b":1} gives none because of the
// number.
std::optional<StringMap> VelkConfig::remoteStringMap(const std::string& key, const char* member) const {
    auto value = remoteValue(key);
    if (!value)
        return std::nullopt;
    auto text = value->stringValue();
    if (!text)
        return std::nullopt;
    auto dict = toDict(*text);
    if (!dict)
        return std::nullopt;
    platform::AnyMap object = *dict;
    if (member) {
        auto inner = (*dict)[member].asMap();
        if (!inner)
            return std::nullopt;
        object = *inner;
    }
    StringMap map;
    for (const auto& [k, v] : object) {
        // One value that is not a text discards the whole map.
        if (!v.isString())
            return std::nullopt;
        map[k] = *v.asString();
    }
    return map;
}

StringMap VelkConfig::channelColors() const {
    return remoteStringMap("channelColours", "channelAccentColours").value_or(StringMap{});
}

StringMap VelkConfig::remotePlaylistQueryParamsVod() const {
    if (isRunningTests())
        return {};
    auto map = remoteStringMap("playlistQueryParamVod");
    if (!map || isRunningTests())
        return {};
    return *map;
}

StringMap VelkConfig::remotePlaylistQueryParamsLive() const {
    if (isRunningTests())
        return {};
    auto map = remoteStringMap("playlistQueryParamLive");
    if (!map || isRunningTests())
        return {};
    return *map;
}

// The fallback covers only a missing value. A remote 0 is passed on as 0, where
// playerDefaultOztamInactionDuration would replace it.
std::int64_t VelkConfig::playerInactionDuration() const {
    auto value = remoteValue("playerInactionDuration");
    return value ? truncatedInteger(value->numberValue()) : 36000;
}

std::string VelkConfig::tumboFavouriteCollectionID() const {
    auto value = remoteValue("tumboFavouriteCollectionID");
    auto text = value ? value->stringValue() : std::nullopt;
    // An empty remote text counts as missing, unlike in watchliveCollectionID, which returns it
    // unchanged.
    return text && !text->empty() ? *text : "419";
}

double VelkConfig::loginCheckFrequency() const {
    auto value = remoteValue("loginCheckFrequencyInSeconds");
    return value ? value->numberValue() : 86400;
}

bool VelkConfig::systemMonitorEnabled() const {
    return remoteBool("systemMonitorEnabled");
}

StringMap VelkConfig::fallbackDeepLinkPath() const {
    if (isRunningTests())
        return {};
    auto map = remoteStringMap("fallbackDeepLinkPath");
    if (!map || isRunningTests())
        return {};
    return *map;
}

double VelkConfig::livestreamRailUpdateFrequency() const {
    auto value = remoteValue("livestreamRailUpdateFrequency");
    if (value && value->stringValue()) {
        const double number = value->numberValue();
        // Values below 20 are not raised to 20 but replaced by the default: 25 stays 25, 10
        // becomes 60. NaN fails the comparison and gives 60 too.
        if (number >= 20)
            return number;
    }
    return 60;
}

// An empty remote text is returned as it is; the default order is used only when there is no text.
std::string VelkConfig::childChannels() const {
    auto value = remoteValue("childChannels");
    if (value)
        if (auto text = value->stringValue())
            return *text;
    return VelkConfig::shared()->defaultChildChannelsOrder();
}

std::int64_t VelkConfig::singleSubProfileWhosWatchingViewThreshold() const {
    auto value = remoteValue("singleSubProfileWhosWatchingViewThreshold");
    // A remote 0 counts as not set: 0 gives 2, while 3.7 is truncated to 3.
    if (value && value->numberValue() != 0)
        return truncatedInteger(value->numberValue());
    return 2;
}

double VelkConfig::singleSubProfileWhosWatchingFrequence() const {
    auto value = remoteValue("singleSubProfileWhosWatchingFrequence");
    // As with the threshold, a remote 0 means not set and gives 90 days.
    if (value && value->numberValue() != 0)
        return value->numberValue();
    return 90 * ONE_DAY;
}

std::string VelkConfig::watchliveCollectionID() const {
    if (isRunningTests())
        return "959";
    auto value =
        remoteValue(std::string(platform::rawValue(FirebaseRemoteConfigKeys::watchliveCollectionID)));
    if (value)
        if (auto text = value->stringValue())
            return *text;
    // One space and not an empty string, so a caller's check with empty() is false for this
    // fallback.
    return " ";
}

std::int64_t VelkConfig::playerDefaultOztamInactionDuration() const {
    auto value = remoteValue("playerDefaultOztamInactionDuration");
    // The truncated number is tested, so 0.5 counts as not set, just as 0 does, and gives 14400.
    if (value && truncatedInteger(value->numberValue()) != 0)
        return truncatedInteger(value->numberValue());
    return 14400;
}

// Only a missing value gives 2; a remote 0 or a negative number gives 0.
std::uint64_t VelkConfig::recScreenAdjustTime() const {
    auto value = remoteValue("recommendation_time_adjuster");
    return value ? truncatedUnsigned(value->numberValue()) : 2;
}

bool VelkConfig::liveRewindEnabled() const {
    return remoteBool(std::string(platform::rawValue(FirebaseRemoteConfigKeys::liveRewindEnabled)));
}

bool VelkConfig::nowNextEnabled() const {
    return remoteBool(std::string(platform::rawValue(FirebaseRemoteConfigKeys::nowNextEnabled)));
}

StringMap VelkConfig::childSegmentedHomeCategories() const {
    return remoteStringMap("childSegmentedHomeCategories").value_or(StringMap{});
}

StringMap VelkConfig::childSegmentedHomeRecsModuleIDs() const {
    return remoteStringMap("childSegmentedHomeRecsModuleIDs").value_or(StringMap{});
}

bool VelkConfig::childSegmentedHome() const {
    return remoteBool("childSegmentedHome");
}
bool VelkConfig::emitUnstructuredEventEnabled() const {
    return remoteBool("emitUnstructuredEventEnabled");
}

std::optional<std::vector<PlaylistConfig>> VelkConfig::playlistConfigs() const {
    auto value = remoteValue("playlistConfigs");
    if (!value)
        return std::nullopt;
    // Decoded from the raw bytes at each call, so nothing is cached and a new remote value shows
    // at the next read.
    return PlaylistConfig::decodeList(value->dataValue());
}

std::optional<std::string> VelkConfig::playlistCategoryId() const {
    auto value = remoteValue("playlistCategoryId");
    return value ? value->stringValue() : std::nullopt;
}

bool VelkConfig::childSubprofilePromptEnabled() const {
    return remoteBool("childSubprofilePromptEnabled");
}

bool VelkConfig::audioDescriptionEnabled() const {
    if (isRunningTests())
        return true;
    return remoteBool("audioDescriptionCatalogEnabledIOS");
}

// False in a test run, so an experiment made there starts without the attributes.
// watchListExperimentOne reads this when it makes its experiment and then keeps the result.
bool VelkConfig::shouldApplyFavouriteAttrs() const {
    if (isRunningTests())
        return false;
    return remoteBool("watchlistExp_applyFavouriteAttrs");
}

bool VelkConfig::isIPSOSEnabled() const {
    return remoteBool(std::string(platform::rawValue(FirebaseRemoteConfigKeys::isIPSOSEnabled)));
}

// On in a test run without asking the provider; otherwise off unless the remote flag is on.
bool VelkConfig::hls4StreamEnabled() const {
    if (isRunningTests())
        return true;
    return remoteBool("hls4StreamEnabled");
}

std::vector<std::string> VelkConfig::blockedCollections() const {
    // Any decoding failure of the record means no blocked collections.
    auto value = remoteValue("blockedCollections");
    // Without a client the list is empty too, so nothing is blocked until a record has been read.
    if (!value)
        return {};
    auto decoded = platform::json::decode<FilteredCollectionID>(value->dataValue());
    if (!decoded)
        return {};
    return std::move(decoded).value().collectionIds;
}

// Follows the same rule as hls4StreamEnabled: on in a test run, else whatever the remote flag
// says.
bool VelkConfig::npsPromptEnabled() const {
    if (isRunningTests())
        return true;
    return remoteBool("npsPromptEnabled");
}

} // namespace tovix
