/*
 * Feeds raw texts to a remote configuration client and checks what typed value each accessor makes
 * of good, malformed, empty and absent ones. SetUp chains a client without a session to a provider
 * and the provider to the configuration; values() then replaces the client's defaults, so each
 * table row is a plain set and read without any network. The accessors look their key up on every
 * read, while the watchlist experiment keeps what it saw first. A second fixture has no provider
 * and checks the answers given under the test runner, and the closing case checks the table of key
 * names.
 */
#include <gtest/gtest.h>

#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace {

using namespace tovix;
using platform::AnyValue;
using platform::Data;
using platform::remoteconfig::RemoteConfig;
using platform::remoteconfig::RemoteConfigOptions;

// A configuration whose provider answers from in-memory values of the test.
class RemoteValuesTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Under the test runner the accessors give fixed answers, which would hide the values set
        // by the cases.
        coretest::setRunningTests(false);
        RemoteConfigOptions options;
        options.appId = "values";
        // There is no session and no fetch address, and the cases don't move the clock, so the
        // provider's delayed fetch doesn't come into play.
        client_ = RemoteConfig::create(options, nullptr,
                                       platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        config_ = config();
        // Making the provider installs defaults of its own, so a case calls values() afterwards to
        // decide what is read.
        config_->setVelkRemoteConfigurable(VelkFirebaseRemoteConfig::create(config_, client_));
    }
    void TearDown() override {
        // The configuration holds the provider and the provider was made from the configuration;
        // detaching it undoes that link before the base fixture cleans up.
        config_->setVelkRemoteConfigurable(nullptr);
        CoreTest::TearDown();
    }
    // Sets exactly these values (as raw bytes).
    void values(const std::map<std::string, std::string>& entries) {
        // Boxing bytes rather than strings lets a case store text that isn't valid UTF-8, such as
        // a lone \xff byte.
        platform::AnyMap map;
        for (const auto& [k, v] : entries)
            map.set(k, AnyValue::box(Data::fromString(v)));
        client_->setDefaults(map);
    }

    std::shared_ptr<RemoteConfig> client_;
    std::shared_ptr<VelkConfig> config_;
};

// Runs 11 accessors over 10 texts, 110 checks in all. The first member of each pair is the remote
// key, which needn't match the method: audioDescriptionCatalogEnabledIOS is read by
// audioDescriptionEnabled.
TEST_F(RemoteValuesTest, BooleanAccessors) {
    using C = VelkConfig;
    const std::vector<std::pair<const char*, bool (C::*)() const>> accessors = {
        {"systemMonitorEnabled", &C::systemMonitorEnabled},
        {"liveRewindEnabled", &C::liveRewindEnabled},
        {"nowNextEnabled", &C::nowNextEnabled},
        {"childSegmentedHome", &C::childSegmentedHome},
        {"emitUnstructuredEventEnabled", &C::emitUnstructuredEventEnabled},
        {"childSubprofilePromptEnabled", &C::childSubprofilePromptEnabled},
        {"audioDescriptionCatalogEnabledIOS", &C::audioDescriptionEnabled},
        {"watchlistExp_applyFavouriteAttrs", &C::shouldApplyFavouriteAttrs},
        {"isIPSOSEnabled", &C::isIPSOSEnabled},
        {"hls4StreamEnabled", &C::hls4StreamEnabled},
        {"npsPromptEnabled", &C::npsPromptEnabled},
    };
    // true, yes and 1 count as true, and YES shows that capitals are accepted. The other texts
    // here, undecodable bytes included, are false and not an error.
    const std::vector<std::pair<std::optional<std::string>, bool>> texts = {
        {"true", true}, {"yes", true}, {"1", true}, {"YES", true},   {"false", false},
        {"no", false},  {"0", false},  {"", false}, {"\xff", false}, {std::nullopt, false},
    };
    for (const auto& [key, read] : accessors) {
        for (const auto& [text, expected] : texts) {
            // No text means the key is missing from the map altogether, which isn't the same as a
            // key with empty text.
            values(text ? std::map<std::string, std::string>{{key, *text}}
                        : std::map<std::string, std::string>{});
            // The dereference binds first and .* picks the method; the outer parentheses are
            // needed because a call would otherwise bind before .* does.
            EXPECT_EQ((*config_.*read)(), expected) << key << " = " << text.value_or("<absent>");
        }
    }
}

