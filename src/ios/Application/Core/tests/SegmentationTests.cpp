// Audience segments against the loopback server: one origin, three headers, the id in the
// body; no request without a user manager, an id, an active sub-profile or a token.
#include <gtest/gtest.h>

#include "platform/core/Text.hpp"
#include "src/ios/Application/Core/DRAVOSegmentationService.hpp"
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace usermanagertest {
namespace {

using tovix::DRAVOSegmentationService;
using tovix::DRAVOSegmentationServiceError;

// Runs the segmentation service against the loopback server, with a signed-in user and a scripted
// token answer. A load settles the sub-profile id first, then asks the user manager for a token,
// and only then posts the id to the segments route. A gap at any step ends the load with an error
// and no segments request. The cases therefore check the outcome together with the number of
// requests that reached each route.
class SegmentationTest : public UserManagerTest {
protected:
    void SetUp() override {
        UserManagerTest::SetUp();
        auto settings = tovix::VelkDeploymentSettings::current();
        // The base already carries a path, and the service appends its own: "/seg" becomes
        // "/seg/api/v1/gigya/segments", the route scripted below.
        settings.segmentationBaseUrl = server_.url("/seg");
        settings_.emplace(::testing::scopedCurrent(settings));
        server_.route("POST", "/seg/api/v1/gigya/segments",
                      ::testing::ScriptedResponse::text(
                          200, R"({"active_audiences":["velk_main_264"],"active_badges":["7832"],"user_id":"u-1"})"));
        signIn();
        makeManager();
    }
    void TearDown() override {
        // Puts the earlier deployment settings back before the base fixture is taken down.
        settings_.reset();
        UserManagerTest::TearDown();
    }
    std::optional<::testing::ScopedValue<tovix::VelkDeploymentSettings>> settings_;
    struct Outcome {
        std::optional<restkit::DRAVOSegmentsModel> value;
        std::optional<platform::Error> error;
    };
    Outcome load(const DRAVOSegmentationService& service, std::optional<std::string> id) {
        // The callbacks share ownership of the outcome and the flag, so one that fires after the
        // wait has given up still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The subscription is held until the function returns; dropping it earlier could cancel
        // the load before it completes.
        auto sub = service.loadDRAVOSegment(id).sink(
            [outcome, done](const auto& c) {
                if (c.isFailure())
                    outcome->error = c.error();
                *done = true;
            },
            [outcome](const restkit::DRAVOSegmentsModel& m) { outcome->value = m; });
        EXPECT_TRUE(runUntil([&] { return done->load(); }));
        return *outcome;
    }
    std::vector<::testing::RecordedRequest> segmentRequests() const {
        std::vector<::testing::RecordedRequest> found;
        for (const auto& r : server_.requests())
            if (r.path == "/seg/api/v1/gigya/segments")
                found.push_back(r);
        return found;
    }
    // HTTP header names are case-insensitive, so both sides are lowercased. The first match wins,
    // and a missing header gives no value, which differs from an empty one.
    static std::optional<std::string> header(const ::testing::RecordedRequest& r, const std::string& name) {
        for (const auto& [k, v] : r.headers)
            if (platform::lowercased(k) == platform::lowercased(name))
                return v;
        return std::nullopt;
    }
    // True only for the service's own token error. A load that succeeded, or one that failed with
    // another error type, gives false.
    static bool isTokenFailure(const std::optional<platform::Error>& e) {
        auto own = e ? e->as<DRAVOSegmentationServiceError>() : nullptr;
        return own && *own == DRAVOSegmentationServiceError::failToLoadGigyaToken();
    }
};

TEST_F(SegmentationTest, PostsTheActiveSubprofileWithKeyAndToken) {
    answer("accounts.getJWT", 200, R"({"errorCode":0,"id_token":"jwt-1"})");
    subprofiles_->setActiveSubprofile(subprofile("p-1", "Sam"));
    const DRAVOSegmentationService service(manager_, subprofiles_);
    // With no id given, the service falls back to the active sub-profile, so "p-1" ends up in the
    // body.
    auto outcome = load(service, std::nullopt);
    ASSERT_TRUE(outcome.value) << (outcome.error ? outcome.error->localizedDescription() : "");
    EXPECT_EQ(outcome.value->userId, "u-1");
    const auto requests = segmentRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Compared as exact text, so an extra field or different spacing would fail as well.
    EXPECT_EQ(requests[0].body, R"({"sub_profile_id":"p-1"})");
    EXPECT_EQ(header(requests[0], "content-type"), "application/json");
    EXPECT_EQ(header(requests[0], "x-api-key"), "site-key");
    EXPECT_EQ(header(requests[0], "Authorization"), "Bearer jwt-1");
}

TEST_F(SegmentationTest, AGivenIdWinsOverTheActiveSubprofileAndEachCallAsksAgain) {
    answer("accounts.getJWT", 200, R"({"errorCode":0,"id_token":"jwt-1"})");
    subprofiles_->setActiveSubprofile(subprofile("p-1", "Sam"));
    const DRAVOSegmentationService service(manager_, subprofiles_);
    ASSERT_TRUE(load(service, std::string("p-9")).value);
    ASSERT_TRUE(load(service, std::string("p-9")).value);
    const auto requests = segmentRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The active sub-profile is still "p-1", yet the body carries the "p-9" that was passed in.
    EXPECT_EQ(requests[1].body, R"({"sub_profile_id":"p-9"})");
    // Two loads make two token requests and two posts, so neither the token nor the segments are
    // reused between calls.
    EXPECT_EQ(requestsTo("accounts.getJWT"), 2u);
}

TEST_F(SegmentationTest, AnEmptyTokenSendsNothing) {
    // The account call itself succeeds here. The service has to notice the empty token and turn it
    // into its own error before posting.
    answer("accounts.getJWT", 200, R"({"errorCode":0,"id_token":""})");
    const DRAVOSegmentationService service(manager_, subprofiles_);
    EXPECT_TRUE(isTokenFailure(load(service, std::string("p-1")).error));
    EXPECT_EQ(requestsTo("accounts.getJWT"), 1u);
    EXPECT_TRUE(segmentRequests().empty());
}

TEST_F(SegmentationTest, WithoutManagerOrIdNothingIsAsked) {
    answer("accounts.getJWT", 200, R"({"errorCode":0,"id_token":"jwt-1"})");
    // In turn: no user manager, no id with no active sub-profile, and no sub-profile manager to
    // ask for one. A usable token is scripted, so the zero count below shows that these checks
    // come before the token request.
    EXPECT_TRUE(isTokenFailure(load(DRAVOSegmentationService(nullptr, subprofiles_), std::string("p-1")).error));
    EXPECT_TRUE(isTokenFailure(load(DRAVOSegmentationService(manager_, subprofiles_), std::nullopt).error));
    EXPECT_TRUE(isTokenFailure(load(DRAVOSegmentationService(manager_, nullptr), std::nullopt).error));
    EXPECT_EQ(requestsTo("accounts.getJWT"), 0u);
    EXPECT_TRUE(segmentRequests().empty());
}

TEST_F(SegmentationTest, ATokenFailurePassesOnUnchanged) {
    answer("accounts.getJWT", 200, R"({"errorCode":400006})");
    const DRAVOSegmentationService service(manager_, subprofiles_);
    auto outcome = load(service, std::string("p-1"));
    ASSERT_TRUE(outcome.error);
    // The account component's error arrives with its own type and kind, not replaced by the
    // service's token error, so callers can tell a refused token from an absent one.
    auto own = outcome.error->as<profiles::ProfilesError>();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->kind(), profiles::ProfilesError::Kind::server);
    EXPECT_TRUE(segmentRequests().empty());
}

} // namespace
} // namespace usermanagertest
