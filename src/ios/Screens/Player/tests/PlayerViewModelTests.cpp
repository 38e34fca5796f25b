// The player view model: the start rule, the items that play and their per-position answers,
// playable URLs and their source forms, the retry memory, the rendition ladder both ways, the
// item type of a URL, display values, the home-screen quick action and the demo rules.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Environment.hpp"
#include "src/ios/Application/Core/VelkQuickActionType.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace {

using namespace tovix;
using namespace playertest;
using ItemType = restkit::PlaylistItem::ItemType;
using Url = platform::Url;

// Contains "=", "/" and "*", so comparing it with the decoded hdnea value also shows that the
// token passes through a query item unharmed.
const std::string kToken = "st=1767225600~exp=1767229200~acl=/hls/ZW1/*~hmac=0a1b";
const std::string kCdn = "https://cdn.test/hls";

// Quick actions kept in memory, as the application keeps them.
class ShortcutList final : public UIApplicationProtocol {
public:
    Items shortcutItems() const override { return items; }
    void setShortcutItems(Items list) override { items = std::move(list); }
    // Stays without a value until a view model writes it, which lets a test tell "never written"
    // from a list that was written.
    Items items;
};

// Base of the suites below. Tests describe a video in a VideoSpec, build the view model with
// make(), and compare its answers through types() and query(), which turn playlist positions and
// URLs into plain lists.
class PlayerViewModelTest : public playertest::RemoteValuesFixture {
protected:
    std::shared_ptr<VelkPlayerViewModel> make(const VideoSpec& spec, std::int64_t start = 0,
                                              std::optional<analytics::LinkReferrer> referrer = std::nullopt) {
        // The start given here goes through the start rule, so mainVideoStartTime() can differ
        // from it. View models built in one test share the shortcuts object, so a later one finds
        // the quick actions an earlier one left.
        auto vm = VelkPlayerViewModel::create(makeVideo(spec), start, kToken, velkConfig, std::move(referrer));
        vm->localStorage = storage();
        vm->userManager = nullptr;
        vm->uiApplicationProtocol = shortcuts;
        return vm;
    }
    static std::vector<std::string> types(const VelkPlayerViewModel& vm) {
        std::vector<std::string> out;
        // Asks one position more than there are URLs. With two URLs, positions 0, 1 and 2 are
        // asked; an item list longer than the URL list would show up as an extra type.
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(vm.authVideoUrls().size()) + 1; ++i)
            if (auto type = vm.playlistItemType(i))
                out.emplace_back(platform::rawValue(*type));
        return out;
    }
    // The query items of a URL text, decoded, in order.
    static std::vector<std::pair<std::string, std::string>> query(const std::string& text) {
        std::vector<std::pair<std::string, std::string>> out;
        auto components = platform::UrlComponents::parse(text);
        EXPECT_TRUE(components) << text;
        if (components)
            for (const auto& q : components->queryItems().value_or(std::vector<platform::UrlQueryItem>{}))
                out.emplace_back(q.name, q.value.value_or("<none>"));
        return out;
    }
    std::shared_ptr<ShortcutList> shortcuts = std::make_shared<ShortcutList>();
};

// ---- the start rule

