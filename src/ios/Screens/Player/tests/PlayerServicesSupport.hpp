#pragma once
// The local services in-process for the player suites: the catalogue, the token signer and
// the user-data service on 127.0.0.1, the app's deployment settings pointed at them (the
// services' signing key included), and a user-data facade signed in as the sample viewer.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "restkit/src/quillo/Quillo.hpp"
#include "services/src/Services.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "testing/Quiet.hpp"

namespace playertest {

// The sample viewer of the local identity service.
inline const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

struct Viewer final : tovix::VelkQuilloUser {
    explicit Viewer(std::string id) : id(std::move(id)) {}
    std::string userId() const override { return id; }
    std::string id;
};

// The user-data facade with the account the test gives it (none: logged out).
class Facade final : public tovix::VelkQuilloInteractable {
public:
    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return user_; }
    std::shared_ptr<const tovix::VelkQuilloUser> user_;
};

class LocalServicesFixture : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        tovix::VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("test"), "tovix-environment-id");
        restkit::Quillo::shared()->clearAuth();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        options.held = heldRoutes;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        signingKey = options.signingKey;
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        heldAnswers = std::make_unique<testing::HeldAnswers>([services = local.get()] { return services->heldNow(); });
        host = "127.0.0.1:" + std::to_string(local->port());
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        settings.quilloTestHost = host + "/userdata";
        settings.playbackSigningKey = signingKey;
        tovix::VelkDeploymentSettings::setCurrent(settings);
        tovix::VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(host), "tovix-api-base-url");
        tovix::Profiles::setUserIdLookup([] { return std::optional<std::string>(kViewer); });
        facade = std::make_shared<Facade>();
        facade->user_ = std::make_shared<Viewer>(kViewer);
    }
    void TearDown() override {
        heldAnswers.reset();
        local.reset();
        restkit::Quillo::shared()->clearAuth();
        auto suite = tovix::VelkLocalStorage::shared()->appGroup();
        suite->removeObject("tovix-environment-id");
        suite->removeObject("tovix-api-base-url");
        CoreTest::TearDown();
    }

    // The request lines the services logged (method, path, status), taken once.
    std::vector<std::string> takeLog() {
        std::lock_guard lock(logMutex);
        auto out = log;
        log.clear();
        return out;
    }
    // Whether a logged line contains the text now.
    bool inLog(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (const auto& line : log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Waits (bounded) until a logged line contains the text.
    bool logged(const std::string& text) {
        return runUntil([&] { return inLog(text); });
    }

    // Routes the services answer late; a fixture sets them before SetUp.
    std::vector<services::HeldRoute> heldRoutes;
    std::unique_ptr<services::Services> local;
    std::unique_ptr<testing::HeldAnswers> heldAnswers;
    std::string host;
    std::string signingKey;
    std::shared_ptr<Facade> facade;
    std::mutex logMutex;
    std::vector<std::string> log;
};

} // namespace playertest
