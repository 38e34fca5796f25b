/*
 * Drives a remote configuration provider against a loopback HTTP server under a clock the cases
 * move by hand, and checks when it fetches, what it activates and when it notifies. The fixture
 * puts a defaults file in the main bundle, opens a session and counts notifications; client() then
 * builds a client over the server's address with a store in the case's folder. A typical case
 * makes the client, then the provider, moves the clock two seconds, waits for the count to rise,
 * and only then reads values and request counts. Further cases cover set-up of the default
 * application and the packaged resources.
 */
#include <gtest/gtest.h>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedValue.hpp"

namespace {

using namespace tovix;
using platform::AnyValue;
using platform::remoteconfig::RemoteConfig;
using platform::remoteconfig::RemoteConfigFetchStatus;
using platform::remoteconfig::RemoteConfigOptions;
using platform::remoteconfig::RemoteConfigSource;

class ProviderTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // With the flag on, configuring does nothing and no provider is made, as the case near the
        // end shows, so it goes off before anything else is built.
        coretest::setRunningTests(false);
        // The default application and the process's client over it start from none, and what a
        // case configures goes with it.
        defaultApp_.emplace(platform::remoteconfig::RemoteConfigApp::defaultOptions,
                            platform::remoteconfig::RemoteConfigApp::setDefaultOptions, std::nullopt);
        RemoteConfig::resetShared();
        session_ = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
        // The bundle says "default" for k and the server says "remote", so reading k tells which
        // of the two is active.
        folder_.write("app/Resources/RemoteConfigDefaults.json", R"({"entries": {"k": "default"}})");
        useMainBundle(folder_.path() / "app");
        // The observer captures this, so the token must go before the fixture does; TearDown drops
        // it first.
        token_ = std::make_unique<platform::notifications::NotificationToken>(
            platform::notifications::NotificationCenter::defaultCenter()->addObserver(
                std::string(NotificationNames::RemoteConfigFetched), [this](const auto& n) {
                    ++notifications_;
                    // The two flags describe the latest notification only, while the counter adds
                    // up over the whole case.
                    onMain_ = platform::dispatch::isMainThread();
                    objectWasNull_ = n.object.isNull() && n.userInfo.empty();
                }));
        server_.route("GET", "/config",
                      testing::ScriptedResponse::text(200, R"({"entries": {"k": "remote"}})"));
        config_ = config();
    }
    // Undoes SetUp from the outside in: the observer goes first, so nothing that follows can reach
    // the counters, and the shared client is dropped before the default options go back.
    void TearDown() override {
        token_.reset();
        session_->invalidateAndCancel();
        RemoteConfig::resetShared();
        defaultApp_.reset();
        CoreTest::TearDown();
    }
    // Each call makes a new client over the same store file, so a fetch kept there can serve a
    // later client of the same case unless the file is removed in between.
    std::shared_ptr<RemoteConfig> client() {
        RemoteConfigOptions options;
        options.appId = "provider";
        options.fetchURL = platform::Url::parse(server_.url("/config"));
        return RemoteConfig::create(options, session_,
                                    platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
    }
    // The test is >=, so a surplus notification ends the wait as well; a case that needs an exact
    // number compares the counter afterwards.
    bool waitForNotifications(int n) {
        return runUntil([&] { return notifications_ >= n; });
    }

    // Held in an optional so that its life runs from SetUp to TearDown, inside the base fixture's
    // own set-up and clean-up.
    std::optional<testing::ScopedValue<std::optional<RemoteConfigOptions>>> defaultApp_;
    testing::LoopbackServer server_;
    std::shared_ptr<platform::net::URLSession> session_;
    std::unique_ptr<platform::notifications::NotificationToken> token_;
    std::shared_ptr<VelkConfig> config_;
    int notifications_ = 0;
    bool onMain_ = false;
    bool objectWasNull_ = false;
};

TEST_F(ProviderTest, FetchesOnceTwoSecondsAfterCreationAndActivates) {
    auto rc = client();
    auto provider = VelkFirebaseRemoteConfig::create(config_, rc);
    EXPECT_EQ(provider->remoteConfig(), rc);
    EXPECT_EQ(rc->configValue("k").stringValue(), "default") << "the package's defaults are installed";

    // 1.9 and then 0.1 seconds add up to the two-second delay, so the pair pins it from both
    // sides: nothing just before, the fetch once it is reached.
    advance(1.9);
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(notifications_, 0);
    advance(0.1);
    ASSERT_TRUE(waitForNotifications(1));
    EXPECT_EQ(server_.requestCount(), 1u);
    EXPECT_TRUE(onMain_);
    EXPECT_TRUE(objectWasNull_);
    // A fetch alone would leave k at "default"; the new text and its source show that the answer
    // was activated before the notification was seen.
    EXPECT_EQ(rc->configValue("k").stringValue(), "remote");
    EXPECT_EQ(rc->configValue("k").source(), RemoteConfigSource::remote);

    // One fetch per provider.
    advance(3600 * 24);
    runUntilIdle();
    EXPECT_EQ(server_.requestCount(), 1u);
    EXPECT_EQ(notifications_, 1);
}

