// Audio and captions on the player screen, as a viewer meets them: the audio-and-captions
// button and its picker (sections, numbering, each choice, the rebuild after a choice with and
// without AirPlay, closing), the caption toast, the audio-description track and its preference
// event, and the captions shown: the stream's own tracks, or WebVTT and legacy XML files shown
// in the caption label. Streams come from a loopback server with audio (main and described) and
// subtitle groups, and from the local services.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/MediaSelection.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionUIHostingController.hpp"
#include "src/ios/Screens/Player/Local/tests/LocalPlayerTestSupport.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "testing/Collector.hpp"
#include "testing/LoopbackServer.hpp"

namespace tovix {
// The screen's legacy caption file, read by these suites only.
struct VelkLocalPlayerViewControllerTestAccess {
    // Hands out a shared pointer, so a test can keep hold of one caption service after the screen
    // has replaced it with another.
    static std::shared_ptr<TXCaptionService> legacyCaptions(const VelkLocalPlayerViewController& screen) {
        return screen.legacyCaptionService_;
    }
};
} // namespace tovix

namespace {

using namespace tovix;
using localplayertest::LocalPlayerTest;
using ItemType = restkit::PlaylistItem::ItemType;

// No URI is given, so by the HLS rules this audio travels inside the variant's own segments.
// DEFAULT=YES makes it the track that plays before any preference is applied.
const std::string kMainAudio =
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English\",LANGUAGE=\"en\",DEFAULT=YES,AUTOSELECT=YES\n";
// Shares its group and language with the main track, so the CHARACTERISTICS attribute is what
// marks it as described audio. It has no DEFAULT, so something has to select it.
const std::string kDescribedAudio =
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English (described)\",LANGUAGE=\"en\",AUTOSELECT=YES,"
    "CHARACTERISTICS=\"public.accessibility.describes-video\"\n";
// The language is outside the preferred list set in SetUp (en-AU, en), so the group exists but
// offers the picker no track it would list by name.
const std::string kForeignAudio =
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"Unknown\",LANGUAGE=\"zz\",DEFAULT=YES\n";
// The URI is relative to the master playlist: for "fr" in the stream "full" it resolves to
// /full/subs-fr.m3u8, which the fallback handler in SetUp answers.
std::string subtitles(const std::string& name, const std::string& language) {
    return "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"" + name + "\",LANGUAGE=\"" + language +
           "\",AUTOSELECT=YES,URI=\"subs-" + language + ".m3u8\"\n";
}
// Expects each media line to end in a newline, as the constants above do, since the lines are
// joined as they come. An empty string gives a master playlist with a single variant and no
// groups.
std::string master(const std::string& media) {
    // The variant names a group only when the media lines declare one, because a reference to an
    // undeclared group would make the playlist invalid.
    const bool subs = media.find("SUBTITLES") != std::string::npos;
    const bool audio = media.find("TYPE=AUDIO") != std::string::npos;
    return "#EXTM3U\n#EXT-X-VERSION:3\n" + media + "#EXT-X-STREAM-INF:BANDWIDTH=800000" +
           (audio ? ",AUDIO=\"aud\"" : "") + (subs ? ",SUBTITLES=\"subs\"" : "") + "\nv.m3u8\n";
}
// Each segment counts for six seconds, so vod(20) lasts 120 seconds, the duration playStream gives
// its videos.
std::string vod(int segments) {
    std::string out = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < segments; ++i)
        out += "#EXTINF:6.0,\ns" + std::to_string(i) + ".ts\n";
    // The end marker makes the playlist finite. Items of type "livestream" play this same kind of
    // playlist; for them only the video's metadata differs.
    return out + "#EXT-X-ENDLIST\n";
}

