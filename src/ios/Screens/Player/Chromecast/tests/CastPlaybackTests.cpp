// Casting a programme: the queue as the receiver recorded it, the expanded controls, the load
// error without a session, and the receiver's tracks kept in step with the caption and
// audio-description settings both ways (pushes on a settings change, a media session start and
// after programme metadata; the audio-description choice pulled back).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cast/tests/MediaTracks.hpp"
#include "src/ios/Screens/Player/Chromecast/CustomDataRole.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace casttest {
namespace {

namespace cast = platform::cast;
using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
using platform::cast::tests::roles;
using platform::cast::tests::track;

// The expected stream duration wherever the sender gives the receiver no length, as for a live
// stream, a preroll or a trailer.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What a request takes to reach the receiver: the app's registration for media events comes
// first, as on a network.
constexpr double kLatency = 0.1;

// Text 1, audio 2 without roles, audio 3 described.
std::vector<cast::MediaTrack> standardTracks() {
    // The expected id lists below lean on these three numbers: captions add 1, plain audio is 2,
    // described audio is 3. Changing an id or a role here changes the expectations of nearly every
    // track test.
    return {track(1, cast::MediaTrackType::text), track(2, cast::MediaTrackType::audio),
            track(3, cast::MediaTrackType::audio, roles({"alternate"}))};
}

class CastPlayback : public CastManagerTest {
protected:
    void SetUp() override {
        CastManagerTest::SetUp();
        // Every fixture derived from this one inherits the delay, so a test has to move the clock
        // before it can see a load or a track request at the receiver.
        device->setResponseDelay(kLatency);
    }
    // The main queue and the receiver's answers.
    void settle(double seconds = 3 * kLatency) {
        // The first drain lets queued work send its requests before the clock moves, and the
        // second runs what the answers queued. The default of 0.3 s covers a load arriving at 0.1
        // s and the track request it causes arriving at 0.2 s.
        runUntilIdle();
        advance(seconds);
        runUntilIdle();
    }
    void castEpisode(std::optional<ItemType> type = ItemType::program,
                     std::optional<std::uint64_t> resume = 0) {
        // The resume point goes in twice, once into the view model and once as the argument.
        // Without one the view model gets 0 while the argument stays empty, and the reference then
        // carries no resumeTime at all.
        manager->play(viewModel(episode(), static_cast<std::int64_t>(resume.value_or(0))), type, resume);
    }
    void switchRemoteAudioDescription(bool on) {
        remote({{"audioDescriptionCatalogEnabledIOS", on ? "true" : "false"}});
    }
    std::size_t trackRequests() const { return device->activeTrackRequests().size(); }
    // A programme with the standard tracks cast over a fresh connection.
    void castProgramWithTracks() {
        // Tracks and metadata have to be on the device before the cast, because they reach the
        // manager with the load's answer. The helper ends with a drain and not with settle, so the
        // clock still stands at the moment of the play call and callers can count latencies from
        // there.
        device->setMediaTracks(standardTracks());
        device->setMetadataValue("type", AnyValue("program"));
        make();
        connect();
        castEpisode();
        runUntilIdle();
    }
};

// ---- queue loading

struct LoadCase {
    const char* name;
    bool live;
    std::optional<ItemType> type;
    // None and 0 differ: none leaves resumeTime out of the reference, while 0 is written as
    // resumeTime=0.
    std::optional<std::uint64_t> resume;
    // Becomes the UID parameter at the end of the reference, and without it the parameter is
    // absent.
    std::optional<std::string> subprofile;
    std::optional<bool> autoplay; // none: never stored
    std::string contentID;
    double duration;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class QueueLoad : public CastPlayback, public ::testing::WithParamInterface<LoadCase> {};

// Everything that varies by case sits in the content id, the stream type and the duration. The
// other item settings are the same for each row, so a change to one of them fails the whole suite
// at once.
TEST_P(QueueLoad, TheReceiverGetsOneProgrammeReferenceWithTheFixedItemSettings) {
    const auto& c = GetParam();
    // The lambda keeps its own copy of the id, so the lookup does not depend on how long the
    // parameter lives.
    if (c.subprofile)
        tovix::Profiles::setSubprofileIdLookup(
            [uid = *c.subprofile] { return std::optional<std::string>(uid); });
    // Left unstored in the rows without a value, which shows that an unset setting is sent as
    // autoplay=true.
    if (c.autoplay)
        storage()->setIsAutoPlayEnabled(*c.autoplay);
    make();
    connect();
    manager->play(
        viewModel(c.live ? liveStream() : episode(), static_cast<std::int64_t>(c.resume.value_or(0))), c.type,
        c.resume);
    // The clock has not moved since the play call, so the request is still within its 0.1 s of
    // latency.
    EXPECT_TRUE(device->queueLoads().empty()) << "on its way";
    settle();
    // An assertion and not an expectation, since the next line indexes the first load.
    ASSERT_EQ(device->queueLoads().size(), 1u);
    const auto load = device->queueLoads()[0];
    EXPECT_EQ(load.options.repeatMode, cast::MediaRepeatMode::off);
    EXPECT_EQ(load.options.startIndex, 0u);
    EXPECT_FALSE(load.options.playPosition) << "the resume point travels in the reference";
    ASSERT_EQ(load.items.size(), 1u);
    const auto& item = load.items[0];
    // The item's own flag stays true even in the row that stores autoplay as false. The viewer's
    // setting travels only in the reference, as autoplay=false.
    EXPECT_TRUE(item.autoplay);
    // The item's playback duration is unbounded even for the programme of 1800 seconds, whose
    // length is given in the media information's stream duration instead.
    EXPECT_TRUE(std::isinf(item.playbackDuration));
    EXPECT_FALSE(item.activeTrackIDs);
    const auto& info = item.mediaInformation;
    EXPECT_EQ(info.contentID, c.contentID);
    EXPECT_EQ(info.streamType, c.live ? cast::MediaStreamType::live : cast::MediaStreamType::buffered);
    EXPECT_EQ(info.contentType, "application/xmpegURL");
    if (std::isinf(c.duration)) {
        EXPECT_TRUE(std::isinf(info.streamDuration)) << info.streamDuration;
    } else {
        EXPECT_EQ(info.streamDuration, c.duration);
    }
    EXPECT_EQ(info.customData, AnyValue(AnyMap{{"action", AnyValue("TOGGLE_DEBUG_OVERLAY")}}));
    // The lines below dereference the metadata, so a missing object must stop the test here. The
    // object is expected to exist but to hold no values or images.
    ASSERT_TRUE(info.metadata);
    EXPECT_EQ(info.metadata->metadataType(), cast::MediaMetadataType::movie);
    EXPECT_TRUE(info.metadata->values().empty());
    EXPECT_TRUE(info.metadata->images().empty());
    EXPECT_FALSE(info.mediaTracks);
}

// The reference up to the house number of the episode fixture, shared by the rows that are not
// live.
const std::string kRef = "tovix://video/ZW1001A001S00";

// The item number follows the place of the wanted type in the playlist, counted from 0: the
// preroll is item 0 and the programme item 2. A type the playlist lacks, or no type, drops the
// item parameter. Only the programme rows expect 1800 seconds; the preroll is found in the
// playlist and still goes out with an infinite duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueLoad,
    ::testing::Values(LoadCase{"ProgrammeAt754", false, ItemType::program, 754, std::nullopt, std::nullopt,
                               kRef + "?item=2&resumeTime=754&autoplay=true", 1800},
                      LoadCase{"ProgrammeResumedAt600OnlyItPlays", false, ItemType::program, 600, "sp-7",
                               true, kRef + "?item=2&resumeTime=600&autoplay=true&UID=sp-7", 1800},
                      LoadCase{"ProgrammeFromTheStart", false, ItemType::program, 0, std::nullopt, false,
                               kRef + "?item=2&resumeTime=0&autoplay=false", 1800},
                      LoadCase{"NoItemType", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               kRef + "?autoplay=true", kInfinity},
                      LoadCase{"ATrailerThePlaylistLacks", false, ItemType::trailer, 0, std::nullopt,
                               std::nullopt, kRef + "?resumeTime=0&autoplay=true", kInfinity},
                      LoadCase{"ThePreroll", false, ItemType::preroll, 0, std::nullopt, std::nullopt,
                               kRef + "?item=0&resumeTime=0&autoplay=true", kInfinity},
                      LoadCase{"ALiveStream", true, ItemType::livestream, std::nullopt, "sp-7", std::nullopt,
                               "tovix://video/LIVE-CH1?item=0&autoplay=true&UID=sp-7", kInfinity}),
    [](const auto& info) { return std::string(info.param.name); });

// The cast sender is a door of the child's gate: a video outside Kit's channels (or naming
// none) is not sent to the receiver, with no error text; the children's channel's video and
// Fran's are.
TEST_F(CastPlayback, AChildCastsOnlyVideosOfItsChannels) {
    // Each row pairs an active profile with the channel the video names, and loads is how many
    // queue loads that row alone may add.
    struct Row {
        const char* name;
        std::optional<restkit::Subprofile> active;
        std::optional<std::string> channel;
        std::size_t loads;
    };
    const Row rows[] = {{"Kit, a grown-ups' video", subprofiletest::child("k", "velk4kids"), "tovix1", 0},
                        {"Kit, a video naming no channel", subprofiletest::child("k", "velk4kids"), std::nullopt, 0},
                        {"Kit, a children's video", subprofiletest::child("k", "velk4kids"), "velk4kids", 1},
                        {"Fran, a grown-ups' video", subprofiletest::profile("f", {.isChild = false}), "tovix1", 1}};
    make();
    connect();
    auto shared = tovix::SubprofilesManager::shared();
    // The device keeps the loads of earlier rows, so each row is judged by the difference. The
    // third row goes from 0 to 1 and the fourth from 1 to 2, and both count as one.
    std::size_t before = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shared->setActiveSubprofile(row.active);
        auto spec = episode();
        // Without a channel the fixture's spec stays as it is, which is the case of a video that
        // names none.
        if (row.channel)
            spec.extra = playertest::Json{{"channel", *row.channel}};
        manager->play(viewModel(spec), ItemType::program, std::optional<std::uint64_t>(0));
        settle();
        EXPECT_EQ(device->queueLoads().size() - before, row.loads);
        EXPECT_EQ(shownAlert(), "") << "no error text";
        before = device->queueLoads().size();
    }
    // The subprofiles manager is a shared object and not part of the fixture, so the last row's
    // profile is cleared here instead of being left active. The drain then runs whatever that
    // change queued.
    shared->setActiveSubprofile(std::nullopt);
    runUntilIdle();
}