struct StartCase {
    const char* name;
    std::optional<std::uint64_t> duration;
    bool live;
    std::int64_t start;
    std::int64_t expected;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartRule : public PlayerViewModelTest, public ::testing::WithParamInterface<StartCase> {};

// A start is kept while at least 20 seconds remain. With a duration of 100, a start of 80 leaves
// 20 and stays, while 81 leaves 19 and becomes 0. Without a duration there is no limit to test
// against, so 600 is kept, except for a live stream, which goes to 0. Negative starts count as 0
// either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartRule,
    ::testing::Values(StartCase{"TwentyBeforeTheEndStays", 100, false, 80, 80},
                      StartCase{"NineteenBeforeTheEndRestarts", 100, false, 81, 0},
                      StartCase{"LongVideoJustBeforeTheLimit", 1800, false, 1780, 1780},
                      StartCase{"LongVideoPastTheLimit", 1800, false, 1781, 0},
                      StartCase{"ZeroStaysZero", 1800, false, 0, 0},
                      StartCase{"VideoWithoutDurationKeepsItsResumePoint", std::nullopt, false, 600, 600},
                      StartCase{"LiveWithoutDurationStartsAtTheEdge", std::nullopt, true, 600, 0},
                      StartCase{"NegativeStartCountsAsZero", 1800, false, -30, 0},
                      StartCase{"NegativeStartWithoutDuration", std::nullopt, false, -5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(StartRule, AdjustsTheStartOnceAtCreation) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.duration = c.duration;
    // The subtype stays at its default "episode" even in the live case, so it is the playlist's
    // livestream item that makes the video live here.
    spec.playlist = std::vector<Json>{item(c.live ? "livestream" : "program", ladder(kCdn + "/P"))};
    auto vm = make(spec, c.start);
    EXPECT_EQ(vm->mainVideoStartTime(), c.expected);
}

TEST_F(PlayerViewModelTest, TokenAndStartUpdateIsNotAdjusted) {
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("program", ladder(kCdn + "/P"))};
    // The default duration is 1800, so 1780 is the last start the creation rule would keep. The
    // update to 1790 below would have become 0 at creation.
    auto vm = make(spec, 100);
    vm->updateTokenAndStartTime("fresh", 1790);
    EXPECT_EQ(vm->mainVideoStartTime(), 1790) << "past the limit, yet kept";
    EXPECT_EQ(vm->token(), "fresh");
    // No start means keep the present one; the token is replaced regardless.
    vm->updateTokenAndStartTime("fresher", std::nullopt);
    EXPECT_EQ(vm->mainVideoStartTime(), 1790);
    EXPECT_EQ(query(vm->authVideoUrls().at(0)).back(), (std::pair<std::string, std::string>{"hdnea", "fresher"}))
        << "nothing cached: the next read carries the new token";
}

// ---- active items

struct ActiveCase {
    const char* name;
    std::vector<std::string> playlist;
    std::int64_t start;
    std::vector<std::string> plays;
    std::vector<std::int64_t> starts;
};
void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class ActiveItems : public PlayerViewModelTest, public ::testing::WithParamInterface<ActiveCase> {};

// A start above 10 seconds counts as resuming, and then just the programme plays: 10 still brings
// the preroll, 11 does not. From the start the rating is left out and the rest keep their playlist
// order. The starts column shows that the resume point belongs to the programme alone, as in {0,
// 5}, where the preroll begins at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveItems,
    ::testing::Values(
        ActiveCase{"FromTheStartEverythingButTheRating", {"preroll", "rating", "program"}, 5, {"preroll", "program"}, {0, 5}},
        ActiveCase{"ResumingOnlyTheProgramme", {"preroll", "va", "program", "trailer"}, 600, {"program"}, {600}},
        ActiveCase{"TenSecondsIsNotResuming", {"preroll", "program"}, 10, {"preroll", "program"}, {0, 10}},
        ActiveCase{"ElevenSecondsIsResuming", {"preroll", "program"}, 11, {"program"}, {11}},
        ActiveCase{"TrailerAndViewerAdviceFromTheStart", {"va", "program", "trailer"}, 0, {"va", "program", "trailer"}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ActiveItems, PlayInPlaylistOrderWithTheirStarts) {
    const auto& c = GetParam();
    VideoSpec spec;
    // Long enough that a start of 600 is far from the end, so the start rule does not interfere
    // with the cases.
    spec.duration = 3000;
    std::vector<Json> playlist;
    // Each item gets its own base, numbered by its place in the full playlist, so two items never
    // share a URL and cannot be mistaken for each other.
    for (std::size_t i = 0; i < c.playlist.size(); ++i)
        playlist.push_back(item(c.playlist[i], ladder(kCdn + "/item" + std::to_string(i))));
    spec.playlist = playlist;
    auto vm = make(spec, c.start);
    EXPECT_EQ(types(*vm), c.plays);
    ASSERT_EQ(vm->authVideoUrls().size(), c.plays.size());
    std::vector<std::int64_t> starts;
    for (std::size_t i = 0; i < c.plays.size(); ++i)
        starts.push_back(vm->startTimeForPlaylistItem(static_cast<std::int64_t>(i)));
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(vm->startTimeForPlaylistItem(static_cast<std::int64_t>(c.plays.size())), 0) << "out of range";
    EXPECT_EQ(vm->playlistItemType(-1), std::nullopt);
}

// The spec still has its default duration of 1800, yet position 0 has no duration: the
// per-position answers need an item at that position, not just a video.
TEST_F(PlayerViewModelTest, WithoutAPlaylistNothingPlays) {
    VideoSpec spec;
    auto vm = make(spec, 5);
    EXPECT_TRUE(vm->authVideoUrls().empty());
    EXPECT_EQ(vm->playlistItemType(0), std::nullopt);
    EXPECT_EQ(vm->warningText(), std::nullopt);
    EXPECT_FALSE(vm->isLiveStream());
    EXPECT_EQ(vm->playlistItemType(*Url::parse(kCdn + "/P/sd.m3u8")), std::nullopt);
    EXPECT_EQ(vm->durationTimeForPlaylistItem(0), std::nullopt);
}

// Positions count items that have a usable URL. Here the first two drop out, so position 0 must
// mean the programme in every answer. If one answer still counted the dropped items, it would give
// the preroll's start of 0 or miss the programme's captions. The start of 5 is not resuming, so
// the items are dropped for their URLs and not by the resume rule.
TEST_F(PlayerViewModelTest, AnItemWithoutAURLShiftsNoAnswer) {
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("preroll", {}), item("va", {{"sd", "https://bad host/va.m3u8"}}),
                                      item("program", ladder(kCdn + "/P"), "https://cdn.test/P.vtt")};
    auto vm = make(spec, 5);
    ASSERT_EQ(vm->authVideoUrls().size(), 1u) << "the preroll has no rendition, the advice's does not parse";
    EXPECT_EQ(vm->playlistItemType(0), ItemType::program);
    EXPECT_EQ(vm->startTimeForPlaylistItem(0), 5) << "the programme starts where the viewer left it";
    EXPECT_EQ(vm->durationTimeForPlaylistItem(0), 1800);
    EXPECT_EQ(vm->playlistItemVttCaptionUrlString(0), "https://cdn.test/P.vtt");
    EXPECT_EQ(vm->playlistItemVttCaptionUrlString(1), std::nullopt);
}

// The rating item never enters the list of playing items, but its warning is still read from the
// playlist. The missing duration is reported in two ways: no value for the position, and 0 from
// mediaDuration().
TEST_F(PlayerViewModelTest, LiveVideoFactsAndTheRatingWarning) {
    VideoSpec spec;
    spec.duration = std::nullopt;
    spec.playlist = std::vector<Json>{item("rating", ladder(kCdn + "/R"), std::nullopt, std::string("Strong themes")),
                                      item("livestream", ladder(kCdn + "/L"))};
    auto vm = make(spec, 30);
    EXPECT_TRUE(vm->isLiveStream());
    EXPECT_EQ(vm->mainVideoStartTime(), 0);
    EXPECT_EQ(vm->durationTimeForPlaylistItem(0), std::nullopt);
    EXPECT_EQ(vm->mediaDuration(), 0);
    EXPECT_EQ(vm->warningText(), "Strong themes");
    EXPECT_EQ(types(*vm), (std::vector<std::string>{"livestream"}));
}

// ---- playable URLs

struct UrlCase {
    const char* name;
    std::string rendition;
    bool live;
    std::map<std::string, std::string> vodMap;
    std::map<std::string, std::string> liveMap;
    // The whole expected query in order, decoded. Configured items come after the token and the
    // rendition's own items come before it.
    std::vector<std::pair<std::string, std::string>> query;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class PlayableUrl : public PlayerViewModelTest, public ::testing::WithParamInterface<UrlCase> {};

// The case with {"cdn", "a"} and {"b", "2"} expects b first, because std::map has already ordered
// its keys when mapText() writes them. "LiveUsesTheLiveMap" fills both maps, so an item from the
// wrong one would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayableUrl,
    ::testing::Values(
        UrlCase{"TokenFirstThenTheOnDemandItems", "https://cdn.test/hls/P/sd.m3u8", false, {{"cdn", "a"}, {"b", "2"}},
                {{"edge", "x"}}, {{"hdnea", kToken}, {"b", "2"}, {"cdn", "a"}}},
        UrlCase{"OwnQueryKeptFirst", "https://cdn.test/hls/P/sd.m3u8?x=1&y=a%20b", false, {{"b", "2"}}, {},
                {{"x", "1"}, {"y", "a b"}, {"hdnea", kToken}, {"b", "2"}}},
        UrlCase{"LiveUsesTheLiveMap", "https://cdn.test/hls/L/sd.m3u8", true, {{"b", "2"}}, {{"edge", "x y"}},
                {{"hdnea", kToken}, {"edge", "x y"}}},
        UrlCase{"EmptyMapAddsOnlyTheToken", "https://cdn.test/hls/P/sd.m3u8", false, {}, {}, {{"hdnea", kToken}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting from object() matters for an empty map: it is written as {} and not as null.
Json mapText(const std::map<std::string, std::string>& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m)
        out[k] = v;
    return out;
}

TEST_P(PlayableUrl, CarriesTheTokenAndConfiguredItemsAfterTheRendition) {
    const auto& c = GetParam();
    remote({{"playlistQueryParamVod", mapText(c.vodMap).dump()}, {"playlistQueryParamLive", mapText(c.liveMap).dump()}});
    VideoSpec spec;
    // The preroll comes first and has no query of its own, so whatever its URL carries was added
    // by the view model.
    spec.playlist = std::vector<Json>{item("preroll", {{"sd", kCdn + "/pre/sd.m3u8"}}),
                                      item(c.live ? "livestream" : "program", {{"sd", c.rendition}})};
    auto vm = make(spec);
    auto urls = vm->authVideoUrls();
    ASSERT_EQ(urls.size(), 2u);
    const auto base = c.rendition.substr(0, c.rendition.find('?'));
    // rfind() with position 0 can match only at the start, which makes this a "starts with" check.
    EXPECT_EQ(urls[1].rfind(base + "?", 0), 0u) << urls[1];
    EXPECT_EQ(query(urls[1]), c.query) << urls[1];
    EXPECT_EQ(query(urls[0])[0].first, "hdnea");
    // Takes the rendition's own items off the expected count. In "OwnQueryKeptFirst" that is 4 - 2
    // = 2, the token and b. In the live case it shows that a preroll ahead of a live stream also
    // gets the live map.
    EXPECT_EQ(query(urls[0]).size(), c.query.size() - query(c.rendition).size())
        << "the preroll takes the map of the whole video";
}

struct QualityCase {
    const char* name;
    bool preferHighest;
    std::map<std::string, std::string> renditions;
    std::string plays;
};
void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

class RenditionChoice : public PlayerViewModelTest, public ::testing::WithParamInterface<QualityCase> {};

// The setting chooses the end from which the levels are tried, and missing levels are skipped.
// Highest first with nothing above sd gives sd and not sd-low; lowest first with just the two HD
// levels gives 720 and not 1080.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenditionChoice,
    ::testing::Values(QualityCase{"HighestFirst", true, ladder("https://c.test"), "https://c.test/1080.m3u8"},
                      QualityCase{"LowestFirst", false, ladder("https://c.test"), "https://c.test/sdlow.m3u8"},
                      QualityCase{"HighWithOnlySd", true, {{"sd", "https://c.test/sd"}, {"sd-low", "https://c.test/low"}},
                                  "https://c.test/sd"},
                      QualityCase{"LowWithOnlyHd", false, {{"720", "https://c.test/720"}, {"1080", "https://c.test/1080"}},
                                  "https://c.test/720"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RenditionChoice, FollowsTheViewersQualitySetting) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("program", c.renditions)};
    auto vm = make(spec);
    // Set after creation, so the rendition has to be chosen when the URLs are asked for.
    vm->localStorage->setPlayVideoHighQuality(c.preferHighest);
    auto urls = vm->authVideoUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].substr(0, urls[0].find('?')), c.plays);
}

// The switch is read at each call: the same view model answers v3 and then v4. The first 22
// characters are exactly the length of these addresses, so the comparison leaves out the query
// with the token.
TEST_F(PlayerViewModelTest, TheNewerVariantPlaysOnlyWhenSwitchedOn) {
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("program", {{"sd", "https://c.test/v3.m3u8"}}, std::nullopt, std::nullopt,
                                           std::map<std::string, std::string>{{"sd", "https://c.test/v4.m3u8"}})};
    auto vm = make(spec);
    remote({{"hls4StreamEnabled", "false"}});
    EXPECT_EQ(vm->authVideoUrls().at(0).substr(0, 22), "https://c.test/v3.m3u8");
    remote({{"hls4StreamEnabled", "true"}});
    EXPECT_EQ(vm->authVideoUrls().at(0).substr(0, 22), "https://c.test/v4.m3u8");
    // The switch is still on here, so this item without an "hls-latest" block has to fall back to
    // its ordinary renditions.
    spec.playlist = std::vector<Json>{item("program", {{"sd", "https://c.test/v3.m3u8"}})};
    EXPECT_EQ(make(spec)->authVideoUrls().at(0).substr(0, 22), "https://c.test/v3.m3u8") << "no newer variant";
}

