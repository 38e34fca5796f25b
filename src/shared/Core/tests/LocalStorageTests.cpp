/*
 * Exercises a key-value settings store against two backing stores, standard_ and group_, which the
 * tests also read and write directly. The usual path is to call a setter, look at the raw entry
 * under its text key, then plant an entry of another type and see whether the getter converts it,
 * falls back to a default or answers none. Preferences and checkpoints live in the standard store;
 * address, chromecast and environment overrides and the player inaction duration live in the group
 * store. Key texts are written out as literals, so a renamed key fails here instead of silently
 * losing saved values.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Uuid.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace {

using namespace tovix;
using Keys = VelkLocalStorage::StorageKeys;
using platform::AnyValue;
using platform::Date;

// Adds nothing to CoreTest and only gives these tests their own suite name; standard_, group_,
// folder_ and storage() are inherited.
class LocalStorageTest : public coretest::CoreTest {};

// Pins the order of the enumerators and the text of each one. The texts are the keys under which
// values are saved, so they must stay as spelled even where they differ from the enumerator:
// closedCaptionsKey is stored as "captions", userIdKey as "tovixid2".
TEST_F(LocalStorageTest, KeyEnumerationTable) {
    const std::vector<std::pair<Keys, const char*>> rows = {
        {Keys::velkConfigEnvironmentId, "tovix-environment-id"},
        {Keys::apiBaseUrl, "tovix-api-base-url"},
        {Keys::webImageBaseUrl, "tovix-web-image-base-url"},
        {Keys::parentFilterZinnet, "kParentalFilterVelk3"},
        {Keys::parentFilterTumbo, "kParentalFilterVelk4"},
        {Keys::parentalFilterPassword, "kParentalFilterPassword"},
        {Keys::playHighQualityKey, "kPlayHighQualityKey"},
        {Keys::closedCaptionsKey, "captions"},
        {Keys::audioDescriptionKey, "kAudioDescriptionKey"},
        {Keys::autoplayNextEpisodeKey, "kAutoplayNextEpisodeKey"},
        {Keys::autoplayTrailerKey, "kAutoplayTrailereKey"},
        {Keys::lastKnownIsVideoAutoplayEnabledSystemSettings, "kIsVideoAutoplayEnabledSystemSettings"},
        {Keys::autoplayTrailerWithSoundKey, "kAutoplayTrailereWithSoundKey"},
        {Keys::playInBackgroundKey, "kPlayInBackgroundKey"},
        {Keys::playVideoOverCellularKey, "kPlayVideoOverCellularKey"},
        {Keys::settingsVersionPreferenceKey, "version_preference"},
        {Keys::videoProgressKey, "videoProgressKey"},
        {Keys::videoCompletionKey, "videoCompletionKey"},
        {Keys::userIdKey, "tovixid2"},
        {Keys::pushNotificationArnKey, "pushNotificationArnKey"},
        {Keys::pushNotificationTopicsKey, "pushNotificationTopicsKey"},
        {Keys::chromecastAppIdKey, "tovix-chromecast-app-id"},
        {Keys::playerInactionDuration, "tovix-player-inaction-duration"},
        {Keys::serverTimeOffset, "serverTimeOffset"},
        {Keys::lastLoginUpliftDismissTime, "lastLoginUpliftDismissTime"},
        {Keys::lastReconsentCheckTime, "lastReconsentCheckTime"},
        {Keys::lastLoginStatusCheckTime, "lastLoginStatusCheckTime"},
        {Keys::lastKnownSystemMonitorEnabled, "lastKnownSystemMonitorEnabled"},
        {Keys::lastKnownAudioDescriptionSystemSetting, "lastKnownAudioDescriptionSystemSetting"},
        {Keys::didShowNPSPrompt, "didShowNPSPrompt"},
        {Keys::dismissedProductAlertIds, "dismissedProductAlertIds"},
        {Keys::lastWhosWatchingDismissTime, "lastWhosWatchingDismissTime"},
        {Keys::lastWhosWatchingCount, "lastWhosWatchingCount"},
    };
    const auto all = platform::allCases<Keys>();
    // Has to be a fatal check, because the loop indexes all by row number and would read past the
    // end of a shorter list. A new enumerator needs a row as well as a higher count: the loop runs
    // over the rows, so a missing last row would go unnoticed.
    ASSERT_EQ(all.size(), 33u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(all[i], rows[i].first) << i;
        EXPECT_EQ(platform::rawValue(rows[i].first), rows[i].second);
        // The mapping must work both ways, which also rules out two enumerators sharing one text.
        EXPECT_EQ(platform::fromRawValue<Keys>(rows[i].second), rows[i].first);
    }
    // Lookup by text is exact. "Captions" differs from a real key only in case, and
    // "closedCaptionsKey" is the enumerator's name rather than its stored text; both must give
    // none.
    EXPECT_FALSE(platform::fromRawValue<Keys>("Captions"));
    EXPECT_FALSE(platform::fromRawValue<Keys>("closedCaptionsKey"));

    // The message keys form an enumeration of their own, so they are not part of the 33 above. The
    // size is again checked fatally before the fixed indexes are used.
    const auto messages = platform::allCases<VelkLocalStorage::MessageKeys>();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(platform::rawValue(messages[0]), "lastDisplayedMessageIdKey");
    EXPECT_EQ(platform::rawValue(messages[1]), "lastDisplayedMessageCountKey");
    EXPECT_EQ(platform::rawValue(messages[2]), "lastDisplayedMessageDateKey");
}

// Both stores start empty, so each getter has to supply its own default. userId() is not called
// here, since it saves a new id on first reading and the emptiness checks at the end would fail.
TEST_F(LocalStorageTest, FreshInstallReadsEveryDefault) {
    auto s = storage();
    EXPECT_TRUE(s->playVideoHighQuality());
    EXPECT_TRUE(s->isAutoPlayEnabled());
    EXPECT_TRUE(s->isAutoPlayTrailerEnabled());
    EXPECT_TRUE(s->isAutoPlayTrailerWithSoundEnabled());
    EXPECT_FALSE(s->closedCaptions());
    EXPECT_FALSE(s->audioDescriptionTrack());
    EXPECT_FALSE(s->playInBackground());
    EXPECT_FALSE(s->shouldPlayVideoOverCellular());
    EXPECT_FALSE(s->lastKnownSystemMonitorEnabled());
    EXPECT_FALSE(s->lastKnownAudioDescriptionSystemSetting());
    EXPECT_FALSE(s->didShowNPSPrompt());
    EXPECT_EQ(s->settingsScreenVersion(), "");
    EXPECT_EQ(s->serverTimeOffset(), 0);
    EXPECT_EQ(s->lastWhosWatchingViewCount(), 0);
    // From here to the environment id the getters return optionals, so EXPECT_FALSE means that no
    // value is present. For this one, none is a different answer from a recorded false.
    EXPECT_FALSE(s->lastKnownIsVideoAutoplayEnabledSystemSettings());
    EXPECT_FALSE(s->lastLoginUpliftScreenDismissDate());
    EXPECT_FALSE(s->lastReconsentCheckTime());
    EXPECT_FALSE(s->lastLoginStatusCheckTime());
    EXPECT_FALSE(s->lastWhosWatchingDismissTime());
    EXPECT_FALSE(s->currentPushArn());
    EXPECT_FALSE(s->currentPushTopics());
    EXPECT_FALSE(s->playerInactionDuration());
    EXPECT_FALSE(s->velkConfigEnvironmentId());
    // A missing environment id counts as production, while velkConfigEnvironmentId() itself still
    // answers none.
    EXPECT_EQ(s->environment(), VelkEnvironmentType::production);
    EXPECT_EQ(s->apiBaseUrl(), "catalogue.test");
    EXPECT_EQ(s->webImageBaseUrl(), "http://images.test/mobile/ios_icons");
    EXPECT_EQ(s->chromecastAppId(), "ABCDEF12");
    EXPECT_FALSE(s->hasDismissedAlertId("a1"));
    EXPECT_EQ(s->lastDisplayedMessageId(), 0u);
    EXPECT_EQ(s->lastDisplayedMessageCount(), 0u);
    EXPECT_FALSE(s->lastDisplayedMessageDate());
    // Reading wrote nothing.
    EXPECT_TRUE(standard_->dictionaryRepresentation().empty());
    // The suite is checked as well, because the getters for the overrides look there and must not
    // save their fallbacks into it.
    EXPECT_TRUE(group_->dictionaryRepresentation().empty());
}

// Each boolean: its key, its absent value, and what a stored text "true" and a stored 1 read.
TEST_F(LocalStorageTest, BooleanReadingModes) {
    // Holds pointers to the getter and setter, so that one loop can put each boolean setting
    // through the same steps.
    struct Row {
        const char* key;
        bool (VelkLocalStorage::*get)() const;
        void (VelkLocalStorage::*set)(bool);
        bool absent;
        bool fromText;   // the text "true"
        bool fromNumber; // the integer 1
    };
    using S = VelkLocalStorage;
    // The rows fall into three groups. The first four default to true and convert text and
    // numbers; the next four default to false and convert in the same way; the last three are
    // strict, so the text "true" and the integer 1 both read as false. Moving a setting between
    // groups changes how existing entries are read.
    const std::vector<Row> rows = {
        {"kPlayHighQualityKey", &S::playVideoHighQuality, &S::setPlayVideoHighQuality, true, true, true},
        {"kAutoplayNextEpisodeKey", &S::isAutoPlayEnabled, &S::setIsAutoPlayEnabled, true, true, true},
        {"kAutoplayTrailereKey", &S::isAutoPlayTrailerEnabled, &S::setIsAutoPlayTrailerEnabled, true, true,
         true},
        {"kAutoplayTrailereWithSoundKey", &S::isAutoPlayTrailerWithSoundEnabled,
         &S::setIsAutoPlayTrailerWithSoundEnabled, true, true, true},
        {"captions", &S::closedCaptions, &S::setClosedCaptions, false, true, true},
        {"kAudioDescriptionKey", &S::audioDescriptionTrack, &S::setAudioDescriptionTrack, false, true, true},
        {"kPlayInBackgroundKey", &S::playInBackground, &S::setPlayInBackground, false, true, true},
        {"kPlayVideoOverCellularKey", &S::shouldPlayVideoOverCellular, &S::setShouldPlayVideoOverCellular,
         false, true, true},
        {"lastKnownSystemMonitorEnabled", &S::lastKnownSystemMonitorEnabled,
         &S::setLastKnownSystemMonitorEnabled, false, false, false},
        {"lastKnownAudioDescriptionSystemSetting", &S::lastKnownAudioDescriptionSystemSetting,
         &S::setLastKnownAudioDescriptionSystemSetting, false, false, false},
        {"didShowNPSPrompt", &S::didShowNPSPrompt, &S::setDidShowNPSPrompt, false, false, false},
    };
    auto s = storage();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // Clears the entry so that the next check sees the default and not a value that was set.
        standard_->removeObject(r.key);
        EXPECT_EQ((*s.*r.get)(), r.absent);
        // The presence of a value, not its truth, decides the default.
        (*s.*r.set)(false);
        EXPECT_FALSE((*s.*r.get)());
        // Turning a setting off must store a real false. If the setter removed the entry instead,
        // a setting such as playVideoHighQuality would read true again.
        EXPECT_EQ(standard_->object(r.key), AnyValue(false));
        (*s.*r.set)(true);
        EXPECT_TRUE((*s.*r.get)());
        // Planted directly in the store, because the setter can write only booleans. The entry
        // held true just before, so a strict getter that now answers false shows that the new type
        // was rejected.
        standard_->set(AnyValue("true"), r.key);
        EXPECT_EQ((*s.*r.get)(), r.fromText);
        standard_->set(AnyValue(1), r.key);
        EXPECT_EQ((*s.*r.get)(), r.fromNumber);
    }
}

// Registered defaults rank between a stored entry and the getter's own default. High quality would
// read true with nothing present, but the registered false wins; the stored true then wins over
// the registered false.
TEST_F(LocalStorageTest, RegisteredDefaultsCountAsPresent) {
    platform::AnyMap registered;
    registered.set("kPlayHighQualityKey", false);
    registered.set("captions", true);
    standard_->registerDefaults(registered);
    auto s = storage();
    EXPECT_FALSE(s->playVideoHighQuality());
    EXPECT_TRUE(s->closedCaptions());
    s->setPlayVideoHighQuality(true);
    EXPECT_TRUE(s->playVideoHighQuality());
}

// Passing none to these setters removes the entry altogether, and an entry of the wrong type reads
// as none. The push ARN is the exception on types, since it accepts a number and returns its text.
TEST_F(LocalStorageTest, OptionalValuesReadStrictlyAndAreRemovedByNone) {
    auto s = storage();
    const Date when(1'800'000'000.0);

    struct DateRow {
        const char* key;
        std::optional<Date> (VelkLocalStorage::*get)() const;
        void (VelkLocalStorage::*set)(std::optional<Date>);
    };
    using S = VelkLocalStorage;
    // These three dates must follow the same rules, so they share one loop. The who's-watching
    // dismissal date gets a plain round trip after it.
    const std::vector<DateRow> dates = {
        {"lastLoginUpliftDismissTime", &S::lastLoginUpliftScreenDismissDate,
         &S::setLastLoginUpliftScreenDismissDate},
        {"lastReconsentCheckTime", &S::lastReconsentCheckTime, &S::setLastReconsentCheckTime},
        {"lastLoginStatusCheckTime", &S::lastLoginStatusCheckTime, &S::setLastLoginStatusCheckTime},
    };
    for (const auto& r : dates) {
        SCOPED_TRACE(r.key);
        (*s.*r.set)(when);
        EXPECT_EQ((*s.*r.get)(), when);
        standard_->set(AnyValue(1'800'000'000.0), r.key); // a number is not a date
        EXPECT_FALSE((*s.*r.get)());
        (*s.*r.set)(when);
        (*s.*r.set)(std::nullopt);
        // The date was written again first, because the entry held a number. Checking the store
        // itself matters: a getter answering none would not show whether the entry is gone or
        // merely unreadable.
        EXPECT_FALSE(standard_->contains(r.key));
    }
    s->setLastWhosWatchingDismissTime(when);
    EXPECT_EQ(s->lastWhosWatchingDismissTime(), when);

    s->setLastKnownIsVideoAutoplayEnabledSystemSettings(false);
    // A stored false must come back as a present false, so that a caller can tell a setting known
    // to be off from one never recorded.
    EXPECT_EQ(s->lastKnownIsVideoAutoplayEnabledSystemSettings(), false);
    standard_->set(AnyValue("true"), "kIsVideoAutoplayEnabledSystemSettings");
    // This tests for absence: an optional holding false would fail the check. The text "true" is
    // therefore not converted, unlike in the lenient boolean settings.
    EXPECT_FALSE(s->lastKnownIsVideoAutoplayEnabledSystemSettings());
    s->setLastKnownIsVideoAutoplayEnabledSystemSettings(std::nullopt);
    EXPECT_FALSE(standard_->contains("kIsVideoAutoplayEnabledSystemSettings"));

    s->setCurrentPushArn("arn:1");
    EXPECT_EQ(s->currentPushArn(), "arn:1");
    standard_->set(AnyValue(42), "pushNotificationArnKey"); // a number reads as its text
    EXPECT_EQ(s->currentPushArn(), "42");
    s->setCurrentPushArn(std::nullopt);
    EXPECT_FALSE(standard_->contains("pushNotificationArnKey"));

    s->setCurrentPushTopics(std::vector<std::string>{"news", "sport"});
    EXPECT_EQ(s->currentPushTopics(), (std::vector<std::string>{"news", "sport"}));
    // One element that is not text spoils the whole list. The getter answers none and does not
    // return the valid "news" alone.
    standard_->set(AnyValue(platform::AnyList{AnyValue("news"), AnyValue(3)}), "pushNotificationTopicsKey");
    EXPECT_FALSE(s->currentPushTopics());
    s->setCurrentPushTopics(std::nullopt);
    EXPECT_FALSE(standard_->contains("pushNotificationTopicsKey"));
}

// Numeric readings differ by setting: the offset and the view count accept only their own type,
// while the message count converts what it finds.
TEST_F(LocalStorageTest, NumbersAndTexts) {
    auto s = storage();
    // -1.25 is exact in binary, so the round trip can be compared without a tolerance.
    s->setServerTimeOffset(-1.25);
    EXPECT_EQ(s->serverTimeOffset(), -1.25);
    standard_->set(AnyValue(3), "serverTimeOffset"); // strict: an integer is not a double
    // The rejected integer gives 0, the same answer as a missing entry, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(s->serverTimeOffset(), 0);

    s->setLastWhosWatchingViewCount(5);
    EXPECT_EQ(s->lastWhosWatchingViewCount(), 5);
    // The text "5" is not converted here and the count falls back to 0, whereas the message count
    // below reads the text "7" as 7.
    standard_->set(AnyValue("5"), "lastWhosWatchingCount");
    EXPECT_EQ(s->lastWhosWatchingViewCount(), 0);

    s->setSettingsScreenVersion("4.10.0_1234");
    EXPECT_EQ(s->settingsScreenVersion(), "4.10.0_1234");
    EXPECT_EQ(standard_->object("version_preference"), AnyValue("4.10.0_1234"));

    // The largest unsigned 64-bit number, well above the signed maximum. Storage that clamped to
    // the signed range or passed through a double would not return it unchanged.
    s->setLastDisplayedMessageId(18'446'744'073'709'551'615ull);
    EXPECT_EQ(s->lastDisplayedMessageId(), 18'446'744'073'709'551'615ull);
    standard_->set(AnyValue("7"), "lastDisplayedMessageCountKey"); // the platform's integer reading
    EXPECT_EQ(s->lastDisplayedMessageCount(), 7u);
    // A negative entry must read as 0 and not wrap around: -3 taken as unsigned 64-bit would be
    // 18446744073709551613.
    standard_->set(AnyValue(-3), "lastDisplayedMessageCountKey");
    EXPECT_EQ(s->lastDisplayedMessageCount(), 0u);
    s->setLastDisplayedMessageDate(Date(5));
    EXPECT_EQ(s->lastDisplayedMessageDate(), Date(5));
    s->setLastDisplayedMessageDate(std::nullopt);
    EXPECT_FALSE(standard_->contains("lastDisplayedMessageDateKey"));
}

// The first reading creates an id and saves it, and later readings return the saved one. A getter
// that made a new id each time would give the same installation a different identity on each call.
TEST_F(LocalStorageTest, UserIdIsCreatedOnceAndReplacedWhenEmpty) {
    auto s = storage();
    const std::string first = s->userId();
    // A textual UUID has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(platform::Uuid::parse(first));
    // Parsing and printing again yields the canonical form, so equality holds only if the id was
    // already in that form when it was created.
    EXPECT_EQ(first, platform::Uuid::parse(first)->uuidString()) << "upper-case canonical form";
    EXPECT_EQ(s->userId(), first);
    EXPECT_EQ(standard_->string("tovixid2"), first);

    // An empty text is present but useless as an id, so it must be treated like a missing entry: a
    // new id is made and written over it.
    standard_->set(AnyValue(""), "tovixid2");
    const std::string second = s->userId();
    EXPECT_EQ(second.size(), 36u);
    EXPECT_NE(second, first);
    EXPECT_EQ(standard_->string("tovixid2"), second);
}

// The overrides are planted after the storage object was made, and each change shows in the next
// call. The getters must therefore read the suite each time and not keep an earlier answer.
TEST_F(LocalStorageTest, SuiteOverridesAndEnvironment) {
    auto s = storage();
    group_->set(AnyValue(""), "tovix-api-base-url");
    EXPECT_EQ(s->apiBaseUrl(), "") << "the empty text is an override too";
    group_->set(AnyValue("127.0.0.1:8080"), "tovix-api-base-url");
    group_->set(AnyValue("http://img.local/x"), "tovix-web-image-base-url");
    group_->set(AnyValue("12345678"), "tovix-chromecast-app-id");
    EXPECT_EQ(s->apiBaseUrl(), "127.0.0.1:8080");
    EXPECT_EQ(s->webImageBaseUrl(), "http://img.local/x");
    EXPECT_EQ(s->chromecastAppId(), "12345678");
    group_->set(AnyValue(7), "tovix-chromecast-app-id"); // a number reads as its text
    EXPECT_EQ(s->chromecastAppId(), "7");
    group_->set(AnyValue(true), "tovix-api-base-url"); // a boolean is a number to the platform
    EXPECT_EQ(s->apiBaseUrl(), "1");
    group_->set(AnyValue(platform::AnyList{}), "tovix-api-base-url"); // anything else falls back
    EXPECT_EQ(s->apiBaseUrl(), "catalogue.test");

    // Matching is exact and sensitive to case. "stagingAkamai" and "uatAkamai" share the
    // environment of their plain forms, while none, the empty text and the unrecognised "Staging"
    // all end in production.
    const std::vector<std::pair<std::optional<std::string>, VelkEnvironmentType>> environments = {
        {std::nullopt, VelkEnvironmentType::production}, {"production", VelkEnvironmentType::production},
        {"staging", VelkEnvironmentType::staging},       {"stagingAkamai", VelkEnvironmentType::staging},
        {"Staging", VelkEnvironmentType::production},    {"", VelkEnvironmentType::production},
        {"uatAkamai", VelkEnvironmentType::uat},         {"test", VelkEnvironmentType::test},
    };
    for (const auto& [id, environment] : environments) {
        group_->set(id, "tovix-environment-id");
        // The id comes back as stored even when the mapping does not know it: "Staging" is
        // returned unchanged although the environment is production. The first row sets none and
        // must read none.
        EXPECT_EQ(s->velkConfigEnvironmentId(), id);
        EXPECT_EQ(s->environment(), environment) << id.value_or("<none>");
    }

    // The inaction override is the one value written to the suite.
    s->setPlayerInactionDuration("45");
    EXPECT_EQ(group_->object("tovix-player-inaction-duration"), AnyValue("45"));
    // Looking in both stores catches a write that goes to the wrong one or to both.
    EXPECT_FALSE(standard_->contains("tovix-player-inaction-duration"));
    s->setPlayerInactionDuration(std::nullopt);
    EXPECT_FALSE(group_->contains("tovix-player-inaction-duration"));
}

// All dismissed ids share one list entry. Adding "a" twice and then "b" must leave a, b, so an id
// already in the list is neither repeated nor moved.
TEST_F(LocalStorageTest, DismissedAlertIdsKeepInsertionOrderWithoutRepeats) {
    auto s = storage();
    s->addDismissedAlertId("a");
    s->addDismissedAlertId("a");
    s->addDismissedAlertId("b");
    EXPECT_EQ(standard_->stringArray("dismissedProductAlertIds"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(s->hasDismissedAlertId("a"));
    EXPECT_TRUE(s->hasDismissedAlertId("b"));
    // Ids are compared with case, so dismissing "a" leaves "A" undismissed.
    EXPECT_FALSE(s->hasDismissedAlertId("A"));

    standard_->set(AnyValue("a"), "dismissedProductAlertIds"); // not a list of texts
    EXPECT_FALSE(s->hasDismissedAlertId("a"));
    // An entry that is not a list counts as an empty one. Adding "c" replaces it with a list of
    // "c" alone, and the earlier text "a" is not carried over.
    s->addDismissedAlertId("c");
    EXPECT_EQ(standard_->stringArray("dismissedProductAlertIds"), std::vector<std::string>{"c"});
}

// The two halves of the checkpoint are reset differently: the count is overwritten with an integer
// 0, while the date entry is removed so that it reads as none.
TEST_F(LocalStorageTest, ResettingTheWhosWatchingCheckpoint) {
    auto s = storage();
    s->setLastWhosWatchingViewCount(3);
    s->setLastWhosWatchingDismissTime(Date(100));
    s->resetSingleSubprofileCheckPoint();
    EXPECT_EQ(s->lastWhosWatchingViewCount(), 0);
    EXPECT_EQ(standard_->object("lastWhosWatchingCount"), AnyValue(0)) << "the count keeps a value";
    EXPECT_FALSE(s->lastWhosWatchingDismissTime());
    EXPECT_FALSE(standard_->contains("lastWhosWatchingDismissTime"));
}

TEST_F(LocalStorageTest, ValuesPersistThroughAReopen) {
    {
        // The block ends this storage object before the stores are reopened, so it cannot supply
        // any of the values read later.
        auto s = storage();
        s->setPlayVideoHighQuality(false);
        s->setClosedCaptions(true);
        s->setServerTimeOffset(2.5);
        s->setLastReconsentCheckTime(Date(1234));
        s->setCurrentPushTopics(std::vector<std::string>{"t"});
        s->addDismissedAlertId("x");
        s->setPlayerInactionDuration("90");
        s->setLastWhosWatchingViewCount(4);
        (void)s->userId();
    }
    // The generated id is random, so it has to be noted before the store is let go.
    const auto id = standard_->string("tovixid2");
    // Both handles are dropped before the files are opened again, so that the values below come
    // from disk and not from the objects that wrote them.
    standard_.reset();
    group_.reset();
    standard_ = platform::store::UserDefaults::openFile(folder_.path() / "standard.sqlite");
    group_ = platform::store::UserDefaults::openFile(folder_.path() / "group.sqlite");
    auto s = storage();
    EXPECT_FALSE(s->playVideoHighQuality());
    EXPECT_TRUE(s->closedCaptions());
    EXPECT_EQ(s->serverTimeOffset(), 2.5);
    EXPECT_EQ(s->lastReconsentCheckTime(), Date(1234));
    EXPECT_EQ(s->currentPushTopics(), std::vector<std::string>{"t"});
    EXPECT_TRUE(s->hasDismissedAlertId("x"));
    // The only value here kept in the suite, and so the one that shows the group file was saved
    // too.
    EXPECT_EQ(s->playerInactionDuration(), "90");
    EXPECT_EQ(s->lastWhosWatchingViewCount(), 4);
    EXPECT_EQ(s->userId(), id);
}

// Writing through the storage object must notify whoever watches the raw key in the standard
// store.
TEST_F(LocalStorageTest, CaptionAndAudioDescriptionWritesReachObservers) {
    auto s = storage();
    std::vector<std::pair<std::string, bool>> seen;
    auto captions =
        standard_->observe("captions", [&](const std::string& key, const std::optional<AnyValue>& v) {
            // Records true only for a stored boolean true; a removed entry or another type is
            // noted as false.
            seen.emplace_back(key, v && v->asBool() == true);
        });
    auto description = standard_->observe("kAudioDescriptionKey",
                                          [&](const std::string& key, const std::optional<AnyValue>& v) {
                                              seen.emplace_back(key, v && v->asBool() == true);
                                          });
    s->setClosedCaptions(true);
    s->setAudioDescriptionTrack(false);
    // Compared straight after the writes without waiting, so each write must notify once, before
    // the setter returns and in writing order. Writing false where nothing was stored counts as a
    // change too.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"captions", true},
                                                               {"kAudioDescriptionKey", false}}));
}

// Compares identities, not contents: repeated calls must give the same object, built on the
// process-wide stores.
TEST_F(LocalStorageTest, TheSharedStoreUsesTheStandardDefaultsAndTheSuite) {
    auto shared = VelkLocalStorage::shared();
    EXPECT_EQ(shared, VelkLocalStorage::shared());
    EXPECT_EQ(shared->standard(), platform::store::UserDefaults::standard());
    EXPECT_EQ(shared->appGroup(), platform::store::UserDefaults::suite(VelkLocalStorage::appGroupId()));
    EXPECT_EQ(shared->velkConfig(), VelkConfig::shared());
    // The link runs both ways: the shared store returns the shared configuration, and that
    // configuration holds the shared store.
    EXPECT_EQ(VelkConfig::shared()->localStorage, shared);
}

TEST(LocalStorageDeathTest, AnUnopenableSuiteStopsTheProgram) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // death statement, which avoids forking while other threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    coretest::TempFolder folder;
    auto standard = platform::store::UserDefaults::openFile(folder.path() / "s.sqlite");
    // A suite name that cannot be opened must end the process with this message, so callers of
    // create() get no error result to handle.
    EXPECT_DEATH(VelkLocalStorage::create(standard, nullptr, "../escape"),
                 "unable to initialise an app group");
}

} // namespace