// The playlist's single entry is the trailer itself, so the reference says item=0, unlike the row
// where the playlist lacks a trailer. Resume is none here, hence no resumeTime.
TEST_F(CastPlayback, ATrailerVideoIsSentWithoutADuration) {
    make();
    connect();
    playertest::VideoSpec spec;
    spec.houseNumber = "TR0001";
    spec.subtype = "trailer";
    spec.playlist =
        std::vector<playertest::Json>{playertest::item("trailer", playertest::ladder(kCdn + "/tr"))};
    manager->play(viewModel(spec), ItemType::trailer, std::optional<std::uint64_t>());
    settle();
    ASSERT_EQ(device->queueLoads().size(), 1u);
    EXPECT_EQ(device->queueLoads()[0].items[0].mediaInformation.contentID,
              "tovix://video/TR0001?item=0&autoplay=true");
    EXPECT_TRUE(std::isinf(device->queueLoads()[0].items[0].mediaInformation.streamDuration));
}

// The call goes through the interface that the hand-over uses and has to give the same reference
// as a direct call on the manager, compare the row ProgrammeAt754.
TEST_F(CastPlayback, TheHandOverFaceResumesAtTheGivenSeconds) {
    make();
    connect();
    std::shared_ptr<tovix::VelkCastManaging> face = manager;
    face->play(viewModel(episode(), 754), ItemType::program, 754u);
    settle();
    ASSERT_EQ(device->queueLoads().size(), 1u);
    EXPECT_EQ(device->queueLoads()[0].items[0].mediaInformation.contentID,
              kRef + "?item=2&resumeTime=754&autoplay=true");
}

