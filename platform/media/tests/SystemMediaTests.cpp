/*
 * Checks the simulated system media services, from the audio session to call observation, by
 * calling them and reading back what they hold or report. Much of their state is shared by the
 * whole process, so the SystemMedia fixture resets it before each test and replaces the
 * outside-world values for the test's length. A typical test sets a condition or an injected
 * failure, makes the call, then reads the object again or looks at what a recording delegate
 * heard. Call notifications can be read only after the main queue has run. The last test stands
 * outside the fixture and expects the process to die.
 */
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/AudioSession.hpp"
#include "platform/media/CallObserver.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/NowPlayingInfoCenter.hpp"
#include "platform/media/PictureInPictureController.hpp"
#include "platform/media/RemoteCommandCenter.hpp"
#include "platform/media/UserActivity.hpp"
#include "platform/media/tests/ScopedExternalPlayback.hpp"
#include "platform/ui/View.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/DebugChecks.hpp"

namespace {

using namespace platform;
using namespace platform::media;
using ::testing::ElementsAre;

class SystemMedia : public testing::MainQueueTest {
protected:
    // The base fixture is set up first and torn down last, so the resets and both scopes lie
    // inside its lifetime. The scopes are optionals because they must begin here, after the
    // resets, and not when the fixture object is built.
    void SetUp() override {
        MainQueueTest::SetUp();
        AudioSession::sharedInstance()->reset();
        NowPlayingInfoCenter::defaultCenter()->reset();
        RemoteCommandCenter::shared()->reset();
        UserActivity::reset();
        externalPlayback_.emplace();
        pictureInPicture_.emplace(platform::media::tests::scopedPictureInPictureSupported(true));
    }
    // The scopes end in the reverse order of their start. The now-playing center and the user
    // activities are not reset here: what a test leaves in them stays until the next SetUp clears
    // it.
    void TearDown() override {
        AudioSession::sharedInstance()->reset();
        RemoteCommandCenter::shared()->reset();
        pictureInPicture_.reset();
        externalPlayback_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<platform::media::tests::ScopedExternalPlayback> externalPlayback_;
    std::optional<platform::media::tests::ScopedPictureInPictureSupport> pictureInPicture_;
};

// The app's way in: activation only once the category is set.
void activatePlayback(AudioSession& session) {
    // setCategory returns an error when it fails, so an empty result is the success case. The
    // result of setActive is dropped, and callers learn the outcome from isActive.
    if (!session.setCategory(AudioSessionCategoryPlayback, AudioSessionModeDefault))
        session.setActive(true);
}

TEST_F(SystemMedia, ACategoryFailureSkipsActivation) {
    auto& session = *AudioSession::sharedInstance();
    // The refused attempt still counts as one setCategory call but leaves the category as it was.
    // A setActive count of zero is what proves that activation was skipped and not merely refused.
    session.setCategoryFailure(Error(std::make_shared<AudioSessionError>(560557684)));
    activatePlayback(session);
    EXPECT_EQ(session.category(), AudioSessionCategorySoloAmbient);
    EXPECT_EQ(session.setCategoryCallCount(), 1);
    EXPECT_EQ(session.setActiveCallCount(), 0);
    EXPECT_FALSE(session.isActive());

    // Now only the second step fails. The new category stays although activation was refused, and
    // the refused setActive is counted, so the count goes from 0 to 1 while the session stays
    // inactive.
    session.setCategoryFailure(std::nullopt);
    session.setActivationFailure(Error(std::make_shared<AudioSessionError>(561017449)));
    activatePlayback(session);
    EXPECT_EQ(session.category(), AudioSessionCategoryPlayback);
    EXPECT_EQ(session.setActiveCallCount(), 1);
    EXPECT_FALSE(session.isActive());

    session.setActivationFailure(std::nullopt);
    activatePlayback(session);
    EXPECT_TRUE(session.isActive());
}

// Four expectations in one sequence: subscribing delivers nothing, 0.8 is heard once although set
// twice, and 3.0 is heard as 1.0, the value the session then holds. The list is declared before
// the subscription, so it outlives the callback that writes to it.
TEST_F(SystemMedia, OutputVolumeIsObservedWithoutAnInitialValue) {
    auto& session = *AudioSession::sharedInstance();
    std::vector<float> heard;
    auto s = session.outputVolumePublisher().sink([&](float v) { heard.push_back(v); });
    EXPECT_TRUE(heard.empty());
    session.setOutputVolume(0.8f);
    session.setOutputVolume(0.8f); // no change
    session.setOutputVolume(3.0f); // clamped
    EXPECT_THAT(heard, ElementsAre(0.8f, 1.0f));
    EXPECT_FLOAT_EQ(session.outputVolume(), 1.0f);
}

TEST_F(SystemMedia, TheRouteShowsAirPlayWhileItIsActive) {
    auto& session = *AudioSession::sharedInstance();
    // Checked with ASSERT because the lines below index the first output, which must exist.
    ASSERT_EQ(session.currentRoute().outputs.size(), 1u);
    EXPECT_EQ(session.currentRoute().outputs[0].portType, AudioSessionPortBuiltInSpeaker);
    // Set directly and not through the fixture's scope, which still puts the earlier value back in
    // TearDown. The session is not told of the change: the next currentRoute call has to show it.
    ExternalPlayback::setAirPlayActive(true);
    EXPECT_EQ(session.currentRoute().outputs[0].portType, AudioSessionPortAirPlay);
    ExternalPlayback::setAirPlayActive(false);
    session.setRouteOutputs({{AudioSessionPortHeadphones, "Headphones"}});
    EXPECT_EQ(session.currentRoute().outputs[0].portType, AudioSessionPortHeadphones);
    session.setSecondaryAudioShouldBeSilencedHint(true);
    EXPECT_TRUE(session.secondaryAudioShouldBeSilencedHint());
}

TEST_F(SystemMedia, NowPlayingInformationIsTheWholeLastDictionary) {
    auto center = NowPlayingInfoCenter::defaultCenter();
    EXPECT_FALSE(center->nowPlayingInfo());
    // The handler answers with the width it is asked for, so the 64.0 expected below shows that
    // the requested size reaches it and not the artwork's own 320 by 180.
    auto artwork = MediaItemArtwork::create({320, 180}, [](ArtworkSize s) { return AnyValue(s.width); });
    center->setNowPlayingInfo(AnyMap{{MPMediaItemPropertyTitle, AnyValue("Show")},
                                     {MPMediaItemPropertyArtwork, AnyValue::box(artwork)},
                                     {MPNowPlayingInfoPropertyPlaybackRate, AnyValue(1.0)}});
    // Three keys are replaced by one, so a center that merged the dictionaries would report a size
    // of 3. The update count starts from the reset in SetUp, and both assignments add to it.
    center->setNowPlayingInfo(AnyMap{{MPNowPlayingInfoPropertyPlaybackRate, AnyValue(0.0)}});
    ASSERT_TRUE(center->nowPlayingInfo());
    EXPECT_EQ(center->nowPlayingInfo()->size(), 1u); // nothing kept from the earlier one
    EXPECT_EQ(center->updateCount(), 2);
    EXPECT_EQ(artwork->image({64, 64}), AnyValue(64.0));
    EXPECT_EQ(artwork->bounds(), (ArtworkSize{320, 180}));
}

// invoke returns one status for each handler it ran, in the order the handlers were added, so an
// empty result means that none ran. The three recorded calls come from two invocations: both
// handlers in the first, and only the second handler after the removal.
TEST_F(SystemMedia, RemoteCommandsRunTheirHandlersWhenInvoked) {
    auto& center = *RemoteCommandCenter::shared();
    std::vector<std::string> calls;
    auto first = center.togglePlayPauseCommand().addTarget([&](const RemoteCommandEvent& e) {
        calls.push_back("first " + e.command);
        return RemoteCommandHandlerStatus::success;
    });
    // The returned token is not kept, and the handler stays registered all the same. The token is
    // needed only to remove a handler later, as is done with the first one.
    center.togglePlayPauseCommand().addTarget([&](const RemoteCommandEvent&) {
        calls.push_back("second");
        return RemoteCommandHandlerStatus::commandFailed;
    });
    EXPECT_THAT(center.togglePlayPauseCommand().invoke(),
                ElementsAre(RemoteCommandHandlerStatus::success, RemoteCommandHandlerStatus::commandFailed));
    EXPECT_TRUE(center.nextTrackCommand().invoke().empty()); // no handler
    center.togglePlayPauseCommand().removeTarget(first);
    center.togglePlayPauseCommand().invoke();
    center.togglePlayPauseCommand().setEnabled(false);
    EXPECT_TRUE(center.togglePlayPauseCommand().invoke().empty());
    EXPECT_THAT(calls, ElementsAre("first togglePlayPause", "second", "second"));
}

// The layer is added to an ordinary view to show that it takes part in the view tree. The
// descriptions are searched for fragments, so other wording in them may change without breaking
// this test.
TEST_F(SystemMedia, ThePlayerLayerIsAViewOfTheToolkit) {
    auto container = ui::View::create({{0, 0}, {390, 844}});
    auto player = QueuePlayer::create();
    auto layer = PlayerLayer::create(player, {{0, 0}, {390, 220}});
    container->addSubview(layer);
    EXPECT_EQ(layer->superview(), container);
    EXPECT_FALSE(layer->isReadyForDisplay()); // nothing queued
    layer->setVideoGravity(VideoGravity::resizeAspectFill);
    EXPECT_EQ(layer->videoGravity(), VideoGravity::resizeAspectFill);
    EXPECT_NE(layer->describe().find("PlayerLayer"), std::string::npos);
    EXPECT_NE(layer->describe().find("no picture"), std::string::npos);
    layer->setPlayer(nullptr); // detached, as in the background
    EXPECT_NE(layer->describe().find("no player"), std::string::npos);
}

struct RecordingPipDelegate : PictureInPictureControllerDelegate {
    std::vector<std::string> calls;
    void pictureInPictureControllerDidStartPictureInPicture(PictureInPictureController&) override {
        calls.push_back("start");
    }
    void pictureInPictureControllerDidStopPictureInPicture(PictureInPictureController&) override {
        calls.push_back("stop");
    }
    void restoreUserInterfaceForPictureInPictureStop(PictureInPictureController&,
                                                     std::function<void(bool)> completion) override {
        calls.push_back("restore");
        // Answered before returning: the test reads the recorded calls without running the main
        // queue, so a delayed answer could leave "stop" missing from the list.
        completion(true);
    }
};

// The two refusals are kept apart: first a valid layer without device support, then support
// without a layer. After that the controller must ignore a start while the picture is not
// possible, which is why "start" is recorded once although it is requested twice.
TEST_F(SystemMedia, PictureInPicture) {
    auto layer = PlayerLayer::create(QueuePlayer::create());
    EXPECT_EQ(layer->videoGravity(), VideoGravity::resizeAspect);
    PictureInPictureController::setPictureInPictureSupported(false);
    EXPECT_EQ(PictureInPictureController::create(layer), nullptr);
    PictureInPictureController::setPictureInPictureSupported(true);
    EXPECT_EQ(PictureInPictureController::create(nullptr), nullptr);

    auto pip = PictureInPictureController::create(layer);
    ASSERT_TRUE(pip);
    auto delegate = std::make_shared<RecordingPipDelegate>();
    pip->setDelegate(delegate);
    std::vector<bool> possible;
    // Unlike the output volume, this publisher delivers its present value on subscribing. That is
    // the leading true in the expected list, ahead of the false and true set below.
    auto s = pip->pictureInPicturePossiblePublisher().sink([&](bool v) { possible.push_back(v); });
    pip->setPictureInPicturePossible(false);
    pip->startPictureInPicture(); // not possible: nothing
    EXPECT_FALSE(pip->isPictureInPictureActive());
    pip->setPictureInPicturePossible(true);
    pip->startPictureInPicture();
    EXPECT_TRUE(pip->isPictureInPictureActive());
    // The argument asks for the interface to be restored, and the delegate must hear "restore"
    // before "stop".
    pip->stopPictureInPicture(true);
    EXPECT_FALSE(pip->isPictureInPictureActive());
    EXPECT_THAT(possible, ElementsAre(true, false, true));
    EXPECT_THAT(delegate->calls, ElementsAre("start", "restore", "stop"));
}

TEST_F(SystemMedia, UserActivitiesBecomeCurrentUntilInvalidated) {
    auto first = UserActivity::create("programDetails");
    first->setExternalMediaContentIdentifier("ZW1");
    first->becomeCurrent();
    EXPECT_EQ(UserActivity::current(), first);
    first->invalidate();
    EXPECT_EQ(UserActivity::current(), nullptr);
    first->becomeCurrent(); // an invalidated activity never comes back
    EXPECT_EQ(UserActivity::current(), nullptr);
    auto second = UserActivity::create("programDetails");
    second->becomeCurrent();
    EXPECT_EQ(UserActivity::current(), second);
    // The first activity appears once, although becomeCurrent was called on it twice: the call
    // after invalidation leaves no second entry.
    EXPECT_THAT(UserActivity::history(), ElementsAre(first, second));
}

TEST_F(SystemMedia, ALongSessionsActivitiesAreNotAllKept) {
    // Weak pointers, so that this list keeps no activity alive. The strong reference made in each
    // round ends with that round, and whatever survives is held elsewhere.
    std::vector<std::weak_ptr<UserActivity>> made;
    for (int i = 0; i < 1000; ++i) {
        auto a = UserActivity::create("programDetails");
        a->becomeCurrent();
        a->invalidate();
        made.push_back(a);
    }
    const auto history = UserActivity::history();
    // A range and not an exact size, so the record is free to choose when it drops old entries:
    // after 1000 activities it must hold at least the last 64 and no more than 128.
    EXPECT_GE(history.size(), 64u);
    EXPECT_LE(history.size(), 128u);
    EXPECT_EQ(history.back(), made.back().lock());
    EXPECT_TRUE(made.front().expired()); // given back, not held by the record
}

struct RecordingCallDelegate : CallObserverDelegate {
    std::vector<Call> calls;
    // Stores a copy of the call, so each entry keeps the state it had when it was delivered.
    void callObserverCallChanged(CallObserver&, const Call& call) override { calls.push_back(call); }
};

TEST_F(SystemMedia, AnEndedCallReachesTheObserversDelegateOnMainLater) {
    auto observer = CallObserver::create();
    auto delegate = std::make_shared<RecordingCallDelegate>();
    observer->setDelegate(delegate);
    auto released = CallObserver::create();
    {
        // The test's only reference to this delegate ends with the block, before any call is
        // raised. The notifications below therefore go out while a second observer exists whose
        // delegate the test has let go.
        auto gone = std::make_shared<RecordingCallDelegate>();
        released->setDelegate(gone);
    }
    CallObserver::raiseCallChanged(Call{"c1", false, false, true, false});
    // The observer's own list changes as soon as the call is raised, while its delegate hears
    // nothing until the queue runs.
    EXPECT_EQ(observer->calls().size(), 1u);
    CallObserver::raiseEndedCall("c1");
    EXPECT_TRUE(delegate->calls.empty());
    runUntilIdle();
    ASSERT_EQ(delegate->calls.size(), 2u);
    // The call had already ended when the queue ran, yet the first notification still shows it as
    // not ended. Each notification carries the state from the time it was raised, and the two
    // arrive in order.
    EXPECT_FALSE(delegate->calls[0].hasEnded);
    EXPECT_TRUE(delegate->calls[1].hasEnded);
    EXPECT_TRUE(observer->calls().empty());
}

TEST(MediaMainThread, ACallFromAnotherThreadStopsADebugBuild) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style starts the test program afresh for each death check instead of carrying on from a
    // bare fork, which matters because the checked statements start threads. The process that dies
    // is the child, so the second check can still run after the first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto player = QueuePlayer::create();
    EXPECT_DEATH(std::thread([&] { player->play(); }).join(), "called off the main thread");
    EXPECT_DEATH(std::thread([] { AudioSession::sharedInstance()->setActive(true); }).join(),
                 "called off the main thread");
}

} // namespace