TEST_F(RemoteValuesTest, NumberAccessors) {
    struct Row {
        const char* key;
        std::optional<std::string> text;
        // A double, so that one table serves integer, unsigned and fractional accessors.
        double expected;
    };
    // Takes the accessor as a callable and calls it anew for each row, after the row's text is in
    // place.
    auto run = [&](const char* name, auto read, const std::vector<Row>& rows) {
        for (const auto& r : rows) {
            values(r.text ? std::map<std::string, std::string>{{r.key, *r.text}}
                          : std::map<std::string, std::string>{});
            EXPECT_EQ(static_cast<double>(read()), r.expected)
                << name << " = " << r.text.value_or("<absent>");
        }
    };
    // The number is cut towards zero, so 900.9 gives 900 and -2.5 gives -2. 1e30 is too large and
    // ends at the greatest 64-bit integer; as doubles both sides round to the same value, so the
    // comparison holds. An absent key gives 0, not the 36000 seen under the test runner.
    run("playerInactionDuration", [&] { return config_->playerInactionDuration(); },
        {{"playerInactionDuration", "900", 900},
         {"playerInactionDuration", "900.9", 900},
         {"playerInactionDuration", "-2.5", -2},
         {"playerInactionDuration", "0", 0},
         {"playerInactionDuration", "abc", 0},
         {"playerInactionDuration", "1e30", 9223372036854775807.0},
         {"playerInactionDuration", std::nullopt, 0}});
    // The key carries a suffix that the method lacks, and the fraction is kept.
    run("loginCheckFrequency", [&] { return config_->loginCheckFrequency(); },
        {{"loginCheckFrequencyInSeconds", "3600.5", 3600.5},
         {"loginCheckFrequencyInSeconds", std::nullopt, 0}});
    // The result is unsigned, so -4 becomes 0 and doesn't wrap round to a huge number.
    run("recScreenAdjustTime", [&] { return config_->recScreenAdjustTime(); },
        {{"recommendation_time_adjuster", "5.9", 5},
         {"recommendation_time_adjuster", "-4", 0},
         {"recommendation_time_adjuster", std::nullopt, 0}});
    // 20 is the smallest value accepted. Anything lower isn't raised to 20 but replaced by the
    // fallback: 19.9 gives 60, as do unreadable and absent texts.
    run("livestreamRailUpdateFrequency", [&] { return config_->livestreamRailUpdateFrequency(); },
        {{"livestreamRailUpdateFrequency", "19.9", 60},
         {"livestreamRailUpdateFrequency", "20", 20},
         {"livestreamRailUpdateFrequency", "45.5", 45.5},
         {"livestreamRailUpdateFrequency", "soon", 60},
         {"livestreamRailUpdateFrequency", std::nullopt, 60}});
    // The fallback of 2 depends on the number before it is cut: 0 gives 2, but 0.5 isn't zero,
    // passes, and is then cut to 0.
    run("singleSubProfileWhosWatchingViewThreshold",
        [&] { return config_->singleSubProfileWhosWatchingViewThreshold(); },
        {{"singleSubProfileWhosWatchingViewThreshold", "5.7", 5},
         {"singleSubProfileWhosWatchingViewThreshold", "0.5", 0},
         {"singleSubProfileWhosWatchingViewThreshold", "0", 2},
         {"singleSubProfileWhosWatchingViewThreshold", std::nullopt, 2}});
    // The fallback of 7776000 seconds is 90 days, and a zero counts as not set.
    run("singleSubProfileWhosWatchingFrequence",
        [&] { return config_->singleSubProfileWhosWatchingFrequence(); },
        {{"singleSubProfileWhosWatchingFrequence", "86400", 86400},
         {"singleSubProfileWhosWatchingFrequence", "0", 7776000},
         {"singleSubProfileWhosWatchingFrequence", std::nullopt, 7776000}});
    // Here 0.9 takes the fallback of 14400, unlike the 0.5 of the view threshold above, so the two
    // accessors can't share one rule.
    run("playerDefaultOztamInactionDuration", [&] { return config_->playerDefaultOztamInactionDuration(); },
        {{"playerDefaultOztamInactionDuration", "600", 600},
         {"playerDefaultOztamInactionDuration", "0.9", 14400},
         {"playerDefaultOztamInactionDuration", std::nullopt, 14400}});
}

