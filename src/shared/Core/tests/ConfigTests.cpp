/*
 * Checks the app configuration against controlled inputs: deployment settings, a bundle's
 * information entries, values in the group store and process environment variables. Most tests
 * obtain a configuration through the fixture, change one input and compare what the configuration
 * then reports. Several keep the same object while the input changes, which shows whether a value
 * is read afresh or kept from its first use. The last test needs no fixture, as it hands its own
 * environment to the settings reader.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <set>

#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using platform::AnyValue;

class ConfigTest : public coretest::CoreTest {
protected:
    // Makes a bundle whose Info.plist holds just the given entries. They are pasted in as raw XML,
    // so the caller supplies complete key and value elements. The file is written before the
    // folder becomes the main bundle, so the entries are there once the bundle is used.
    void installInfo(const std::string& entries) {
        folder_.write("app/Resources/Info.plist",
                      "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>");
        useMainBundle(folder_.path() / "app");
    }
};

TEST_F(ConfigTest, ConstantsAndSettings) {
    auto c = config();
    EXPECT_EQ(c->analyticsBaseUri, "https://www.tovix.test");
    EXPECT_EQ(c->tovixWebHost, "www.tovix.test");
    EXPECT_EQ(c->chromecastProdAppId, "ABCDEF12");
    EXPECT_EQ(c->apiBaseUrl, "catalogue.test");
    EXPECT_EQ(c->webImageBaseUrl, "http://images.test/mobile/ios_icons");
    EXPECT_EQ(c->itmSouce, "itm_source");
    EXPECT_EQ(c->zinnetSource, "zinnet");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(c->cardImageSize, (CardImageSize{256, 512}));
    EXPECT_EQ(c->apiCollectionTruncationSize, 8);
    EXPECT_EQ(c->subprofileNameMaxLength, 50);
    EXPECT_EQ(c->playerStartTimeRestartThreshold, 10);
    EXPECT_EQ(c->playerTimeCloseToEndThreshold, 20);
    EXPECT_EQ(c->playerAppleDemoModePlaybackLimit, 120);
    EXPECT_EQ(c->chromecastTrackUpdateDelay, 2.0);
    EXPECT_EQ(c->viewAllTitle, "View All");
    EXPECT_EQ(c->appMargin(), 24.0f);
    EXPECT_EQ(c->audioDescriptionSupportURL->absoluteString(),
              "https://help.tovix.test/hc/en-us/sections/360000204356-Accessibility-Features");
    EXPECT_EQ(c->systemMonitorToken.size(), 35u);
    EXPECT_EQ(ONE_MINUTE, 60);
    EXPECT_EQ(ONE_DAY, 86400);
    EXPECT_STREQ(GenericError::title, "Something went wrong");
    EXPECT_STREQ(GenericError::message, "Please try again later");
}

TEST_F(ConfigTest, BundleIdentifierNamesTheActivityAndTheDynamicLinkScheme) {
    // Mixed case on purpose: the activity name must keep it, while the link scheme must come out
    // in lower case.
    installInfo("<key>CFBundleIdentifier</key><string>Com.Velk.Tovix.Beta</string>");
    auto c = config();
    EXPECT_EQ(c->universalSearchProgramDetailsActivity, "Com.Velk.Tovix.Beta.episodeDetail");
    EXPECT_EQ(c->dynamicLinkScheme, "com.velk.tovix.beta");
    EXPECT_EQ(c->dynamicLinkProtocolScheme(), "com.velk.tovix.beta://");

    // A scheme given in the settings takes the place of the one derived from the bundle
    // identifier. A fresh configuration is asked for after the change, so nothing is claimed about
    // the one already held in c.
    auto settings = coretest::testSettings();
    settings.dynamicLinkScheme = "tovixlinks";
    VelkDeploymentSettings::setCurrent(settings);
    EXPECT_EQ(config()->dynamicLinkScheme, "tovixlinks");
}

TEST_F(ConfigTest, SchemesAndChildChannels) {
    auto c = config();
    EXPECT_EQ(c->childChannelIds(), (std::vector<std::string>{"velk3", "velk4kids"}));
    EXPECT_EQ(c->defaultChildChannelsOrder(), "velk3,velk4kids");
    EXPECT_EQ(c->webSchemes(), (std::vector<std::string>{"http", "https"}));
    EXPECT_EQ(c->tovixProtocolScheme(), "tovix://");
    EXPECT_EQ(c->webHttpProtocolScheme(), "http://");
    EXPECT_EQ(c->webHttpsProtocolScheme(), "https://");
    EXPECT_EQ(c->webProtocolSchemes(), (std::vector<std::string>{"http://", "https://"}));
    // The order is checked too: the app's own scheme first, then http and https.
    EXPECT_EQ(c->validProtocolSchemes(), (std::vector<std::string>{"tovix://", "http://", "https://"}));
}

// An override of one scheme reaches the lists built from it.
TEST_F(ConfigTest, SchemeListsFollowOverrides) {
    // Overrides two of the three schemes and leaves http alone, so the expected lists mix replaced
    // and inherited values. This holds only while the list functions call the virtual scheme
    // functions instead of repeating the texts.
    struct Custom : VelkConfig {
        explicit Custom(std::shared_ptr<VelkLocalStorage> s) : VelkConfig(std::move(s)) {}
        std::string tovixProtocolScheme() const override { return "custom://"; }
        std::string webHttpsProtocolScheme() const override { return "secure://"; }
    };
    auto c = std::make_shared<Custom>(VelkLocalStorage::create(standard_, group_));
    EXPECT_EQ(c->validProtocolSchemes(), (std::vector<std::string>{"custom://", "http://", "secure://"}));
    EXPECT_EQ(c->webProtocolSchemes(), (std::vector<std::string>{"http://", "secure://"}));
}

TEST_F(ConfigTest, VersionStrings) {
    // The settings text is version, underscore, build; the oztam text is "tovix_ios_", version,
    // "-(", build, ")". The separators stay when a part is missing, so no entries at all give "_"
    // and "tovix_ios_-()".
    struct Case {
        std::string entries;
        std::string version, build, settings, oztam;
    };
    // In the last case the version is an integer entry, which counts as missing: the version is
    // empty and the settings text is "_9".
    const std::vector<Case> cases = {
        {"<key>CFBundleShortVersionString</key><string>4.10.0</string><key>CFBundleVersion</"
         "key><string>1234</string>",
         "4.10.0", "1234", "4.10.0_1234", "tovix_ios_4.10.0-(1234)"},
        {"", "", "", "_", "tovix_ios_-()"},
        {"<key>CFBundleShortVersionString</key><integer>4</integer><key>CFBundleVersion</key><string>9</"
         "string>",
         "", "9", "_9", "tovix_ios_-(9)"},
    };
    for (const auto& c : cases) {
        // Replaces the bundle on every round, so the static version functions must read the
        // current main bundle and not remember the first.
        installInfo(c.entries);
        EXPECT_EQ(VelkConfig::appVersion(), c.version);
        EXPECT_EQ(VelkConfig::appBuildNumber(), c.build);
        EXPECT_EQ(VelkConfig::settingsAppVersion(), c.settings);
        EXPECT_EQ(VelkConfig::oztamAppVersion(), c.oztam);
    }
}

TEST_F(ConfigTest, ProductionFollowsTheEnvironment) {
    auto c = config();
    // Unknown and mis-cased ids reach production's services, so they count as production.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, true}, {"production", true}, {"Production", true},     {"", true},
        {"bogus", true},      {"staging", false},   {"stagingAkamai", false}, {"uat", false},
        {"test", false},
    };
    for (const auto& [id, production] : cases) {
        // The same configuration object is asked after each change, so the stored id has to be
        // read at the time of the question.
        group_->set(id, "tovix-environment-id");
        EXPECT_EQ(c->isProduction(), production) << id.value_or("<none>");
        // The cache time follows the same decision: 3600 in production, 0 elsewhere.
        EXPECT_EQ(c->firebaseCacheDuration(), production ? 3600.0 : 0.0);
    }
}

// An override counts only if the whole text is an integer with at most one sign. Spaces, a decimal
// point, trailing letters, a lone sign and doubled signs all lead to the remote value. So does a
// number too large for 64 bits, which is neither clamped nor wrapped. Zero and negative numbers
// are accepted as they stand.
TEST_F(ConfigTest, InactionPeriodPrefersAnIntegerOverride) {
    auto c = config();
    // Under the test runner there is no provider: the remote value is its fallback, 36000.
    const std::vector<std::pair<std::optional<std::string>, std::int64_t>> cases = {
        {"45", 45},
        {"+45", 45},
        {"-45", -45},
        {"0", 0},
        {"45s", 36000},
        {"", 36000},
        {"+", 36000},
        {"-", 36000},
        {" 45", 36000},
        {"4.5", 36000},
        {"++4", 36000},
        {"+-4", 36000},
        {"-+4", 36000},
        {"--4", 36000},
        {"+-", 36000},
        {std::nullopt, 36000},
        {"99999999999999999999", 36000},
    };
    for (const auto& [text, period] : cases) {
        group_->set(text, "tovix-player-inaction-duration");
        EXPECT_EQ(c->playerInactionPeriod(), period) << text.value_or("<none>");
    }
    // The default ignores the override store, whose last text in the loop was the oversized
    // number.
    EXPECT_EQ(c->playerDefaultInactionDuration(), 36000);
}

TEST_F(ConfigTest, RecommendationServicesOfChannelsAndCategories) {
    auto c = config();
    // An unknown channel or category has no service, so callers must check before using the
    // result.
    EXPECT_FALSE(c->recommendationService(ChannelIDs::unknown));
    EXPECT_FALSE(c->recommendationService(CategoryIDs::unknown));
    auto channel = c->recommendationService(ChannelIDs::kestra);
    auto category = c->recommendationService(CategoryIDs::newsAndCurrentAffairs);
    // Stops the test here if either is missing, since the lines below dereference both.
    ASSERT_TRUE(channel && category);
    EXPECT_EQ(channel->moduleId(), "SDozKIEBLZPy1gf2Lt4A");
    EXPECT_EQ(category->moduleId(), channel->moduleId());
    EXPECT_EQ(channel->limit(), 8);
    EXPECT_FALSE(channel->contentIds());
    EXPECT_NE(channel, c->recommendationService(ChannelIDs::kestra)) << "a new service each time";
    EXPECT_EQ(c->recommendationService(CategoryIDs::home)->moduleId(), "VmxkkHsBuyCyTSSjNWxP");
}

// For the test-runner flag the variable's presence is enough, even with an empty value. The
// preview flag needs the exact value "1"; "true" does not count.
TEST_F(ConfigTest, ProcessEnvironmentFlags) {
    const std::vector<std::pair<std::map<std::string, std::string>, std::pair<bool, bool>>> cases = {
        {{}, {false, false}},
        {{{kRunningTestsVariable, ""}}, {true, false}},
        {{{kRunningTestsVariable, "/x"}, {kPreviewVariable, "1"}}, {true, true}},
        {{{kPreviewVariable, "true"}}, {false, false}},
        {{{kPreviewVariable, "0"}}, {false, false}},
    };
    for (const auto& [vars, flags] : cases) {
        // Swapped on every round, so both functions must look at the environment on each call.
        platform::ProcessEnvironment::setShared(std::make_shared<platform::FixedEnvironment>(vars));
        EXPECT_EQ(isRunningTests(), flags.first);
        EXPECT_EQ(isPreview(), flags.second);
    }
}

TEST_F(ConfigTest, NoProviderUnderTheTestRunnerAndNoRetry) {
    auto c = config();
    // This first question settles the answer, so it has to come before the test-runner flag is
    // cleared.
    EXPECT_FALSE(c->velkRemoteConfigurable());
    // Leaving the test runner afterwards does not make one: the absent value is kept.
    coretest::setRunningTests(false);
    EXPECT_FALSE(c->velkRemoteConfigurable());
    // Without a provider the monitor stays off.
    EXPECT_FALSE(c->systemMonitorEnabled());
}

TEST_F(ConfigTest, WatchlistExperimentIsBuiltOnceAndCanBeReplaced) {
    auto c = config();
    EXPECT_FALSE(c->watchListExperimentOne().shouldApplyFavouriteAttrs) << "the test runner's flag is false";
    EXPECT_EQ(c->watchListExperimentOne().variant(), "control");
    // Replaces the experiment after it has already been read, so the setter must win over the
    // value built on first use.
    c->setWatchListExperimentOne(VelkWatchlistExperimentOne(true));
    EXPECT_EQ(c->watchListExperimentOne().variant(), "variant_a");
    // Reads through the provider interface, where the replacement must show as well.
    const VelkConfigProvider& provider = *c;
    EXPECT_EQ(provider.watchListExperimentOne().title(), "Favourites");
}

TEST_F(ConfigTest, ExternalURLs) {
    // Built once on first use, from the help-centre host of that moment.
    const auto& about = VelkConfig::ExternalURL::aboutVelkAccount();
    const auto& privacy = VelkConfig::ExternalURL::privacy();
    // Both are dereferenced below, so a URL that could not be built ends the test here.
    ASSERT_TRUE(about && privacy);
    EXPECT_EQ(about->path(), "/hc/en-us/articles/360000959436-What-is-an-Velk-Account-");
    EXPECT_EQ(privacy->path(), "/hc/en-us/sections/360000332255");
    // Compares addresses, not texts: a second call must return the very same object.
    EXPECT_EQ(&about, &VelkConfig::ExternalURL::aboutVelkAccount());
}

// Passes a fixed environment straight to the reader, so neither the real process variables nor the
// current settings affect the result.
TEST(DeploymentSettingsTest, EnvironmentVariablesOverrideDefaults) {
    platform::FixedEnvironment environment({{"VELK_SERVICE_SCHEME", "http"},
                                            {"VELK_CATALOGUE_HOST", "127.0.0.1:9000"},
                                            {"VELK_REMOTE_CONFIG_FETCH_URL", "http://127.0.0.1:9000/rc"},
                                            {"VELK_UNRELATED", "x"}});
    auto settings = VelkDeploymentSettings::fromEnvironment(environment);
    EXPECT_EQ(settings.serviceScheme, "http");
    EXPECT_EQ(settings.catalogueHost, "127.0.0.1:9000");
    EXPECT_EQ(settings.remoteConfigFetchURL, "http://127.0.0.1:9000/rc");
    // No variable names this host, so it must keep the default of a plain settings object.
    EXPECT_EQ(settings.quilloProductionHost, VelkDeploymentSettings{}.quilloProductionHost);

    const VelkDeploymentSettings defaults;
    // Lengths are pinned for the built-in defaults; a replacement of another length needs its
    // number changed here.
    EXPECT_EQ(defaults.chromecastProdAppId.size(), 8u);
    EXPECT_EQ(defaults.systemMonitorToken.size(), 35u);
    EXPECT_EQ(defaults.recommendationsApiKey.size(), 36u);
    EXPECT_EQ(defaults.playbackSigningKey.size(), 27u);
    // The cast matters because isalpha is undefined for negative values, which a plain char can
    // hold.
    for (char c : defaults.playbackSigningKey)
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << defaults.playbackSigningKey;
    for (const auto* key : {&defaults.testGigyaKey, &defaults.stagingGigyaKey, &defaults.productionGigyaKey})
        EXPECT_EQ(key->size(), 66u);
    const auto names = VelkDeploymentSettings::environmentVariableNames();
    // A set drops duplicates, so the sizes match only when no two settings share a variable name;
    // one repeated name would make the set one smaller.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

} // namespace