// The picker's sections as the viewer reads them: "Title: *Chosen 1/3, Other 2/3".
std::string describe(const MediaSelectionSections& sections) {
    std::string out;
    // Sections are joined by " | " and entries by a single space, with a star before a selected
    // one. No sections at all gives an empty string, which the "plain" case relies on.
    for (const auto& section : sections) {
        if (!out.empty())
            out += " | ";
        out += section->title() + ":";
        for (const auto& item : section->items())
            out += std::string(" ") + (item->buttonIsSelected() ? "*" : "") + item->displayTitle() + " " +
                   std::to_string(item->index()) + "/" + std::to_string(item->total());
    }
    return out;
}

class MediaSelectionTest : public LocalPlayerTest {
protected:
    // The base class goes first because the steps below use its screen, local services and folder.
    // Everything here must be in place before playStream, which builds its view model from this
    // config.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        // Fixes the language order so that track filtering and selection do not depend on the
        // machine running the tests.
        platform::media::setPreferredLanguages(std::vector<std::string>{"en-AU", "en"});
        // Serves whatever a master playlist leads to, for every stream name: variants, subtitle
        // playlists and segments. Only the master playlists get routes of their own.
        streams.handleUnmatched([](const testing::RecordedRequest& r) {
            if (r.path.ends_with("v.m3u8"))
                return testing::ScriptedResponse::text(200, vod(20));
            if (r.path.find("/subs-") != std::string::npos)
                return testing::ScriptedResponse::text(200, vod(20));
            // Filler of 188 bytes, the length of one transport stream packet, each holding the
            // packet sync byte. The tests look at selection and timing, never at decoded pictures
            // or sound.
            if (r.path.ends_with(".ts"))
                return testing::ScriptedResponse::text(200, std::string(188, '\x47'));
            return testing::ScriptedResponse::text(404, "no");
        });
        // Each name stands for one combination of groups. "french" has a subtitle group without a
        // preferred language, "audio" has no subtitle group, and "plain" has neither kind.
        route("full", kMainAudio + kDescribedAudio + subtitles("English", "en") + subtitles("Francais", "fr"));
        route("audio", kMainAudio + kDescribedAudio);
        route("foreign", kForeignAudio + subtitles("Unknown", "zz"));
        route("french", kMainAudio + subtitles("Francais", "fr"));
        route("plain", "");
        auto client = platform::remoteconfig::RemoteConfig::create(
            platform::remoteconfig::RemoteConfigOptions{}, nullptr,
            platform::store::UserDefaults::openFile(folder_.path() / "remote.sqlite"));
        // Kept so that applyRemoteValues can change the catalogue flag after the config has been
        // wired up.
        remoteClient = client;
        // Built on the screen's own storage, the one playStream also gives the view model, so a
        // preference set by a test is seen by all three.
        config = VelkConfig::create(screen->localStorage);
        config->setVelkRemoteConfigurable(VelkFirebaseRemoteConfig::create(config, client));
        screen->velkConfig = config;
        TXCaptionSettings settings;
        // Points legacy XML captions at the local services. The XML test checks that its file is
        // requested under this path.
        settings.legacyCaptionsBaseUrl = local->baseURL() + "/tovix/captions/";
        TXCaptionSettings::setCurrent(settings);
        events = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::string("user.modify"), [this](const platform::notifications::Notification& n) {
                modifyEvents.add(n.userInfo);
            });
    }
    void TearDown() override {
        // The caption settings and the preferred languages are global, so they are put back before
        // the next test runs.
        TXCaptionSettings::setCurrent({});
        platform::media::setPreferredLanguages(std::nullopt);
        // The remote config was created from this config and then handed back to it, so the link
        // between the two is cut here.
        config->setVelkRemoteConfigurable(nullptr);
        LocalPlayerTest::TearDown();
    }
    void route(const std::string& name, const std::string& media) {
        streams.route("GET", "/" + name + "/master.m3u8", testing::ScriptedResponse::text(200, master(media)));
    }
    // Takes effect at the next playStream, which is where the flag is read; calling it after the
    // stream has started changes nothing.
    void setAudioDescriptionCatalogue(bool on) { audioDescriptionCatalogue = on; }
    // The flag travels as the text "true" or "false" in a data value, not as a boolean.
    void applyRemoteValues(bool on) {
        remoteClient->setDefaults(platform::AnyMap{
            {"audioDescriptionCatalogEnabledIOS", platform::AnyValue::box(platform::Data::fromString(on ? "true" : "false"))}});
    }
    // Plays one item whose only rendition is the loopback stream of that name.
    std::shared_ptr<VelkPlayerViewModel> playStream(const std::string& name, const std::string& type = "program",
                                                    std::optional<std::string> captions = std::nullopt) {
        // Only "livestream" changes the video itself: it gets the livestream subtype and no
        // duration. Other types, such as "trailer" or "preroll", stay a 120-second episode, and
        // just the playlist item carries the type.
        playertest::VideoSpec spec;
        spec.houseNumber = localplayertest::kEpisode;
        spec.duration = 120;
        spec.subtype = type == "livestream" ? "livestream" : "episode";
        if (type == "livestream")
            spec.duration = std::nullopt;
        spec.playlist = std::vector<playertest::Json>{
            playertest::item(type, {{"sd", streams.url("/" + name + "/master.m3u8")}}, captions)};
        // Comes before the view model is created and played, so the flag already has its value
        // when the tracks are first chosen.
        applyRemoteValues(audioDescriptionCatalogue);
        // The test runner fixes the catalogue flag on; the remote value counts as the app runs.
        if (!audioDescriptionCatalogue)
            coretest::setRunningTests(false);
        auto vm = VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, "tok", config);
        vm->localStorage = screen->localStorage;
        vm->userManager = journal;
        screen->play(vm, false, std::nullopt);
        settle();
        return vm;
    }
    // Needs a stream to be playing: the helpers below dereference the result without checking it.
    platform::media::PlayerItemPtr item() const { return screen->player()->currentItem(); }
    platform::media::MediaSelectionGroupPtr group(const std::string& characteristic) const {
        return item()->asset()->mediaSelectionGroup(characteristic);
    }
    // Answers "none" both when the stream has no such group and when the group has no selected
    // option. A test that must tell the two apart has to look at group() as well.
    std::string selected(const std::string& characteristic) const {
        auto g = group(characteristic);
        auto option = g ? item()->currentMediaSelection().selectedMediaOption(g) : nullptr;
        return option ? option->displayName() : "none";
    }
    // Sends the button's own touch event and then drains the run loop, so the picker is already
    // presented when this returns.
    void tapAudioAndCaptions() {
        screen->playerView()->elementsForTesting().mediaSelectionButton->sendActions(
            platform::ui::ControlEvents::touchUpInside());
        runUntilIdle();
    }
    // Null when nothing is presented or when something other than the picker is, so tests also use
    // it to ask whether the picker is open.
    std::shared_ptr<MediaSelectionUIHostingController> picker() const {
        return std::dynamic_pointer_cast<MediaSelectionUIHostingController>(screen->presentedViewController());
    }
    // Requires an open picker; tests that cannot be sure of one assert picker() first.
    MediaSelectionSections sections() const { return picker()->viewModel()->sections.get(); }
    // The entry of the open picker with that title.
    MediaSelectionButtonViewModel::State entry(const std::string& title) const {
        // The first match wins, and audio comes before captions. With the stream "full", "English"
        // therefore means the audio track whenever the audio section is shown, and the caption
        // track of that name cannot be reached by title.
        for (const auto& section : sections())
            for (const auto& button : section->items())
                if (button->displayTitle() == title)
                    return button->state();
        ADD_FAILURE() << "no entry " << title;
        // The failure is already recorded; an empty state is returned only so that the test can
        // run on to its end.
        return MediaSelectionButtonViewModel::State::none("", false);
    }
    // Calls the view model without running the loop afterwards, so a test can check what happens
    // at once before it lets the sections be rebuilt.
    void choose(const std::string& title) { picker()->viewModel()->didSelect(entry(title)); }
    // Looks for the toast in the player screen's view, not in the picker's. Nothing is returned
    // when no toast is up.
    std::optional<std::string> toast() const {
        auto shown = platform::toast::shownToast(*screen->view());
        return shown ? shown->message() : std::nullopt;
    }
    std::optional<std::string> captionText() const { return screen->playerView()->legacyCaptionText(); }
    std::shared_ptr<TXCaptionService> legacyCaptions() const {
        return VelkLocalPlayerViewControllerTestAccess::legacyCaptions(*screen);
    }
    // Until the screen's caption file has been loaded and reported.
    void waitForCaptionFile() {
        // Checks for the service before asking whether it has reported, since there is none until
        // the screen starts a file. A failed assertion here leaves only this helper, and the
        // calling test carries on.
        ASSERT_TRUE(runUntil([&] { return legacyCaptions() && legacyCaptions()->didReport(); }));
        runUntilIdle();
    }

    testing::LoopbackServer streams;
    bool audioDescriptionCatalogue = true;
    std::shared_ptr<platform::remoteconfig::RemoteConfig> remoteClient;
    std::shared_ptr<VelkConfig> config;
    platform::notifications::NotificationToken events;
    // Gathers the user info of each "user.modify" notification, along with the thread it arrived
    // on.
    testing::Collector<platform::AnyMap> modifyEvents;
};

