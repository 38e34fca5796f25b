/*
 * Drives a cast context against a simulated receiver on a hand-moved clock and checks what comes
 * out: the state, the notifications and the listener events. Calls such as startSession change the
 * state at once but deliver their notifications and events in later turns, so a test acts, pumps
 * with runUntilIdle or advance, and then compares. The fixture records the notifications twice, as
 * the state found on delivery and as the state carried in the payload, next to the listener's
 * lines. Failed starts run as a parameterised suite on the same fixture. The last tests cover the
 * shared context, which they swap out for the length of a scope, and the main-thread rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cast/CastError.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/cast/tests/CastTest.hpp"
#include "platform/cast/tests/ScopedCastContext.hpp"
#include "testing/DebugChecks.hpp"

namespace platform::cast::tests {
namespace {

// Writes down every session event as one short line.
class RecordingListener : public SessionManagerListener {
public:
    std::vector<std::string> events;

    // Gives a leading space and the number, or nothing without an error, so one comparison covers
    // both the event and its cause: a code of 7 turns didEnd into "didEnd 7", a plain end stays
    // "didEnd".
    static std::string code(const std::optional<Error>& e) {
        return e ? " " + std::to_string(e->code()) : "";
    }
    void sessionManagerWillStartSession(const Manager&, const Session&) override {
        events.push_back("willStart");
    }
    void sessionManagerDidStartSession(const Manager&, const Session&) override {
        events.push_back("didStart");
    }
    void sessionManagerDidStartCastSession(const Manager&, const Session&) override {
        events.push_back("didStartCast");
    }
    void sessionManagerDidFailToStartSession(const Manager&, const Session&, const Error& e) override {
        events.push_back("didFailToStart" + code(e));
    }
    void sessionManagerDidFailToStartCastSession(const Manager&, const Session&, const Error& e) override {
        events.push_back("didFailToStartCast" + code(e));
    }
    void sessionManagerWillEndSession(const Manager&, const Session&) override {
        events.push_back("willEnd");
    }
    void sessionManagerDidEndSession(const Manager&, const Session&, const std::optional<Error>& e) override {
        events.push_back("didEnd" + code(e));
    }
    void sessionManagerDidEndCastSession(const Manager&, const Session&,
                                         const std::optional<Error>& e) override {
        events.push_back("didEndCast" + code(e));
    }
};

using Strings = std::vector<std::string>;

class CastSessionTest : public CastTest {
protected:
    // The base set-up must run first, since it creates the centre and the context used here.
    // Observer and listener are in place before a test offers a device, so the recordings start
    // with the first change.
    void SetUp() override {
        CastTest::SetUp();
        token_ = center_->addObserver(
            kCastStateDidChangeNotification, {}, nullptr, [this](const notifications::Notification& n) {
                auto object = n.objectAs<CastContext>();
                // The handler reads the state afresh from the object.
                states_.push_back(object == context_ ? static_cast<int>(object->castState()) : -1);
                // Here -1 stands for a payload without an integer under the state key.
                reported_.push_back(n.userInfo[kCastStateKey].asInt().value_or(-1));
            });
        listener_ = std::make_shared<RecordingListener>();
        context_->sessionManager()->addListener(listener_);
    }

    notifications::NotificationToken token_;
    // The state found when the handler runs, which may be newer than the change that caused the
    // notification.
    std::vector<int> states_;
    // The state each notification carried when it was posted; compared with states_ to tell the
    // two apart.
    std::vector<std::int64_t> reported_;
    // Owned by the fixture; one test resets it to see the manager cope with a listener that is
    // gone.
    std::shared_ptr<RecordingListener> listener_;
};

// The numbers are the states as integers: 0 without devices, 1 not connected, 2 connecting, 3 with
// a connected session. Since the test pumps after each change, the state found and the state
// reported agree throughout.
TEST_F(CastSessionTest, StateRunsThroughConnectAndDisconnectWithANotificationPerChange) {
    EXPECT_EQ(context_->castState(), CastState::noDevicesAvailable);
    context_->addDevice(device_);
    EXPECT_TRUE(states_.empty()); // posted later, never inside the call
    runUntilIdle();
    EXPECT_EQ(states_, (std::vector<int>{1}));

    ASSERT_TRUE(context_->sessionManager()->startSession(device_));
    EXPECT_EQ(context_->castState(), CastState::connecting);
    runUntilIdle();
    EXPECT_EQ(states_, (std::vector<int>{1, 2}));
    // runUntilIdle runs what is queued but does not move the clock, so the connection, which needs
    // its delay to pass, is still open.
    EXPECT_FALSE(context_->sessionManager()->hasConnectedSession());
    EXPECT_FALSE(device_->isConnected());

    // Moving the clock also runs the work that falls due, so no extra pump is needed before the
    // checks.
    advance(device_->connectionDelay());
    EXPECT_EQ(states_, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(context_->sessionManager()->hasConnectedSession());
    EXPECT_TRUE(context_->sessionManager()->hasConnectedCastSession());
    ASSERT_TRUE(context_->sessionManager()->currentSession()->remoteMediaClient());
    EXPECT_EQ(device_->launchedApplicationID(), kAppID); // the receiver app of the criteria

    ASSERT_TRUE(context_->sessionManager()->endSession());
    runUntilIdle();
    // Ending falls back to 1 and not 0, because the device is still on offer; removing it below
    // gives the 0.
    EXPECT_EQ(states_, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_FALSE(context_->sessionManager()->hasConnectedSession());
    EXPECT_FALSE(context_->sessionManager()->currentSession());

    context_->removeDevice(device_);
    runUntilIdle();
    EXPECT_EQ(states_, (std::vector<int>{1, 2, 3, 1, 0}));
    EXPECT_EQ(reported_, (std::vector<std::int64_t>{1, 2, 3, 1, 0}));
}

TEST_F(CastSessionTest, AHandlerReadsTheStateOfItsOwnTurnNotTheOnePosted) {
    context_->addDevice(device_);
    // Without a delay the whole connection fits into the one runUntilIdle below, with no advance.
    device_->setConnectionDelay(0);
    ASSERT_TRUE(context_->sessionManager()->startSession(device_));
    runUntilIdle();
    // Three changes were posted (1, 2, 3); the first two handlers run before the connection and
    // find the device connecting.
    EXPECT_EQ(reported_, (std::vector<std::int64_t>{1, 2, 3}));
    // The first notification carries 1, but startSession had already made the state 2 before any
    // handler ran; the second carries and finds 2, the third 3.
    EXPECT_EQ(states_, (std::vector<int>{2, 2, 3}));
}

TEST_F(CastSessionTest, ListenersHearEachStepInOrderAfterTheCallReturns) {
    context_->addDevice(device_);
    ASSERT_TRUE(context_->sessionManager()->startSession(device_));
    EXPECT_TRUE(listener_->events.empty());
    runUntilIdle();
    EXPECT_EQ(listener_->events, (Strings{"willStart"}));
    advance(device_->connectionDelay());
    EXPECT_EQ(listener_->events, (Strings{"willStart", "didStart", "didStartCast"}));

    ASSERT_TRUE(context_->sessionManager()->endSession());
    // Ending queues its events as well: the three from the start are still alone until the next
    // pump.
    EXPECT_EQ(listener_->events.size(), 3u);
    runUntilIdle();
    EXPECT_EQ(listener_->events,
              (Strings{"willStart", "didStart", "didStartCast", "willEnd", "didEnd", "didEndCast"}));
}

TEST_F(CastSessionTest, TheDeviceDroppingTheSessionEndsItWithAnError) {
    connect();
    // Drops the events of the connection, so that what remains comes from the disconnect.
    listener_->events.clear();
    device_->disconnect();
    runUntilIdle();
    // Built the way the listener writes it, with the space in front. An end asked for by the app
    // carries no code; this one has it in both end events.
    const std::string code = " " + std::to_string(static_cast<int>(CastErrorCode::disconnected));
    EXPECT_EQ(listener_->events, (Strings{"willEnd", "didEnd" + code, "didEndCast" + code}));
    EXPECT_EQ(context_->castState(), CastState::notConnected);
}

TEST_F(CastSessionTest, AStartIsRefusedWhileASessionExistsOrForADeviceNotOffered) {
    auto stranger = SimulatedReceiver::create("Bedroom");
    // Refused because the device was not added to the context. It is added below, so the later
    // refusal can come from the running session alone.
    EXPECT_FALSE(context_->sessionManager()->startSession(stranger));
    EXPECT_FALSE(context_->sessionManager()->startSession(nullptr));
    context_->addDevice(device_);
    context_->addDevice(stranger);
    EXPECT_TRUE(context_->sessionManager()->startSession(device_));
    EXPECT_FALSE(context_->sessionManager()->startSession(stranger));

    // Ended while connecting: the connection never comes.
    EXPECT_TRUE(context_->sessionManager()->endSession());
    // The first call has already ended the session, although its events are still waiting for a
    // pump.
    EXPECT_FALSE(context_->sessionManager()->endSession());
    // Moves past the moment the connection would have been made, so a late didStart would show in
    // the list.
    advance(device_->connectionDelay());
    EXPECT_EQ(listener_->events, (Strings{"willStart", "willEnd", "didEnd", "didEndCast"}));
    EXPECT_FALSE(device_->isConnected());
    EXPECT_EQ(context_->castState(), CastState::notConnected);
}

TEST_F(CastSessionTest, AReleasedListenerIsPassedOver) {
    context_->addDevice(device_);
    // Gives up the fixture's reference after registration, so the start has to pass over an entry
    // whose listener no longer exists.
    listener_.reset();
    auto second = std::make_shared<RecordingListener>();
    context_->sessionManager()->addListener(second);
    context_->sessionManager()->addListener(second); // once only
    context_->sessionManager()->startSession(device_);
    runUntilIdle();
    // A second registration of the same listener would show here as a doubled willStart.
    EXPECT_EQ(second->events, (Strings{"willStart"}));
}

// ---- failed starts

struct StartFailure {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(CastContext&, SimulatedReceiver&)> arrange;   // before the start
    std::function<void(CastContext&, SimulatedReceiver&)> meanwhile; // while connecting
    // The code expected in both failure events, the one for the session and the one for the cast
    // session.
    CastErrorCode code;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const StartFailure& f, std::ostream* os) {
    *os << f.name;
}

// Takes the parameter through the interface class, because the fixture already brings the test
// base class with it.
class CastStartFailureTest : public CastSessionTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(CastStartFailureTest, TellsBothFailuresAndFallsBackToNotConnected) {
    const StartFailure& f = GetParam();
    context_->addDevice(device_);
    auto extra = SimulatedReceiver::create("Kitchen");
    context_->addDevice(extra); // still a device left after a removal
    f.arrange(*context_, *device_);
    ASSERT_TRUE(context_->sessionManager()->startSession(device_));
    // Runs after the start was accepted and before the clock moves, so the session is still
    // connecting.
    f.meanwhile(*context_, *device_);
    advance(device_->connectionDelay());
    runUntilIdle();
    const std::string code = " " + std::to_string(static_cast<int>(f.code));
    EXPECT_EQ(listener_->events,
              (Strings{"willStart", "didFailToStart" + code, "didFailToStartCast" + code}));
    EXPECT_EQ(context_->castState(), CastState::notConnected);
    EXPECT_FALSE(context_->sessionManager()->currentSession());
    EXPECT_FALSE(device_->isConnected());
    // 1 for the offered device, 2 for the start, 1 for the fall back. The second device changes no
    // state and so posts nothing. Without it, removing the first would end in 0.
    EXPECT_EQ(reported_, (std::vector<std::int64_t>{1, 2, 1}));
    // Just the last entry is compared: the earlier handlers run after several changes were made
    // and may find a later state than the one posted.
    EXPECT_EQ(states_.back(), static_cast<int>(CastState::notConnected));
}

// One start is refused by the receiver through an error set beforehand, the other loses its device
// halfway. In each case the unused step is an empty function, since the test calls both.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastStartFailureTest,
    ::testing::Values(StartFailure{"ReceiverRefuses",
                                   [](CastContext&, SimulatedReceiver& d) {
                                       d.failNextConnection(CastError(CastErrorCode::connectionFailed));
                                   },
                                   [](CastContext&, SimulatedReceiver&) {}, CastErrorCode::connectionFailed},
                      StartFailure{
                          "DeviceGoneWhileConnecting", [](CastContext&, SimulatedReceiver&) {},
                          [](CastContext& c, SimulatedReceiver& d) { c.removeDevice(d.shared_from_this()); },
                          CastErrorCode::deviceUnavailable}),
    [](const auto& info) { return info.param.name; });

TEST_F(CastTest, TheSharedContextIsSetUpOnceWithTheGivenReceiverApp) {
    // Keeps the process without a shared context until the test ends, whatever was installed
    // before; it must stay a named variable to last that long.
    auto noContext = scopedCastContext();
    EXPECT_FALSE(CastContext::isSharedInstanceInitialized());
    CastContext::setSharedInstance(CastOptions(DiscoveryCriteria("0F1E2D3C")));
    ASSERT_TRUE(CastContext::isSharedInstanceInitialized());
    EXPECT_EQ(CastContext::sharedInstance(), CastContext::sharedInstance());
    EXPECT_EQ(CastContext::installedSharedInstance(), CastContext::sharedInstance());
    EXPECT_EQ(CastContext::sharedInstance()->options().discoveryCriteria.applicationID, "0F1E2D3C");
    // The shared context posts on the default centre, unlike the fixture's context, which has a
    // centre of its own.
    EXPECT_EQ(CastContext::sharedInstance()->notificationCenter(),
              notifications::NotificationCenter::defaultCenter());
}

TEST_F(CastTest, ReadingTheSharedContextBeforeItsSetUpIsAProgrammingFault) {
    auto noContext = scopedCastContext();
    // The statement runs in a child process, so the abort does not end the suite; the text is
    // matched against what the child writes to its error stream.
    EXPECT_DEATH(CastContext::sharedInstance(), "setSharedInstance must be called first");
}

// A case's shared context goes with its scope, also one the app set up inside it, and the
// context from before comes back as the same object.
TEST_F(CastTest, AScopedSharedContextGivesBackTheOneFromBefore) {
    // Installs a known context to come back to, so the test does not depend on what was there
    // before it.
    auto outer = scopedCastContext(CastOptions(DiscoveryCriteria("0F1E2D3C")));
    const auto before = CastContext::installedSharedInstance();
    ASSERT_TRUE(before);
    {
        auto inner = scopedCastContext();
        EXPECT_FALSE(CastContext::isSharedInstanceInitialized());
        // Uses another application ID than the outer context, so the checks after the scope can
        // tell which one is installed.
        CastContext::setSharedInstance(CastOptions(DiscoveryCriteria(kAppID)));
        EXPECT_EQ(CastContext::sharedInstance()->options().discoveryCriteria.applicationID, kAppID);
    }
    EXPECT_EQ(CastContext::installedSharedInstance(), before);
    EXPECT_EQ(CastContext::sharedInstance()->options().discoveryCriteria.applicationID, "0F1E2D3C");
}

// Main thread only: a call from elsewhere stops a debug build, naming the entry point.
TEST_F(CastSessionTest, ACallOffTheMainThreadStopsTheProgram) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style runs the test binary afresh for the child instead of carrying on from a fork,
    // which suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    context_->addDevice(device_);
    // The join belongs to the statement: the child waits for the thread, and if the call came back
    // normally the death test would fail.
    EXPECT_DEATH(std::thread([&] { context_->sessionManager()->startSession(device_); }).join(),
                 "SessionManager.startSession called off the main thread");
}

} // namespace
} // namespace platform::cast::tests