// Draining without moving the clock separates the two steps: the controls show at once, while the
// track request needs the load's arrival at 0.1 s and its own trip until 0.2 s. The choice is 2
// because captions and audio description are both off.
TEST_F(CastPlayback, ALoadPresentsTheExpandedControlsThenHearsTheClientsMediaEvents) {
    device->setMediaTracks(standardTracks());
    make();
    connect();
    castEpisode();
    runUntilIdle();
    const auto& controls = manager->expandedControls();
    EXPECT_TRUE(controls->presentingViewController()) << "presented before the receiver answers";
    EXPECT_EQ(trackRequests(), 0u);
    settle();
    EXPECT_EQ(device->activeTrackRequests(), (std::vector<Ids>{Ids{2}}))
        << "the media session start was heard";
    EXPECT_TRUE(controls->presentingViewController());
}

TEST_F(CastPlayback, ASecondPlayWhileTheControlsShowDismissesThemWithoutAnimationThenPresentsThemAgain) {
    make();
    connect();
    castEpisode();
    settle();
    const auto& controls = manager->expandedControls();
    ASSERT_TRUE(controls->presentingViewController());
    // The dismissal starts inside the play call itself, so the checks right below need no drain.
    // The new presentation follows only once settle has run the queue.
    castEpisode(ItemType::program, 120);
    EXPECT_TRUE(controls->isBeingDismissed());
    EXPECT_FALSE(controls->lastTransitionAnimated());
    settle();
    EXPECT_FALSE(controls->isBeingDismissed());
    EXPECT_TRUE(controls->presentingViewController()) << "presented again";
    EXPECT_TRUE(controls->lastTransitionAnimated()) << "the presentation is animated";
    EXPECT_EQ(device->queueLoads().size(), 2u);
    EXPECT_TRUE(platform::ui::diagnostics::all().empty())
        << ::testing::PrintToString(platform::ui::diagnostics::all());
}

