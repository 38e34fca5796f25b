// The screen view after a user-state refresh: nothing without a user manager; otherwise
// one "Screen.Viewed" per completion, built when it runs on the main queue.
#include <gtest/gtest.h>

#include <thread>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/tests/ScreenAnalyticsSupport.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using analytics::ConsentStatus;
using analytics::contextString;

// Adds nothing of its own, so the cases exercise the emitting behaviour inherited from the
// interface.
struct Emitter : analytics::ScreenAnalyticsEmitter {};

// Keeps each refresh's completion until the test answers it.
struct RecordingUserManager : VelkUserStateUpdating {
    using Outcome = platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>;
    std::vector<Completion> pending;
    // Nothing is answered here, which lets a test change state between the request and its
    // completion.
    void updateUserState(Completion completion) override { pending.push_back(std::move(completion)); }
    // Success carries a null user, so the emission must not depend on one. The completion stays in
    // pending after it is called, along with whatever it captured, and at() throws if no such
    // refresh was requested.
    void succeed(std::size_t i = 0) { pending.at(i)(Outcome::success(nullptr)); }
    void fail(std::size_t i = 0) { pending.at(i)(Outcome::failure(platform::Error::make("tovix.test", 7))); }
};

class ScreenViewAfterRefreshTest : public testing::MainQueueTest {
protected:
    // The base is set up first. The account object is shared between cases, so it is overwritten
    // with a default one; otherwise a consent or loggedIn value changed by an earlier case would
    // leak into the next.
    void SetUp() override {
        MainQueueTest::SetUp();
        // What a case installs goes back with the scope.
        userState_.emplace(coretest::scopedUserState(nullptr));
        account = screentest::sharedAccount();
        *account = subprofiletest::FixedAccount{};
        auto d = std::make_shared<screentest::Description>();
        d->config_ = config;
        d->screenType_ = "Search";
        d->gTitle_ = "Search";
        description = d;
    }
    // Runs in the reverse order of SetUp: the user state is put back while the base fixture is
    // still in place.
    void TearDown() override {
        userState_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<coretest::ScopedUserState> userState_;
    // An event without a "consented" entry reads as guest.
    ConsentStatus consentOf(const analytics::events_test::Posted& p) {
        return analytics::contextValue<ConsentStatus>(p.context, "consented").value_or(ConsentStatus::guest);
    }

    // One configuration serves all cases, as none of them changes it.
    static inline std::shared_ptr<VelkConfig> config = screentest::config(std::nullopt);
    std::shared_ptr<subprofiletest::FixedAccount> account;
    std::shared_ptr<screentest::Description> description;
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();
    std::shared_ptr<RecordingUserManager> manager = std::make_shared<RecordingUserManager>();
    analytics::events_test::PostedEvents posted;
};

// The app always has one installed (the user manager's, checked where the app starts); given
// none, nothing is refreshed or sent.
TEST_F(ScreenViewAfterRefreshTest, NoUserManagerNoRefreshNoEvent) {
    emitScreenViewEventAfterUpdatingUserState(emitter, description, nullptr);
    // The queue is drained before the check, so an event that had merely been postponed would show
    // up too.
    runUntilIdle();
    EXPECT_TRUE(posted.all().empty());
    EXPECT_TRUE(manager->pending.empty());
}

TEST_F(ScreenViewAfterRefreshTest, SuccessEmitsOnceAfterTheCompletionWithThatMomentsConsent) {
    emitScreenViewEventAfterUpdatingUserState(emitter, description, manager);
    ASSERT_EQ(manager->pending.size(), 1u);
    // Draining the queue while the completion is still held shows that the request alone sends
    // nothing.
    runUntilIdle();
    EXPECT_TRUE(posted.all().empty());

    // Both values change after the call but before the answer. The event must carry the new ones,
    // which shows that its context is built at completion and not when the refresh is requested.
    account->consent = false;
    description->gTitle_ = "Search results";
    manager->succeed();
    // Read without draining the queue again, unlike the case where the completion comes from
    // another thread.
    const auto p = posted.single();
    EXPECT_EQ(p.name, "Screen.Viewed");
    EXPECT_EQ(consentOf(p), ConsentStatus::authenticatedNoConsent);
    // The screen name stays "Search" because only the title was changed.
    EXPECT_EQ(contextString(p.context, "ScreenNameKey"), "Search");
    EXPECT_EQ(contextString(p.context, "TitleTitle"), "Search results");
    EXPECT_FALSE(p.context.find("TraceID"));
}

// A failed refresh must not swallow the screen view. Signing out before the answer makes the
// consent guest, again the state at completion.
TEST_F(ScreenViewAfterRefreshTest, FailureStillEmitsOnce) {
    emitScreenViewEventAfterUpdatingUserState(emitter, description, manager);
    account->loggedIn = false;
    manager->fail();
    runUntilIdle();
    const auto p = posted.single();
    EXPECT_EQ(p.name, "Screen.Viewed");
    EXPECT_EQ(consentOf(p), ConsentStatus::guest);
}

TEST_F(ScreenViewAfterRefreshTest, InstalledManagerIsTheDefaultAndKeepsEmitterAndDescription) {
    // The call below passes no manager, so the refresh can reach this one only through the
    // installed default.
    VelkUserStateUpdating::setShared(manager);
    std::weak_ptr<Emitter> weakEmitter = emitter;
    std::weak_ptr<screentest::Description> weakDescription = description;
    // Moving gives up the fixture's own references, so whatever keeps the two objects alive from
    // here on is the pending completion.
    emitScreenViewEventAfterUpdatingUserState(std::move(emitter), std::move(description));
    EXPECT_FALSE(weakEmitter.expired());
    EXPECT_FALSE(weakDescription.expired());
    manager->succeed();
    EXPECT_EQ(posted.names(), (std::vector<std::string>{"Screen.Viewed"}));
    // The recorded completion still holds both objects after it has run; dropping it must release
    // the last references.
    manager->pending.clear();
    EXPECT_TRUE(weakEmitter.expired());
    EXPECT_TRUE(weakDescription.expired());
}

// Two requests are not merged into one, and answering them in reverse order makes no difference to
// the count.
TEST_F(ScreenViewAfterRefreshTest, EachCallEmitsItsOwnEvent) {
    emitScreenViewEventAfterUpdatingUserState(emitter, description, manager);
    emitScreenViewEventAfterUpdatingUserState(emitter, description, manager);
    manager->fail(1);
    manager->succeed(0);
    EXPECT_EQ(posted.names(), (std::vector<std::string>{"Screen.Viewed", "Screen.Viewed"}));
}

TEST_F(ScreenViewAfterRefreshTest, CompletionFromAnotherThreadIsBuiltOnMain) {
    emitScreenViewEventAfterUpdatingUserState(emitter, description, manager);
    // The join guarantees that the completion has returned before the check below, so an event
    // posted directly from that thread would already be visible.
    std::thread([&] { manager->succeed(); }).join();
    EXPECT_TRUE(posted.all().empty());
    bool onMain = false;
    // The observer can be added this late because nothing has been posted yet; it notes which
    // thread the event is delivered on.
    auto token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string("Screen.Viewed"),
        [&](const platform::notifications::Notification&) { onMain = platform::dispatch::isMainThread(); });
    // Runs the work that the other thread's completion left for the main queue, which is where the
    // event is built and posted.
    runUntilIdle();
    EXPECT_EQ(posted.names(), (std::vector<std::string>{"Screen.Viewed"}));
    EXPECT_TRUE(onMain);
}

} // namespace
