/*
 * Maps each setting to a text key in one of two defaults stores and converts between stored values
 * and typed ones. Getters differ mainly in what they give when nothing usable is stored: true,
 * false, zero, an empty text, none, or a value from the configuration. Overrides come from the
 * group suite and fall back to VelkConfig, while preferences, times and counters live in the
 * standard store. create settles both stores before the object exists, so the accessors use them
 * without a null check. The user id is the one setting that a read may create.
 */
#include "src/shared/Core/VelkLocalStorage.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/Fatal.hpp"
#include "platform/core/Uuid.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace tovix {
namespace {

using Keys = VelkLocalStorage::StorageKeys;

// The stored key is the enumerator's raw text, which can differ from its name: closedCaptionsKey
// is stored as "captions" and userIdKey as "tovixid2". Changing a raw text makes values already
// saved under the old one unreachable.
std::string key(Keys k) {
    return std::string(platform::rawValue(k));
}
std::string key(VelkLocalStorage::MessageKeys k) {
    return std::string(platform::rawValue(k));
}

} // namespace

std::shared_ptr<VelkLocalStorage> VelkLocalStorage::shared() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. create gets no configuration here, so velkConfig() looks up the shared one at each
    // access.
    static const std::shared_ptr<VelkLocalStorage> instance = create();
    return instance;
}

std::string VelkLocalStorage::appGroupId() {
    return VelkDeploymentSettings::current().appGroupId;
}

// The identifier matters only when no suite object is passed in; a given appGroup is used as it is
// and appGroupId is then ignored.
std::shared_ptr<VelkLocalStorage> VelkLocalStorage::create(std::shared_ptr<Defaults> standard,
                                                           std::shared_ptr<Defaults> appGroup,
                                                           std::optional<std::string> appGroupId,
                                                           std::shared_ptr<VelkConfig> velkConfig) {
    if (!standard)
        standard = Defaults::standard();
    if (!appGroup) {
        // The class qualifier is needed because the parameter hides the static method of the same
        // name. The argument of value_or is evaluated in any case, so the deployment settings are
        // read even when an identifier was given.
        appGroup = Defaults::suite(appGroupId.value_or(VelkLocalStorage::appGroupId()));
        if (!appGroup)
            platform::fatal("unable to initialise an app group");
    }
    // The constructor is protected, which rules out std::make_shared. Subclasses can still call it
    // to override the virtual accessors.
    return std::shared_ptr<VelkLocalStorage>(
        new VelkLocalStorage(std::move(standard), std::move(appGroup), std::move(velkConfig)));
}

VelkLocalStorage::VelkLocalStorage(std::shared_ptr<Defaults> standard, std::shared_ptr<Defaults> appGroup,
                                   std::shared_ptr<VelkConfig> velkConfig)
    : standard_(std::move(standard)), appGroup_(std::move(appGroup)), velkConfig_(std::move(velkConfig)) {}

// The fallback is not stored in velkConfig_, so a store made without a configuration follows
// whatever VelkConfig::shared() returns at the time of the call.
std::shared_ptr<VelkConfig> VelkLocalStorage::velkConfig() const {
    return velkConfig_ ? velkConfig_ : VelkConfig::shared();
}

// --- helpers ---

bool VelkLocalStorage::presenceTestedBool(Keys k) const {
    // The presence of a value, not its truth, decides the default.
    if (!standard_->contains(key(k)))
        return true;
    // A stored false is returned as false. For example, high quality reads true on a fresh store,
    // and false once setPlayVideoHighQuality(false) has written the key.
    return standard_->bool_(key(k));
}

// Writing true also makes the key present, so a choice equal to the default is recorded as well
// and would survive a change of that default.
void VelkLocalStorage::setBool(Keys k, bool value) {
    standard_->set(platform::AnyValue(value), key(k));
}

void VelkLocalStorage::setDate(Keys k, std::optional<platform::Date> value) {
    standard_->set(value, key(k));
}

// --- playback preferences ---

