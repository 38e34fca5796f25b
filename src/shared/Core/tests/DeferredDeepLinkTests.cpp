/*
 * Drives a manager that holds one deep-link block and, when asked to perform it, queues it on the
 * main queue for a later turn. The cases pump that queue by hand to look at the state between the
 * call and the run. Together they fix the slot's rules: performing reports whether a block was
 * stored, a new block replaces the old one, and the slot is emptied when the queued work runs, not
 * when it is queued. The last test maps login states to initial screens.
 */
#include <gtest/gtest.h>

#include "src/shared/Core/VelkAppInitialScreen.hpp"
#include "src/shared/Core/VelkDeferredDeepLinkManager.hpp"
#include "testing/MainQueuePump.hpp"

using tovix::VelkDeferredDeepLinkManager;

class DeferredDeepLink : public testing::MainQueueTest {
protected:
    std::shared_ptr<VelkDeferredDeepLinkManager> manager = VelkDeferredDeepLinkManager::create();
    int runs = 0;
};

TEST_F(DeferredDeepLink, EmptyManagerQueuesNothing) {
    EXPECT_FALSE(manager->performDeepLink());
    EXPECT_EQ(runUntilIdle(), 0u);
}

TEST_F(DeferredDeepLink, RunsOnceInALaterTurnThenEmptiesTheSlot) {
    manager->setDeepLink([&] { ++runs; });
    EXPECT_TRUE(manager->performDeepLink());
    EXPECT_EQ(runs, 0);
    runUntilIdle();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager->deepLinkBlock());
    EXPECT_FALSE(manager->performDeepLink());
}

TEST_F(DeferredDeepLink, ReplacedOrClearedBlocksNeverRun) {
    int first = 0;
    manager->setDeepLink([&] { ++first; });
    manager->setDeepLink([&] { ++runs; });
    EXPECT_TRUE(manager->performDeepLink());
    runUntilIdle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(runs, 1);

    manager->setDeepLink([&] { ++runs; });
    manager->clear();
    EXPECT_FALSE(manager->performDeepLink());
}

TEST_F(DeferredDeepLink, ABlockStoredBeforeTheWorkItemRunsIsDropped) {
    int later = 0;
    manager->setDeepLink([&] { ++runs; });
    EXPECT_TRUE(manager->performDeepLink());
    // The queued item keeps the block it was given at the call, then empties the slot when it
    // runs, so this newer block is lost.
    manager->setDeepLink([&] { ++later; });
    runUntilIdle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(manager->performDeepLink());
}

TEST_F(DeferredDeepLink, TwoCallsBeforeTheQueueRunsRunTheBlockTwice) {
    manager->setDeepLink([&] { ++runs; });
    EXPECT_TRUE(manager->performDeepLink());
    // The slot is still full after the first call, so a second copy is queued.
    EXPECT_TRUE(manager->performDeepLink());
    runUntilIdle();
    EXPECT_EQ(runs, 2);
}

TEST_F(DeferredDeepLink, AReleasedManagerStillRunsItsQueuedBlock) {
    manager->setDeepLink([&] { ++runs; });
    manager->performDeepLink();
    // Drops the fixture's reference before the queue runs; the queued work must therefore not
    // depend on the manager staying alive.
    manager.reset();
    runUntilIdle();
    EXPECT_EQ(runs, 1);
}

namespace {
class FixedLoginState : public tovix::VelkAppInitialScreenManagerProtocol {
public:
    explicit FixedLoginState(tovix::VelkLoginState s) : state(std::move(s)) {}
    // The one input a case supplies; initialScreen comes from the base and follows this state.
    tovix::VelkLoginState loginState() const override { return state; }
    tovix::VelkLoginState state;
};
restkit::Subprofile subprofile(std::string uid) {
    restkit::DatasetContainer c;
    c.uid = std::move(uid);
    c.namespace_ = "profile";
    return *restkit::Subprofile::make(c);
}
} // namespace

TEST(AppInitialScreen, FollowsTheLoginState) {
    using tovix::VelkAppInitialScreen;
    using tovix::VelkLoginState;
    auto home = FixedLoginState(VelkLoginState::loggedIn(subprofile("u1"))).initialScreen();
    EXPECT_EQ(home, VelkAppInitialScreen::home(subprofile("u1")));
    EXPECT_TRUE(home.deepLinkingPerfomable());
    // Logged in without a chosen sub-profile leads to the list, where deep links may not run yet.
    auto list = FixedLoginState(VelkLoginState::loggedIn(std::nullopt)).initialScreen();
    EXPECT_EQ(list.kind(), VelkAppInitialScreen::Case::profileList);
    EXPECT_FALSE(list.deepLinkingPerfomable());
    auto out = FixedLoginState(VelkLoginState::loggedOut()).initialScreen();
    EXPECT_EQ(out.kind(), VelkAppInitialScreen::Case::loginUplift);
    EXPECT_FALSE(out.deepLinkingPerfomable());
}