// ---- sections and numbering

struct SectionCase {
    const char* name;
    const char* stream;
    bool catalogue;
    bool captionsOn;
    std::string expected;
};
// GoogleTest finds this overload by the type of its argument and prints the case's name on failure
// instead of its raw bytes.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }
class PickerSections : public MediaSelectionTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(PickerSections, AudioAboveCaptionsWithOffCounted) {
    const auto& c = GetParam();
    // The flag and the caption preference have to be set before the stream plays, because the
    // first selection is made from them.
    setAudioDescriptionCatalogue(c.catalogue);
    screen->localStorage->setClosedCaptions(c.captionsOn);
    playStream(c.stream);
    tapAudioAndCaptions();
    ASSERT_TRUE(picker());
    EXPECT_EQ(describe(sections()), c.expected);
    EXPECT_FALSE(screen->player()->rate() > 0) << "the picker pauses playback";
}

// "Off" is counted as an entry, so two subtitle tracks are numbered up to 3. In "foreign" both
// groups exist but their only language is filtered out: audio falls back to one "Original audio
// track" entry and captions keep just "Off". With no group there is no section.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerSections,
    ::testing::Values(
        SectionCase{"Full", "full", true, false,
                    "Audio: *English 1/2 English (described) 2/2 | Captions: *Off 1/3 English 2/3 Francais 3/3"},
        SectionCase{"CaptionsOnSelectTheFirstPreferred", "full", true, true,
                    "Audio: *English 1/2 English (described) 2/2 | Captions: Off 1/3 *English 2/3 Francais 3/3"},
        SectionCase{"NoAudioSectionWhileTheCatalogueFlagIsOff", "full", false, false,
                    "Captions: *Off 1/3 English 2/3 Francais 3/3"},
        SectionCase{"NoLegibleGroupNoCaptions", "audio", true, false, "Audio: *English 1/2 English (described) 2/2"},
        SectionCase{"NoOptionPassesTheFilter", "foreign", true, false, "Audio: *Original audio track 1/1 | Captions: *Off 1/1"},
        SectionCase{"NoGroupsNoSections", "plain", true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelectionTest, TheButtonShowsWhateverTheSections) {
    playStream("plain");
    runUntilIdle();
    const auto& button = screen->playerView()->elementsForTesting().mediaSelectionButton;
    // The stream has no audio or subtitle groups, so this would fail if the button's visibility
    // depended on there being something to choose.
    EXPECT_FALSE(button->isHidden());
    tapAudioAndCaptions();
    ASSERT_TRUE(picker());
    EXPECT_TRUE(sections().empty());
}

// ---- choices

TEST_F(MediaSelectionTest, ACaptionChoiceTurnsCaptionsOnWithThePreferredTrack) {
    playStream("full");
    tapAudioAndCaptions();
    // Picks the track that is not preferred on purpose. The choice only switches captions on, and
    // the preferred languages then decide the track, so English is selected and the star lands on
    // English, not on Francais.
    choose("Francais");
    EXPECT_TRUE(screen->localStorage->closedCaptions());
    EXPECT_EQ(selected(platform::media::MediaCharacteristicLegible), "English") << "the preferred language plays";
    EXPECT_EQ(toast(), "Closed Captions On");
    // The selection and the toast are there at once, but the sections are rebuilt from the run
    // loop and so are read only after it has drained.
    runUntilIdle();
    EXPECT_EQ(describe(sections()),
              "Audio: *English 1/2 English (described) 2/2 | Captions: Off 1/3 *English 2/3 Francais 3/3");
    EXPECT_TRUE(picker()) << "the picker stays open";
}

TEST_F(MediaSelectionTest, OffTurnsCaptionsOffAndSaysSoAgain) {
    screen->localStorage->setClosedCaptions(true);
    playStream("full");
    tapAudioAndCaptions();
    choose("Off");
    EXPECT_FALSE(screen->localStorage->closedCaptions());
    EXPECT_EQ(selected(platform::media::MediaCharacteristicLegible), "none");
    EXPECT_EQ(toast(), "Closed Captions Off");
    // Clears the first toast, so the last check can pass only if the second choice shows a new
    // one. "Off" is already selected by then, yet it is announced again, unlike a selected audio
    // entry.
    platform::toast::hideAllToasts(screen->view());
    runUntilIdle();
    choose("Off");
    EXPECT_EQ(toast(), "Closed Captions Off");
}

TEST_F(MediaSelectionTest, TheToastStaysThreeSecondsAtTheTop) {
    playStream("full");
    tapAudioAndCaptions();
    choose("Francais");
    auto shown = platform::toast::shownToast(*screen->view());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->position(), platform::toast::ToastPosition::top);
    // Just short of three seconds the toast must still be up. The next step goes to 3.9 seconds,
    // which leaves it time to disappear.
    advance(2.9);
    EXPECT_EQ(toast(), "Closed Captions On");
    advance(1.0);
    EXPECT_EQ(toast(), std::nullopt);
}

