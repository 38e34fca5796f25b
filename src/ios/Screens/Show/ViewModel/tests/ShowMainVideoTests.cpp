// The main video block of the show page: the show's own highlight video with its texts, key
// art, badges and spoken text, share and play links and the progress bar.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ios/Screens/Show/ViewModel/tests/ShowPageTestSupport.hpp"

namespace tovix::showvmtest {
namespace {

// This fixture adds nothing to ShowModelsTest. It gives the block's tests a suite name and is the
// base of the two parameterised fixtures below, which therefore share its set-up.
class ShowMainVideo : public ShowModelsTest {};

TEST_F(ShowMainVideo, TheBlockIsTheShowsOwnHighlightVideoAndNothingStandsInForIt) {
    EXPECT_FALSE(Page::with(std::nullopt)->highlightVideo());
    // This show offers both candidates that could be mistaken for its highlight, a first episode
    // and a highlight on the selected series, while its own highlight stays unset. Title and play
    // button must then be absent too, since they read the same video.
    auto withEpisodes = Page::with(show([](Show::Fields& f) {
        f.selectedSeries = series("1", [](Series::Fields& s) {
            s.episodes = {video()};
            s.highlightVideo = video();
        });
    }));
    EXPECT_FALSE(withEpisodes->highlightVideo()) << "neither the first episode nor the series' highlight";
    EXPECT_FALSE(withEpisodes->videoPrimaryTitle());
    EXPECT_FALSE(withEpisodes->videoPlayButton());
    auto page = Page::with(showWithHighlight(video()));
    ASSERT_TRUE(page->highlightVideo());
    EXPECT_EQ(page->highlightVideo()->houseNumber(), "ZW1001A002S00");
}

TEST_F(ShowMainVideo, TextsComeFromTheHighlightVideo) {
    auto page = Page::with(showWithHighlight(video()));
    EXPECT_EQ(page->videoPrimaryTitle(), "Rivers: the flood");
    EXPECT_EQ(page->videoSecondaryTitle(), "Series 1 Episode 2");
    EXPECT_EQ(page->videoDescriptionText(), "The water rises.");
    EXPECT_EQ(page->videoClassificationAdvice(), "mild themes");
    EXPECT_EQ(page->videoAvailableText(), "Available until June");
    EXPECT_FALSE(page->videoUnavailableText());
    // The badge shows the code as it is, while the spoken text separates its letters ("p g") and
    // adds the meaning.
    EXPECT_EQ(page->videoClassification(),
              (ClassificationDescription{
                  "PG", std::string("p g for Parental Guidance for people aged under 15 years")}));
    EXPECT_EQ(page->videoClosedCaption(),
              (BadgeDescription{"Rating_Closed_Captions", std::string("closed captions available")}));
}

TEST_F(ShowMainVideo, AnUnavailableVideoLosesAvailabilityShareAndPlayButKeepsItsTextsAndBadges) {
    // The unavailable message is the one change from the default video, which has an availability
    // text in the test above. The message alone must therefore suppress that text and both
    // buttons.
    auto page =
        Page::with(showWithHighlight(video([](Video::Fields& f) { f.unavailableMessage = "Expired"; })));
    EXPECT_EQ(page->videoUnavailableText(), "Expired");
    EXPECT_FALSE(page->videoAvailableText());
    EXPECT_FALSE(page->videoShareButton());
    EXPECT_FALSE(page->videoPlayButton());
    EXPECT_EQ(page->videoPrimaryTitle(), "Rivers: the flood");
    EXPECT_EQ(page->videoDescriptionText(), "The water rises.");
    EXPECT_TRUE(page->videoClassification());
    EXPECT_TRUE(page->videoClosedCaption());
}

TEST_F(ShowMainVideo, BadgesAreAbsentForUnknownCodesAndVideosWithoutCaptions) {
    auto page = Page::with(showWithHighlight(video([](Video::Fields& f) {
        // The default video's "PG" gives a badge, so the lower-case "pg" shows that codes are
        // matched with their case and that an unmatched one gives no badge rather than a raw code.
        f.classification = "pg";
        f.captionsAvailable = false;
    })));
    EXPECT_FALSE(page->videoClassification());
    EXPECT_FALSE(page->videoClosedCaption());
}

// Badge and spoken text are expected separately because they do not always agree: with the switch
// on and no video, the badge is present while the text says there are no descriptions.
struct AudioCase {
    const char* name;
    bool switchOn;
    std::optional<bool> videoHasDescription; // none: no highlight video
    std::optional<BadgeDescription> badge;
    std::string spoken;
};
// GoogleTest finds this function through the type's namespace, so it must stay beside AudioCase.
// Failure messages then show the case name instead of the object's raw bytes.
void PrintTo(const AudioCase& c, std::ostream* os) {
    *os << c.name;
}

class MainVideoAudioDescription : public ShowMainVideo, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(MainVideoAudioDescription, TheRemoteSwitchAndTheVideoDecideBadgeAndSpokenText) {
    const auto& c = GetParam();
    std::optional<Video> highlight;
    // The outer optional decides whether there is a video at all, and its value sets the video's
    // flag. The lambda dereferences it only inside this check.
    if (c.videoHasDescription)
        highlight = video([&](Video::Fields& f) { f.audioDescriptionAvailable = *c.videoHasDescription; });
    auto page = Page::with(showWithHighlight(highlight));
    // The configuration is swapped on a finished page, so both values must be worked out when they
    // are read, not when the page is made.
    page->config = audioDescriptionConfig(c.switchOn);
    EXPECT_EQ(page->videoAudioDescription(), c.badge);
    EXPECT_EQ(page->audioDescriptionAccessibilityText(), c.spoken);
}

// An off switch wins over the video: no badge and an empty spoken text, even though the video has
// a description. The names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Switch, MainVideoAudioDescription,
    ::testing::Values(AudioCase{"OffWithDescription", false, true, std::nullopt, ""},
                      AudioCase{"OnWithout", true, false, std::nullopt, "no audio descriptions available"},
                      AudioCase{"OnWith", true, true,
                                BadgeDescription{"ADLogo", "Audio Description available"},
                                "Audio Description available"},
                      AudioCase{"OnNoVideo", true, std::nullopt,
                                BadgeDescription{"ADLogo", "Audio Description available"},
                                "no audio descriptions available"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowMainVideo, TheKeyArtWidthFollowsTheWidthClassAtEachRead) {
    useTablet();
    auto page = Page::with(showWithHighlight(video()));
    EXPECT_EQ(page->videoMainKeyartImageUrl()->absoluteString(), "https://images.test/512/rivers-2.jpg");
    // Flipping the width class on the same page changes the address from width 512 to 1024, so the
    // address must not be kept from the first read.
    page->regular = true;
    EXPECT_EQ(page->videoMainKeyartImageUrl()->absoluteString(), "https://images.test/1024/rivers-2.jpg");
    page->show = showWithHighlight(video([](Video::Fields& f) { f.thumbnail.reset(); }));
    EXPECT_FALSE(page->videoMainKeyartImageUrl());
}

// ---- share

TEST_F(ShowMainVideo, TheShareLinkCarriesTheVideosMessageAndThumbnail) {
    auto link = Page::with(showWithHighlight(video()))->videoShareButton();
    ASSERT_TRUE(link);
    // This link is given the address and texts only. The message and thumbnail travel in userInfo
    // and are compared on their own below.
    EXPECT_EQ(*link, VelkLink("https://www.tovix.test/video/ZW1001A002S00", std::string("Share"),
                              std::string("Share"), std::string("share this video")));
    EXPECT_EQ(
        VelkShowShareInfo::from(link->userInfo),
        (VelkShowShareInfo{"Watching Rivers Episode 2 in tovix", "https://images.test/i/rivers-2.jpg"}));
}

TEST_F(ShowMainVideo, TheShareLinkNeedsUrlSeriesTitleTitleAndThumbnail) {
    // Each entry removes one field from an otherwise complete video, so every one of the four is
    // shown to be required by itself.
    const std::vector<std::pair<const char*, std::function<void(Video::Fields&)>>> removals{
        {"share url", [](Video::Fields& f) { f.shareUrl.reset(); }},
        {"series title", [](Video::Fields& f) { f.seriesTitle.reset(); }},
        {"title", [](Video::Fields& f) { f.title.reset(); }},
        {"thumbnail", [](Video::Fields& f) { f.thumbnail.reset(); }}};
    for (const auto& [name, removal] : removals)
        EXPECT_FALSE(Page::with(showWithHighlight(video(removal)))->videoShareButton()) << "without " << name;
}

// ---- play and progress

struct PlayCase {
    // The path and the bar are separate expectations because a finished video starts from the
    // beginning yet keeps a full bar.
    const char* name;
    std::shared_ptr<const VelkProgressValuesModel> progress;
    std::optional<std::string> path;
    std::optional<float> bar;
};
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class MainVideoPlay : public ShowMainVideo, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(MainVideoPlay, OnlyAnUnfinishedVideoResumesWhileTheBarShowsAnyStoredTime) {
    const auto& c = GetParam();
    auto page = Page::with(showWithHighlight(video()));
    page->progressModel = c.progress;
    page->referrer =
        analytics::LinkReferrer(analytics::MediaType::Show, "42", analytics::ContentSource::tovix, 0, "Rail",
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt);
    // The assertions go from the button to its link, since a button may exist without a link and
    // both are dereferenced below.
    auto play = page->videoPlayButton();
    ASSERT_TRUE(play);
    ASSERT_TRUE(play->link);
    EXPECT_EQ(play->link->path, c.path);
    EXPECT_EQ(play->link->referrer(), page->referrer);
    EXPECT_EQ(play->secondaryText, "20m");
    // The button leaves its own progress value unset even when there is stored time. The ratio is
    // read through videoProgress() instead.
    EXPECT_FALSE(play->progressPercent);
    EXPECT_EQ(page->videoProgress(), c.bar);
}

// The default video lasts 20 minutes, or 1200 seconds, so 300 stored seconds give 300 / 1200 =
// 0.25 and a path with resumeTime=300. A done entry at 1200 gives 1.0 but a plain path. An entry
// under another house number counts as no entry, just like a missing progress model.
INSTANTIATE_TEST_SUITE_P(
    Progress, MainVideoPlay,
    ::testing::Values(PlayCase{"NoProgressModel", nullptr, "/video/ZW1001A002S00", std::nullopt},
                      PlayCase{"Unfinished", progress("ZW1001A002S00", 300),
                               "/video/ZW1001A002S00?play=1&resumeTime=300", 0.25f},
                      PlayCase{"DoneStartsOverButKeepsItsRatio", progress("ZW1001A002S00", 1200, true),
                               "/video/ZW1001A002S00", 1.0f},
                      PlayCase{"NoEntry", progress("OTHER", 300), "/video/ZW1001A002S00", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Either condition alone removes the button: the first video still has its house number, and the
// second differs from the default only in lacking one.
TEST_F(ShowMainVideo, ThereIsNoPlayButtonWithoutAHouseNumberOrForAVideoThatCannotPlay) {
    EXPECT_FALSE(Page::with(showWithHighlight(video([](Video::Fields& f) {
                     f.playable = false;
                 })))->videoPlayButton());
    EXPECT_FALSE(Page::with(showWithHighlight(video([](Video::Fields& f) {
                     f.houseNumber.reset();
                 })))->videoPlayButton());
}

// Unlike a missing house number, a missing self link costs only the link. The button and its
// duration text remain, so callers must check the link separately.
TEST_F(ShowMainVideo, AVideoWithoutItsOwnLinkStillHasAPlayButtonWithoutALink) {
    auto play =
        Page::with(showWithHighlight(video([](Video::Fields& f) { f.selfHref.reset(); })))->videoPlayButton();
    ASSERT_TRUE(play);
    EXPECT_FALSE(play->link);
    EXPECT_EQ(play->secondaryText, "20m");
}

// In floating point, 300 / 0 would be infinite and 0 / 0 would not be a number. Both must come out
// as no progress, and so must a duration that is absent.
TEST_F(ShowMainVideo, AZeroDurationGivesNoProgressRatherThanANonFiniteOne) {
    auto page = Page::with(showWithHighlight(video([](Video::Fields& f) { f.duration = 0; })));
    page->progressModel = progress("ZW1001A002S00", 300);
    EXPECT_FALSE(page->videoProgress());
    page->progressModel = progress("ZW1001A002S00", 0);
    EXPECT_FALSE(page->videoProgress());
    page->show = showWithHighlight(video([](Video::Fields& f) { f.duration.reset(); }));
    EXPECT_FALSE(page->videoProgress());
}

} // namespace
} // namespace tovix::showvmtest