struct NoClientCase {
    const char* name;
    bool offerAndStart; // a session that is still connecting has no media client
};
void PrintTo(const NoClientCase& c, std::ostream* os) {
    *os << c.name;
}

class NoClient : public CastPlayback, public ::testing::WithParamInterface<NoClientCase> {};

// Both cases lack a media client, so play has to stop at the alert: no load leaves and no controls
// appear. The alert text reads as title, message and then the buttons in brackets.
TEST_P(NoClient, ShowsTheCastLoadErrorAndSendsNothing) {
    make();
    if (GetParam().offerAndStart) {
        offerDevice();
        // The session is started but the clock is not advanced by the device's connection delay,
        // so draining the queue alone leaves it connecting.
        ASSERT_TRUE(context->sessionManager()->startSession(device));
        runUntilIdle();
    }
    castEpisode();
    settle();
    EXPECT_EQ(shownAlert(), "Cast load error / There was a problem attempting to play video. [OK;]");
    EXPECT_TRUE(device->queueLoads().empty());
    EXPECT_FALSE(manager->expandedControls()->presentingViewController());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoClient,
                         ::testing::Values(NoClientCase{"NoSession", false},
                                           NoClientCase{"StillConnecting", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- track roles

struct RoleCase {
    const char* name;
    AnyValue customData;
    // What customDataRole has to return, in the order the receiver lists the roles; empty when the
    // custom data has another shape.
    std::vector<std::string> roles;
    bool described;
};
void PrintTo(const RoleCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackRoles : public ::testing::TestWithParam<RoleCase> {};

// The custom data counts only if all of it is a dictionary whose values are lists of text. One
// plain text beside a good roles list, or one number inside it, voids the whole reading, so the
// track is then not described although "alternate" is there.
TEST_P(TrackRoles, AreReadOnlyFromADictionaryOfTextLists) {
    const auto t = track(7, cast::MediaTrackType::audio, GetParam().customData);
    EXPECT_EQ(tovix::customDataRole(t), GetParam().roles);
    EXPECT_EQ(tovix::isAudioDescriptionTrack(t), GetParam().described);
}

// The word "alternate" may stand anywhere in the list to mark a described track, as the row with
// "main" before it shows. Under a key other than "roles" it has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackRoles,
    ::testing::Values(
        RoleCase{"Alternate", roles({"alternate"}), {"alternate"}, true},
        RoleCase{"MainAndAlternate", roles({"main", "alternate"}), {"main", "alternate"}, true},
        RoleCase{"OtherRoles", roles({"main"}), {"main"}, false},
        RoleCase{
            "NoRolesKey", AnyValue(AnyMap{{"kind", AnyValue(AnyList{AnyValue("alternate")})}}), {}, false},
        RoleCase{
            "PlainTextBesideRoles",
            AnyValue(AnyMap{{"roles", AnyValue(AnyList{AnyValue("alternate")})}, {"label", AnyValue("AD")}}),
            {},
            false},
        RoleCase{
            "ANumberInTheList",
            AnyValue(AnyMap{{"roles", AnyValue(AnyList{AnyValue("alternate"), AnyValue(std::int64_t{1})})}}),
            {},
            false},
        RoleCase{"RolesAsText", AnyValue(AnyMap{{"roles", AnyValue("alternate")}}), {}, false},
        RoleCase{"NoCustomData", AnyValue(), {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- which tracks are pushed

struct TrackCase {
    const char* name;
    bool captions;
    bool audioDescription;
    // The remote switch has to be on together with the viewer's setting before described tracks
    // are chosen.
    bool remoteSwitch;
    // None stands for a receiver that reports no track list, which still gets one request with an
    // empty list.
    std::optional<std::vector<cast::MediaTrack>> tracks;
    Ids expected;
};
void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackChoice : public CastPlayback, public ::testing::WithParamInterface<TrackCase> {};

// Settings and tracks are in place before the manager is made, so the one request comes from the
// media session start. No metadata type is set, which keeps the delayed programme push out of the
// count.
TEST_P(TrackChoice, TheMediaSessionStartSendsTheCaptionIdFirstThenTheAudioIds) {
    const auto& c = GetParam();
    storage()->setClosedCaptions(c.captions);
    storage()->setAudioDescriptionTrack(c.audioDescription);
    switchRemoteAudioDescription(c.remoteSwitch);
    device->setMediaTracks(c.tracks);
    make();
    connect();
    castEpisode();
    settle();
    EXPECT_EQ(device->activeTrackRequests(), (std::vector<Ids>{c.expected}));
}

// With both on, the first text track 1 comes first and then the described track 3, giving 1, 3.
// The caption id leads whatever the receiver's order: audio 4 before text 5 is still sent as 5, 4.
// Where description is wanted but no described track exists there is no fallback to plain audio,
// so the list can be empty and is sent all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackChoice,
    ::testing::Values(
        TrackCase{"CaptionsOnDescriptionOff", true, false, true, standardTracks(), {1, 2}},
        TrackCase{"CaptionsOffDescriptionOn", false, true, true, standardTracks(), {3}},
        TrackCase{"BothOn", true, true, true, standardTracks(), {1, 3}},
        TrackCase{"DescriptionOnButSwitchedOffRemotely", false, true, false, standardTracks(), {2}},
        TrackCase{"BothOff", false, false, false, standardTracks(), {2}},
        TrackCase{"NoDescribedTrackCaptionsOn",
                  true,
                  true,
                  true,
                  std::vector<cast::MediaTrack>{track(1, cast::MediaTrackType::text),
                                                track(2, cast::MediaTrackType::audio)},
                  {1}},
        TrackCase{"NoDescribedTrackNothingChosenIsSentToo",
                  false,
                  true,
                  true,
                  std::vector<cast::MediaTrack>{track(1, cast::MediaTrackType::text),
                                                track(2, cast::MediaTrackType::audio)},
                  {}},
        TrackCase{"TheFirstTextTrackOnly",
                  true,
                  false,
                  false,
                  std::vector<cast::MediaTrack>{track(4, cast::MediaTrackType::audio),
                                                track(5, cast::MediaTrackType::text),
                                                track(6, cast::MediaTrackType::text)},
                  {5, 4}},
        TrackCase{"EveryDescribedTrackWhateverItsType",
                  false,
                  true,
                  true,
                  std::vector<cast::MediaTrack>{track(1, cast::MediaTrackType::text, roles({"alternate"})),
                                                track(2, cast::MediaTrackType::audio),
                                                track(3, cast::MediaTrackType::audio, roles({"alternate"}))},
                  {1, 3}},
        TrackCase{"ATrackWithOtherCustomDataIsPlainAudio",
                  false,
                  false,
                  false,
                  std::vector<cast::MediaTrack>{
                      track(2, cast::MediaTrackType::audio),
                      track(3, cast::MediaTrackType::audio,
                            AnyValue(AnyMap{{"roles", AnyValue(AnyList{AnyValue("alternate")})},
                                            {"label", AnyValue("AD")}}))},
                  {2, 3}},
        TrackCase{"NoTrackList", true, true, true, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- when the pushes happen

TEST_F(CastPlayback, ProgrammeMetadataPushesAgainTwoSecondsLater) {
    // The clock stands at 0 after this call. The two steps of 0.1 s cover the load's trip out and
    // the track request's trip after it.
    castProgramWithTracks();
    advance(kLatency); // the receiver takes the load: session start and metadata
    advance(kLatency);
    EXPECT_EQ(trackRequests(), 1u) << "the session start";
    // The metadata came with the load at 0.1 s: the push leaves at 2.1 s and arrives at 2.2 s.
    advance(1.95);
    // The clock is at 2.15 s here, so the delayed push has left but not arrived. The next step to
    // 2.25 s lets it in.
    EXPECT_EQ(trackRequests(), 1u);
    advance(0.1);
    EXPECT_EQ(trackRequests(), 2u) << "2.0 s after the metadata";
    // Three more seconds show that the delayed push happens once and does not repeat.
    settle(3);
    EXPECT_EQ(trackRequests(), 2u);
}

TEST_F(CastPlayback, TheDelayedPushGoesToTheClientOfTheSessionCurrentThen) {
    castProgramWithTracks();
    advance(2 * kLatency);
    ASSERT_EQ(trackRequests(), 1u);
    // Kept to prove below that reconnecting brought a different client; without that the test
    // could pass through the old one.
    const auto first = mediaClient();
    // The sender reconnects to the receiver, which keeps playing.
    context->sessionManager()->endSession();
    runUntilIdle();
    ASSERT_TRUE(context->sessionManager()->startSession(device));
    advance(device->connectionDelay());
    runUntilIdle();
    ASSERT_TRUE(mediaClient());
    ASSERT_NE(mediaClient(), first);
    // Carries the clock past the moment the delayed push is due. The count rises from 1 to 2, so
    // the reconnect and the due push together add exactly one request.
    settle(1.5);
    EXPECT_EQ(trackRequests(), 2u) << "reached the receiver through the new session's client";
}

// The push is due at about 2.1 s and the clock runs to 3.2 s, so the timer has had its chance and
// found no session to send through.
TEST_F(CastPlayback, WithoutASessionWhenItIsDueTheDelayedPushSendsNothing) {
    castProgramWithTracks();
    advance(2 * kLatency);
    context->sessionManager()->endSession();
    settle(3);
    EXPECT_EQ(trackRequests(), 1u);
}

struct MetadataCase {
    const char* name;
    // None means the type key is never set on the device, which differs from a value that is
    // present but not text.
    std::optional<AnyValue> type;
};
void PrintTo(const MetadataCase& c, std::ostream* os) {
    *os << c.name;
}

class OtherMetadata : public CastPlayback, public ::testing::WithParamInterface<MetadataCase> {};

TEST_P(OtherMetadata, PushesNothingLater) {
    device->setMediaTracks(standardTracks());
    if (GetParam().type)
        device->setMetadataValue("type", *GetParam().type);
    make();
    connect();
    castEpisode();
    // Three seconds go past the 2.1 s at which a programme's delayed push would leave, so a count
    // of 1 means none was scheduled.
    settle(3);
    EXPECT_EQ(trackRequests(), 1u) << "only the session start";
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherMetadata,
                         ::testing::Values(MetadataCase{"Trailer", AnyValue("trailer")},
                                           MetadataCase{"Missing", std::nullopt},
                                           MetadataCase{"NotText", AnyValue(std::int64_t{1})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastPlayback, ACaptionSettingChangeWhileCastingPushesInALaterTurn) {
    device->setMediaTracks(standardTracks());
    make();
    connect();
    castEpisode();
    settle();
    ASSERT_EQ(trackRequests(), 1u);
    storage()->setClosedCaptions(true);
    // The write alone sends nothing: the push waits for a later turn of the main queue, which has
    // not run yet.
    EXPECT_EQ(trackRequests(), 1u);
    settle();
    EXPECT_EQ(device->activeTrackRequests().back(), (Ids{1, 2}));
    storage()->setAudioDescriptionTrack(true);
    // The switch is turned after the setting was written but before the queue runs. The push reads
    // both when it happens, so it already picks the described track 3.
    switchRemoteAudioDescription(true);
    settle();
    EXPECT_EQ(device->activeTrackRequests().back(), (Ids{1, 3}));
    storage()->setIsAutoPlayEnabled(false);
    settle();
    // The three are the session start, the caption change and the audio-description change. The
    // remote switch added no request of its own.
    EXPECT_EQ(trackRequests(), 3u) << "other settings are not observed";
}

TEST_F(CastPlayback, ASettingWrittenOnAnotherThreadIsPushedOnMain) {
    device->setMediaTracks(standardTracks());
    make();
    connect();
    castEpisode();
    settle();
    auto store = storage();
    std::thread writer([store] { store->setClosedCaptions(true); });
    // Joining first makes sure the write has finished, so the unchanged count below shows that the
    // push waits for the main queue and does not run on the writer's thread.
    writer.join();
    EXPECT_EQ(trackRequests(), 1u);
    settle();
    EXPECT_EQ(device->activeTrackRequests().back(), (Ids{1, 2}));
}

// A device is on offer but no session was started, so the observer has no client to push to.
TEST_F(CastPlayback, ASettingChangeWithoutASessionSendsNothing) {
    make();
    offerDevice();
    storage()->setClosedCaptions(true);
    settle();
    EXPECT_EQ(trackRequests(), 0u);
}

// ---- the audio-description choice pulled back

class PullBack : public CastPlayback {
protected:
    // The programme type and the remote switch are set for all these tests, since the choice is
    // pulled back only from a programme's status.
    void SetUp() override {
        CastPlayback::SetUp();
        device->setMediaTracks(standardTracks());
        device->setMetadataValue("type", AnyValue("program"));
        switchRemoteAudioDescription(true);
        // The counter is shared with the observer, which holds its own reference and can count
        // without touching the fixture.
        writes = std::make_shared<int>(0);
        observation =
            standard_->observe("kAudioDescriptionKey",
                               [w = writes](const std::string&, const std::optional<AnyValue>&) { ++*w; });
    }
    void TearDown() override {
        // The observer goes before the base fixture is torn down, so nothing done there is
        // counted.
        observation.invalidate();
        CastPlayback::TearDown();
    }
    // Three seconds let the session start push and the delayed metadata push both arrive, so later
    // request counts start from rest. The write counter is cleared last, which leaves out settings
    // a test stored before casting.
    void castAndSettle() {
        make();
        connect();
        castEpisode();
        settle(3);
        *writes = 0;
    }
    std::shared_ptr<int> writes;
    platform::store::DefaultsObservation observation;
};

// Storing the receiver's choice fires the same notification as a change by the viewer. The manager
// raises a flag around its own write, and the notification uses it up instead of pushing, so the
// receiver is not sent its own choice again.
TEST_F(PullBack, ADescribedTrackChosenOnTheReceiverIsStoredAndNotSentBack) {
    castAndSettle();
    const auto sent = trackRequests();
    device->selectTracks({3});
    settle();
    EXPECT_TRUE(storage()->audioDescriptionTrack());
    EXPECT_EQ(*writes, 1);
    EXPECT_FALSE(manager->shouldIgnoreNextAudioDescriptionNotification()) << "consumed by its own write";
    EXPECT_EQ(trackRequests(), sent) << "nothing bounced back";
    storage()->setAudioDescriptionTrack(false);
    settle();
    EXPECT_EQ(trackRequests(), sent + 1) << "the viewer's next change is pushed";
    EXPECT_EQ(device->activeTrackRequests().back(), (Ids{2}));
}

// The setting is already true when track 3 is chosen, so there is no write and no notification. A
// flag raised anyway would stay up and swallow the viewer's next change, which the last step
// checks.
TEST_F(PullBack, AnUnchangedChoiceWritesNothingAndLeavesNoFlagBehind) {
    storage()->setAudioDescriptionTrack(true);
    castAndSettle();
    ASSERT_EQ(device->activeTrackIDs(), (Ids{3}));
    const auto sent = trackRequests();
    device->selectTracks({3});
    settle();
    EXPECT_EQ(*writes, 0);
    EXPECT_FALSE(manager->shouldIgnoreNextAudioDescriptionNotification());
    storage()->setAudioDescriptionTrack(false);
    settle();
    EXPECT_EQ(trackRequests(), sent + 1) << "the viewer's change is not swallowed";
}

// An empty list of active tracks is not read as audio description being switched off, so the
// stored true survives.
TEST_F(PullBack, AnEmptyChoiceLeavesTheSettingAlone) {
    storage()->setAudioDescriptionTrack(true);
    castAndSettle();
    device->selectTracks({});
    settle();
    EXPECT_TRUE(storage()->audioDescriptionTrack());
    EXPECT_EQ(*writes, 0);
}

// Captions go one way only, from the setting to the receiver: track 1 chosen there leaves the
// stored value off. Track 2 is not described, which equals the stored false, so nothing is written
// for it either.
TEST_F(PullBack, TheCaptionChoiceIsNeverPulledBack) {
    castAndSettle();
    device->selectTracks({1, 2});
    settle();
    EXPECT_FALSE(storage()->closedCaptions());
    EXPECT_FALSE(storage()->audioDescriptionTrack());
    EXPECT_EQ(*writes, 0) << "the described track stays off: unchanged";
}

TEST_F(PullBack, OnlyProgrammeStatusIsPulled) {
    // Replaces the programme type from SetUp before the cast, so the same choice of track 3 is now
    // ignored.
    device->setMetadataValue("type", AnyValue("trailer"));
    castAndSettle();
    device->selectTracks({3});
    settle();
    EXPECT_FALSE(storage()->audioDescriptionTrack());
}

} // namespace
} // namespace casttest