// ---- source forms

class SourceForm : public PlayerViewModelTest, public ::testing::WithParamInterface<const char*> {};

// Texts that change if a query is decoded and written again: a key without "=", an empty value,
// "+" beside "%20", an escaped slash, and an escape in the path. The source form must return them
// letter for letter, since it is compared with the catalogue's text.
INSTANTIATE_TEST_SUITE_P(Cases, SourceForm,
                         ::testing::Values("https://cdn.test/hls/ZW1/sd.m3u8", "https://cdn.test/hls/ZW1/sd.m3u8?v=2&w",
                                           "https://cdn.test/hls/ZW1/sd.m3u8?q=a%20b&r=c+d&s=%2F",
                                           "http://127.0.0.1:8080/hls/ZW1/master.m3u8?x=", "https://cdn.test/a%20b/sd.m3u8"),
                         [](const auto& info) {
                             // Named by index, because the URLs contain characters that gtest does
                             // not accept in a test name.
                             std::string name = "Url" + std::to_string(info.index);
                             return name;
                         });

TEST_P(SourceForm, APlayableCatalogueURLGivesBackItsCatalogueText) {
    // The value with a space has to be escaped when it is added, and still be recognised by its
    // key and removed again.
    remote({{"playlistQueryParamVod", R"({"cdn":"a b","z":"1"})"}});
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("program", {{"sd", GetParam()}})};
    auto vm = make(spec);
    auto playable = vm->generatePlayableURL(GetParam());
    ASSERT_TRUE(playable);
    auto source = vm->streamSource(*playable);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->absoluteString(), GetParam()) << playable->absoluteString();
    EXPECT_EQ(vm->playlistItemType(*playable), ItemType::program);
}