TEST_F(MediaSelectionTest, ChoosingTheSelectedEntryChangesNothing) {
    playStream("full");
    tapAudioAndCaptions();
    // Sections are held by pointer, so the later comparison is about the same objects; a rebuild
    // with identical text would fail it.
    const auto before = sections();
    choose("English");  // the audio track already playing
    // Longer than the 0.3 seconds a rebuild takes under AirPlay, so a late rebuild would be
    // noticed too.
    advance(1);
    EXPECT_EQ(sections(), before) << "not even rebuilt";
    EXPECT_EQ(toast(), std::nullopt);
}

TEST_F(MediaSelectionTest, AnAudioChoiceStoresThePreferenceAndSelectsIt) {
    playStream("full");
    tapAudioAndCaptions();
    choose("English (described)");
    EXPECT_TRUE(screen->localStorage->audioDescriptionTrack());
    // Checked before the loop runs: a choice made on the main thread selects the track
    // immediately.
    EXPECT_EQ(selected(platform::media::MediaCharacteristicAudible), "English (described)");
    EXPECT_EQ(toast(), std::nullopt);
    runUntilIdle();
    EXPECT_EQ(describe(sections()),
              "Audio: English 1/2 *English (described) 2/2 | Captions: *Off 1/3 English 2/3 Francais 3/3");
    ASSERT_TRUE(modifyEvents.waitFor(1));
    EXPECT_EQ(modifyEvents.first()["UserEventValue"].asString(), "1");
}

