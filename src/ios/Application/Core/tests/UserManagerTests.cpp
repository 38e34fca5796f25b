// Login state and refresh: the period, one validation for many refreshes, each failure with
// its report or none, the lost identity callback, consent after a failed check.
#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "platform/store/WriteFaults.hpp"
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"
#include "testing/Quiet.hpp"

namespace usermanagertest {
namespace {

using profiles::ProfilesError;
using tovix::VelkUserManager;
using N = tovix::VelkUserManagerNotifications;

class UserManagerStateTest : public UserManagerTest {};

TEST_F(UserManagerStateTest, StartsFromTheArchivedAccountWithoutAsking) {
    signIn();
    // Archive the account the way a completed validation does.
    makeManager();
    ASSERT_TRUE(refresh());
    manager_.reset();
    const auto before = requestsTo("accounts.getAccountInfo");
    makeManager();
    EXPECT_TRUE(manager_->isLoggedInLastKnown());
    EXPECT_EQ(manager_->gigyaIdentifier(), "u-1");
    ASSERT_TRUE(manager_->gigyaUser());
    EXPECT_EQ(manager_->gigyaUser()->userId(), "u-1");
    EXPECT_EQ(requestsTo("accounts.getAccountInfo"), before);
}

TEST_F(UserManagerStateTest, WithoutArchiveStartsLoggedOutSilently) {
    makeManager();
    EXPECT_FALSE(manager_->isLoggedInLastKnown());
    EXPECT_FALSE(manager_->gigyaIdentifier());
    EXPECT_FALSE(manager_->user());
}

struct PeriodCase {
    const char* name;
    double secondsAgo;
    bool due;
};
void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginCheckPeriod : public UserManagerTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(LoginCheckPeriod, IsDueOnlyWhenStrictlyLonger) {
    signIn();
    makeManager();
    setLastCheck(GetParam().secondsAgo);
    auto result = refresh();
    EXPECT_EQ(probe_->validations(), GetParam().due ? 1 : 0);
    if (GetParam().due) {
        EXPECT_TRUE(result);
    } else { // nobody validated yet: the state is logged out
        EXPECT_EQ(result.error(), ProfilesError::invalidUser(""));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoginCheckPeriod,
                         ::testing::Values(PeriodCase{"Equal", 60, false}, PeriodCase{"JustUnder", 59.5, false},
                                           PeriodCase{"JustOver", 60.5, true}, PeriodCase{"FarPast", 1e6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserManagerStateTest, FirstLaunchValidatesAndStoresTheCheckTime) {
    signIn();
    makeManager();
    EXPECT_FALSE(storage_->lastLoginStatusCheckTime());
    auto result = refresh();
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value()->userId(), "u-1");
    EXPECT_EQ(probe_->validations(), 1);
    EXPECT_EQ(storage_->lastLoginStatusCheckTime(), platform::Date::now());
    // Within the period the next answer comes from the state.
    advance(59);
    EXPECT_TRUE(refresh());
    EXPECT_EQ(probe_->validations(), 1);
}

// On a full disk the check time cannot be stored: the check still waits its period, signed in
// or not (signed out, every refresh validated again, and each failure's log-out notice made
// the screens refresh once more, without end).
class CheckOnAFullDisk : public UserManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckOnAFullDisk, StillWaitsItsPeriod) {
    const bool signedIn = GetParam();
    if (signedIn)
        signIn();
    makeManager();
    platform::store::ScopedWritesFail full;
    EXPECT_EQ(static_cast<bool>(refresh()), signedIn);
    EXPECT_EQ(probe_->validations(), 1);
    EXPECT_FALSE(storage_->lastLoginStatusCheckTime()) << "the disk took a write";
    advance(59);
    EXPECT_EQ(static_cast<bool>(refresh()), signedIn);
    EXPECT_EQ(probe_->validations(), 1) << "within the period";
    advance(2);
    EXPECT_EQ(static_cast<bool>(refresh()), signedIn);
    EXPECT_EQ(probe_->validations(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckOnAFullDisk, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "SignedIn" : "SignedOut"); });

// The screen views wait on this refresh: it answers the manager's user on the main queue.
TEST_F(UserManagerStateTest, TheScreenViewsRefreshAnswersTheManagersUser) {
    signIn();
    makeManager();
    auto updater = manager_->userStateUpdater();
    std::optional<std::string> userId;
    bool answered = false;
    updater->updateUserState([&](auto result) {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        answered = true;
        if (result && result.value())
            userId = result.value()->userId();
    });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_EQ(userId, "u-1");

}

TEST_F(UserManagerStateTest, TwoRefreshesShareOneValidationAndAnswerInOrder) {
    signIn();
    makeManager();
    std::vector<std::string> answers;
    for (const char* tag : {"first", "second"})
        manager_->updateUserState([&answers, tag](VelkUserManager::UserResult r) {
            EXPECT_TRUE(platform::dispatch::isMainThread());
            answers.push_back(std::string(tag) + ":" + (r ? r.value()->userId() : "failed"));
        });
    EXPECT_TRUE(runUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"first:u-1", "second:u-1"}));
    EXPECT_EQ(probe_->validations(), 1);
    EXPECT_EQ(requestsTo("accounts.getAccountInfo"), 1u);
}

TEST_F(UserManagerStateTest, EitherObservedNotificationMakesTheNextRefreshValidate) {
    signIn();
    answer("accounts.verifyLogin", 200, R"({"errorCode":0})");
    makeManager();
    ASSERT_TRUE(refresh());
    std::size_t checks = 0;
    for (const char* name : {N::VelkProfilesAccountLoggedOut, N::VelkProfilesAccountUpdate}) {
        const int before = probe_->validations();
        advance(1); // within the period
        center_->post(name);
        EXPECT_TRUE(runUntil([&] { return probe_->validations() == before + 1; })) << name;
        // Its answer moves the check time to now again; the reconsent check goes out too.
        EXPECT_TRUE(runUntil([&] {
            return storage_->lastLoginStatusCheckTime() == platform::Date::now() &&
                   requestsTo("accounts.verifyLogin") == checks + 1;
        })) << name;
        ++checks;
        runUntilIdle();
    }
}

struct FailureCase {
    const char* name;
    bool noSecret;  // the component answers secretKeyNotSet (no stored session secret)
    int errorCode;  // else the identity service's answer
    bool reported;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ValidationFailure : public UserManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ValidationFailure, LogsOutInOrderAndReportsUnlessNoSecret) {
    const auto& c = GetParam();
    signIn();
    makeManager();
    ASSERT_TRUE(refresh()); // logged in
    subprofiles_->setActiveSubprofileWithSegment(tovix::SubprofileUserWithSegment(std::nullopt, subprofile("p-1", "Sam")));
    runUntilIdle();
    ASSERT_EQ(manager_->user()->userId(), "p-1");
    if (c.noSecret)
        probe_->holdNextValidation();
    else
        answerAccountError(c.errorCode, "refused");
    auto unexpected = countPosts(N::VelkProfilesAccountUnexpectedLoggedOut);
    auto loggedIn = countPosts(N::VelkProfilesAccountLoggedIn);
    {
        std::lock_guard lock(reporter_->mutex);
        reporter_->events.clear();
    }
    setLastCheck(61);

    std::optional<VelkUserManager::UserResult> answered;
    manager_->updateUserState([&](VelkUserManager::UserResult r) { answered = r; });
    if (c.noSecret) {
        ASSERT_TRUE(runUntil([&] { return probe_->validations() == 2; }));
        probe_->answerHeld(profiles::UserResult::failure(ProfilesError::secretKeyNotSet()));
    }
    ASSERT_TRUE(runUntil([&] { return answered.has_value(); }));
    const auto& result = *answered;
    ASSERT_FALSE(result);
    if (c.noSecret) {
        EXPECT_EQ(result.error().kind(), ProfilesError::Kind::secretKeyNotSet);
    }
    EXPECT_FALSE(manager_->isLoggedInLastKnown());
    EXPECT_FALSE(subprofiles_->activeSubprofileWithSegment());
    EXPECT_FALSE(manager_->user());
    EXPECT_EQ(unexpected->load(), 1);
    EXPECT_EQ(loggedIn->load(), 0); // nobody asked for this log-out
    auto events = reporter_->all();
    // Every log-out tells the collectors once that the device left the account, as a guest.
    const auto unlinked =
        std::erase_if(events, [](const auto& e) { return e.first == "User.UnlinkedDevice"; });
    EXPECT_EQ(unlinked, 1u);
    if (!c.reported) {
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "StatusLogError");
    EXPECT_EQ(analytics::contextString(events[0].second, "ErrorMessage"), VelkUserManager::logoutReportMessage);
    EXPECT_EQ(analytics::contextString(events[0].second, "ErrorType"), "profile");
    EXPECT_EQ(analytics::contextMap(events[0].second, "AdditionalTags"),
              (platform::AnyMap{{"event", "Logout"}, {"sdk_call_context", "validateUser"}, {"user_logged_out", "true"}}));
}

INSTANTIATE_TEST_SUITE_P(Table, ValidationFailure,
                         ::testing::Values(FailureCase{"SecretKeyNotSet", true, 0, false},
                                           FailureCase{"UnauthorisedUser", false, 403005, true},
                                           FailureCase{"OtherServiceError", false, 400006, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserManagerStateTest, AFailedValidationStillMovesTheCheckTime) {
    makeManager(); // no session: secretKeyNotSet
    EXPECT_FALSE(refresh());
    EXPECT_EQ(probe_->validations(), 1);
    advance(30);
    EXPECT_EQ(refresh().error(), ProfilesError::invalidUser(""));
    EXPECT_EQ(probe_->validations(), 1);
}

TEST_F(UserManagerStateTest, AValidationThatNeverAnswersHoldsLaterRefreshesThirtySecondsOnly) {
    signIn();
    makeManager();
    ASSERT_TRUE(refresh());
    setLastCheck(61);
    probe_->holdNextValidation();
    std::vector<std::string> answers;
    auto record = [&answers](const char* tag) {
        return [&answers, tag](VelkUserManager::UserResult r) {
            answers.push_back(std::string(tag) + ":" + (r ? r.value()->userId() : "failed"));
        };
    };
    manager_->updateUserState(record("held"));
    EXPECT_TRUE(runUntil([&] { return probe_->validations() == 2; }));
    manager_->updateUserState(record("waiting"));
    ASSERT_TRUE(runUntil([&] { return waits_->load() == 3; }));
    // Quiet once the waiter is blocked in its wait, its deadline taken; a time-out the clock
    // reaches keeps it busy until it has answered.
    ASSERT_TRUE(testing::runUntilQuiet());
    double waited = 0;
    while (answers.empty() && waited < 40) {
        advance(1);
        waited += 1;
        ASSERT_TRUE(testing::runUntilQuiet());
    }
    EXPECT_EQ(waited, 30);
    // The waiting refresh answered from the last known state, without logging out.
    EXPECT_EQ(answers, (std::vector<std::string>{"waiting:u-1"}));
    EXPECT_TRUE(manager_->isLoggedInLastKnown());

    // The late answer still applies (here: a failure logs out) but gives no second permit.
    probe_->answerHeld(profiles::UserResult::failure(ProfilesError::invalidUser("late")));
    EXPECT_TRUE(runUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.back(), "held:failed");
    EXPECT_FALSE(manager_->isLoggedInLastKnown());
    // Later refreshes run at once again, one at a time.
    EXPECT_EQ(refresh().error(), ProfilesError::invalidUser(""));
    EXPECT_EQ(probe_->validations(), 2);
}

TEST_F(UserManagerStateTest, ConsentKeepsTheLastAnswerWhenACheckFails) {
    signIn();
    makeManager();
    ASSERT_TRUE(refresh()); // signed in: consent waits for the account's answer
    EXPECT_FALSE(manager_->lastKnownNeedsReconsent());
    EXPECT_FALSE(manager_->isConsentGranted()); // no answer yet
    auto check = [&] {
        auto done = std::make_shared<std::atomic<bool>>(false);
        manager_->updateReconsentState([done](profiles::ReconsentResult) { *done = true; });
        EXPECT_TRUE(runUntil([&] { return done->load(); }));
    };
    answer("accounts.verifyLogin", 200, R"({"errorCode":206001})");
    check();
    EXPECT_TRUE(manager_->lastKnownNeedsReconsent());
    EXPECT_FALSE(manager_->isConsentGranted());
    answer("accounts.verifyLogin", 500, "not json");
    check();
    EXPECT_TRUE(manager_->lastKnownNeedsReconsent());
    EXPECT_FALSE(manager_->isConsentGranted());
    answer("accounts.verifyLogin", 200, R"({"errorCode":0})");
    check();
    EXPECT_FALSE(manager_->lastKnownNeedsReconsent());
    EXPECT_TRUE(manager_->isConsentGranted());
    answer("accounts.verifyLogin", 500, "not json");
    check();
    EXPECT_TRUE(manager_->isConsentGranted());
}

TEST_F(UserManagerStateTest, ThePublisherStartsWhenMadeAndReplaysItsValue) {
    signIn();
    makeManager();
    auto publisher = manager_->isUserLoggedIn();
    EXPECT_TRUE(runUntil([&] { return probe_->validations() == 1; }));
    EXPECT_TRUE(runUntil([&] { return manager_->isLoggedInLastKnown(); }));
    runUntilIdle();
    std::vector<bool> values;
    auto a = publisher.sink([&](bool v) { values.push_back(v); });
    auto b = publisher.sink([&](bool v) { values.push_back(v); });
    runUntilIdle();
    EXPECT_EQ(values, (std::vector<bool>{true, true}));
    EXPECT_EQ(probe_->validations(), 1);
}

// Before any answer of the account's consent check, nobody signed in is a guest, not a viewer
// without consent; once signed in, consent waits for the answer.
TEST_F(UserManagerStateTest, ASignedOutViewerIsAGuestBeforeAnyConsentAnswer) {
    makeManager();
    ASSERT_FALSE(manager_->isLoggedInLastKnown());
    EXPECT_TRUE(manager_->isConsentGranted());
    EXPECT_EQ(subprofiles_->userConsent().consentStatus(), analytics::ConsentStatus::guest);
    signIn();
    manager_->didUpdateProfilesState(platform::notifications::Notification{});
    ASSERT_TRUE(refresh());
    EXPECT_FALSE(manager_->isConsentGranted());
    EXPECT_EQ(subprofiles_->userConsent().consentStatus(), analytics::ConsentStatus::authenticatedNoConsent);
}

// The log-out goes to the collectors once, as a guest's "profile" event; a validation that fails
// with nobody signed in sends none.
TEST_F(UserManagerStateTest, ALogOutIsReportedOnceAsTheDeviceLeavingTheAccount) {
    auto unlinks = [&] {
        std::vector<analytics::ContextDictionary> out;
        for (const auto& [name, context] : reporter_->all())
            if (name == "User.UnlinkedDevice")
                out.push_back(context);
        return out;
    };
    makeManager(); // no session: the first validation fails
    EXPECT_FALSE(refresh());
    EXPECT_TRUE(unlinks().empty()) << "nobody was signed in";

    signIn();
    setLastCheck(61);
    ASSERT_TRUE(refresh());
    answerAccountError(403005, "refused");
    setLastCheck(61);
    EXPECT_FALSE(refresh());
    setLastCheck(61);
    EXPECT_FALSE(refresh());
    const auto sent = unlinks();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(analytics::contextString(sent[0], "EventFamilyNameKey"), "User");
    EXPECT_EQ(analytics::contextString(sent[0], "UserEventCategory"), "profile");
    EXPECT_EQ(analytics::contextString(sent[0], "UserEventElement"), "logout");
    EXPECT_EQ(sent[0]["consented"], analytics::enumValue(analytics::ConsentStatus::guest));
    EXPECT_FALSE(analytics::contextString(sent[0], "accountId")) << "no account once signed out";
}

} // namespace
} // namespace usermanagertest
