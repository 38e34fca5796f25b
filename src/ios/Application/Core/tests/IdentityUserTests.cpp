// The identity of user-data calls: the sub-profile user, the account context, the writes
// without an identity, and the identity read on other threads.
#include <gtest/gtest.h>

#include <thread>

#include "src/ios/Application/Core/QuilloSubprofileUser.hpp"
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"
#include "src/shared/Core/Profiles.hpp"

namespace usermanagertest {
namespace {

using tovix::VelkQuilloInteractError;

// The loop runs once with a real id and once with an empty one, so an empty id must come back as
// it is, not be replaced or refused.
TEST(QuilloSubprofileUserTest, CarriesTheIdAndNothingElse) {
    for (const std::string id : {"p-7", ""}) {
        const tovix::QuilloSubprofileUser user(id);
        EXPECT_EQ(user.userId(), id);
        EXPECT_EQ(user.userUIDSignature(), "");
        EXPECT_EQ(user.usersignatureTimestamp(), "");
        EXPECT_EQ(user.userEmail(), "");
        EXPECT_EQ(user.userDisplayName(), "");
        EXPECT_EQ(user.accountType(), profiles::GigyaAccountType::standard);
        // These getters are joined with "or", so a single value that is present fails the check.
        // The strings above are compared with "" instead, because they report a missing value as
        // empty text.
        EXPECT_FALSE(user.userFirstName() || user.userLastName() || user.userPreferredName() || user.userPostCode() ||
                     user.userState() || user.userLocationId() || user.userRegion() || user.userBirthDay() ||
                     user.userBirthMonth() || user.userBirthYear() || user.userSuburb() || user.userContactPhone() ||
                     user.userCountry() || user.userGender() || user.voted() || user.userCity());
    }
}

// A null user yields no identity at all, which callers can test, whereas a sub-profile user yields
// one whose display name is empty and whose account type is standard.
TEST(GigyaUserTest, NoUserGivesNoIdentity) {
    EXPECT_FALSE(tovix::GigyaUser::make(nullptr));
    auto identity = tovix::GigyaUser::make(std::make_shared<tovix::QuilloSubprofileUser>("p-1"));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->userId(), "p-1");
    EXPECT_EQ(identity->accountDisplayName(), "");
    EXPECT_EQ(identity->accountType(), profiles::GigyaAccountType::standard);
}

class IdentityTest : public UserManagerTest {};

TEST_F(IdentityTest, TheAccountContextIsAbsentWhenLoggedOutAndReadsTheAccountOtherwise) {
    // The manager is made before the sign-in, so it starts logged out. The later refresh is what
    // lets it read the account.
    makeManager();
    EXPECT_FALSE(manager_->isLoggedIn());
    EXPECT_FALSE(manager_->displayName() || manager_->uid() || manager_->accountType() || manager_->email());
    signIn(kKidAccountAnswer);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(manager_->displayName(), "Kid");
    EXPECT_EQ(manager_->uid(), "u-2");
    EXPECT_EQ(manager_->accountType(), "Velk_Kid");
    EXPECT_EQ(manager_->email(), "kid@example.org");
    // The context reads the account even while a sub-profile is the identity.
    manager_->updateUser(subprofile("p-1", "Sam"));
    EXPECT_EQ(manager_->uid(), "u-2");
    EXPECT_EQ(manager_->user()->userId(), "p-1");
}

TEST_F(IdentityTest, TheSubprofileIdentityLastsUntilTheNextStateUpdate) {
    // Here the sign-in comes first, and the identity is the account's own id, u-1, once the
    // refresh has succeeded.
    signIn();
    makeManager();
    ASSERT_TRUE(refresh());
    EXPECT_EQ(manager_->user()->userId(), "u-1");
    // The choice reaches the manager through the sub-profile manager, not through updateUser, and
    // is read after the queue has been pumped.
    subprofiles_->setActiveSubprofileWithSegment(tovix::SubprofileUserWithSegment(std::nullopt, subprofile("p-1", "Sam")));
    runUntilIdle();
    EXPECT_EQ(manager_->user()->userId(), "p-1");
    subprofiles_->setActiveSubprofileWithSegment(tovix::SubprofileUserWithSegment(std::nullopt, subprofile("p-2", "Jo")));
    runUntilIdle();
    EXPECT_EQ(manager_->user()->userId(), "p-2");
    setLastCheck(61);
    ASSERT_TRUE(refresh());
    // Nobody deselected p-2. The refreshed account state simply replaces the sub-profile identity,
    // so u-1 is back.
    EXPECT_EQ(manager_->user()->userId(), "u-1");
}

TEST_F(IdentityTest, WithoutIdentityBothWritesFailAtOnce) {
    signIn();
    makeManager();
    ASSERT_TRUE(refresh());
    // The account is still signed in at this point. The writes below are refused because the
    // identity is missing, not because the session ended.
    manager_->updateUser(std::nullopt);
    EXPECT_FALSE(manager_->user());
    std::optional<platform::Result<bool, VelkQuilloInteractError>> progress;
    manager_->updateVideoProgress("HN1", 5, 10, false, [&](auto r) { progress = r; });
    ASSERT_TRUE(progress); // on the caller's thread, before returning
    EXPECT_EQ(progress->error(), VelkQuilloInteractError::userNotLoggedIn());
    std::optional<VelkQuilloInteractError> failure;
    // The handle is kept in a local so that the subscription lasts to the end of the test. Nothing
    // pumps the queue before the next check, so the failure has to arrive during the sink call
    // itself.
    auto sub = manager_->addLivestream("HN1").sink([&](const auto& c) { if (c.isFailure()) failure = c.error(); }, [](const auto&) {});
    EXPECT_EQ(failure, VelkQuilloInteractError::userNotLoggedIn());
}

TEST_F(IdentityTest, TheIdentityMayBeReadOnOtherThreadsWhileMainWritesIt) {
    signIn();
    makeManager();
    ASSERT_TRUE(refresh());
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            // The identity is taken once into a local, so the test for presence and the read of
            // the id concern the same value even if the main thread clears it in between.
            if (auto u = manager_->user()) {
                EXPECT_FALSE(u->userId().empty());
            }
            ++reads;
        }
    });
    // At least 200 writes are made, and more until 200 reads have happened, since the reader
    // thread may start late. Even rounds clear the identity and odd ones set it: 0 gives none, 1
    // gives p-1, 2 gives none.
    for (int i = 0; i < 200 || reads.load() < 200; ++i)
        manager_->updateUser(i % 2 ? std::optional<restkit::Subprofile>(subprofile("p-" + std::to_string(i), "x"))
                                   : std::nullopt);
    // The flag must be set before the join, or the reader would loop for ever and the join would
    // not return.
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
}

} // namespace
} // namespace usermanagertest
