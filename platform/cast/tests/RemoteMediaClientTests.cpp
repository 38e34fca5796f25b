/*
 * Checks the media side of a cast session: loads, track choices, playback, failures and volume,
 * sent through the client of a connected session to a simulated receiver. The fixture connects
 * first and then adds a recorder that serves both as media listener and as request delegate, so
 * status events and request outcomes land in one ordered list. A request leaves the sender at once
 * but reaches the receiver in a later turn, or after a set delay; tests pump with runUntilIdle and
 * move playback with advance. Many tests compare both ends, what the client reports and what the
 * receiver holds, because the two part once a session is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cast/CastError.hpp"
#include "platform/cast/DeviceVolumeController.hpp"
#include "platform/cast/tests/CastTest.hpp"
#include "platform/cast/tests/MediaTracks.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/store/UserDefaults.hpp"

namespace platform::cast::tests {
namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<std::int64_t>;

// Writes down media events and request outcomes in one list, so their order shows.
class Recorder : public RemoteMediaClientListener, public RequestDelegate {
public:
    // Shared by the listener and the delegate callbacks, so a list such as status before
    // completion proves the order between the two.
    std::vector<std::string> events;
    // The status objects as they were handed over, oldest first; back() is the latest.
    std::vector<std::shared_ptr<const MediaStatus>> statuses;
    std::vector<std::optional<MediaMetadata>> metadata;

    void remoteMediaClientDidStartMediaSession(const std::shared_ptr<RemoteMediaClient>&) override {
        events.push_back("didStartMediaSession");
    }
    void remoteMediaClientDidUpdateMediaMetadata(const std::shared_ptr<RemoteMediaClient>&,
                                                 const std::optional<MediaMetadata>& m) override {
        events.push_back("didUpdateMediaMetadata");
        metadata.push_back(m);
    }
    void remoteMediaClientDidUpdateMediaStatus(const std::shared_ptr<RemoteMediaClient>&,
                                               const std::shared_ptr<const MediaStatus>& s) override {
        events.push_back("didUpdateMediaStatus");
        statuses.push_back(s);
    }
    void requestDidComplete(const std::shared_ptr<Request>&) override {
        events.push_back("requestDidComplete");
    }
    // The code follows after a space; failure() further down builds the same text, so the two must
    // change together.
    void requestDidFailWithError(const std::shared_ptr<Request>&, const Error& e) override {
        events.push_back("requestDidFail " + std::to_string(e.code()));
    }
    void requestDidAbort(const std::shared_ptr<Request>&, RequestAbortReason) override {
        events.push_back("requestDidAbort");
    }
};

class RemoteMediaClientTest : public CastTest {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so tests may use client_
    // without a check. The recorder joins after the connection was made and thus starts with an
    // empty list.
    void SetUp() override {
        CastTest::SetUp();
        client_ = connect();
        ASSERT_TRUE(client_);
        recorder_ = std::make_shared<Recorder>();
        client_->addListener(recorder_);
    }

    // The delegate can be set after the load was sent because the outcome comes in a later turn.
    // Repeat is off, so a queue that runs out stays finished. Tests that don't need the request
    // may drop the result.
    std::shared_ptr<Request> load(std::vector<MediaQueueItem> items) {
        MediaQueueLoadOptions options;
        options.repeatMode = MediaRepeatMode::off;
        auto request = client_->queueLoad(std::move(items), options);
        request->setDelegate(recorder_);
        return request;
    }

    // Belongs to the session started in SetUp; after that session ends, a new one has to be asked
    // for its own client.
    std::shared_ptr<RemoteMediaClient> client_;
    std::shared_ptr<Recorder> recorder_;
};

// Follows one live and one buffered item to the receiver and back, comparing whole items first and
// then the fields that are easily lost, such as the endless duration.
TEST_F(RemoteMediaClientTest, AQueueLoadIsKeptAsSentWithLiveAndBufferedItems) {
    MediaQueueItem live = liveItem("tovix://video/LIVE1?autoplay=true");
    live.mediaInformation.customData = AnyValue(AnyMap{{"action", AnyValue("TOGGLE_DEBUG_OVERLAY")}});
    MediaMetadata movie(MediaMetadataType::movie);
    movie.addImage(MediaImage{*Url::parse("http://127.0.0.1/i/key.jpg"), 640, 360});
    live.mediaInformation.metadata = movie;
    MediaQueueItem episode = bufferedItem("tovix://video/ZW1234A001S00?resumeTime=754&autoplay=false", 1740);

    auto request = load({live, episode});
    EXPECT_TRUE(request->inProgress());
    EXPECT_TRUE(device_->queueLoads().empty()); // the receiver takes it later
    runUntilIdle();

    ASSERT_TRUE(device_->lastQueueLoad());
    // A copy, so the checks below stay on this load.
    const ReceivedQueueLoad sent = *device_->lastQueueLoad();
    ASSERT_EQ(sent.items.size(), 2u);
    // The comparison includes the live item's infinite duration, which works because infinity
    // equals itself; a NaN would not.
    EXPECT_EQ(sent.items[0], live);
    EXPECT_EQ(sent.items[1], episode);
    EXPECT_EQ(sent.items[0].mediaInformation.streamType, MediaStreamType::live);
    EXPECT_TRUE(std::isinf(sent.items[0].mediaInformation.streamDuration));
    EXPECT_EQ(sent.items[1].mediaInformation.streamType, MediaStreamType::buffered);
    EXPECT_EQ(sent.items[1].mediaInformation.streamDuration, 1740);
    // The item helpers do not set this field, so the check also pins its default.
    EXPECT_TRUE(std::isinf(sent.items[0].playbackDuration));
    EXPECT_TRUE(sent.items[0].autoplay);
    EXPECT_EQ(sent.options.repeatMode, MediaRepeatMode::off);
    // Pins the number behind the name as well as the name, so reordering the enumeration fails
    // here.
    EXPECT_EQ(static_cast<int>(sent.options.repeatMode), 1);
    // load() gives no start position, and it must arrive as absent and not as position 0.
    EXPECT_FALSE(sent.options.playPosition);

    // The receiver numbers the items and reports the first one playing.
    ASSERT_EQ(device_->queue().size(), 2u);
    // Item IDs count from 1 while queue indexes count from 0, so the item at index 0 has ID 1;
    // currentItemID below is an ID.
    EXPECT_EQ(device_->queue()[0].itemID, 1);
    EXPECT_EQ(device_->queue()[1].itemID, 2);
    auto status = client_->mediaStatus();
    ASSERT_TRUE(status && status->mediaInformation);
    EXPECT_EQ(status->playerState, MediaPlayerState::playing);
    EXPECT_EQ(status->currentItemID, 1);
    EXPECT_EQ(status->mediaInformation->contentID, live.mediaInformation.contentID);
    EXPECT_EQ(status->mediaInformation->customData, live.mediaInformation.customData);
    ASSERT_TRUE(status->mediaInformation->metadata);
    EXPECT_EQ(status->mediaInformation->metadata->metadataType(), MediaMetadataType::movie);
    EXPECT_EQ(status->mediaInformation->metadata->images(), movie.images());
    EXPECT_EQ(request->outcome(), Request::Outcome::completed);
}

// Both requests are sent before either arrives. The track request needs a media session on the
// receiver, so it can succeed only if the load sent before it also arrives before it.
TEST_F(RemoteMediaClientTest, WithAResponseDelayRequestsReachTheReceiverThatMuchLaterInOrder) {
    device_->setResponseDelay(0.25);
    load({bufferedItem("tovix://video/A", 100)});
    client_->setActiveTrackIDs(Ids{});
    // Runs what is queued without moving the clock, so the quarter of a second has not begun to
    // pass.
    runUntilIdle();
    EXPECT_TRUE(device_->queueLoads().empty()) << "still on its way";
    EXPECT_TRUE(recorder_->events.empty());
    advance(0.25);
    ASSERT_EQ(device_->queueLoads().size(), 1u);
    // One request holding an empty list, which is not the same as no request at all.
    EXPECT_EQ(device_->activeTrackRequests(), std::vector<Ids>{Ids{}}) << "after the load it followed";
    EXPECT_EQ(recorder_->events.front(), "didStartMediaSession");
    // A negative delay is taken as 0.
    device_->setResponseDelay(-1);
    EXPECT_EQ(device_->responseDelay(), 0);
}

// The request completes last, so a delegate that reads the client's status on completion finds the
// new one.
TEST_F(RemoteMediaClientTest, ALoadTellsSessionStartMetadataStatusThenTheRequest) {
    auto request = load({bufferedItem("a", 60)});
    EXPECT_TRUE(recorder_->events.empty());
    runUntilIdle();
    EXPECT_EQ(recorder_->events, (Strings{"didStartMediaSession", "didUpdateMediaMetadata",
                                          "didUpdateMediaStatus", "requestDidComplete"}));
}

TEST_F(RemoteMediaClientTest, MediaEventsArriveOnTheMainThread) {
    // Starts as false, so the test also fails if the handler is not called at all.
    bool onMain = false;
    struct Probe : RemoteMediaClientListener {
        // A local class cannot use the variables of the function around it, so the flag is passed
        // in as a pointer.
        bool* onMain;
        void remoteMediaClientDidUpdateMediaStatus(const std::shared_ptr<RemoteMediaClient>&,
                                                   const std::shared_ptr<const MediaStatus>&) override {
            *onMain = dispatch::isMainThread();
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->onMain = &onMain;
    client_->addListener(probe);
    load({bufferedItem("a", 60)});
    runUntilIdle();
    EXPECT_TRUE(onMain);
}

TEST_F(RemoteMediaClientTest, ActiveTracksAreSetAndReadBackWithTheReceiversTrackList) {
    // Set on the receiver before the load, so the status that follows carries the list.
    device_->setMediaTracks(std::vector<MediaTrack>{track(1, MediaTrackType::text),
                                                    track(2, MediaTrackType::audio),
                                                    track(3, MediaTrackType::audio, roles({"alternate"}))});
    // The item is loaded without metadata, so the value read back from the status below must come
    // from the receiver.
    device_->setMetadataValue("type", AnyValue("program"));
    load({bufferedItem("a", 1740)});
    runUntilIdle();
    // Stops the test before the following lines dereference a missing list.
    ASSERT_TRUE(client_->mediaStatus()->mediaInformation->mediaTracks);
    EXPECT_EQ(client_->mediaStatus()->mediaInformation->mediaTracks->size(), 3u);
    EXPECT_EQ(client_->mediaStatus()->mediaInformation->metadata->string("type"), "program");
    recorder_->events.clear();

    // Both tracks are named in one request, as the list replaces the earlier choice: sending an
    // empty list below leaves nothing active.
    auto request = client_->setActiveTrackIDs(Ids{1, 2});
    request->setDelegate(recorder_);
    runUntilIdle();
    EXPECT_EQ(recorder_->events, (Strings{"didUpdateMediaStatus", "requestDidComplete"}));
    EXPECT_EQ(device_->activeTrackIDs(), Ids({1, 2}));
    EXPECT_EQ(client_->mediaStatus()->activeTrackIDs, Ids({1, 2}));
    // Index 2 is the track with ID 3, the one whose custom data names a role.
    const MediaTrack& described = (*client_->mediaStatus()->mediaInformation->mediaTracks)[2];
    EXPECT_EQ(described.type, MediaTrackType::audio);
    EXPECT_EQ(described.customData, roles({"alternate"}));

    client_->setActiveTrackIDs(Ids{});
    runUntilIdle();
    EXPECT_EQ(device_->activeTrackIDs(), Ids{});
    // Both requests are kept in the order sent, and the empty one counts too.
    EXPECT_EQ(device_->activeTrackRequests(), (std::vector<Ids>{{1, 2}, {}}));
}

// No request is involved when the choice is made on the receiver, so one status is the whole
// report, and it comes after the call has returned.
TEST_F(RemoteMediaClientTest, ATrackChoiceOnTheReceiverIsReportedAsAStatus) {
    device_->setMediaTracks(
        std::vector<MediaTrack>{track(1, MediaTrackType::text), track(2, MediaTrackType::audio)});
    load({bufferedItem("a", 1740)});
    runUntilIdle();
    recorder_->events.clear();
    device_->selectTracks({2});
    EXPECT_TRUE(recorder_->events.empty());
    runUntilIdle();
    EXPECT_EQ(recorder_->events, (Strings{"didUpdateMediaStatus"}));
    EXPECT_EQ(recorder_->statuses.back()->activeTrackIDs, Ids({2}));
}

// The app writes a setting from its status handler; the store's observer must run inside that
// write, on the same (main) thread, before the write returns.
TEST_F(RemoteMediaClientTest, ASettingWrittenFromAStatusHandlerIsObservedWithinTheWrite) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "cast-settings-observation.sqlite";
    // Clears what an earlier run may have left, so the write below is made to a fresh store.
    std::filesystem::remove(file);
    auto defaults = store::UserDefaults::openFile(file);
    ASSERT_TRUE(defaults);
    std::vector<std::string> order;
    // The result is kept in a variable so the observation lasts through the writes. The handler
    // notes the thread as well as the moment.
    auto observation = defaults->observe("kAudioDescriptionKey", [&](const std::string&, const auto&) {
        order.push_back(dispatch::isMainThread() ? "observed on main" : "observed elsewhere");
    });
    struct Writer : RemoteMediaClientListener {
        std::shared_ptr<store::UserDefaults> defaults;
        std::vector<std::string>* order;
        void remoteMediaClientDidUpdateMediaStatus(const std::shared_ptr<RemoteMediaClient>&,
                                                   const std::shared_ptr<const MediaStatus>& s) override {
            // The status from the load has no active tracks and is passed over; writing on it too
            // would put a second set of lines into the list. The pointer is tested before the list
            // is read.
            if (!s->activeTrackIDs || s->activeTrackIDs->empty())
                return;
            // The two entries bracket the write: an observer run in a later turn would come after
            // "written" instead of between them.
            order->push_back("write");
            defaults->set(AnyValue(true), "kAudioDescriptionKey");
            order->push_back("written");
        }
    };
    auto writer = std::make_shared<Writer>();
    writer->defaults = defaults;
    writer->order = &order;
    client_->addListener(writer);
    device_->setMediaTracks(std::vector<MediaTrack>{track(3, MediaTrackType::audio, roles({"alternate"}))});
    load({bufferedItem("a", 1740)});
    runUntilIdle();
    // The receiver's own choice of track 3 gives the status with a filled list that sets off the
    // write.
    device_->selectTracks({3});
    runUntilIdle();
    EXPECT_EQ(order, (Strings{"write", "observed on main", "written"}));
    std::filesystem::remove(file);
}

// Follows the clock through a queue of 10 seconds, 20 seconds and a live item, with a pause and a
// seek on the way.
TEST_F(RemoteMediaClientTest, TheReceiverPlaysOnTheClockAndMovesAlongTheQueue) {
    load({bufferedItem("first", 10), bufferedItem("second", 20), liveItem("live")});
    runUntilIdle();
    advance(4);
    EXPECT_DOUBLE_EQ(client_->approximateStreamPosition(), 4);
    EXPECT_EQ(client_->mediaStatus()->currentItemID, 1);

    recorder_->events.clear();
    // From 4 the clock goes to 11; the first item ends at 10, so the second one stands at 1.
    advance(7); // the first item ends at 10
    // Moving along the queue brings new metadata and a status but no new media session.
    EXPECT_EQ(recorder_->events, (Strings{"didUpdateMediaMetadata", "didUpdateMediaStatus"}));
    EXPECT_EQ(client_->mediaStatus()->currentItemID, 2);
    EXPECT_DOUBLE_EQ(client_->approximateStreamPosition(), 1);

    client_->pause();
    runUntilIdle();
    EXPECT_EQ(client_->mediaStatus()->playerState, MediaPlayerState::paused);
    // Far longer than the item has left, so a head that still ran would have moved on to the next
    // item.
    advance(100);
    EXPECT_DOUBLE_EQ(client_->approximateStreamPosition(), 1); // paused: the head stands
    // From 19 one second of play reaches the end of the 20-second item, so the live item begins
    // exactly then and its position counts from 0.
    client_->seek(19);
    client_->play();
    runUntilIdle();
    advance(1);
    EXPECT_EQ(device_->queue()[*device_->currentIndex()].mediaInformation.contentID, "live");
    advance(24 * 3600); // live content has no end
    EXPECT_EQ(device_->playerState(), MediaPlayerState::playing);
    // A whole day is 86400 seconds, all of it spent in the live item.
    EXPECT_DOUBLE_EQ(device_->streamPosition(), 24 * 3600);
}

// The clock stops exactly on the item's duration, so reaching the end already counts as ended. The
// status stays readable afterwards, now idle and with its reason.
TEST_F(RemoteMediaClientTest, TheLastItemEndingLeavesThePlayerIdleFinished) {
    load({bufferedItem("only", 5)});
    runUntilIdle();
    advance(5);
    ASSERT_TRUE(client_->mediaStatus());
    EXPECT_EQ(client_->mediaStatus()->playerState, MediaPlayerState::idle);
    EXPECT_EQ(client_->mediaStatus()->idleReason, MediaPlayerIdleReason::finished);
}

// ---- requests the receiver cannot carry out

struct FailedRequest {
    // Used as the test's name suffix, so it has to be unique and free of spaces.
    std::string name;
    // True where the case needs a media session to be running, false where its absence matters or
    // a load is itself the request under test.
    bool loadFirst;
    // Runs after the optional load and just before the request, with no pump in between.
    std::function<void(SimulatedReceiver&, CastContext&)> arrange;
    std::function<std::shared_ptr<Request>(RemoteMediaClient&)> send;
    // The complete line the recorder is expected to write last.
    std::string outcome;
};

void PrintTo(const FailedRequest& f, std::ostream* os) {
    *os << f.name;
}

// Combines the connected fixture with the case as parameter; each case gets a new context and
// device.
class FailedRequestTest : public RemoteMediaClientTest,
                          public ::testing::WithParamInterface<FailedRequest> {};

std::string failure(CastErrorCode code) {
    return "requestDidFail " + std::to_string(static_cast<int>(code));
}

TEST_P(FailedRequestTest, TellsTheDelegateAndChangesNothing) {
    const FailedRequest& f = GetParam();
    device_->setMediaTracks(std::vector<MediaTrack>{track(1, MediaTrackType::text)});
    if (f.loadFirst) {
        load({bufferedItem("a", 60)});
        runUntilIdle();
    }
    // Taken after the optional load, so both values describe the receiver just before the request.
    const auto loads = device_->queueLoads().size();
    const auto tracks = device_->activeTrackIDs();
    f.arrange(*device_, *context_);
    auto request = f.send(*client_);
    request->setDelegate(recorder_);
    // Removes the lines of the first load; the outcome of the new request cannot be among them, as
    // it needs the pump below.
    recorder_->events.clear();
    runUntilIdle();
    ASSERT_FALSE(recorder_->events.empty());
    // Compares the last event alone, so other events in the same pump do not disturb the case.
    EXPECT_EQ(recorder_->events.back(), f.outcome);
    EXPECT_FALSE(request->inProgress());
    // An unchanged count shows that a failed load was not taken over by the receiver either.
    EXPECT_EQ(device_->queueLoads().size(), loads);
    EXPECT_EQ(device_->activeTrackIDs(), tracks);
}

// The device has track 1 alone, so 9 is unknown to it, while 1 fails just for want of media or of
// a session. In the last case the session is ended before the request is sent, and the delegate
// still hears of the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRequestTest,
    ::testing::Values(FailedRequest{"TracksWithoutMedia", false, [](SimulatedReceiver&, CastContext&) {},
                                    [](RemoteMediaClient& c) { return c.setActiveTrackIDs(Ids{1}); },
                                    failure(CastErrorCode::noMediaSession)},
                      FailedRequest{"UnknownTrack", true, [](SimulatedReceiver&, CastContext&) {},
                                    [](RemoteMediaClient& c) { return c.setActiveTrackIDs(Ids{9}); },
                                    failure(CastErrorCode::invalidRequest)},
                      FailedRequest{"EmptyQueue", false, [](SimulatedReceiver&, CastContext&) {},
                                    [](RemoteMediaClient& c) { return c.queueLoad({}); },
                                    failure(CastErrorCode::invalidRequest)},
                      FailedRequest{"ReceiverRejects", false,
                                    [](SimulatedReceiver& d, CastContext&) {
                                        // The load in this case is valid in itself, so the failure
                                        // can come only from this rejection.
                                        d.rejectNextRequest(CastError(CastErrorCode::requestRejected));
                                    },
                                    [](RemoteMediaClient& c) { return c.queueLoad({bufferedItem("b", 60)}); },
                                    failure(CastErrorCode::requestRejected)},
                      FailedRequest{
                          "SessionEndedMeanwhile", true,
                          [](SimulatedReceiver&, CastContext& c) { c.sessionManager()->endSession(); },
                          [](RemoteMediaClient& c) { return c.setActiveTrackIDs(Ids{1}); },
                          failure(CastErrorCode::sessionEnded)}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemoteMediaClientTest, ACancelledRequestNeverReachesTheReceiver) {
    auto request = load({bufferedItem("a", 60)});
    request->cancel();
    // The abort is told inside cancel(), before any pump, unlike completion and failure.
    EXPECT_EQ(recorder_->events, (Strings{"requestDidAbort"}));
    runUntilIdle();
    EXPECT_TRUE(device_->queueLoads().empty());
    // Checked again after the pump, so that a late completion following the abort would show.
    EXPECT_EQ(recorder_->events, (Strings{"requestDidAbort"}));
}

TEST_F(RemoteMediaClientTest, AnEndedSessionsClientReportsNothingMore) {
    load({bufferedItem("a", 60)});
    runUntilIdle();
    context_->sessionManager()->endSession();
    runUntilIdle();
    // Cleared after the end was pumped, so whatever the session's end itself reports does not
    // count here.
    recorder_->events.clear();
    device_->selectTracks({1});
    // The item lasts 60 seconds, so 120 take the receiver past its end, an event a connected
    // client would have been told.
    advance(120); // the item ends on the receiver meanwhile
    EXPECT_TRUE(recorder_->events.empty());
    EXPECT_FALSE(client_->connected());
}

TEST_F(RemoteMediaClientTest, ASenderThatJoinsAgainLearnsWhatStillPlays) {
    load({bufferedItem("a", 1740)});
    runUntilIdle();
    context_->sessionManager()->endSession(); // without stopping: the receiver plays on
    runUntilIdle();
    advance(30);
    ASSERT_TRUE(context_->sessionManager()->startSession(device_));
    advance(device_->connectionDelay());
    runUntilIdle();
    // The new session brings its own client; client_ still belongs to the ended one.
    auto client = context_->sessionManager()->currentSession()->remoteMediaClient();
    ASSERT_TRUE(client->mediaStatus());
    EXPECT_EQ(client->mediaStatus()->playerState, MediaPlayerState::playing);
    // The receiver kept playing for the 30 seconds without a sender and for the connection delay,
    // which is 1 second here: 30 + 1 = 31.
    EXPECT_DOUBLE_EQ(client->mediaStatus()->streamPosition, 31);
    // Once from SetUp and once from joining again.
    EXPECT_EQ(device_->connectionCount(), 2);

    // With true the receiver stops as well, and its idle reason is cancelled, as opposed to
    // finished when an item runs out.
    context_->sessionManager()->endSessionAndStopCasting(true);
    runUntilIdle();
    EXPECT_EQ(device_->playerState(), MediaPlayerState::idle);
    EXPECT_EQ(device_->idleReason(), MediaPlayerIdleReason::cancelled);
}

// The device loses the session (the shell's `cast drop`): the sender keeps the position it had
// at the drop, the receiver plays on without it, and the shell's line says so.
TEST_F(RemoteMediaClientTest, ADroppedSessionsClientKeepsThePositionOfTheDrop) {
    load({bufferedItem("a", 1740)});
    runUntilIdle();
    advance(40);
    device_->disconnect();
    // disconnect() queues the drop, so the client counts as connected until the next pump.
    EXPECT_TRUE(client_->connected()) << "the drop takes effect in a later turn";
    runUntilIdle();
    advance(30);
    EXPECT_FALSE(client_->connected());
    // The sender's estimate must stop with the session: going on with the clock it would read 70,
    // as the receiver does after 40 + 30 seconds.
    EXPECT_DOUBLE_EQ(client_->approximateStreamPosition(), 40);
    ASSERT_TRUE(client_->mediaStatus());
    EXPECT_DOUBLE_EQ(client_->mediaStatus()->streamPosition, 40);
    EXPECT_DOUBLE_EQ(device_->streamPosition(), 70);
    EXPECT_NE(device_->describe().find("not connected, playing item 1/1"), std::string::npos) << device_->describe();
}

TEST_F(RemoteMediaClientTest, TheVolumeControllerSetsTheConnectedDevicesVolume) {
    auto volume = DeviceVolumeController::create(context_);
    volume->setVolume(0.25f);
    volume->setVolume(1.5f); // clamped
    runUntilIdle();
    // The request for 1.5 reaches the device as 1. The values used have exact float forms, so
    // comparing for equality is sound.
    EXPECT_EQ(device_->volumeRequests(), (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(device_->volume(), 1.0f);

    context_->sessionManager()->endSession();
    runUntilIdle();
    volume->setVolume(0.5f);
    runUntilIdle();
    EXPECT_EQ(device_->volumeRequests().size(), 2u); // no session: the device hears nothing
    // The controller itself still remembers the value and counts the call, so it stands at 3 calls
    // while the device has heard 2.
    EXPECT_EQ(volume->lastVolume(), 0.5f);
    EXPECT_EQ(volume->setVolumeCount(), 3);
}

} // namespace

// The receiver's one line for the shell names the item without the content id's query, where a
// sender puts who is watching, and with its title.
TEST_F(RemoteMediaClientTest, TheReceiversLineLeavesOutTheContentIdsQuery) {
    // The query carries a resume time and a viewer's ID, the two parts looked for in the line
    // below.
    MediaQueueItem episode =
        bufferedItem("tovix://video/ZW1234A001S00?resumeTime=14&uid=0a1b2c3d4e5f60718293a4b5c6d7e8f9", 1740);
    MediaMetadata metadata(MediaMetadataType::tvShow);
    metadata.setString("title", "Harbour Lights, Series 2 Episode 1");
    episode.mediaInformation.metadata = metadata;
    load({episode});
    runUntilIdle();
    const auto line = device_->describe();
    // Expects the content ID up to the question mark and then the title, each in quotes, followed
    // by the position. The closing quote right after the path already shows that the query was cut
    // off.
    EXPECT_NE(line.find("\"tovix://video/ZW1234A001S00\" \"Harbour Lights, Series 2 Episode 1\" at "), std::string::npos)
        << line;
    // npos means the text was not found. The viewer's ID is searched for in the whole line, so it
    // may not turn up elsewhere in it either.
    EXPECT_EQ(line.find("0a1b2c3d4e5f60718293a4b5c6d7e8f9"), std::string::npos) << line;
    EXPECT_EQ(line.find("resumeTime"), std::string::npos) << line;
}

} // namespace platform::cast::tests
