/*
 * Checks the request contexts of the catalogue, the user-data service and the recommendations
 * service: the base URL, headers, timeout and identity they report, and the requests built from
 * them. The fixture pins what those values come from: device facts, a main bundle in a temporary
 * folder, deployment settings and two keys of the shared app-group store. Cases then change one
 * input and read the same context again, which shows that the value is looked up per call and not
 * kept from construction. One case sends a request to a loopback server, and another drives the
 * delay helper on the pumped main queue. The last test runs outside the fixture, on the settings
 * current at that moment.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/quillo/QuilloContextAuthDecorator.hpp"
#include "restkit/src/quillo/TokenResponse.hpp"
#include "restkit/src/quillo/TokenURI.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/RecommendationsService.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/TovixQuilloContext.hpp"
#include "src/shared/Core/VelkUtil.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ProcessWide.hpp"

namespace {

using namespace tovix;
using platform::AnyValue;

constexpr const char* kFullInfo = "<key>CFBundleDisplayName</key><string>Tovix</string>"
                                  "<key>CFBundleVersion</key><string>1234</string>"
                                  "<key>CFBundleShortVersionString</key><string>4.10.0</string>";
// Joins kFullInfo with the device facts from SetUp: display name, short version 4.10.0, bundle
// version 1234 in brackets, then model, system name and system version. A change to either source
// must be matched here.
constexpr const char* kAgent = "Tovix/4.10.0 (1234)/x86_64/Linux (6.1.0)";

// The contexts read the shared settings store: its suite is cleared around each test.
class ContextsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        // The base goes first because it points the shared stores at a temporary data folder, and
        // clearSuite below opens those stores.
        CoreTest::SetUp();
        // Starts from the machine's own facts and replaces the three that appear in the agent
        // text, so the expected string is the same on every host.
        platform::DeviceFacts facts = platform::DeviceFacts::current();
        facts.model = "x86_64";
        facts.systemName = "Linux";
        facts.systemVersion = "6.1.0";
        facts_.emplace(testing::scopedDeviceFacts(facts));
        installInfo(kFullInfo);
        clearSuite();
    }
    void TearDown() override {
        // Cleared while the base fixture's environment and settings are still in place; the scopes
        // then end in the reverse order of SetUp.
        clearSuite();
        facts_.reset();
        CoreTest::TearDown();
    }
    std::optional<testing::ScopedDeviceFacts> facts_;
    // May be called again inside a case: the plist is overwritten and useMainBundle sets the
    // folder on the scope it already holds, so the bundle from before the test is still the one
    // put back.
    void installInfo(const std::string& entries) {
        folder_.write("app/Resources/Info.plist", "<plist><dict>" + entries + "</dict></plist>");
        useMainBundle(folder_.path() / "app");
    }
    static void clearSuite() {
        auto suite = VelkLocalStorage::shared()->appGroup();
        // These are the keys the cases write. The shared store lives for the whole run, so a new
        // key passed to setSuite has to be listed here too or its value reaches later cases.
        for (auto key : {"tovix-environment-id", "tovix-api-base-url"})
            suite->removeObject(key);
    }
    // Takes the key first, whereas the store's own set takes the value first.
    static void setSuite(const char* key, std::optional<std::string> value) {
        VelkLocalStorage::shared()->appGroup()->set(value, key);
    }
};

TEST_F(ContextsTest, UserAgent) {
    EXPECT_EQ(VelkUtil::tovixUserAgent(), kAgent);
    // The first three rows leave out the display name, the bundle version and the short version in
    // turn. The fourth has all three, but its display name is an integer, which counts as missing.
    const std::vector<std::string> incomplete = {
        "<key>CFBundleVersion</key><string>1</string><key>CFBundleShortVersionString</key><string>1</string>",
        "<key>CFBundleDisplayName</key><string>T</string><key>CFBundleShortVersionString</key><string>1</"
        "string>",
        "<key>CFBundleDisplayName</key><string>T</string><key>CFBundleVersion</key><string>1</string>",
        "<key>CFBundleDisplayName</key><integer>3</integer><key>CFBundleVersion</key><string>1</string>"
        "<key>CFBundleShortVersionString</key><string>1</string>",
    };
    for (const auto& entries : incomplete) {
        installInfo(entries);
        EXPECT_FALSE(VelkUtil::tovixUserAgent()) << entries;
        // Without an agent the header is left out altogether, not sent with a partial or empty
        // value.
        EXPECT_TRUE(TovixAPIContext().HTTPHeaderFields().empty());
        EXPECT_TRUE(TovixQuilloContext().HTTPHeaderFields().empty());
    }
}

TEST_F(ContextsTest, CatalogueContext) {
    TovixAPIContext context;
    EXPECT_EQ(context.baseURL().absoluteString(), "https://catalogue.test");
    EXPECT_EQ(context.HTTPHeaderFields(), (restkit::HTTPHeaders{{"user-agent", kAgent}}));
    EXPECT_EQ(context.requestTimeout(), 30.0);
    EXPECT_EQ(TovixAPIContext(5.0).requestTimeout(), 5.0);
    EXPECT_FALSE(context.logError());

    // The suite's host is read at every call.
    setSuite("tovix-api-base-url", "override.test:8443");
    // The context was built before the override was stored, yet it reports the new host. The
    // stored text is a host with an optional port, and the scheme is put in front of it.
    EXPECT_EQ(context.baseURL().absoluteString(), "https://override.test:8443");
    auto request =
        context.generateURLRequest("api/v2/home", {}, {}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url->absoluteString(), "https://override.test:8443/api/v2/home");

    // A child's channels go as the "channel" query, unless the request names one itself.
    TovixAPIContext child;
    // The override is still stored, so the child's URLs also start with override.test:8443.
    child.channelFilter = "velk4kids,velk3";
    request = child.generateURLRequest("v2/home", {{"a", "1"}}, {}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    // The filter is appended after the request's own a=1, with its comma left unescaped.
    EXPECT_EQ(request->url->absoluteString(), "https://override.test:8443/v2/home?a=1&channel=velk4kids,velk3");
    request = child.generateURLRequest("v2/shows", {{"channel", "velk3"}}, {}, std::nullopt, std::nullopt,
                                       std::nullopt);
    ASSERT_TRUE(request);
    // The request's own channel=velk3 wins and the filter is not added, so the query never holds
    // the name twice.
    EXPECT_EQ(request->url->absoluteString(), "https://override.test:8443/v2/shows?channel=velk3");

    // A host text that makes no URL builds no request.
    for (const char* bad : {"", "bad host", "%zz"}) {
        setSuite("tovix-api-base-url", bad);
        // A space, or a percent sign without two hex digits, makes the host invalid. There is no
        // fall-back to the catalogue host of the settings: the request is refused.
        EXPECT_FALSE(context.validBaseURL()) << bad;
        EXPECT_FALSE(context.generateURLRequest("x", {}, {}, std::nullopt, std::nullopt, std::nullopt))
            << bad;
    }
}

TEST_F(ContextsTest, UserDataBaseURLByEnvironment) {
    // The uat names share the staging host. A missing setting and an unrecognised one both end at
    // production, and since matching is case-sensitive, "Staging" is unrecognised.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::nullopt, "https://quillo.test"},      {"production", "https://quillo.test"},
        {"staging", "https://quillo-staging.test"}, {"stagingAkamai", "https://quillo-staging.test"},
        {"uat", "https://quillo-staging.test"},     {"uatAkamai", "https://quillo-staging.test"},
        {"test", "https://quillo-test.test"},       {"testAkamai", "https://quillo-test.test"},
        {"Staging", "https://quillo.test"},
    };
    TovixQuilloContext context;
    for (const auto& [environment, base] : cases) {
        setSuite("tovix-environment-id", environment);
        EXPECT_EQ(context.baseURL().absoluteString(), base) << environment.value_or("<none>");
        EXPECT_EQ(context.source(), restkit::SourceSystem::tovix);
    }
    EXPECT_EQ(context.requestTimeout(), 30.0);
    EXPECT_EQ(context.HTTPHeaderFields(), (restkit::HTTPHeaders{{"user-agent", kAgent}}));
}

TEST_F(ContextsTest, UserDataIdentity) {
    // One context has no id of its own and follows the signed-in user; the other was given an id.
    TovixQuilloContext following;
    TovixQuilloContext fixed("sub-7");
    EXPECT_FALSE(following.uid());
    EXPECT_EQ(fixed.uid(), "sub-7") << "a given id holds while nobody is signed in";
    EXPECT_EQ(fixed.accountId(), "sub-7");

    std::optional<std::string> signedIn = "acct-1";
    // The look-up captures signedIn by reference, so assigning or resetting the variable changes
    // the next answer without installing it again. It must not be called once this body has ended;
    // TearDown puts the earlier look-up back.
    Profiles::setUserIdLookup([&] { return signedIn; });
    EXPECT_EQ(following.uid(), "acct-1");
    EXPECT_EQ(fixed.uid(), "sub-7");
    // The two getters prefer opposite sources: uid takes the given id first, accountId the
    // signed-in account first. With acct-1 signed in, this context answers sub-7 and acct-1.
    EXPECT_EQ(fixed.accountId(), "acct-1") << "a sub-profile's call keeps the account's token";
    signedIn.reset();
    EXPECT_FALSE(following.uid()) << "sign-out is seen by the next read";

    Profiles::setSubprofileIdLookup([] { return std::optional<std::string>("sp-2"); });
    EXPECT_EQ(Profiles::subprofileId(), "sp-2");
    // An empty function removes the look-up, and the id then reads as absent.
    Profiles::setSubprofileIdLookup({});
    EXPECT_FALSE(Profiles::subprofileId());
}

TEST_F(ContextsTest, AuthorisedUserDataRequestOverLoopback) {
    testing::LoopbackServer server;
    // An empty JSON object is enough for the load to succeed; the case is about what is sent.
    server.route("GET", "/v2/token", testing::ScriptedResponse::text(200, "{}"));
    auto settings = coretest::testSettings();
    // The environment key set below parses to the test environment, so the test host is the one
    // that must carry the loopback address and port.
    settings.serviceScheme = "http";
    settings.quilloTestHost = "127.0.0.1:" + std::to_string(server.port());
    VelkDeploymentSettings::setCurrent(settings);
    setSuite("tovix-environment-id", "testAkamai");

    auto context = std::make_shared<const TovixQuilloContext>("u42");
    restkit::QuilloContextAuthDecorator decorator(context, "tok");
    // The uid can be dereferenced because the context was given u42 and so has an id with nobody
    // signed in.
    auto resource = restkit::Resource<restkit::TokenResponse>::create(
        restkit::TokenURI(*decorator.uid(), decorator.source()), decorator);
    ASSERT_TRUE(resource);
    std::atomic<bool> done = false;
    std::atomic<bool> succeeded = false;
    resource->load([&](auto result) {
        // Stored before done, so the result is settled once the wait below sees done.
        succeeded = static_cast<bool>(result);
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    EXPECT_TRUE(succeeded);
    // Stops the case here if nothing arrived, since the next line indexes the first request.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v2/token");
    EXPECT_EQ(request.query, "UID=u42&source=tovix");
    EXPECT_EQ(request.header("user-agent"), kAgent);
    EXPECT_EQ(request.header("Authorization"), "Bearer tok");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(ContextsTest, RecommendationsContext) {
    auto service = RecommendationsService::create("m1");
    EXPECT_EQ(service->baseURL().absoluteString(), VelkDeploymentSettings::current().recommendationsBaseUrl);
    EXPECT_EQ(service->apiKey(), VelkDeploymentSettings::current().recommendationsApiKey);
    // Much shorter than the 30 seconds the other two contexts default to.
    EXPECT_EQ(service->requestTimeout(), 2.0);
    EXPECT_EQ(service->HTTPHeaderFields(), (restkit::HTTPHeaders{{"user-agent", kAgent}}));
    auto request = service->generateURLRequest("api/v3/recommendation/m1", {}, service->HTTPHeaderFields(),
                                               "POST", std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    // The key is added by generateURLRequest itself, as the query passed in above is empty.
    EXPECT_NE(request->url->absoluteString().find("apikey=" + service->apiKey()), std::string::npos);
}

TEST_F(ContextsTest, DelayRunsOnTheMainQueueAfterItsTime) {
    int runs = 0;
    // The two blocks add 1 and 10 so that the total tells which ran: 10 means the undelayed one
    // alone, 11 means both.
    delay(0.3, [&] { ++runs; });
    delay(0, [&] { runs += 10; });
    EXPECT_EQ(runs, 0) << "never before delay returns";
    runUntilIdle();
    EXPECT_EQ(runs, 10);
    advance(0.299);
    EXPECT_EQ(runs, 10);
    // The clock now stands at 0.299 + 0.001 = 0.3, and a block is due exactly at its time, not
    // after it.
    advance(0.001);
    EXPECT_EQ(runs, 11);
}

} // namespace

#include "profile-component/ProfilesSettings.hpp"
#include "src/shared/Core/VelkProfilesContextConfig.hpp"

namespace {

TEST(VelkProfilesContextConfigTest, EndPointsAndKeysByEnvironment) {
    using profiles::PredefinedProfileEndPoint;
    // With no fixture to install test settings, the expected keys are read from the same current
    // settings the configuration uses.
    const auto settings = tovix::VelkDeploymentSettings::current();
    const std::vector<std::tuple<tovix::VelkEnvironmentType, PredefinedProfileEndPoint, std::string>> cases =
        {
            {tovix::VelkEnvironmentType::production, PredefinedProfileEndPoint::prod,
             settings.productionGigyaKey},
            {tovix::VelkEnvironmentType::staging, PredefinedProfileEndPoint::staging,
             settings.stagingGigyaKey},
            {tovix::VelkEnvironmentType::uat, PredefinedProfileEndPoint::staging, settings.stagingGigyaKey},
            {tovix::VelkEnvironmentType::test, PredefinedProfileEndPoint::test, settings.testGigyaKey},
        };
    for (const auto& [environment, endPoint, key] : cases) {
        tovix::VelkProfilesContextConfig config(environment);
        EXPECT_EQ(config.endPoint(), profiles::ProfileEndPoint::predefined(endPoint));
        EXPECT_EQ(config.apiKey(), key);
        EXPECT_EQ(config.fromApp(), profiles::SupportedApps::tovix);
        EXPECT_EQ(config.apiDomain(), profiles::ProfilesSettings::defaultAPIDomain());
    }
}

} // namespace
