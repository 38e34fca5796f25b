/*
 * Drives the cast views with a cast context and a simulated receiver and checks what they show. A
 * test typically takes views from the context, starts a session or loads a queue, and then drains
 * the main queue or advances the clock before it looks, since listeners and requests are served in
 * later main turns. The fixture supplies a visible window whose root controller presents the
 * expanded controls. The last tests install an item reader, so the title, start and length on
 * screen come from the receiver and not from the sender.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cast/CastButton.hpp"
#include "platform/cast/ExpandedMediaControlsViewController.hpp"
#include "platform/cast/MiniMediaControlsViewController.hpp"
#include "platform/cast/UIStyle.hpp"
#include "platform/cast/tests/CastTest.hpp"
#include "platform/ui/Window.hpp"

namespace platform::cast::tests {
namespace {

class ShouldAppearRecorder : public MiniMediaControlsViewControllerDelegate {
public:
    std::vector<bool> calls;
    // Holds the controller's own state at the moment of each call, at the same index as calls, to
    // show that the state changes before the delegate hears of it.
    std::vector<bool> activeWhenTold;
    void
    miniMediaControlsViewControllerShouldAppear(const std::shared_ptr<MiniMediaControlsViewController>& c,
                                                bool shouldAppear) override {
        calls.push_back(shouldAppear);
        activeWhenTold.push_back(c->active());
    }
};

class CastControlsTest : public CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        window_ = ui::Window::create();
        root_ = std::make_shared<ui::ViewController>();
        window_->setRootViewController(root_);
        window_->makeKeyAndVisible();
        // Lets anything posted while the window is shown run now, before a test starts to count or
        // order events.
        runUntilIdle();
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> root_;
};

TEST_F(CastControlsTest, TheMiniControllerIsToldToAppearOnConnectAndToGoOnEnd) {
    auto mini = context_->createMiniMediaControlsViewController();
    auto delegate = std::make_shared<ShouldAppearRecorder>();
    mini->setDelegate(delegate);
    EXPECT_FALSE(mini->active());
    EXPECT_EQ(mini->minHeight(), 64);

    connect();
    // Exactly one call is expected: the steps between starting and being connected must not
    // produce further ones.
    EXPECT_EQ(delegate->calls, (std::vector<bool>{true}));
    EXPECT_EQ(delegate->activeWhenTold, (std::vector<bool>{true}));
    EXPECT_EQ(mini->titleLabel()->text(), "Lounge TV");

    context_->sessionManager()->endSession();
    EXPECT_EQ(delegate->calls.size(), 1u); // later, not inside the call
    runUntilIdle();
    EXPECT_EQ(delegate->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mini->active());
    EXPECT_TRUE(mini->playPauseButton()->isHidden());
}

TEST_F(CastControlsTest, TheMiniControllerHearsAfterTheSessionListeners) {
    std::vector<std::string> order;
    struct Listener : SessionManagerListener {
        std::vector<std::string>* order;
        void sessionManagerDidStartSession(const Manager&, const Session&) override {
            order->push_back("didStart");
        }
    };
    struct Delegate : MiniMediaControlsViewControllerDelegate {
        std::vector<std::string>* order;
        void
        miniMediaControlsViewControllerShouldAppear(const std::shared_ptr<MiniMediaControlsViewController>&,
                                                    bool) override {
            order->push_back("shouldAppear");
        }
    };
    // The session manager holds listeners weakly, so this local has to live until connect has run.
    auto listener = std::make_shared<Listener>();
    // Both recorders write to the same vector, which is what makes their relative order visible.
    // The pointer must be set before the first event uses it.
    listener->order = &order;
    auto delegate = std::make_shared<Delegate>();
    delegate->order = &order;
    auto mini = context_->createMiniMediaControlsViewController();
    // The delegate is set before the listener is added, so the expected order cannot come from who
    // registered first.
    mini->setDelegate(delegate);
    context_->sessionManager()->addListener(listener);
    connect();
    EXPECT_EQ(order, (std::vector<std::string>{"didStart", "shouldAppear"}));
}

// The app's handling of a session end: dismiss the expanded controls unless they are already
// being dismissed.
class DismissOnEnd : public SessionManagerListener {
public:
    std::shared_ptr<ExpandedMediaControlsViewController> controls;
    int dismissals = 0;
    int completions = 0;
    void sessionManagerDidEndSession(const Manager&, const Session&, const std::optional<Error>&) override {
        // The guard that lets several of these listeners share one controller: the first to hear
        // starts the dismissal and the others leave it alone.
        if (controls->isBeingDismissed())
            return;
        ++dismissals;
        // The completion captures this unowned, so the listener must outlive the dismissal; the
        // test keeps both of them until the queue is idle.
        controls->dismiss(true, [this] { ++completions; });
    }
};

TEST_F(CastControlsTest, TheExpandedControlsAreDismissedOnceWhenTheSessionEnds) {
    connect();
    context_->setUseDefaultExpandedMediaControls(true);
    auto controls = context_->defaultMediaControlsViewController();
    // Asking twice must give the same controller, because the test goes on to compare it with the
    // one presented.
    EXPECT_EQ(controls, context_->defaultMediaControlsViewController());
    ASSERT_TRUE(context_->presentDefaultExpandedMediaControls());
    // Refused even before the queue has run, so the first call must count as presented at once.
    EXPECT_FALSE(context_->presentDefaultExpandedMediaControls()); // already up
    runUntilIdle();
    EXPECT_EQ(root_->presentedViewController(), controls);

    auto first = std::make_shared<DismissOnEnd>();
    auto second = std::make_shared<DismissOnEnd>();
    first->controls = second->controls = controls;
    context_->sessionManager()->addListener(first);
    context_->sessionManager()->addListener(second);
    context_->sessionManager()->endSession();
    runUntilIdle();
    // Both listeners hear the same session end. The first, by registration order, dismisses, and
    // the second finds the dismissal under way: 1 + 0 = 1.
    EXPECT_EQ(first->dismissals + second->dismissals, 1);
    EXPECT_EQ(first->completions, 1);
    EXPECT_FALSE(root_->presentedViewController());
    // The flag must fall again once the dismissal is over, or the guard in DismissOnEnd would
    // block a later one.
    EXPECT_FALSE(controls->isBeingDismissed());
    EXPECT_EQ(controls->deviceLabel()->text(), "Not casting");
}

TEST_F(CastControlsTest, TheExpandedControlsHideThePositionOfLiveContentWhenAsked) {
    auto client = connect();
    auto controls = context_->defaultMediaControlsViewController();
    controls->setHideStreamPositionControlsForLiveContent(true);
    client->queueLoad({liveItem("tovix://video/LIVE1")});
    runUntilIdle();
    ASSERT_TRUE(context_->presentDefaultExpandedMediaControls());
    runUntilIdle();
    EXPECT_TRUE(controls->positionLabel()->isHidden());
    // The content id is the sender's reference, never shown: no title without metadata.
    EXPECT_EQ(controls->titleLabel()->text(), "");
    EXPECT_EQ(controls->deviceLabel()->text(), "Casting to Lounge TV");

    // Loads an item of finite length into the controls already on screen, to check that hiding the
    // position follows the item and does not stick.
    client->queueLoad({bufferedItem("tovix://video/EP1", 1740)});
    runUntilIdle();
    advance(75);
    controls->refresh();
    EXPECT_FALSE(controls->positionLabel()->isHidden());
    // 75 seconds is 0:01:15 and the length of 1740 seconds is 29 minutes, 0:29:00.
    EXPECT_EQ(controls->positionLabel()->text(), "0:01:15 / 0:29:00");

    EXPECT_EQ(controls->playPauseButton()->title(ui::ControlState::normal()), "Pause");
    controls->playPauseButton()->tap();
    // The tap only sends a request. The receiver pauses in a later turn, and the button's title
    // changes after that.
    runUntilIdle();
    EXPECT_EQ(device_->playerState(), MediaPlayerState::paused);
    EXPECT_EQ(controls->playPauseButton()->title(ui::ControlState::normal()), "Play");
}

TEST_F(CastControlsTest, TheInstructionsShowOnceAndOnlyWithADevice) {
    // Refused for want of a device, and this must not use up the one showing: the call after
    // addDevice still succeeds.
    EXPECT_FALSE(context_->presentCastInstructionsViewControllerOnce());
    context_->addDevice(device_);
    EXPECT_TRUE(context_->presentCastInstructionsViewControllerOnce());
    EXPECT_FALSE(context_->presentCastInstructionsViewControllerOnce());
    EXPECT_TRUE(context_->castInstructionsShown());
}

TEST_F(CastControlsTest, TheCastButtonFollowsTheContextsState) {
    auto button = CastButton::create(context_);
    button->setAccessibilityLabel(std::string("connecting to chromecast"), ui::CastButtonState::connecting);
    button->setAccessibilityLabel(std::string("connected to tovix on chromecast"),
                                  ui::CastButtonState::connected);
    EXPECT_EQ(button->castState(), ui::CastButtonState::noDevicesAvailable);
    context_->addDevice(device_);
    runUntilIdle();
    EXPECT_EQ(button->castState(), ui::CastButtonState::notConnected);
    context_->sessionManager()->startSession(device_);
    runUntilIdle();
    // Draining the queue does not wait out the connection delay, so the button rests in the
    // connecting state until the clock is advanced.
    EXPECT_EQ(button->accessibilityLabel(), "connecting to chromecast");
    advance(device_->connectionDelay());
    EXPECT_EQ(button->accessibilityLabel(), "connected to tovix on chromecast");

    // This context shares center_ with the first and has a device but no session. A button that
    // listened to it would leave the connected state.
    auto other = CastContext::create(CastOptions(DiscoveryCriteria(kAppID)), center_);
    other->addDevice(SimulatedReceiver::create("Elsewhere"));
    runUntilIdle();
    EXPECT_EQ(button->castState(), ui::CastButtonState::connected); // another context's state is not its own
}

TEST_F(CastControlsTest, TheStyleKeepsWhatIsSetAndGivesTheMiniControllerItsOwnImages) {
    // The style is shared by the whole process, so whatever was set before this test has to be
    // cleared first.
    UIStyle::reset();
    auto& mini = UIStyle::sharedInstance().castViews.mediaControl.miniController;
    ASSERT_TRUE(mini.playImage && mini.pauseImage && mini.stopImage);
    mini.playImage = mini.playImage->tinted(ui::Color::white());
    mini.backgroundColor = ui::Color::fromHex(0x222222);
    UIStyle::sharedInstance().castViews.mediaControl.expandedController.captionTextShadowColor =
        ui::Color::clear();
    // Read back through sharedInstance and not through the mini reference, to show that both reach
    // the same object.
    EXPECT_EQ(UIStyle::sharedInstance().castViews.mediaControl.miniController.backgroundColor,
              ui::Color::fromHex(0x222222));
    EXPECT_EQ(UIStyle::sharedInstance().castViews.mediaControl.expandedController.captionTextShadowColor,
              ui::Color::clear());
    UIStyle::reset();
    EXPECT_FALSE(UIStyle::sharedInstance().castViews.mediaControl.miniController.backgroundColor);
}

} // namespace
} // namespace platform::cast::tests

namespace platform::cast::tests {
namespace {

// A receiver application that reads the sender's reference: its own title, a start and a length.
void readReference(MediaQueueItem& item) {
    // Works on the receiver's queued item, after the copy for lastQueueLoad was taken, and
    // replaces the sender's metadata as a whole.
    MediaMetadata metadata(MediaMetadataType::movie);
    metadata.setString("title", "Harbour Lights, Series 2 Episode 1");
    item.mediaInformation.metadata = metadata;
    item.mediaInformation.streamDuration = 1740;
    // Used as the starting position because the loads below give none in their options.
    item.startTime = 14;
}

TEST_F(CastControlsTest, ThePresentedControlsShowTheReceiversTitleAndFollowItsPosition) {
    // Has to be in place before the load, since the reader runs once, when the items are taken.
    device_->setItemReader(readReference);
    auto client = connect();
    client->queueLoad({bufferedItem("tovix://video/EP1?resumeTime=14&UID=secret-uid", 0)});
    runUntilIdle();
    auto controls = context_->defaultMediaControlsViewController();
    ASSERT_TRUE(context_->presentDefaultExpandedMediaControls());
    runUntilIdle();
    EXPECT_EQ(controls->titleLabel()->text(), "Harbour Lights, Series 2 Episode 1");
    EXPECT_EQ(controls->positionLabel()->text(), "0:00:14 / 0:29:00");
    // No status comes while it plays on: the label moves with the clock by itself.
    advance(20);
    // The start of 14 plus 20 seconds of clock gives 34, with no call to refresh in between.
    EXPECT_EQ(controls->positionLabel()->text(), "0:00:34 / 0:29:00");
    // What the sender sent is kept as sent.
    EXPECT_EQ(device_->lastQueueLoad()->items.at(0).mediaInformation.contentID,
              "tovix://video/EP1?resumeTime=14&UID=secret-uid");
    // Still 0 although playing began at 14, because the load is recorded before the reader changes
    // the items.
    EXPECT_EQ(device_->lastQueueLoad()->items.at(0).startTime, 0);
}

TEST_F(CastControlsTest, PausedControlsStandStill) {
    device_->setItemReader(readReference);
    auto client = connect();
    client->queueLoad({bufferedItem("tovix://video/EP1", 0)});
    runUntilIdle();
    auto controls = context_->defaultMediaControlsViewController();
    ASSERT_TRUE(context_->presentDefaultExpandedMediaControls());
    runUntilIdle();
    controls->playPauseButton()->tap();
    // The pause must reach the receiver before the clock moves, so that the position is frozen at
    // exactly 14.
    runUntilIdle();
    advance(30);
    // The 30 seconds add nothing while paused; a label that ran on by itself would show 0:00:44.
    EXPECT_EQ(controls->positionLabel()->text(), "0:00:14 / 0:29:00");
    EXPECT_EQ(controls->playPauseButton()->title(ui::ControlState::normal()), "Play");
}

} // namespace
} // namespace platform::cast::tests