// What is removed depends on the video. For the on-demand one, hdnea and vod go while live=1
// stays; for the live one it is the other way round. Other items keep their order, so a=1 and b=2
// end up side by side after the token between them is gone.
TEST_F(PlayerViewModelTest, SourceFormStripsOnlyTheTokenAndTheActiveMapsKeys) {
    remote({{"playlistQueryParamVod", R"({"vod":"1"})"}, {"playlistQueryParamLive", R"({"live":"1"})"}});
    VideoSpec vod;
    vod.playlist = std::vector<Json>{item("program", ladder(kCdn + "/P"))};
    auto vm = make(vod);
    auto form = [&](const std::shared_ptr<VelkPlayerViewModel>& m, const std::string& text) {
        return m->streamSource(*Url::parse(text))->absoluteString();
    };
    EXPECT_EQ(form(vm, kCdn + "/P/sd.m3u8?hdnea=t&vod=1"), kCdn + "/P/sd.m3u8") << "no \"?\" left";
    EXPECT_EQ(form(vm, kCdn + "/P/sd.m3u8?a=1&hdnea=t&b=2&vod=1&live=1"), kCdn + "/P/sd.m3u8?a=1&b=2&live=1");
    EXPECT_EQ(form(vm, kCdn + "/P/sd.m3u8?HDNEA=t"), kCdn + "/P/sd.m3u8?HDNEA=t") << "case-sensitive";
    VideoSpec live;
    live.duration = std::nullopt;
    live.playlist = std::vector<Json>{item("livestream", ladder(kCdn + "/L"))};
    auto liveVm = make(live);
    EXPECT_EQ(form(liveVm, kCdn + "/L/sd.m3u8?hdnea=t&vod=1&live=1"), kCdn + "/L/sd.m3u8?vod=1");
}

// ---- retry memory

TEST_F(PlayerViewModelTest, RetryMemoryKeysOnTheSourceForm) {
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("program", ladder(kCdn + "/P"))};
    auto vm = make(spec);
    const auto played = *Url::parse(vm->authVideoUrls().at(0));
    EXPECT_FALSE(vm->didRetryStreamURL(played));
    vm->updateTokenAndStartTime("second-token", std::nullopt);
    auto refreshed = vm->refreshStreamURL(played);
    ASSERT_TRUE(refreshed);
    // Exactly one hdnea item: the old token is taken off before the new one is added, not followed
    // by it.
    EXPECT_EQ(query(refreshed->absoluteString()), (std::vector<std::pair<std::string, std::string>>{{"hdnea", "second-token"}}));
    EXPECT_EQ(refreshed->absoluteString().substr(0, refreshed->absoluteString().find('?')), kCdn + "/P/1080.m3u8");
    vm->updateRetriedUnauthorisedStream(played);
    EXPECT_TRUE(vm->didRetryStreamURL(played));
    EXPECT_TRUE(vm->didRetryStreamURL(*refreshed)) << "the token is not part of the source form";
    vm->updateRetriedUnauthorisedStream(*refreshed);
    // The memory is a plain list of source forms. The two updates reduce to the same text, and the
    // second is appended even though it is already there.
    EXPECT_EQ(vm->retriedUnauthorisedStreams(),
              (std::vector<std::string>{kCdn + "/P/1080.m3u8", kCdn + "/P/1080.m3u8"}));
    // A retry is remembered per rendition, so another level of the same item may still be retried.
    EXPECT_FALSE(vm->didRetryStreamURL(*Url::parse(kCdn + "/P/720.m3u8?hdnea=x")));
    auto next = make(spec);
    EXPECT_FALSE(next->didRetryStreamURL(played)) << "a new playback may retry again";
}