bool VelkLocalStorage::playVideoHighQuality() const {
    return presenceTestedBool(Keys::playHighQualityKey);
}
void VelkLocalStorage::setPlayVideoHighQuality(bool value) {
    setBool(Keys::playHighQualityKey, value);
}
// Unlike playVideoHighQuality, this has no presence test, so an absent key gives whatever bool_
// returns for it. Moving a preference between the two kinds of read changes what users who never
// set it get.
bool VelkLocalStorage::closedCaptions() const {
    return standard_->bool_(key(Keys::closedCaptionsKey));
}
void VelkLocalStorage::setClosedCaptions(bool value) {
    setBool(Keys::closedCaptionsKey, value);
}
bool VelkLocalStorage::audioDescriptionTrack() const {
    return standard_->bool_(key(Keys::audioDescriptionKey));
}
void VelkLocalStorage::setAudioDescriptionTrack(bool value) {
    setBool(Keys::audioDescriptionKey, value);
}
bool VelkLocalStorage::isAutoPlayEnabled() const {
    return presenceTestedBool(Keys::autoplayNextEpisodeKey);
}
void VelkLocalStorage::setIsAutoPlayEnabled(bool value) {
    setBool(Keys::autoplayNextEpisodeKey, value);
}
bool VelkLocalStorage::isAutoPlayTrailerEnabled() const {
    return presenceTestedBool(Keys::autoplayTrailerKey);
}
void VelkLocalStorage::setIsAutoPlayTrailerEnabled(bool value) {
    setBool(Keys::autoplayTrailerKey, value);
}

// Keeps three outcomes apart: true, false and no usable value. A caller can thus tell a system
// setting that was never recorded from one recorded as off.
std::optional<bool> VelkLocalStorage::lastKnownIsVideoAutoplayEnabledSystemSettings() const {
    return standard_->strictBool(key(Keys::lastKnownIsVideoAutoplayEnabledSystemSettings));
}
void VelkLocalStorage::setLastKnownIsVideoAutoplayEnabledSystemSettings(std::optional<bool> value) {
    standard_->set(value, key(Keys::lastKnownIsVideoAutoplayEnabledSystemSettings));
}

bool VelkLocalStorage::isAutoPlayTrailerWithSoundEnabled() const {
    return presenceTestedBool(Keys::autoplayTrailerWithSoundKey);
}
void VelkLocalStorage::setIsAutoPlayTrailerWithSoundEnabled(bool value) {
    setBool(Keys::autoplayTrailerWithSoundKey, value);
}
bool VelkLocalStorage::playInBackground() const {
    return standard_->bool_(key(Keys::playInBackgroundKey));
}
void VelkLocalStorage::setPlayInBackground(bool value) {
    setBool(Keys::playInBackgroundKey, value);
}
bool VelkLocalStorage::shouldPlayVideoOverCellular() const {
    return standard_->bool_(key(Keys::playVideoOverCellularKey));
}
void VelkLocalStorage::setShouldPlayVideoOverCellular(bool value) {
    setBool(Keys::playVideoOverCellularKey, value);
}

// An absent version and a stored empty text look the same to the caller.
std::string VelkLocalStorage::settingsScreenVersion() const {
    return standard_->string(key(Keys::settingsVersionPreferenceKey)).value_or("");
}
void VelkLocalStorage::setSettingsScreenVersion(const std::string& value) {
    standard_->set(platform::AnyValue(value), key(Keys::settingsVersionPreferenceKey));
}

// --- user id ---

std::string VelkLocalStorage::userId() const {
    // An empty stored id counts as missing and is replaced. After the first creating call, later
    // calls find the stored id and return it unchanged.
    auto stored = standard_->string(key(Keys::userIdKey));
    if (stored && !stored->empty())
        return *stored;
    return generateAndPersistNewUserId();
}

// Can be const because only the store changes, not the members of this object. If two threads both
// found no id, each would generate its own and the later write would win, leaving one caller with
// an id that is not the stored one; hence the need to serialise.
std::string VelkLocalStorage::generateAndPersistNewUserId() const {
    std::string id = platform::Uuid::random().uuidString();
    standard_->set(platform::AnyValue(id), key(Keys::userIdKey));
    return id;
}

// --- suite ---

std::optional<std::string> VelkLocalStorage::velkConfigEnvironmentId() const {
    return appGroup_->string(key(Keys::velkConfigEnvironmentId));
}

VelkEnvironmentType VelkLocalStorage::environment() const {
    auto id = velkConfigEnvironmentId();
    if (!id)
        return VelkEnvironmentType::production;
    // The match is exact: "uatAkamai" gives uat, while "UAT" matches nothing and ends up as
    // production.
    return velkEnvironmentTypeFromRawValue(*id).value_or(VelkEnvironmentType::production);
}