// With no environment or with production, an answer one minute old still counts as fresh and the
// provider sends 0 requests; with staging, uat or test it is stale and 1 request goes out.
TEST_F(ProviderTest, TheCacheLifetimeFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> environment;
        std::size_t requests; // after one successful fetch a minute earlier
    };
    const std::vector<Case> cases = {
        {std::nullopt, 0}, {"production", 0}, {"staging", 1}, {"uat", 1}, {"test", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.value_or("<none>"));
        // Without this, the previous row's stored fetch could answer for this one. The client that
        // used the file was local to the loop body.
        std::filesystem::remove(folder_.path() / "rc.sqlite");
        group_->set(c.environment, "tovix-environment-id");
        auto rc = client();
        // Seeds the client's cache directly and activates nothing, so k can turn to "remote" at
        // the end only through the provider.
        rc->fetch(0, [](RemoteConfigFetchStatus, std::optional<platform::Error>) {});
        ASSERT_TRUE(runUntil([&] { return rc->lastFetchStatus() == RemoteConfigFetchStatus::success; }));
        runUntilIdle();
        advance(60);
        // Drops the seeding request from the record, so the count below is the provider's alone.
        server_.clearRequests();
        // The counter runs on over the rows, so each row waits for one more than it found.
        const int before = notifications_;

        auto provider = VelkFirebaseRemoteConfig::create(config_, rc);
        advance(2);
        ASSERT_TRUE(waitForNotifications(before + 1));
        EXPECT_EQ(server_.requestCount(), c.requests);
        EXPECT_EQ(rc->configValue("k").stringValue(), "remote") << "a cached answer is activated too";
    }
}

TEST_F(ProviderTest, AFailedFetchSaysWhyAndStillNotifies) {
    server_.route("GET", "/config", testing::ScriptedResponse::text(503, ""));
    auto rc = client();
    auto provider = VelkFirebaseRemoteConfig::create(config_, rc);
    ::testing::internal::CaptureStderr();
    advance(2);
    // Kept in a variable because a failing ASSERT here would leave the function with standard
    // error still captured.
    const bool notified = waitForNotifications(1);
    const std::string out = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(notified);
    // The whole captured text is compared, so a second line, or a different wording, fails the
    // case.
    EXPECT_EQ(out, "Error: The configuration service answered with status 503.\n");
    EXPECT_EQ(rc->configValue("k").source(), RemoteConfigSource::default_);
    advance(600);
    EXPECT_EQ(server_.requestCount(), 1u) << "no retry";
}

TEST_F(ProviderTest, AProviderGoneBeforeTheFetchDoesNothing) {
    auto rc = client();
    // The provider dies in the statement that makes it, before its two seconds are up, so the
    // pending fetch must not keep it alive.
    VelkFirebaseRemoteConfig::create(config_, rc).reset();
    advance(5);
    runUntilIdle();
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(notifications_, 0);
}

TEST_F(ProviderTest, AProviderGoneBeforeTheAnswerActivatesNothingButNotifies) {
    auto slow = testing::ScriptedResponse::text(200, R"({"entries": {"k": "late"}})");
    // The answer is held until releaseDelayed, which lets the case choose the moment the provider
    // goes.
    slow.delay = 30;
    server_.route("GET", "/config", slow);
    auto rc = client();
    auto provider = VelkFirebaseRemoteConfig::create(config_, rc);
    advance(2);
    // The request must have reached the server before the provider is dropped; otherwise no fetch
    // would be under way and this would be the previous case again.
    ASSERT_TRUE(server_.waitForRequests(1));
    provider.reset();
    server_.releaseDelayed();
    ASSERT_TRUE(waitForNotifications(1));
    EXPECT_EQ(rc->lastFetchStatus(), RemoteConfigFetchStatus::success);
    // The client recorded the fetch as a success, but activation was the provider's part, so the
    // default still stands.
    EXPECT_EQ(rc->configValue("k").stringValue(), "default");
}