TEST_F(RemoteValuesTest, TextAccessors) {
    // With nothing set, an absent key reads as empty text, not as a missing value; only the
    // collection id, which refuses empty text, falls back.
    values({});
    EXPECT_EQ(config_->tumboFavouriteCollectionID(), "419");
    EXPECT_EQ(config_->childChannels(), "");
    EXPECT_EQ(config_->watchliveCollectionID(), "");
    EXPECT_EQ(config_->playlistCategoryId(), "");

    values({{"tumboFavouriteCollectionID", ""}, {"childChannels", ""}, {"watchliveCollectionID", ""}});
    EXPECT_EQ(config_->tumboFavouriteCollectionID(), "419") << "needs a non-empty text";
    EXPECT_EQ(config_->childChannels(), "");
    EXPECT_EQ(config_->watchliveCollectionID(), "");

    values({{"tumboFavouriteCollectionID", "77"},
            {"childChannels", "velk4kids"},
            {"watchliveCollectionID", "12"},
            {"playlistCategoryId", "cat"}});
    EXPECT_EQ(config_->tumboFavouriteCollectionID(), "77");
    EXPECT_EQ(config_->childChannels(), "velk4kids");
    EXPECT_EQ(config_->watchliveCollectionID(), "12");
    EXPECT_EQ(config_->playlistCategoryId(), "cat");

    // Bytes that are not UTF-8 have no text form: each accessor takes its fallback.
    values({{"tumboFavouriteCollectionID", "\xff"},
            {"childChannels", "\xff"},
            {"watchliveCollectionID", "\xff"},
            {"playlistCategoryId", "\xff"}});
    EXPECT_EQ(config_->tumboFavouriteCollectionID(), "419");
    EXPECT_EQ(config_->childChannels(), "velk3,velk4kids");
    // The fallback is a single space, which differs from the empty text of an absent key.
    EXPECT_EQ(config_->watchliveCollectionID(), " ");
    // The optional result is empty only for undecodable bytes; for an absent key it holds empty
    // text, as the first block shows.
    EXPECT_FALSE(config_->playlistCategoryId());
}

// The result is all or nothing: {"a":"1","b":2} gives an empty map and not just the entry for a,
// because one member isn't a string. Wrong top-level types, cut-off text and absent keys also end
// as an empty map.
TEST_F(RemoteValuesTest, JsonObjectAccessors) {
    using C = VelkConfig;
    const std::vector<std::pair<const char*, StringMap (C::*)() const>> accessors = {
        {"playlistQueryParamVod", &C::remotePlaylistQueryParamsVod},
        {"playlistQueryParamLive", &C::remotePlaylistQueryParamsLive},
        {"fallbackDeepLinkPath", &C::fallbackDeepLinkPath},
        {"childSegmentedHomeCategories", &C::childSegmentedHomeCategories},
        {"childSegmentedHomeRecsModuleIDs", &C::childSegmentedHomeRecsModuleIDs},
    };
    const std::vector<std::pair<std::optional<std::string>, StringMap>> texts = {
        {R"({"a":"1","b":"two"})", {{"a", "1"}, {"b", "two"}}},
        {R"({"a":"1","b":2})", {}},
        {R"({"a":null})", {}},
        {R"({})", {}},
        {R"(["a"])", {}},
        {R"({"a":)", {}},
        {"", {}},
        {std::nullopt, {}},
    };
    for (const auto& [key, read] : accessors)
        for (const auto& [text, expected] : texts) {
            values(text ? std::map<std::string, std::string>{{key, *text}}
                        : std::map<std::string, std::string>{});
            EXPECT_EQ((*config_.*read)(), expected) << key << " = " << text.value_or("<absent>");
        }
}