// The configuration is consulted only when the suite holds no text, so an override takes effect at
// the next read. An empty override is returned as it is and does not trigger the fallback.
std::string VelkLocalStorage::apiBaseUrl() const {
    if (auto text = appGroup_->string(key(Keys::apiBaseUrl)))
        return *text;
    return velkConfig()->apiBaseUrl;
}

std::string VelkLocalStorage::webImageBaseUrl() const {
    if (auto text = appGroup_->string(key(Keys::webImageBaseUrl)))
        return *text;
    return velkConfig()->webImageBaseUrl;
}

// The fallback is the production id whatever environment() says; another receiver has to be set
// through the suite.
std::string VelkLocalStorage::chromecastAppId() const {
    if (auto text = appGroup_->string(key(Keys::chromecastAppIdKey)))
        return *text;
    return velkConfig()->chromecastProdAppId;
}

// There is no configuration fallback here and the text is not parsed, so the caller handles both a
// missing and a malformed duration.
std::optional<std::string> VelkLocalStorage::playerInactionDuration() const {
    return appGroup_->string(key(Keys::playerInactionDuration));
}
void VelkLocalStorage::setPlayerInactionDuration(const std::optional<std::string>& value) {
    appGroup_->set(value, key(Keys::playerInactionDuration));
}

// --- times and states ---

std::optional<platform::Date> VelkLocalStorage::lastLoginUpliftScreenDismissDate() const {
    return standard_->date(key(Keys::lastLoginUpliftDismissTime));
}
void VelkLocalStorage::setLastLoginUpliftScreenDismissDate(std::optional<platform::Date> value) {
    setDate(Keys::lastLoginUpliftDismissTime, value);
}
std::optional<platform::Date> VelkLocalStorage::lastReconsentCheckTime() const {
    return standard_->date(key(Keys::lastReconsentCheckTime));
}
void VelkLocalStorage::setLastReconsentCheckTime(std::optional<platform::Date> value) {
    setDate(Keys::lastReconsentCheckTime, value);
}
std::optional<platform::Date> VelkLocalStorage::lastLoginStatusCheckTime() const {
    return standard_->date(key(Keys::lastLoginStatusCheckTime));
}
void VelkLocalStorage::setLastLoginStatusCheckTime(std::optional<platform::Date> value) {
    setDate(Keys::lastLoginStatusCheckTime, value);
}

// A missing offset reads as 0.0, the same as a recorded offset of zero.
double VelkLocalStorage::serverTimeOffset() const {
    return standard_->strictDouble(key(Keys::serverTimeOffset)).value_or(0.0);
}
void VelkLocalStorage::setServerTimeOffset(double value) {
    standard_->set(platform::AnyValue(value), key(Keys::serverTimeOffset));
}

// Collapses "never recorded" into false, unlike the optional autoplay reading above.
bool VelkLocalStorage::lastKnownSystemMonitorEnabled() const {
    return standard_->strictBool(key(Keys::lastKnownSystemMonitorEnabled)).value_or(false);
}
void VelkLocalStorage::setLastKnownSystemMonitorEnabled(bool value) {
    setBool(Keys::lastKnownSystemMonitorEnabled, value);
}
bool VelkLocalStorage::lastKnownAudioDescriptionSystemSetting() const {
    return standard_->strictBool(key(Keys::lastKnownAudioDescriptionSystemSetting)).value_or(false);
}
void VelkLocalStorage::setLastKnownAudioDescriptionSystemSetting(bool value) {
    setBool(Keys::lastKnownAudioDescriptionSystemSetting, value);
}
bool VelkLocalStorage::didShowNPSPrompt() const {
    return standard_->strictBool(key(Keys::didShowNPSPrompt)).value_or(false);
}
void VelkLocalStorage::setDidShowNPSPrompt(bool value) {
    setBool(Keys::didShowNPSPrompt, value);
}

// --- not overridable ---

std::int64_t VelkLocalStorage::lastWhosWatchingViewCount() const {
    return standard_->strictInteger(key(Keys::lastWhosWatchingCount)).value_or(0);
}
void VelkLocalStorage::setLastWhosWatchingViewCount(std::int64_t value) {
    // std::int64_t is long on some platforms and long long on others; the cast hands AnyValue the
    // same type on all of them.
    standard_->set(platform::AnyValue(static_cast<long long>(value)), key(Keys::lastWhosWatchingCount));
}
std::optional<platform::Date> VelkLocalStorage::lastWhosWatchingDismissTime() const {
    return standard_->date(key(Keys::lastWhosWatchingDismissTime));
}
void VelkLocalStorage::setLastWhosWatchingDismissTime(std::optional<platform::Date> value) {
    setDate(Keys::lastWhosWatchingDismissTime, value);
}