TEST_F(ProviderTest, TheConfigurationMakesItsProviderOnFirstReadOverTheSharedClient) {
    // The file supplies the application id, while its address is overridden: the options read back
    // below carry the server's address from the deployment settings.
    folder_.write("app/Resources/RemoteConfigOptions-Production.plist",
                  "<plist><dict><key>APP_ID</key><string>tovix-production</string>"
                  "<key>FETCH_URL</key><string>http://127.0.0.1:1/unused</string></dict></plist>");
    auto settings = coretest::testSettings();
    settings.remoteConfigFetchURL = server_.url("/config");
    VelkDeploymentSettings::setCurrent(settings);
    // The shared client keeps its last fetch in a store of the data folder: one of the case's
    // own, so no earlier case's (or pass's) fetch answers in place of this one.
    const testing::ScopedValue<std::filesystem::path> dataFolder(
        platform::store::UserDefaults::dataFolder, platform::store::UserDefaults::setDataFolder,
        folder_.path() / "data");
    // The settings, the options file and the data folder must all be in place before this call and
    // before the first remote read, which creates the provider.
    VelkFirebaseRemoteConfig::configFirebaseApp(config_);
    auto options = platform::remoteconfig::RemoteConfigApp::defaultOptions();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->appId, "tovix-production");
    EXPECT_EQ(options->fetchURL->absoluteString(), server_.url("/config"));

    // Any remote read makes the provider; later reads keep it.
    EXPECT_FALSE(config_->isIPSOSEnabled());
    auto provider = config_->velkRemoteConfigurable();
    ASSERT_TRUE(std::dynamic_pointer_cast<VelkFirebaseRemoteConfig>(provider));
    EXPECT_EQ(config_->velkRemoteConfigurable(), provider);
    EXPECT_EQ(std::dynamic_pointer_cast<VelkFirebaseRemoteConfig>(provider)->remoteConfig(),
              RemoteConfig::remoteConfig());
    advance(2);
    ASSERT_TRUE(waitForNotifications(1));
    EXPECT_EQ(server_.requestCount(), 1u);
    config_->setVelkRemoteConfigurable(nullptr);
}

TEST_F(ProviderTest, OptionsResourceNames) {
    EXPECT_EQ(VelkFirebaseRemoteConfig::optionsResourceName(VelkEnvironmentType::production),
              "RemoteConfigOptions-Production");
    EXPECT_EQ(VelkFirebaseRemoteConfig::environmentSuffix(VelkEnvironmentType::staging), "-Staging");
    EXPECT_EQ(VelkFirebaseRemoteConfig::environmentSuffix(VelkEnvironmentType::uat), "-UAT");
    EXPECT_EQ(VelkFirebaseRemoteConfig::environmentSuffix(VelkEnvironmentType::test), "-Test");
}

TEST_F(ProviderTest, UnderTheTestRunnerNothingIsConfiguredOrFetched) {
    coretest::setRunningTests(true);
    // Compared with the state before the call, not with false, so the case doesn't depend on how
    // the process started.
    const bool configuredBefore = platform::remoteconfig::RemoteConfigApp::isConfigured();
    VelkFirebaseRemoteConfig::configFirebaseApp(config_); // no options file, yet no stop
    EXPECT_EQ(platform::remoteconfig::RemoteConfigApp::isConfigured(), configuredBefore);
    EXPECT_FALSE(config_->velkRemoteConfigurable());
    advance(10);
    EXPECT_EQ(notifications_, 0);
}

using ProviderDeathTest = ProviderTest;

// The threadsafe style starts the test binary again for the child process, which avoids forking
// while other threads run. The expected text is a regular expression searched for in the child's
// standard error. The id "stagingAkamai" leads to the Staging file.
TEST_F(ProviderDeathTest, AMissingOptionsFileStopsStartUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    group_->set(AnyValue("stagingAkamai"), "tovix-environment-id");
    EXPECT_DEATH(VelkFirebaseRemoteConfig::configFirebaseApp(config_),
                 "Couldn't load firebase config file: RemoteConfigOptions-Staging.plist");
}

} // namespace

namespace {

// The package's own options files and defaults read, and the defaults agree with the fallbacks.
TEST_F(ProviderTest, ThePackagedResourcesRead) {
    const std::filesystem::path resources = VELK_CORE_RESOURCES;
    for (auto environment : platform::allCases<VelkEnvironmentType>()) {
        auto options = RemoteConfigOptions::fromFile(
            resources / (VelkFirebaseRemoteConfig::optionsResourceName(environment) + ".plist"));
        ASSERT_TRUE(options) << platform::rawValue(environment);
        EXPECT_EQ(options->appId, "tovix-" + std::string(platform::rawValue(environment)));
        EXPECT_TRUE(options->fetchURL);
    }
    auto bundle = platform::bundle::Bundle::open(resources);
    ASSERT_TRUE(bundle);
    auto rc = client();
    ASSERT_TRUE(rc->setDefaultsFromResource("RemoteConfigDefaults", bundle));
    config_->setVelkRemoteConfigurable(VelkFirebaseRemoteConfig::create(config_, rc));
    // Making the provider installs the main bundle's defaults, which hold just k here, so the
    // packaged ones are loaded a second time before the accessors are read.
    rc->setDefaultsFromResource("RemoteConfigDefaults", bundle);
    // The first four values equal those the accessors give under the test runner; a change to the
    // packaged file has to keep them in step.
    EXPECT_EQ(config_->playerInactionDuration(), 36000);
    EXPECT_EQ(config_->loginCheckFrequency(), 86400);
    EXPECT_EQ(config_->recScreenAdjustTime(), 2u);
    EXPECT_EQ(config_->tumboFavouriteCollectionID(), "419");
    EXPECT_EQ(config_->childChannels(), "velk3,velk4kids");
    EXPECT_TRUE(config_->channelColors().empty());
    EXPECT_TRUE(config_->blockedCollections().empty());
    EXPECT_FALSE(config_->systemMonitorEnabled());
    config_->setVelkRemoteConfigurable(nullptr);
}

} // namespace