// ---- the rendition ladder

struct LadderCase {
    const char* name;
    std::map<std::string, std::string> renditions;
    std::string failed;
    // Also sets the direction of the search: true steps down after a failure, false steps up.
    bool preferHighQuality;
    std::optional<std::string> next;
};
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class RenditionLadder : public PlayerViewModelTest, public ::testing::WithParamInterface<LadderCase> {};

const std::string kL = "https://c.test/P";
// The order is 1080, 720, sd, sd-low, and the search ends at either end without wrapping round.
// "SameURLAtTwoLevels" gives nothing, since the next level down would be the very stream that just
// failed. A stream that is in no item's ladder also gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenditionLadder,
    ::testing::Values(LadderCase{"DownFrom1080", ladder(kL), kL + "/1080.m3u8", true, kL + "/720.m3u8"},
                      LadderCase{"DownFrom720", ladder(kL), kL + "/720.m3u8", true, kL + "/sd.m3u8"},
                      LadderCase{"DownFromSd", ladder(kL), kL + "/sd.m3u8", true, kL + "/sdlow.m3u8"},
                      LadderCase{"NothingBelowSdLow", ladder(kL), kL + "/sdlow.m3u8", true, std::nullopt},
                      LadderCase{"UpFromSdLow", ladder(kL), kL + "/sdlow.m3u8", false, kL + "/sd.m3u8"},
                      LadderCase{"UpFromSd", ladder(kL), kL + "/sd.m3u8", false, kL + "/720.m3u8"},
                      LadderCase{"UpFrom720", ladder(kL), kL + "/720.m3u8", false, kL + "/1080.m3u8"},
                      LadderCase{"NothingAbove1080", ladder(kL), kL + "/1080.m3u8", false, std::nullopt},
                      LadderCase{"TwoLevelsUpFromSd", {{"720", kL + "/720"}, {"sd", kL + "/sd"}}, kL + "/sd", false,
                                 kL + "/720"},
                      LadderCase{"SameURLAtTwoLevels", {{"720", kL + "/x"}, {"sd", kL + "/x"}}, kL + "/x", true,
                                 std::nullopt},
                      LadderCase{"UnknownStream", ladder(kL), "https://other.test/sd.m3u8", true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RenditionLadder, StepsOneLevelFromTheFailedRendition) {
    const auto& c = GetParam();
    remote({{"playlistQueryParamVod", R"({"cdn":"a"})"}});
    VideoSpec spec;
    // The preroll's ladder comes first in the playlist, so a search that did not go by the type of
    // the failed item would look there and find nothing.
    spec.playlist = std::vector<Json>{item("preroll", ladder("https://c.test/pre")), item("program", c.renditions)};
    auto vm = make(spec);
    // The failed URL is made the way a player receives it, with token and configured items, so it
    // has to be reduced to its source form before it can be found in the ladder.
    auto failed = vm->generatePlayableURL(c.failed);
    ASSERT_TRUE(failed);
    auto next = vm->nextQualityStreamURL(*failed, c.preferHighQuality);
    if (!c.next) {
        // The streamed text is evaluated only if the check fails, and then next does hold a value,
        // so the dereference is never made on an empty one.
        EXPECT_EQ(next, std::nullopt) << next->absoluteString();
        return;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(vm->streamSource(*next)->absoluteString(), *c.next);
    // The full list is compared: the next URL gets a fresh set of items, not the failed URL's
    // query with another set added.
    EXPECT_EQ(query(next->absoluteString()),
              (std::vector<std::pair<std::string, std::string>>{{"hdnea", kToken}, {"cdn", "a"}}));
}

// The failed URL leads to the type preroll, and then the first preroll's ladder, under /one, is
// used. The stream under /two is not in that ladder, so there is no next level although its own
// item lists one.
TEST_F(PlayerViewModelTest, TheLadderOfTheFirstItemOfTheTypeIsSearched) {
    VideoSpec spec;
    spec.playlist = std::vector<Json>{item("preroll", ladder("https://c.test/one")),
                                      item("preroll", ladder("https://c.test/two")), item("program", ladder(kL))};
    auto vm = make(spec);
    auto second = vm->generatePlayableURL("https://c.test/two/720.m3u8");
    EXPECT_EQ(vm->nextQualityStreamURL(*second, true), std::nullopt);
}

// ---- the item of a URL

struct TypeCase {
    const char* name;
    std::vector<Json> playlist;
    std::int64_t start;
    std::string url;
    std::optional<ItemType> type;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class ItemOfAURL : public PlayerViewModelTest, public ::testing::WithParamInterface<TypeCase> {};

// The match goes in three steps: the same source form among the items that play, then among the
// others, then a URL that contains an item's address. The first cases give two items the same
// renditions to show the order: the rating does not play, and at 600 neither does the preroll, so
// the programme wins. From 0 both play and the earlier one is taken. The segment1.ts case can
// match by containment alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemOfAURL,
    ::testing::Values(
        TypeCase{"RatingListedFirstDoesNotHideTheProgramme",
                 {item("rating", ladder(kL)), item("program", ladder(kL))}, 0, kL + "/720.m3u8?hdnea=t", ItemType::program},
        TypeCase{"ActiveItemWinsOverAnEarlierInactiveOne",
                 {item("preroll", ladder(kL)), item("program", ladder(kL))}, 600, kL + "/sd.m3u8?hdnea=t", ItemType::program},
        TypeCase{"SharedRenditionsFromTheStartGoToTheFirstActive",
                 {item("preroll", ladder(kL)), item("program", ladder(kL))}, 0, kL + "/sd.m3u8", ItemType::preroll},
        TypeCase{"ExactMatchAmongTheInactive", {item("rating", ladder(kCdn + "/R")), item("program", ladder(kL))}, 0,
                 kCdn + "/R/sd.m3u8?hdnea=t", ItemType::rating},
        TypeCase{"ContainmentLast", {item("trailer", {{"sd", "https://c.test/T/sd.m3u8"}})}, 0,
                 "https://c.test/T/sd.m3u8/segment1.ts", ItemType::trailer},
        TypeCase{"NoMatch", {item("program", ladder(kL))}, 0, "https://other.test/sd.m3u8", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ItemOfAURL, MatchesTheSourceFormExactlyBeforeContainment) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.playlist = c.playlist;
    auto vm = make(spec, c.start);
    EXPECT_EQ(vm->playlistItemType(*Url::parse(c.url)), c.type);
}

// ---- display values

struct TitleCase {
    const char* name;
    std::optional<std::string> subtype;
    bool live;
    std::string title, subTitle, both;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class Titles : public PlayerViewModelTest, public ::testing::WithParamInterface<TitleCase> {};

// An episode shows the series as its title and its own title below. Features and live streams show
// their own title with no subtitle. seriesAndVideoTitle() differs again: a feature still gets both
// parts, a live stream just the series. A missing subtype is treated like an episode.
INSTANTIATE_TEST_SUITE_P(Cases, Titles,
                         ::testing::Values(TitleCase{"Episode", "episode", false, "Series S", "Title T", "Series S Title T"},
                                           TitleCase{"Feature", "feature", false, "Title T", "", "Series S Title T"},
                                           TitleCase{"Live", "livestream", true, "Title T", "", "Series S"},
                                           TitleCase{"NoSubtype", std::nullopt, false, "Series S", "Title T",
                                                     "Series S Title T"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Titles, SingleTitleForFeaturesAndLiveStreams) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.subtype = c.subtype;
    spec.extra = Json{{"title", "Title T"}, {"seriesTitle", "Series S"}, {"description", "About it"}};
    spec.playlist = std::vector<Json>{item(c.live ? "livestream" : "program", ladder(kL))};
    auto vm = make(spec);
    EXPECT_EQ(vm->mediaTitle(), c.title);
    EXPECT_EQ(vm->mediaSubTitle(), c.subTitle);
    EXPECT_EQ(vm->seriesAndVideoTitle(), c.both);
    // Guards the dereferences on the next two lines.
    ASSERT_TRUE(vm->mediaInfoItem(375));
    EXPECT_EQ(vm->mediaInfoItem(375)->mediaTitle, c.title);
    EXPECT_EQ(vm->mediaInfoItem(375)->mediaDescription, "About it");
}

TEST_F(PlayerViewModelTest, AbsentTextsAreEmpty) {
    VideoSpec spec;
    spec.houseNumber = "";
    auto vm = make(spec);
    EXPECT_EQ(vm->mediaTitle(), "");
    EXPECT_EQ(vm->mediaSubTitle(), "");
    EXPECT_EQ(vm->videoHouseNumber(), "");
    EXPECT_EQ(vm->publisherId(), "");
    EXPECT_EQ(vm->keyImagePath(375), "");
    // The item itself is still returned, with empty texts and no classification, so a caller gets
    // something to display even for a bare video.
    EXPECT_EQ(vm->mediaInfoItem(375), (VelkPlayerMediaInfo{"", "", "", std::nullopt}));
    EXPECT_EQ(vm->nextEpisodeLink(), std::nullopt);
    EXPECT_EQ(vm->nextEpisodeCuePoint(), std::nullopt);
}

struct BadgeCase {
    const char* name;
    std::optional<std::string> code;
    std::optional<VelkClassificationType> badge;
    bool demoEligible;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class Classification : public PlayerViewModelTest, public ::testing::WithParamInterface<BadgeCase> {};

// The code must match a badge exactly, including case, so "pg" gives none. Eligibility is refused
// for the badges M, MA15 and R, and a video without a code is eligible.
INSTANTIATE_TEST_SUITE_P(Cases, Classification,
                         ::testing::Values(BadgeCase{"PG", "PG", VelkClassificationType::PG, true},
                                           BadgeCase{"G", "G", VelkClassificationType::G, true},
                                           BadgeCase{"M", "M", VelkClassificationType::M, false},
                                           BadgeCase{"MA15", "MA15", VelkClassificationType::MA15, false},
                                           BadgeCase{"R", "R", VelkClassificationType::R, false},
                                           BadgeCase{"MA15Plus", "MA15+", std::nullopt, true},
                                           BadgeCase{"LowerCase", "pg", std::nullopt, true},
                                           BadgeCase{"None", std::nullopt, std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Classification, BadgeAndDemoEligibility) {
    const auto& c = GetParam();
    VideoSpec spec;
    if (c.code)
        spec.extra = Json{{"classification", *c.code}};
    auto vm = make(spec);
    EXPECT_EQ(vm->mediaInfoItem(375)->classification, c.badge);
    EXPECT_EQ(vm->eligibleForAppleDemoPlayback(), c.demoEligible);
}

struct DoneCase {
    const char* name;
    std::optional<std::uint64_t> duration;
    std::optional<std::uint64_t> cue;
    std::optional<double> done;
};
void PrintTo(const DoneCase& c, std::ostream* os) { *os << c.name; }

class DoneMark : public PlayerViewModelTest, public ::testing::WithParamInterface<DoneCase> {};

// A cue point above zero is used as it is. Otherwise the mark is 20 seconds before the end, as
// long as that is above zero: 1800 gives 1780, 21 gives 1, and 20 would give 0 and so gives no
// mark. A cue point of 0 is treated as missing, and with neither value there is nothing to mark.
INSTANTIATE_TEST_SUITE_P(Cases, DoneMark,
                         ::testing::Values(DoneCase{"CuePointWins", 1800, 1500, 1500.0},
                                           DoneCase{"ZeroCueIsAbsent", 1800, 0, 1780.0},
                                           DoneCase{"NoCue", 1800, std::nullopt, 1780.0},
                                           DoneCase{"CueWithoutDuration", std::nullopt, 90, 90.0},
                                           DoneCase{"NeitherGivesNoMark", std::nullopt, std::nullopt, std::nullopt},
                                           DoneCase{"TwentySecondsGivesNoMark", 20, std::nullopt, std::nullopt},
                                           DoneCase{"TwentyOneSeconds", 21, std::nullopt, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DoneMark, NeverMarksAtTheStart) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.duration = c.duration;
    if (c.cue)
        spec.extra = Json{{"doneCuePoint", *c.cue}};
    EXPECT_EQ(make(spec)->doneCuePoint(), c.done);
}

TEST_F(PlayerViewModelTest, NextEpisodeAndPublisher) {
    VideoSpec spec;
    spec.extra = Json{{"nextVideoCuepoint", 1700}, {"analytics", Json{{"oztam", Json{{"publisherId", "pub-7"}}}}}};
    spec.links = Json{{"nextEpisode", Json{{"href", "/video/ZW1001A002S00"}, {"title", "Episode 2"}}}};
    analytics::LinkReferrer referrer(analytics::MediaType::Video, "ZW1", analytics::ContentSource::tovix, 1, "Rail",
                                     std::string("mod-1"), std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
    // The referrer given at creation is not used by this video itself; it is handed on in the next
    // episode's link.
    auto vm = make(spec, 0, referrer);
    EXPECT_EQ(vm->nextEpisodeCuePoint(), 1700.0f);
    EXPECT_EQ(vm->nextEpisodeTitle(), "Episode 2");
    EXPECT_EQ(vm->publisherId(), "pub-7");
    auto link = vm->nextEpisodeLink();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "/video/ZW1001A002S00");
    EXPECT_EQ(link->referrer(), referrer);
    EXPECT_FALSE(make(spec)->nextEpisodeLink()->userInfo) << "no referrer, no user info";
}

TEST_F(PlayerViewModelTest, AudioAndCaptionButtonIsAlwaysTheSame) {
    auto vm = make(VideoSpec{});
    EXPECT_EQ(vm->mediaSelectionItem(std::vector<int>{1, 2}),
              ButtonItem(std::nullopt, std::string("Subtitles"), std::string("audio and caption settings"), true));
    EXPECT_EQ(vm->mediaSelectionItem(std::vector<int>{}), vm->mediaSelectionItem());
}

TEST_F(PlayerViewModelTest, KeyArtIsSizedForTheScreenWidthWithoutScale) {
    VideoSpec spec;
    // The folder before the file name is replaced by the width in whole units, so /i/ZW1.jpg
    // becomes /768/ZW1.jpg.
    spec.extra = Json{{"thumbnail", "https://img.test/i/ZW1.jpg"}};
    auto vm = make(spec);
    // The screen passes the main screen's width; a fraction is dropped.
    EXPECT_EQ(vm->keyImagePath(768.9), "https://img.test/768/ZW1.jpg");
    EXPECT_EQ(vm->mediaInfoItem(768.9)->keyartImagePath, vm->keyImagePath(768.9));
}

// The video's flag, the viewer's setting and the remote switch are all on, which leaves the
// missing sound resource as the reason for the answer.
TEST_F(PlayerViewModelTest, ChimeNeedsItsResourceFirst) {
    VideoSpec spec;
    spec.extra = Json{{"audioDescriptionsEnabled", true}};
    auto vm = make(spec);
    vm->localStorage->setAudioDescriptionTrack(true);
    remote({{"audioDescriptionCatalogEnabledIOS", "true"}});
    EXPECT_FALSE(vm->chimeEnabled()) << "this package carries no chime";
}

TEST_F(PlayerViewModelTest, DemoLimitIsTwoMinutes) {
    auto vm = make(VideoSpec{});
    // The limit itself counts as exceeded: 119.9 does not, 120.0 does. A time that is not a number
    // compares false with anything, so an unknown position does not end playback.
    EXPECT_FALSE(vm->appleDemoPlaybackLimitExceeded(119.9));
    EXPECT_TRUE(vm->appleDemoPlaybackLimitExceeded(120.0));
    EXPECT_FALSE(vm->appleDemoPlaybackLimitExceeded(std::nan("")));
}

// ---- the home-screen quick action

struct QuickCase {
    const char* name;
    std::optional<std::string> subtype;
    Json extra;
    std::string houseNumber;
    bool live;
    std::optional<ItemType> playing;
    std::optional<platform::ui::ApplicationShortcutItem> expected;
};
void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

// Builds the expected entry in full. The link to open travels in userInfo under "path", and the
// kind's id is the entry's type.
platform::ui::ApplicationShortcutItem shortcut(VelkQuickActionType kind, std::string title,
                                               std::optional<std::string> subtitle, std::string path) {
    return {kind.id(), std::move(title), std::move(subtitle), platform::AnyMap{{"path", platform::AnyValue(path)}}};
}

class QuickAction : public PlayerViewModelTest, public ::testing::WithParamInterface<QuickCase> {};

const Json kNamed = Json{{"title", "Episode Title"}, {"seriesTitle", "Harbour Lights"}};
// An entry is written while the programme or live stream itself plays; prerolls, trailers and no
// item write nothing. The path is the video's deep link under the app's scheme with play=1 added.
// Missing texts are not treated alike: a feature without a title still gets an entry with empty
// text, while an episode without its series title gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickAction,
    ::testing::Values(
        QuickCase{"Episode", "episode", kNamed, "ZW1", false, ItemType::program,
                  shortcut(VelkQuickActionType::vod, "Harbour Lights", "Episode Title",
                           "tovix://show/harbour-lights/video/ZW1?play=1")},
        QuickCase{"FeatureWithoutTitle", "feature", Json::object(), "ZW1", false, ItemType::program,
                  shortcut(VelkQuickActionType::vod, "", std::nullopt, "tovix://show/harbour-lights/video/ZW1?play=1")},
        QuickCase{"LiveStream", "livestream", kNamed, "ZW1", true, ItemType::livestream,
                  shortcut(VelkQuickActionType::live, "Harbour Lights", std::nullopt,
                           "tovix://show/harbour-lights/video/ZW1?play=1")},
        QuickCase{"DuringThePreroll", "episode", kNamed, "ZW1", false, ItemType::preroll, std::nullopt},
        QuickCase{"DuringATrailer", "episode", kNamed, "ZW1", false, ItemType::trailer, std::nullopt},
        QuickCase{"NothingPlaying", "episode", kNamed, "ZW1", false, std::nullopt, std::nullopt},
        QuickCase{"NoSubtype", std::nullopt, kNamed, "ZW1", false, ItemType::program, std::nullopt},
        QuickCase{"EpisodeWithoutSeriesTitle", "episode", Json{{"title", "T"}}, "ZW1", false, ItemType::program,
                  std::nullopt},
        QuickCase{"NoHouseNumber", "episode", kNamed, "", false, ItemType::program, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(QuickAction, ReopensTheVideoLastWatched) {
    const auto& c = GetParam();
    VideoSpec spec;
    spec.subtype = c.subtype;
    spec.extra = c.extra;
    spec.houseNumber = c.houseNumber;
    // Present in all cases, including the one without a house number, so a case that expects
    // nothing is not explained by a missing link.
    spec.links = Json{{"deeplink", Json{{"href", "/show/harbour-lights/video/ZW1"}}}};
    spec.playlist = std::vector<Json>{item(c.live ? "livestream" : "program", ladder(kL))};
    make(spec)->update3DTouchQuickAction(c.playing);
    if (!c.expected) {
        // No value at all, so the view model did not write even an empty list.
        EXPECT_EQ(shortcuts->items, std::nullopt);
        return;
    }
    ASSERT_TRUE(shortcuts->items);
    EXPECT_EQ(*shortcuts->items, std::vector<platform::ui::ApplicationShortcutItem>{*c.expected});
}

TEST_F(PlayerViewModelTest, QuickActionNeedsADeepLink) {
    VideoSpec spec;
    spec.extra = kNamed;
    make(spec)->update3DTouchQuickAction(ItemType::program);
    EXPECT_EQ(shortcuts->items, std::nullopt);
}

TEST_F(PlayerViewModelTest, OneOnDemandAndOneLiveEntryAtMost) {
    // All watched videos share the fixture's shortcut list, as successive playbacks do in the app.
    // The house number goes into the link, so the entries can be told apart afterwards.
    auto watch = [&](const std::string& hn, bool live) {
        VideoSpec spec;
        spec.houseNumber = hn;
        spec.subtype = live ? "livestream" : "episode";
        spec.extra = kNamed;
        spec.links = Json{{"deeplink", Json{{"href", "/video/" + hn}}}};
        spec.playlist = std::vector<Json>{item(live ? "livestream" : "program", ladder(kL))};
        make(spec)->update3DTouchQuickAction(live ? ItemType::livestream : ItemType::program);
    };
    watch("LIVE1", true);
    watch("ZW1", false);
    // The second live stream takes the place of the first: after LIVE1, ZW1 and LIVE2 the list
    // holds ZW1 and then LIVE2. The size check comes before the two reads by index.
    watch("LIVE2", true);
    ASSERT_TRUE(shortcuts->items);
    ASSERT_EQ(shortcuts->items->size(), 2u);
    EXPECT_EQ((*shortcuts->items)[0].type, VelkQuickActionType(VelkQuickActionType::vod).id());
    EXPECT_EQ((*shortcuts->items)[1].userInfo, (platform::AnyMap{{"path", platform::AnyValue("tovix://video/LIVE2?play=1")}}));
}

} // namespace