// Only the channelAccentColours member is read. Its neighbours may have any type, as "other":5
// shows, but the same colours at the top level aren't found, and one non-string colour empties the
// whole map.
TEST_F(RemoteValuesTest, ChannelColoursComeFromTheirMember) {
    const std::vector<std::pair<std::string, StringMap>> texts = {
        {R"({"channelAccentColours":{"velk1":"#FF0000","velk3":"#00FF00"},"other":5})",
         {{"velk1", "#FF0000"}, {"velk3", "#00FF00"}}},
        {R"({"channelAccentColours":{"velk1":255}})", {}},
        {R"({"channelAccentColours":"red"})", {}},
        {R"({"velk1":"#FF0000"})", {}},
        {R"([{"channelAccentColours":{}}])", {}},
    };
    for (const auto& [text, expected] : texts) {
        values({{"channelColours", text}});
        EXPECT_EQ(config_->channelColors(), expected) << text;
    }
}

TEST_F(RemoteValuesTest, PlaylistConfigs) {
    // Unknown members such as extra are ignored, and a negative position is accepted.
    values({{"playlistConfigs",
             R"([{"channelID":"velk1","playlistID":"p1","position":2,"extra":true},
                 {"channelID":"velk3","playlistID":"p2","position":-1}])"}});
    EXPECT_EQ(config_->playlistConfigs(),
              (std::vector<PlaylistConfig>{{"velk1", "p1", 2}, {"velk3", "p2", -1}}));

    // One bad entry refuses the whole list, even after a good one. A position must be a whole JSON
    // number: 2.5 and "2" fail, and so does 18446744073709551615, which is 2^64 - 1 and doesn't
    // fit a signed 64-bit integer.
    const std::vector<std::string> refused = {
        R"([{"channelID":"velk1","playlistID":"p1"}])",
        R"([{"channelID":"velk1","playlistID":"p1","position":2.5}])",
        R"([{"channelID":"velk1","playlistID":"p1","position":"2"}])",
        R"([{"channelID":1,"playlistID":"p1","position":2}])",
        R"([{"channelID":"velk1","playlistID":"p1","position":18446744073709551615}])",
        R"({"channelID":"velk1","playlistID":"p1","position":2})",
        R"([{"channelID":"velk1","playlistID":"p1","position":2}, 3])",
        "",
    };
    for (const auto& text : refused) {
        values({{"playlistConfigs", text}});
        EXPECT_FALSE(config_->playlistConfigs()) << text;
    }
    // An empty array is a valid answer with no entries, so it must stay distinct from the missing
    // value that the refused texts give.
    values({{"playlistConfigs", "[]"}});
    EXPECT_EQ(config_->playlistConfigs(), std::vector<PlaylistConfig>{});
}

// Unlike the playlists, this accessor has no missing value: a malformed text, an absent key and an
// empty list all read as no blocked collections. A single non-string id drops the valid ones too,
// so ["c1",2] blocks nothing.
TEST_F(RemoteValuesTest, BlockedCollections) {
    const std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> texts = {
        {R"({"collectionIds":["c1","c2"],"note":"x"})", {"c1", "c2"}},
        {R"({"collectionIds":[]})", {}},
        {R"({})", {}},
        {R"({"collectionIds":null})", {}},
        {R"({"collectionIds":["c1",2]})", {}},
        {R"(["c1"])", {}},
        {"", {}},
        {std::nullopt, {}},
    };
    for (const auto& [text, expected] : texts) {
        values(text ? std::map<std::string, std::string>{{"blockedCollections", *text}}
                    : std::map<std::string, std::string>{});
        EXPECT_EQ(config_->blockedCollections(), expected) << text.value_or("<absent>");
    }
}

TEST_F(RemoteValuesTest, EveryReadLooksTheKeyUpAgain) {
    values({{"systemMonitorEnabled", "true"}, {"playlistQueryParamVod", R"({"a":"b"})"}});
    EXPECT_TRUE(config_->systemMonitorEnabled());
    EXPECT_EQ(config_->remotePlaylistQueryParamsVod(), (StringMap{{"a", "b"}}));
    // The second set of values must show at once, for a plain flag and for decoded JSON alike; an
    // accessor that cached its result would fail here.
    values({{"systemMonitorEnabled", "false"}, {"playlistQueryParamVod", R"({"c":"d"})"}});
    EXPECT_FALSE(config_->systemMonitorEnabled());
    EXPECT_EQ(config_->remotePlaylistQueryParamsVod(), (StringMap{{"c", "d"}}));
}

TEST_F(RemoteValuesTest, TheExperimentKeepsTheFlagOfItsFirstRead) {
    values({{"watchlistExp_applyFavouriteAttrs", "true"}});
    EXPECT_EQ(config_->watchListExperimentOne().variant(), "variant_a");
    values({{"watchlistExp_applyFavouriteAttrs", "false"}});
    // The flag itself already reads false, so the unchanged variant below comes from the
    // experiment and not from a stale remote value.
    EXPECT_FALSE(config_->shouldApplyFavouriteAttrs());
    EXPECT_EQ(config_->watchListExperimentOne().variant(), "variant_a");
}

TEST_F(RemoteValuesTest, InactionPeriodFallsBackToTheRemoteValue) {
    values({{"playerInactionDuration", "7200"}});
    EXPECT_EQ(config_->playerInactionPeriod(), 7200);
    // The local setting is stored as text and read back as a number. Once present it wins over the
    // remote 7200.
    config_->localStorage->setPlayerInactionDuration("30");
    EXPECT_EQ(config_->playerInactionPeriod(), 30);
}

TEST_F(RemoteValuesTest, TheProviderInterfaceForwardsAndSeesOverrides) {
    // Overrides just one accessor, to show that a call through the provider interface reaches a
    // subclass's version and not the base one.
    struct Custom : VelkConfig {
        explicit Custom(std::shared_ptr<VelkLocalStorage> s) : VelkConfig(std::move(s)) {}
        StringMap remotePlaylistQueryParamsVod() const override { return {{"override", "1"}}; }
    };
    // Built without a remote provider, so the answer below can't have come from remote values.
    auto custom = std::make_shared<Custom>(VelkLocalStorage::create(standard_, group_));
    const VelkConfigProvider& provider = *custom;
    EXPECT_EQ(provider.remotePlaylistQueryParamsVod(), (StringMap{{"override", "1"}}));

    values({{"blockedCollections", R"({"collectionIds":["z"]})"}, {"hls4StreamEnabled", "1"}});
    // The same interface over the fixture's configuration must reach the remote values, both
    // decoded JSON and a flag.
    const VelkConfigProvider& real = *config_;
    EXPECT_EQ(real.blockedCollections(), std::vector<std::string>{"z"});
    EXPECT_TRUE(real.hls4StreamEnabled());
}

// Under the test runner the accessors answer their fixed values or their fallbacks.
class TestRunnerValuesTest : public coretest::CoreTest {};

// No provider is attached here. Some answers differ from those for an absent key with a provider:
// the inaction duration is 36000 and not 0, the watch-live collection is "959" and not empty, and
// three of the flags are true.
TEST_F(TestRunnerValuesTest, FixedValuesAndFallbacks) {
    auto c = config();
    EXPECT_EQ(c->playerInactionDuration(), 36000);
    EXPECT_EQ(c->loginCheckFrequency(), 86400);
    EXPECT_EQ(c->recScreenAdjustTime(), 2u);
    EXPECT_EQ(c->childChannels(), c->defaultChildChannelsOrder());
    EXPECT_EQ(c->watchliveCollectionID(), "959");
    EXPECT_TRUE(c->audioDescriptionEnabled());
    EXPECT_TRUE(c->hls4StreamEnabled());
    EXPECT_TRUE(c->npsPromptEnabled());
    EXPECT_FALSE(c->shouldApplyFavouriteAttrs());
    EXPECT_FALSE(c->systemMonitorEnabled());
    EXPECT_FALSE(c->isIPSOSEnabled());
    EXPECT_FALSE(c->liveRewindEnabled());
    // Both optional results are empty, whereas the maps and lists below come back as empty
    // containers.
    EXPECT_FALSE(c->playlistConfigs());
    EXPECT_FALSE(c->playlistCategoryId());
    EXPECT_TRUE(c->remotePlaylistQueryParamsVod().empty());
    EXPECT_TRUE(c->remotePlaylistQueryParamsLive().empty());
    EXPECT_TRUE(c->fallbackDeepLinkPath().empty());
    EXPECT_TRUE(c->channelColors().empty());
    EXPECT_TRUE(c->blockedCollections().empty());
    // From here on the values are the same fallbacks the accessors take when a provider is
    // attached but has nothing usable.
    EXPECT_EQ(c->tumboFavouriteCollectionID(), "419");
    EXPECT_EQ(c->livestreamRailUpdateFrequency(), 60);
    EXPECT_EQ(c->singleSubProfileWhosWatchingViewThreshold(), 2);
    EXPECT_EQ(c->singleSubProfileWhosWatchingFrequence(), 7776000);
    EXPECT_EQ(c->playerDefaultOztamInactionDuration(), 14400);
}

// Needs no fixture, as it touches only the enumeration. Going from key to text and back must
// return the same key, so two keys that shared a text would fail. The last check shows that the
// lookup is case-sensitive.
TEST(FirebaseRemoteConfigKeysTest, Table) {
    using K = VelkConfig::FirebaseRemoteConfigKeys;
    for (auto key : platform::allCases<K>())
        EXPECT_EQ(platform::fromRawValue<K>(platform::rawValue(key)), key);
    EXPECT_EQ(platform::rawValue(K::isIPSOSEnabled), "isIPSOSEnabled");
    EXPECT_FALSE(platform::fromRawValue<K>("isipsosenabled"));
}

} // namespace