TEST_F(MediaSelectionTest, OriginalAudioTrackLeavesCaptionsAlone) {
    screen->localStorage->setClosedCaptions(true);
    playStream("foreign");
    tapAudioAndCaptions();
    choose("Original audio track");
    // Both the preference and the toast are checked, because a choice mistaken for captions "Off"
    // would clear the one and show the other.
    EXPECT_TRUE(screen->localStorage->closedCaptions());
    EXPECT_EQ(toast(), std::nullopt);
}

struct DelayCase {
    const char* name;
    bool airPlay;
    // Seconds between the choice and the new sections; zero means that draining the run loop is
    // enough.
    double delay;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
class RebuildTiming : public MediaSelectionTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(RebuildTiming, SectionsFollowAChoiceAfterTheDelay) {
    playStream("full");
    externalPlayback_->setAirPlayActive(GetParam().airPlay);
    tapAudioAndCaptions();
    const auto before = sections();
    choose("English (described)");
    // Brackets the delay from both sides. For 0.3 seconds the old sections must still stand at
    // 0.29 and be gone at 0.31.
    if (GetParam().delay > 0) {
        advance(GetParam().delay - 0.01);
        EXPECT_EQ(sections(), before);
        advance(0.02);
    } else {
        runUntilIdle();
    }
    EXPECT_NE(sections(), before);
    // The first 36 characters reach "(describ", far enough to show that the star has moved from
    // the main track to the described one.
    EXPECT_EQ(describe(sections()).substr(0, 36), "Audio: English 1/2 *English (describ");
}

INSTANTIATE_TEST_SUITE_P(Modes, RebuildTiming,
                         ::testing::Values(DelayCase{"OnTheDevice", false, 0}, DelayCase{"UnderAirPlay", true, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    bool viewerPaused;
    bool plays;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
class ClosingThePicker : public MediaSelectionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingThePicker, ResumesUnlessTheViewerHadPaused) {
    playStream("full");
    // Playback is started explicitly, so the viewer's tap in the paused case is a pause and not a
    // start.
    screen->player()->play();
    if (GetParam().viewerPaused)
        screen->handlePlayPauseTap({});
    runUntilIdle();
    tapAudioAndCaptions();
    // The picker leaves the player stopped in both cases, so the rate alone cannot tell them
    // apart. What happens on closing has to depend on whether the viewer had paused before.
    EXPECT_FALSE(screen->player()->rate() > 0);
    picker()->viewModel()->didTapCloseButton();
    runUntilIdle();
    EXPECT_FALSE(picker());
    EXPECT_EQ(screen->player()->rate() > 0, GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingThePicker,
                         ::testing::Values(CloseCase{"Playing", false, true}, CloseCase{"PausedByTheViewer", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picker closes with the controls up and no timer, as it opened: they stay while the video
// plays on, go when the viewer taps the picture, and once brought back hide after seven seconds.
TEST_F(MediaSelectionTest, AfterThePickerTheControlsStayUntilTheViewerHidesThem) {
    playStream("full");
    screen->player()->play();
    runUntilIdle();
    tapAudioAndCaptions();
    picker()->viewModel()->didTapCloseButton();
    runUntilIdle();
    auto& view = *screen->playerView();
    const auto& e = view.elementsForTesting();
    // Far longer than the seven-second timer, so controls still showing here prove that none was
    // started.
    playFor(30);
    EXPECT_FALSE(view.isControlsHidden());
    EXPECT_TRUE(e.hideControlsButton->tap());
    EXPECT_TRUE(view.isControlsHidden());
    EXPECT_TRUE(e.showControlsButton->tap());
    // The two steps add up to exactly seven seconds: visible at 6.5, hidden at 7.
    playFor(6.5);
    EXPECT_FALSE(view.isControlsHidden());
    playFor(0.5);
    EXPECT_TRUE(view.isControlsHidden());
}

// ---- the audio-description track

struct DescriptionCase {
    const char* name;
    const char* stream;
    bool preference;
    bool catalogue;
    std::string expected;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }
class AudioDescriptionTrack : public MediaSelectionTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(AudioDescriptionTrack, FollowsThePreferenceAndTheCatalogueFlag) {
    const auto& c = GetParam();
    // Written before the stream plays, so this covers the track chosen at start. The off-main test
    // below covers a change during playback.
    screen->localStorage->setAudioDescriptionTrack(c.preference);
    setAudioDescriptionCatalogue(c.catalogue);
    playStream(c.stream);
    EXPECT_EQ(selected(platform::media::MediaCharacteristicAudible), c.expected);
}

// The first row meets all three conditions: preference, catalogue flag and a described track in
// the stream. Each other row drops one of them and must stay on the main track.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioDescriptionTrack,
    ::testing::Values(DescriptionCase{"PreferredAndOffered", "full", true, true, "English (described)"},
                      DescriptionCase{"NotPreferred", "full", false, true, "English"},
                      DescriptionCase{"CatalogueFlagOff", "full", true, false, "English"},
                      DescriptionCase{"NoDescribedTrackKeepsTheSelection", "french", true, true, "English"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelectionTest, APreferenceWrittenOffMainReachesTheScreenOnMain) {
    playStream("full");
    std::thread writer([&] { screen->localStorage->setAudioDescriptionTrack(true); });
    // Joining makes sure the write is finished while the main run loop has not yet turned. The
    // track is therefore still the main one here and changes only once the loop drains.
    writer.join();
    EXPECT_EQ(selected(platform::media::MediaCharacteristicAudible), "English");
    runUntilIdle();
    EXPECT_EQ(selected(platform::media::MediaCharacteristicAudible), "English (described)");
    ASSERT_TRUE(modifyEvents.waitFor(1));
    // One write must give exactly one event, delivered on the main thread although the preference
    // was written on another.
    EXPECT_EQ(modifyEvents.count(), 1u);
    EXPECT_EQ(modifyEvents.threads()[0], std::this_thread::get_id());
    EXPECT_EQ(modifyEvents.first()["UserEventElement"].asString(), "audio-description");
}

// ---- captions shown

TEST_F(MediaSelectionTest, NativeCaptionsNeedNoFile) {
    screen->localStorage->setClosedCaptions(true);
    // The item carries a caption file that the legacy tests show text from, so an empty label here
    // means the stream's own track took precedence.
    playStream("full", "program", local->baseURL() + "/captions/ZW1003A001S00.vtt");
    EXPECT_EQ(selected(platform::media::MediaCharacteristicLegible), "English");
    playFor(3);
    EXPECT_EQ(captionText(), std::nullopt) << "no legacy file runs";
}

struct LegacyCase {
    const char* name;
    const char* stream;
    const char* type;
};
void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.name; }
class LegacyCaptionFiles : public MediaSelectionTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyCaptionFiles, ShowTheServicesWebVttInTheCaptionLabel) {
    screen->localStorage->setClosedCaptions(true);
    playStream(GetParam().stream, GetParam().type, local->baseURL() + "/captions/ZW1003A001S00.vtt");
    // Confirms the condition for using the file: no track of the stream is selected, either
    // because it has no subtitle group or because none of its subtitles is in a preferred
    // language.
    EXPECT_EQ(selected(platform::media::MediaCharacteristicLegible), "none");
    // Playback starts only once the file is loaded; otherwise the first caption's time could pass
    // before there was any text to show.
    waitForCaptionFile();
    screen->player()->play();
    // Checks three positions: the first caption at 1.5 seconds, a gap at 4.5 where the label must
    // be empty, and the second caption at 5.5.
    playFor(1.5);
    EXPECT_EQ(captionText(), "[ZW1003A001S00] Captions for this sample video.");
    playFor(3);
    EXPECT_EQ(captionText(), std::nullopt);
    playFor(1);
    EXPECT_EQ(captionText(), "A second line of captions.");
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyCaptionFiles,
                         ::testing::Values(LegacyCase{"NoLegibleGroup", "audio", "program"},
                                           LegacyCase{"NoPreferredLegibleOption", "french", "program"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelectionTest, SwitchingCaptionsOffStopsTheFileAndClearsTheText) {
    screen->localStorage->setClosedCaptions(true);
    playStream("audio", "program", local->baseURL() + "/captions/ZW1003A001S00.vtt");
    waitForCaptionFile();
    screen->player()->play();
    playFor(1.5);
    ASSERT_TRUE(captionText());
    tapAudioAndCaptions();
    // The state is built by hand because this stream has no subtitle group. Its picker has no
    // captions section, so choose("Off") would find no entry.
    picker()->viewModel()->didSelect(MediaSelectionButtonViewModel::State::none("Off", false));
    EXPECT_EQ(captionText(), std::nullopt);
    picker()->viewModel()->didTapCloseButton();
    // Runs well past 5.5 seconds, where the second caption would appear if the file were still
    // being followed.
    playFor(10);
    EXPECT_EQ(captionText(), std::nullopt) << "nothing shows once stopped";
}

struct KeepCase {
    const char* name;
    const char* type;
    bool cleared;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }
class CaptionsOff : public MediaSelectionTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(CaptionsOff, ClearTheSelectionOfProgrammesAndLiveStreamsOnly) {
    screen->localStorage->setClosedCaptions(false);
    playStream("full", GetParam().type);
    auto legible = group(platform::media::MediaCharacteristicLegible);
    // Selects the second subtitle track, Francais, directly on the player item. With captions off
    // the screen would not select one itself, and the test needs a selection that "Off" can either
    // clear or leave.
    item()->select(legible->options()[1], legible);
    runUntilIdle();
    tapAudioAndCaptions();
    choose("Off");
    // Trailers and prerolls keep the track they had, even though the viewer chose "Off".
    EXPECT_EQ(selected(platform::media::MediaCharacteristicLegible), GetParam().cleared ? "none" : "Francais");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionsOff,
                         ::testing::Values(KeepCase{"Programme", "program", true}, KeepCase{"Live", "livestream", true},
                                           KeepCase{"Trailer", "trailer", false}, KeepCase{"Preroll", "preroll", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelectionTest, TheXmlSampleShowsTheCaptionServersFile) {
    screen->localStorage->setClosedCaptions(true);
    playStream("audio", "program", local->baseURL() + "/vod/_definst_/ZW1002A001S00.xml");
    waitForCaptionFile();
    // The item's URL has a different path. The request shows that the file is fetched from the
    // caption base URL set in SetUp, with the file name kept.
    EXPECT_TRUE(logged("/tovix/captions/ZW1002A001S00.xml"));
    screen->player()->play();
    playFor(1.5);
    EXPECT_EQ(captionText(), "[ZW1002A001S00] Legacy captions\nfor this sample video.");
    // Moves on to 5.5 seconds, where the second caption of the XML file is due.
    playFor(4);
    EXPECT_EQ(captionText(), "\xE2\x99\xAB Theme music \xE2\x99\xAB");
}

TEST_F(MediaSelectionTest, ApplyingTwiceKeepsOneFileRunning) {
    screen->localStorage->setClosedCaptions(true);
    playStream("audio", "program", local->baseURL() + "/captions/ZW1003A001S00.vtt");
    // Waits only for the request, not for the file to be reported, so the replacement may come
    // while the first file is still being handled.
    ASSERT_TRUE(runUntil([&] { return logged("/captions/ZW1003A001S00.vtt"); }));
    tapAudioAndCaptions();
    // Holding the first service keeps it alive after the screen lets it go, so its delegate can
    // still be inspected below.
    const auto first = legacyCaptions();
    ASSERT_TRUE(first);
    // The preference applied again (the system's caption setting changed): one file runs.
    auto environment = platform::ui::Environment::shared();
    // Flips the setting from whatever it is now, so that the screen sees a real change.
    environment->set(platform::ui::AccessibilitySetting::closedCaptioningEnabled,
                     !environment->isOn(platform::ui::AccessibilitySetting::closedCaptioningEnabled));
    runUntilIdle();
    waitForCaptionFile();
    EXPECT_NE(legacyCaptions(), first);
    // Without a delegate the first service can no longer report to the screen, so the text checked
    // at the end comes from the second one.
    EXPECT_EQ(first->delegate(), nullptr) << "the first one was stopped";
    screen->player()->play();
    playFor(1.5);
    EXPECT_EQ(captionText(), "[ZW1003A001S00] Captions for this sample video.");
}

} // namespace
