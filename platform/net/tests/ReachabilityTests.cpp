/*
 * Checks how a reachability monitor reports changes of the simulated network, and how creating or
 * starting one fails when the simulation is told to. The fixture holds a scope that sets the
 * network to Wi-Fi with working monitors, and the tests switch the kind through state that the
 * whole process shares. A report does not arrive inside the switch, so a test first runs the main
 * queue, or waits on a future when the monitor was given its own queue, and then looks at what was
 * logged.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <vector>

#include "platform/net/Reachability.hpp"
#include "platform/net/tests/ScopedNetworkConditions.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::net;

namespace {

class ReachabilityTest : public testing::MainQueueTest {
protected:
    // The network scope is the inner one: it opens after the base fixture is set up and closes
    // before that is torn down.
    void SetUp() override {
        MainQueueTest::SetUp();
        network_.emplace();
    }
    void TearDown() override {
        network_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<tests::ScopedNetworkConditions> network_;

    // Records what the callbacks saw: "reachable:<kind>" or "unreachable".
    std::shared_ptr<Reachability> startedMonitor(std::vector<std::string>& log) {
        auto made = Reachability::create();
        EXPECT_TRUE(made.isSuccess());
        auto monitor = made.value();
        // Both handlers keep a reference to the caller's log, so the log has to outlive the
        // monitor.
        monitor->setWhenReachable(
            [&log](Reachability& r) { log.push_back(std::string("reachable:") + describe(r.connection())); });
        monitor->setWhenUnreachable([&log](Reachability&) { log.push_back("unreachable"); });
        EXPECT_TRUE(monitor->startNotifier().isSuccess());
        return monitor;
    }
};

TEST_F(ReachabilityTest, ChangesAreReportedOnTheMainQueueInALaterTurn) {
    std::vector<std::string> log;
    auto monitor = startedMonitor(log);
    EXPECT_EQ(monitor->connection(), ConnectionKind::wifi);

    NetworkConditions::setConnection(ConnectionKind::cellular);
    EXPECT_TRUE(log.empty());
    runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"reachable:Cellular"});

    NetworkConditions::setConnection(ConnectionKind::cellular); // no change, no report
    // Two changes are made before the queue runs and both are reported in order, so reports are
    // not merged into the latest kind.
    NetworkConditions::setConnection(ConnectionKind::unavailable);
    NetworkConditions::setConnection(ConnectionKind::wifi);
    runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"reachable:Cellular", "unreachable", "reachable:WiFi"}));

    NetworkConditions::setConnection(ConnectionKind::none);
    runUntilIdle();
    EXPECT_EQ(log.back(), "unreachable");
    EXPECT_FALSE(NetworkConditions::isReachable());
}

TEST_F(ReachabilityTest, StoppedOrReleasedMonitorsReportNothing) {
    std::vector<std::string> stoppedLog, releasedLog;
    auto stopped = startedMonitor(stoppedLog);
    auto released = startedMonitor(releasedLog);
    stopped->stopNotifier();
    EXPECT_FALSE(stopped->isNotifierRunning());
    // The change comes while the second monitor is still started, and that monitor is dropped
    // before the queue runs, so a report already on its way has to be discarded too.
    NetworkConditions::setConnection(ConnectionKind::cellular);
    released.reset();
    runUntilIdle();
    EXPECT_TRUE(stoppedLog.empty());
    EXPECT_TRUE(releasedLog.empty());
}

TEST_F(ReachabilityTest, CreatingOrStartingCanFail) {
    NetworkConditions::setMonitorCreationFails(true);
    auto made = Reachability::create();
    ASSERT_TRUE(made.isFailure());
    EXPECT_EQ(made.error().code(), ReachabilityError::unableToCreate);

    NetworkConditions::setMonitorCreationFails(false);
    NetworkConditions::setMonitorStartFails(true);
    auto monitor = Reachability::create().value();
    std::vector<std::string> log;
    monitor->setWhenReachable([&](Reachability&) { log.push_back("r"); });
    auto started = monitor->startNotifier();
    ASSERT_TRUE(started.isFailure());
    EXPECT_EQ(started.error().code(), ReachabilityError::unableToStart);
    EXPECT_FALSE(monitor->isNotifierRunning());
    // A monitor that did not start still reads the current kind.
    NetworkConditions::setConnection(ConnectionKind::cellular);
    // Gives a wrongly sent report the chance to show; without this the empty log would prove
    // nothing.
    runUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(monitor->connection(), ConnectionKind::cellular);
}

// A case's network goes with its scope, with what it switched inside it; started monitors hear
// the kind come back.
TEST_F(ReachabilityTest, AScopedNetworkGivesBackTheOneFromBefore) {
    network_->setConnection(ConnectionKind::cellular);
    network_->setMonitorCreationFails(true);
    std::vector<std::string> log;
    std::shared_ptr<Reachability> monitor;
    {
        // Starts from Wi-Fi and working monitors whatever the outer scope had set, which is what
        // lets startedMonitor succeed here.
        tests::ScopedNetworkConditions inner;
        EXPECT_EQ(NetworkConditions::connection(), ConnectionKind::wifi);
        EXPECT_FALSE(NetworkConditions::monitorCreationFails());
        monitor = startedMonitor(log);
        inner.setMonitorStartFails(true);
        inner.setConnection(ConnectionKind::unavailable);
        EXPECT_TRUE(NetworkConditions::monitorStartFails());
    }
    EXPECT_EQ(NetworkConditions::connection(), ConnectionKind::cellular);
    EXPECT_TRUE(NetworkConditions::monitorCreationFails());
    EXPECT_FALSE(NetworkConditions::monitorStartFails());
    // Both reports are still queued at this point: the loss of the network inside the scope and
    // the return to cellular at its end.
    runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"unreachable", "reachable:Cellular"}));
}

TEST_F(ReachabilityTest, ReportsGoToTheGivenQueue) {
    auto queue = dispatch::DispatchQueue::create("reachability.test");
    auto monitor = Reachability::create(queue).value();
    std::promise<bool> onQueue;
    monitor->setWhenUnreachable([&](Reachability&) { onQueue.set_value(queue->isCurrent()); });
    ASSERT_TRUE(monitor->startNotifier().isSuccess());
    NetworkConditions::setConnection(ConnectionKind::unavailable);
    auto f = onQueue.get_future();
    // The monitor's queue runs by itself, so the test waits on the future and does not pump the
    // main queue.
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(f.get());
}

} // namespace
