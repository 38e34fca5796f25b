// The reconsent watch: asked on every activation, opened at the first quiet moment (nothing
// presented over the root, an ordinary front view, no pending deep link), once per answer.
#include <gtest/gtest.h>

#include "src/ios/Application/Core/tests/AppTestSupport.hpp"

namespace apptest {
namespace {

using tovix::VelkScreenType;

// Drives the coordinator's reconsent watch with scripted answers and a clock the tests advance by
// hand. A positive answer marks reconsent as required and starts a one-second timer; a tick that
// finds nothing presented over the root marks the page as presentable. The page opens once both
// marks are set, the front view is ordinary and no deep link is pending. Opening it clears both
// marks and stops the timer, and pages() counts the openings.
class ReconsentTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        coordinator = makeCoordinator();
        window = platform::ui::Window::create();
        window->setRootViewController(coordinator->rootViewController());
        window->makeKeyAndVisible();
        coordinator->window = window;
        showFront(VelkScreenType::home());
    }
    void TearDown() override {
        // The coordinator goes before the base fixture is taken down.
        coordinator.reset();
        AppTest::TearDown();
    }
    // The answer comes on the account component's thread, then hops to main.
    void answer(std::optional<bool> reconsent) {
        provider_->manager->reconsentAnswer = reconsent;
        coordinator->checkReconsent();
        // Joining first makes sure the answer has already been passed to the main queue; draining
        // before that could miss it.
        provider_->manager->join();
        runUntilIdle();
    }
    int pages() const { return static_cast<int>(provider_->manager->reconsentPages.size()); }
    void presentModal() {
        modal = std::make_shared<platform::ui::ViewController>();
        coordinator->rootViewController()->present(modal, false);
        runUntilIdle();
    }

    std::shared_ptr<tovix::AppCoordinator> coordinator;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> modal;
};

TEST_F(ReconsentTest, PositiveAnswerOpensThePageAtTheFirstTick) {
    answer(true);
    EXPECT_TRUE(provider_->manager->reconsentAnsweredOffMain);
    EXPECT_TRUE(coordinator->isReconsentRequired.get());
    EXPECT_TRUE(coordinator->isReconsentTimerRunning());
    // One hundredth short of the interval, so nothing opens yet; the next 0.01 completes the
    // second and brings the first tick.
    advance(0.99);
    EXPECT_EQ(pages(), 0);
    advance(0.01);
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(provider_->manager->reconsentPages[0], coordinator->rootViewController());
    EXPECT_FALSE(coordinator->isReconsentRequired.get());
    EXPECT_FALSE(coordinator->isReconsentPresentable.get());
    EXPECT_FALSE(coordinator->isReconsentTimerRunning());
    advance(5);
    EXPECT_EQ(pages(), 1) << "once per answer";
}

TEST_F(ReconsentTest, WaitsForAModalScreenToGo) {
    presentModal();
    answer(true);
    // Three ticks pass, but each finds the modal screen and none marks the page as presentable.
    // That is why a further second is needed after the dismissal.
    advance(3);
    EXPECT_EQ(pages(), 0);
    modal->dismiss(false);
    runUntilIdle();
    advance(1);
    EXPECT_EQ(pages(), 1);
}

TEST_F(ReconsentTest, WaitsForAPendingDeepLink) {
    coordinator->setDeepLinkURL(*platform::Url::parse("ftp://nowhere.test/x"), std::nullopt);
    answer(true);
    advance(2);
    EXPECT_EQ(pages(), 0);
    coordinator->deepLinkURL.set(std::nullopt);
    // The ticks during the wait already marked the page as presentable, so clearing the link opens
    // it at once, without advancing the clock.
    EXPECT_EQ(pages(), 1);
}

TEST_F(ReconsentTest, WaitsForAnOrdinaryFrontView) {
    showFront(VelkScreenType::subprofileWhosWatching(true));
    answer(true);
    advance(2);
    EXPECT_EQ(pages(), 0);
    showFront(VelkScreenType::home());
    // As with the deep link, the change of front view itself triggers the opening; no further tick
    // is needed.
    EXPECT_EQ(pages(), 1);
}

TEST_F(ReconsentTest, NegativeAnswerStopsTheWatchButKeepsTheLastTick) {
    presentModal();
    answer(true);
    modal->dismiss(false);
    runUntilIdle();
    showFront(VelkScreenType::splash());
    advance(1); // a tick finds nothing presented; the splash screen holds the page back
    EXPECT_TRUE(coordinator->isReconsentPresentable.get());
    // A negative answer ends the timer but leaves the presentable mark from the last tick, which
    // the positive answer below then uses.
    answer(false);
    EXPECT_FALSE(coordinator->isReconsentTimerRunning());
    EXPECT_EQ(pages(), 0);
    showFront(VelkScreenType::home());
    answer(true);
    EXPECT_EQ(pages(), 1) << "at once, without waiting for a tick";
}

// The second positive answer arrives while the watch is running and must not lead to a second
// page.
TEST_F(ReconsentTest, TwoPositiveAnswersWatchOnce) {
    answer(true);
    answer(true);
    advance(1);
    EXPECT_EQ(pages(), 1);
    answer(true);
    EXPECT_TRUE(coordinator->isReconsentTimerRunning()) << "a later answer watches again";
}

TEST_F(ReconsentTest, FailedCheckKeepsTheState) {
    answer(std::nullopt);
    EXPECT_FALSE(coordinator->isReconsentRequired.get());
    answer(true);
    // The modal screen keeps the page from opening, which would clear the required mark and hide
    // what the failed check does to it.
    presentModal();
    answer(std::nullopt);
    EXPECT_TRUE(coordinator->isReconsentRequired.get());
}

} // namespace
} // namespace apptest
