/*
 * Checks how a coordinator tree gains, loses and finds children, with a HostCoordinator at the top
 * and recording screen coordinators below it. Each test builds a small tree, changes it and reads
 * childCoordinators or parentCoordinator to see the effect. A parent owns its children while a
 * child only points back weakly, and adding a child does not set its parent. Tests therefore hold
 * their own shared pointers to whatever they inspect after a removal.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/tests/UiTest.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "testing/DebugChecks.hpp"

using namespace routingtest;
using tovix::VelkCoordinator;
using tovix::VelkLink;
using tovix::VelkScreenType;

namespace {
class CoordinatorTree : public platform::ui::tests::UiTest {
protected:
    std::shared_ptr<RecordingScreenCoordinator>
    screen(std::shared_ptr<platform::ui::ViewController> vc = nullptr) {
        // Screens made without a controller need distinct root view controllers, because add drops
        // a coordinator whose root is already present. Passing a controller in is how a test makes
        // two coordinators collide on purpose.
        return std::make_shared<RecordingScreenCoordinator>(VelkScreenType::search(), nullptr, std::move(vc));
    }
    std::shared_ptr<HostCoordinator> host = std::make_shared<HostCoordinator>();
};
} // namespace

TEST_F(CoordinatorTree, StartsEmpty) {
    EXPECT_TRUE(host->childCoordinators().empty());
    EXPECT_EQ(host->parentCoordinator(), nullptr);
}

TEST_F(CoordinatorTree, AddDedupesByRootViewControllerAndRemoveGoesByIdentity) {
    auto a = screen();
    host->add(a);
    host->add(a);
    host->add(screen(a->rootViewController()));
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(host->childCoordinators()[0], a);
    // Adding does not set the parent.
    EXPECT_EQ(a->parentCoordinator(), nullptr);

    // This coordinator shares a's root view controller but is another object, so a stays, even
    // though add counted such a pair as duplicates.
    host->remove(screen(a->rootViewController()));
    EXPECT_EQ(host->childCoordinators().size(), 1u);
    host->removeChild(a);
    EXPECT_TRUE(host->childCoordinators().empty());
}

TEST_F(CoordinatorTree, RemoveAllEmptiesTheSubtreeDepthFirst) {
    auto child = screen();
    auto grandchild = screen();
    auto great = screen();
    host->add(child);
    child->add(grandchild);
    grandchild->add(great);
    grandchild->setParentCoordinator(child);
    host->removeAllChildCoordinators();
    EXPECT_TRUE(host->childCoordinators().empty());
    EXPECT_TRUE(child->childCoordinators().empty());
    EXPECT_TRUE(grandchild->childCoordinators().empty());
    // A former child still held elsewhere keeps its parent pointer.
    EXPECT_EQ(grandchild->parentCoordinator(), child);
}

TEST_F(CoordinatorTree, KeepOnlyLeavesOneEntry) {
    auto a = screen();
    auto b = screen();
    host->add(std::vector<std::shared_ptr<VelkCoordinator>>{a, b});
    b->add(screen());
    host->keepOnly(a);
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(host->childCoordinators()[0], a);
    // The dropped child is not emptied.
    EXPECT_EQ(b->childCoordinators().size(), 1u);
}

TEST_F(CoordinatorTree, FindCoordinatorReturnsTheLastMatch) {
    auto shared = platform::ui::ViewController::create();
    auto a = screen();
    auto b = screen();
    auto inA = screen(shared);
    auto inB = screen(shared);
    a->add(inA);
    b->add(inB);
    host->add(std::vector<std::shared_ptr<VelkCoordinator>>{a, b});
    // Both inA and inB match, and b was added after a, so the match under b wins. The search also
    // covers the coordinator it starts from and gives null when nothing matches.
    EXPECT_EQ(host->findCoordinator(shared), inB);
    EXPECT_EQ(host->findCoordinator(host->rootViewController()), host);
    EXPECT_EQ(host->findCoordinator(platform::ui::ViewController::create()), nullptr);
}

TEST_F(CoordinatorTree, ExpiredChildrenLeaveByRootViewController) {
    auto a = screen();
    auto b = screen();
    host->add(std::vector<std::shared_ptr<VelkCoordinator>>{a, b});
    // The list names the controllers that are leaving, not those that stay: an empty list removes
    // no child, and a's controller removes a alone.
    host->willReplaceNavViewControllers({});
    EXPECT_EQ(host->childCoordinators().size(), 2u);
    host->willReplaceNavViewControllers({a->rootViewController()});
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(host->childCoordinators()[0], b);
}

TEST_F(CoordinatorTree, DismissalDelegateOnlyForDelegatingCoordinators) {
    auto delegating = screen();
    auto plain = std::make_shared<PlainScreenCoordinator>(VelkScreenType::search());
    host->setAsDismissalDelegate(delegating);
    host->setAsDismissalDelegate(plain);
    EXPECT_EQ(delegating->delegate.lock(),
              std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(host));

    host->add(delegating);
    // The child holds its delegate weakly, hence the lock; a dismissal request reaching the host
    // takes that child out of the tree.
    delegating->delegate.lock()->didRequestDismiss(delegating);
    EXPECT_TRUE(host->childCoordinators().empty());
}

TEST_F(CoordinatorTree, ParentIsHeldWeakly) {
    auto child = screen();
    {
        auto parent = std::make_shared<HostCoordinator>();
        parent->add(child);
        child->setParentCoordinator(parent);
        EXPECT_EQ(child->parentCoordinator(), parent);
    }
    // The block held the last strong reference to the parent. If the child owned its parent, the
    // two would keep each other alive.
    EXPECT_EQ(child->parentCoordinator(), nullptr);
}

TEST_F(CoordinatorTree, StartChildAddsThenStarts) {
    auto a = screen();
    host->startChild(a);
    EXPECT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(a->starts, 1);
}

TEST_F(CoordinatorTree, ChangingTheTreeOffTheMainThreadStops) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style runs the death test in a freshly started process instead of a bare fork, which
    // matters because the statements below start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto a = screen();
    // The statement runs in the child process, so the host in this process is untouched and the
    // next check starts from the same tree.
    EXPECT_DEATH(std::thread([&] { host->add(a); }).join(), "VelkCoordinator.add called off the main thread");
    EXPECT_DEATH(std::thread([&] {
                     host->route(VelkLink("/search"), false, tovix::VelkRoutingPresentType::navPush());
                 }).join(),
                 "VelkCoordinator.route called off the main thread");
}
