#pragma once
// The sub-profile suites that run against a loopback server playing the user-data service: its
// JSON answers, the account the shared manager is made with, and pointing the app at the server
// and back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"

namespace subprofiletest {

inline testing::ScriptedResponse json(const std::string& body, int status = 200) {
    return testing::ScriptedResponse::text(status, body, {{"Content-Type", "application/json"}});
}

// One profile record of the service; `created` empty leaves the stamp out.
inline std::string record(const std::string& uid, const std::string& dataset = "{}",
                          const std::string& created = "") {
    std::string r = R"({"uid":")" + uid + R"(","namespace":"profile","dataset":)" + dataset;
    if (!created.empty())
        r += R"(,"created":")" + created + R"(")";
    return r + "}";
}

// The service's list answer over records written as JSON.
inline std::string answer(const std::vector<std::string>& records) {
    std::string body = R"({"meta":{"count":)" + std::to_string(records.size()) + R"(},"data":[)";
    for (std::size_t i = 0; i < records.size(); ++i)
        body += (i ? "," : "") + records[i];
    return body + "]}";
}

// The account the shared manager is made with (once per process).
inline std::shared_ptr<FixedAccount> sharedAccount() {
    static auto account = [] {
        auto a = std::make_shared<FixedAccount>();
        tovix::SubprofilesManager::setSharedDefaults(a, nullptr);
        return a;
    }();
    return account;
}

// Before any suite of the binary can make the shared manager with other defaults: a suite
// registers it with ::testing::AddGlobalTestEnvironment.
class SharedManagerDefaults : public ::testing::Environment {
public:
    void SetUp() override { sharedAccount(); }
};

// The deployment settings and the app group's service address lead to `server`; the viewer is
// account "acct".
inline void pointServicesAt(const testing::LoopbackServer& server) {
    auto settings = coretest::testSettings();
    settings.serviceScheme = "http";
    settings.quilloTestHost = "127.0.0.1:" + std::to_string(server.port());
    tovix::VelkDeploymentSettings::setCurrent(settings);
    auto suite = tovix::VelkLocalStorage::shared()->appGroup();
    suite->set(std::optional<std::string>("test"), "tovix-environment-id");
    suite->set(std::optional<std::string>("127.0.0.1:" + std::to_string(server.port())),
               "tovix-api-base-url");
    tovix::Profiles::setUserIdLookup([] { return std::optional<std::string>("acct"); });
}

// The viewer's token, valid until `expiry`.
inline void signIn(platform::Date expiry) {
    restkit::Quillo::shared()->clearAuth();
    restkit::Quillo::shared()->setAuth(restkit::Auth("acc", expiry, "refresh", "Bearer"));
}

// A token valid for 400 days from the test clock's now.
inline void signInForLong() {
    signIn(platform::Date(platform::Clock::shared()->now().timeIntervalSince1970() + 3600 * 24 * 400));
}

// A catalogue of two programmes on `server`: a show and a video on the children's channel
// ("paper-boats", KID1) and on a grown-ups' one ("harbour-lights", ADULT1).
inline void routeChildAndGrownUpProgrammes(testing::LoopbackServer& server) {
    const auto json = [](const std::string& body) { return testing::ScriptedResponse::text(200, body); };
    server.route("GET", "/v2/show/paper-boats", json(R"({"id":"1","slug":"paper-boats","channel":"velk3"})"));
    server.route("GET", "/v2/show/harbour-lights",
                 json(R"({"id":"2","slug":"harbour-lights","channel":"tovix1","tags":["velk3"]})"));
    server.route("GET", "/v2/video/KID1",
                 json(R"({"_entity":"video","id":"1","houseNumber":"KID1","channel":"velk3","_links":{}})"));
    server.route("GET", "/v2/video/ADULT1",
                 json(R"({"_entity":"video","id":"2","houseNumber":"ADULT1","channel":"tovix1","_links":{}})"));
}

// Undoes pointServicesAt and signIn.
inline void forgetServices() {
    restkit::Quillo::shared()->clearAuth();
    tovix::Profiles::setUserIdLookup({});
    auto suite = tovix::VelkLocalStorage::shared()->appGroup();
    suite->removeObject("tovix-environment-id");
    suite->removeObject("tovix-api-base-url");
}

} // namespace subprofiletest
