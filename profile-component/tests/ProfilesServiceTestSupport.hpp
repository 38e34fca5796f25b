#pragma once
// A service over its own stores, with the loopback server playing the identity service.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/store/SecureStore.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfilesService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"

namespace profiles::test {

extern const char* kAccountAnswer;

struct TestContext : ProfileContext {
    std::string key = "site-key";
    ProfileEndPoint base = ProfileEndPoint::custom("https://login.example:8443");
    std::string apiKey() const override { return key; }
    ProfileEndPoint endPoint() const override { return base; }
    SupportedApps fromApp() const override { return SupportedApps::tovix; }
};

class ProfilesServiceTest : public ::testing::MainQueueTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A service over the fixture's stores (the fixture's own one is service_).
    std::shared_ptr<ProfilesService> makeService(std::shared_ptr<TestContext> context = nullptr);

    // Waits (bounded, pumping the main queue) for a completion that may come on any thread.
    template <typename T, typename Start> T await(Start start) {
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        start([promise](T value) { promise->set_value(std::move(value)); });
        bool ready = ::testing::MainQueuePump::runUntil(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        EXPECT_TRUE(ready);
        return future.get();
    }

    // Records every post of a name on the fixture's centre.
    std::shared_ptr<std::atomic<int>> countPosts(const std::string& name);

    void answer(const std::string& method, int status, const std::string& body) {
        server_.route("POST", "/" + method, ::testing::ScriptedResponse::text(status, body));
    }
    std::size_t requestsTo(const std::string& method) const;
    // The form fields of the last request to method.
    std::map<std::string, std::string> lastForm(const std::string& method) const;

    std::filesystem::path folder_;
    std::optional<::testing::ScopedAddress> identityURL_;
    ::testing::LoopbackServer server_;
    std::shared_ptr<platform::store::SecureStore> secrets_;
    std::shared_ptr<platform::store::SecureStore> librarySecrets_;
    std::shared_ptr<platform::store::UserDefaults> defaults_;
    std::shared_ptr<platform::identity::Identity> identity_;
    std::shared_ptr<platform::notifications::NotificationCenter> center_;
    std::shared_ptr<TestContext> context_;
    std::shared_ptr<ProfilesService> service_;
    std::vector<platform::notifications::NotificationToken> tokens_;
};

} // namespace profiles::test