// Afterwards the count reads 0 and the dismissal time reads none, the same readings as on a store
// where neither was ever written.
void VelkLocalStorage::resetSingleSubprofileCheckPoint() {
    setLastWhosWatchingViewCount(0);
    standard_->removeObject(key(Keys::lastWhosWatchingDismissTime));
}

// A missing list and one that cannot be read as texts both come back empty, so the callers need no
// separate case.
std::vector<std::string> VelkLocalStorage::dismissedAlertIds() const {
    return standard_->stringArray(key(Keys::dismissedProductAlertIds)).value_or(std::vector<std::string>{});
}

// Keeps the order of dismissal and adds no duplicates: with "a" and "b" stored, adding "b" leaves
// the list as it was and adding "c" gives "a", "b", "c". If the stored value is unreadable, the
// new list holds just the given id.
void VelkLocalStorage::addDismissedAlertId(const std::string& id) {
    auto ids = dismissedAlertIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    // Written back also when nothing was added: a damaged value is replaced.
    standard_->set(ids, key(Keys::dismissedProductAlertIds));
}

bool VelkLocalStorage::hasDismissedAlertId(const std::string& id) const {
    auto ids = dismissedAlertIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::optional<std::string> VelkLocalStorage::currentPushArn() const {
    return standard_->string(key(Keys::pushNotificationArnKey));
}
void VelkLocalStorage::setCurrentPushArn(const std::optional<std::string>& value) {
    standard_->set(value, key(Keys::pushNotificationArnKey));
}
// None means that no topics are recorded, which differs from a recorded empty list.
std::optional<std::vector<std::string>> VelkLocalStorage::currentPushTopics() const {
    return standard_->stringArray(key(Keys::pushNotificationTopicsKey));
}
void VelkLocalStorage::setCurrentPushTopics(const std::optional<std::vector<std::string>>& value) {
    // None removes the key, whereas an empty vector is written as a value, so the getter can tell
    // the two apart.
    if (!value)
        standard_->removeObject(key(Keys::pushNotificationTopicsKey));
    else
        standard_->set(*value, key(Keys::pushNotificationTopicsKey));
}

// --- in-app messages ---

namespace {
std::uint64_t unsignedReading(const VelkLocalStorage::Defaults& defaults, const std::string& k) {
    // Stored unsigned values above the signed range read back in full; negatives read 0.
    if (auto value = defaults.object(k); value && value->isInteger()) {
        // Handles values such as 9223372036854775808, one above the largest signed 64-bit number,
        // which a signed read could not represent.
        if (auto u = value->asUInt())
            return *u;
    }
    // The clamp has to come before the cast: -1 becomes 0 here, but cast directly it would turn
    // into 18446744073709551615. Values that are not stored as integers also take this path and
    // depend on what integer() makes of them.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(defaults.integer(k), 0));
}
} // namespace

std::uint64_t VelkLocalStorage::lastDisplayedMessageId() const {
    return unsignedReading(*standard_, key(MessageKeys::lastDisplayedMessageIdKey));
}
void VelkLocalStorage::setLastDisplayedMessageId(std::uint64_t value) {
    // Stored as unsigned so that ids above the signed range keep their value and unsignedReading
    // can return them in full.
    standard_->set(platform::AnyValue(static_cast<unsigned long long>(value)),
                   key(MessageKeys::lastDisplayedMessageIdKey));
}
std::uint64_t VelkLocalStorage::lastDisplayedMessageCount() const {
    return unsignedReading(*standard_, key(MessageKeys::lastDisplayedMessageCountKey));
}
void VelkLocalStorage::setLastDisplayedMessageCount(std::uint64_t value) {
    standard_->set(platform::AnyValue(static_cast<unsigned long long>(value)),
                   key(MessageKeys::lastDisplayedMessageCountKey));
}
std::optional<platform::Date> VelkLocalStorage::lastDisplayedMessageDate() const {
    return standard_->date(key(MessageKeys::lastDisplayedMessageDateKey));
}
void VelkLocalStorage::setLastDisplayedMessageDate(std::optional<platform::Date> value) {
    // Writes to the store directly because setDate accepts only StorageKeys, not MessageKeys.
    standard_->set(value, key(MessageKeys::lastDisplayedMessageDateKey));
}

} // namespace tovix
