// One episode or extra row of the show page as the screen reads it: what the collapse and the
// width show or hide, the badges and their spoken texts, the play, share and resume values,
// and that every value follows the row's flags and its progress provider at each read.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <thread>

#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"
#include "src/shared/ViewModels/tests/ShowModelsTestSupport.hpp"
#include "testing/DebugChecks.hpp"

namespace tovix::showvmtest {
namespace {

// Answers from a map the test changes between reads.
class ChangingProgress final : public ProgressValuesProvider {
public:
    // Keyed by house number; a missing key stands for a video that was not watched, which is
    // different from an entry of 0.
    std::map<std::string, std::uint64_t> seconds;
    // The count() test comes first because at() throws for a missing key.
    std::optional<std::uint64_t> progressTime(const std::optional<std::string>& houseNumber) const override {
        if (!houseNumber || !seconds.count(*houseNumber))
            return std::nullopt;
        return seconds.at(*houseNumber);
    }
    // The row takes only progressTime from its provider, so a fixed answer is enough to satisfy
    // the interface.
    std::optional<bool> progressIsDone(const std::optional<std::string>&) const override { return false; }
};

// Builds rows with one common referrer; the parameterised suites below derive from it to get the
// same helper.
class ShowVideoRow : public ShowModelsTest {
protected:
    // The store is null in each row, which selects the shared one, and a null configuration does
    // the same. The default provider is null as well, so a plain row() has no progress.
    std::shared_ptr<VelkShowVideoItemViewModel>
    row(Video model = video(), std::shared_ptr<const ProgressValuesProvider> provider = nullptr,
        std::shared_ptr<const VelkConfig> config = nullptr) {
        return VelkShowVideoItemViewModel::create(std::move(model), std::move(provider), nullptr,
                                                  std::move(config), referrer);
    }
    // Handed to every row made by the helper and kept as a member, so that a test can compare a
    // link's referrer with it.
    analytics::LinkReferrer referrer{analytics::MediaType::Collection,
                                     "more-like-this",
                                     analytics::ContentSource::tovix,
                                     1,
                                     "More Like This",
                                     std::string("more-like-this"),
                                     std::nullopt,
                                     std::nullopt,
                                     std::nullopt,
                                     2,
                                     std::nullopt};
};

// ---- collapse and width

TEST_F(ShowVideoRow, ANewCompactRowHidesItsDetailsUntilTheControlIsTapped) {
    // The standard video has no participants or related links. Without adding them the two checks
    // for hidden groups would pass even if the collapse hid nothing.
    auto r = row(video([](Video::Fields& f) {
        f.participants = {restkit::Participants("Cast", "Ann, Bob")};
        f.relatedLinks = {restkit::Link(std::nullopt, "Website", "https://rivers.test", {})};
    }));
    EXPECT_TRUE(r->isCollapsed);
    EXPECT_FALSE(r->isRegularWidth);
    // The control is compared as a whole, icon name and spoken text, because both have to change
    // together when the row is expanded.
    EXPECT_EQ(r->collapseExpand(), (VelkShowCollapseExpandItem{"Chevron Down", "more details"}));
    EXPECT_FALSE(r->descriptionText());
    EXPECT_FALSE(r->cast());
    EXPECT_FALSE(r->relatedLinks());
    EXPECT_FALSE(r->broadcastAvailableText());
    EXPECT_FALSE(r->audioDescription());
    EXPECT_FALSE(r->shareLink());

    // Flips the flag on the same object, so the values below also prove that nothing was kept from
    // the reads made while it was collapsed.
    r->isCollapsed = false;
    EXPECT_EQ(r->collapseExpand(), (VelkShowCollapseExpandItem{"Chevron Up", "hide details"}));
    EXPECT_EQ(r->descriptionText(), "The water rises.");
    EXPECT_EQ(r->cast(), (VelkShowCastItem{"Cast", "Ann, Bob"}));
    EXPECT_EQ(r->relatedLinks(),
              (VelkShowLinksItem{"Links", {VelkLink::withTitle("https://rivers.test", "Website")}}));
    EXPECT_EQ(r->broadcastAvailableText(), "Available until June");
    // No configuration was passed, so this relies on the shared one having the audio-description
    // switch on in this fixture.
    EXPECT_EQ(r->audioDescription(),
              (BadgeDescription{"ADLogo", std::string("Audio Description available")}));
    EXPECT_TRUE(r->shareLink());
}

// Width and collapse are checked against each other: the flag stays true throughout, the details
// appear because of the width alone, and the control still follows the flag.
TEST_F(ShowVideoRow, InRegularWidthACollapsedRowShowsItsDetailsButItsControlStillOffersMore) {
    auto r = row();
    r->isRegularWidth = true;
    EXPECT_TRUE(r->isCollapsed);
    EXPECT_FALSE(r->isCollapsedInCompactWidth());
    EXPECT_EQ(r->descriptionText(), "The water rises.");
    EXPECT_EQ(r->broadcastAvailableText(), "Available until June");
    EXPECT_TRUE(r->shareLink());
    EXPECT_EQ(r->collapseExpand().accessibilityText, "more details");
}

TEST_F(ShowVideoRow, BadgesTitleKeyArtStatusDurationAndResumeShowWhateverTheCollapse) {
    // The standard video has no status and a plain row has no progress, so both are supplied here;
    // 300 watched seconds of the standard 1200 give the 0.25 expected at the end.
    auto r =
        row(video([](Video::Fields& f) { f.status = restkit::Status("New", restkit::StatusTheme::live); }),
            progress("ZW1001A002S00", 300));
    // Stops the test if the row is not in the state that hides details, since the checks below
    // would then say nothing about the collapse.
    ASSERT_TRUE(r->isCollapsedInCompactWidth());
    EXPECT_EQ(r->closedCaption(),
              (BadgeDescription{"Rating_Closed_Captions", std::string("closed captions available")}));
    EXPECT_EQ(r->classification(),
              (ClassificationDescription{
                  "PG", std::string("p g for Parental Guidance for people aged under 15 years")}));
    EXPECT_EQ(r->classificationAdvice(), "mild themes");
    EXPECT_EQ(r->title(), "Series 1 Episode 2");
    EXPECT_TRUE(r->keyartImageUrl());
    // An assertion and not an expectation, because the next two lines dereference the theme.
    ASSERT_TRUE(r->statusTheme());
    EXPECT_EQ(r->statusTheme()->title(), "New");
    EXPECT_EQ(r->statusTheme()->kind(), VelkStatusTheme::Case::live);
    EXPECT_EQ(r->duration(), (VelkShowVideoDurationItem{1200, std::string("20m"), "play_filled/vector"}));
    EXPECT_EQ(r->resumeProgress(), 0.25f);
}

// ---- single values

struct ClassificationCase {
    // One catalogue code and the badge it should give; an absent code and an unknown one both
    // expect none.
    const char* name;
    std::optional<std::string> code;
    std::optional<ClassificationDescription> expected;
};
void PrintTo(const ClassificationCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is mixed in by itself because ShowVideoRow is already a fixture;
// TestWithParam would bring in a second Test base.
class RowClassification : public ShowVideoRow, public ::testing::WithParamInterface<ClassificationCase> {};

TEST_P(RowClassification, OnlyTheSixCodesGiveABadgeWithTheirSpokenText) {
    // The lambda needs no capture, because GetParam() is a static member of the parameter
    // interface.
    auto r = row(video([](Video::Fields& f) { f.classification = GetParam().code; }));
    EXPECT_EQ(r->classification(), GetParam().expected);
}

// "MA" and "MA15" expect one spoken text under two different codes. "G" expects the blank at the
// end of "g for general ", so trimming the texts would fail here, and "pg" shows that lower case
// is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Codes, RowClassification,
    ::testing::Values(
        ClassificationCase{
            "PG", "PG",
            ClassificationDescription{"PG", "p g for Parental Guidance for people aged under 15 years"}},
        ClassificationCase{
            "MA15", "MA15",
            ClassificationDescription{"MA15", "m a 15 plus, not suitable for people aged under 15 years"}},
        ClassificationCase{
            "MA", "MA",
            ClassificationDescription{"MA", "m a 15 plus, not suitable for people aged under 15 years"}},
        ClassificationCase{"GKeepsItsTrailingBlank", "G", ClassificationDescription{"G", "g for general "}},
        ClassificationCase{"LowerCase", "pg", std::nullopt},
        ClassificationCase{"Unknown", "X18", std::nullopt},
        ClassificationCase{"Absent", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The spoken text is a plain string and not an optional, since the empty text is itself one of the
// expected answers.
struct AudioCase {
    const char* name;
    bool switchOn;
    bool available;
    std::optional<BadgeDescription> badge;
    std::string spoken;
};
void PrintTo(const AudioCase& c, std::ostream* os) {
    *os << c.name;
}

class RowAudioDescription : public ShowVideoRow, public ::testing::WithParamInterface<AudioCase> {};

// The switch comes from a configuration made for the row and the availability from the video, so
// each can be turned off independently of the other.
TEST_P(RowAudioDescription, TheRemoteSwitchAndTheVideoDecideBadgeAndSpokenText) {
    const auto& c = GetParam();
    auto r = row(video([&](Video::Fields& f) { f.audioDescriptionAvailable = c.available; }), nullptr,
                 audioDescriptionConfig(c.switchOn));
    // The badge is a detail and would be hidden in a new row, which would make the OnWith case
    // fail and the other three pass for the wrong reason.
    r->isCollapsed = false;
    EXPECT_EQ(r->audioDescription(), c.badge);
    EXPECT_EQ(r->audioDescriptionAccessibilityText(), c.spoken);
    // The play link always carries the spoken text, the empty one too.
    ASSERT_TRUE(r->playLink());
    // Looks for the spoken text after a comma and a blank, the way it is joined to the rest of the
    // link's text. In the two cases with the switch off only that separator is left to find.
    EXPECT_NE(r->playLink()->accessibilityText->find(", " + c.spoken), std::string::npos)
        << *r->playLink()->accessibilityText;
}

// All four combinations of switch and video. With the switch off the video makes no difference;
// with it on, a video without description loses the badge but gets a sentence of its own.
INSTANTIATE_TEST_SUITE_P(
    Switch, RowAudioDescription,
    ::testing::Values(AudioCase{"OffWithDescription", false, true, std::nullopt, ""},
                      AudioCase{"OffWithout", false, false, std::nullopt, ""},
                      AudioCase{"OnWithout", true, false, std::nullopt, "no audio description available"},
                      AudioCase{"OnWith", true, true,
                                BadgeDescription{"ADLogo", "Audio Description available"},
                                "Audio Description available"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowVideoRow, WithoutCaptionsThereIsNoCaptionBadge) {
    // The row stays collapsed, which is fine here because the caption badge does not depend on the
    // collapse.
    EXPECT_FALSE(row(video([](Video::Fields& f) { f.captionsAvailable = false; }))->closedCaption());
}

TEST_F(ShowVideoRow, AVideoWithoutDisplaySubtitleHasTheEmptyTitle) {
    // The video keeps its own title "Episode 2", so the empty result shows that the row does not
    // fall back to it.
    auto r = row(video([](Video::Fields& f) { f.displaySubtitle.reset(); }));
    EXPECT_EQ(r->title(), "");
}

// Input lists and expected blocks for the cast and the related links, checked together on one row.
struct GroupCase {
    const char* name;
    std::vector<restkit::Participants> participants;
    std::vector<restkit::Link> related;
    std::optional<VelkShowCastItem> cast;
    std::optional<VelkShowLinksItem> links;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class RowGroups : public ShowVideoRow, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(RowGroups, CastTakesTheFirstEntryOnlyAndLinksSkipThoseWithoutTitle) {
    const auto& c = GetParam();
    auto r = row(video([&](Video::Fields& f) {
        f.participants = c.participants;
        f.relatedLinks = c.related;
    }));
    // Both groups are details, so the row is expanded before they are read.
    r->isCollapsed = false;
    EXPECT_EQ(r->cast(), c.cast);
    EXPECT_EQ(r->relatedLinks(), c.links);
}

// FirstComplete drops the second of three links for want of a title and ignores the "Crew" entry.
// The third case expects two different outcomes: no cast at all, because the first entry has no
// names, but a links item with an empty list, because its single link was dropped after the group
// had been started.
INSTANTIATE_TEST_SUITE_P(
    Entries, RowGroups,
    ::testing::Values(
        GroupCase{"None", {}, {}, std::nullopt, std::nullopt},
        GroupCase{"FirstComplete",
                  {restkit::Participants("Cast", "Ann"), restkit::Participants("Crew", "Cy")},
                  {restkit::Link(std::nullopt, "Site", "/a", {}),
                   restkit::Link(std::nullopt, std::nullopt, "/b", {}),
                   restkit::Link(std::nullopt, "Shop", "/c", {})},
                  VelkShowCastItem{"Cast", "Ann"},
                  VelkShowLinksItem{"Links",
                                    {VelkLink::withTitle("/a", "Site"), VelkLink::withTitle("/c", "Shop")}}},
        GroupCase{"FirstWithoutNamesHidesALaterCompleteOne",
                  {restkit::Participants("Cast", std::nullopt), restkit::Participants("Crew", "Cy")},
                  {restkit::Link(std::nullopt, std::nullopt, "/b", {})},
                  std::nullopt,
                  VelkShowLinksItem{"Links", {}}},
        GroupCase{"FirstWithoutTitle",
                  {restkit::Participants(std::nullopt, "Ann")},
                  {},
                  std::nullopt,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- play, resume and spoken progress

TEST_F(ShowVideoRow, WithoutProgressThePlayLinkIsThePlainWatchLinkWithTheReferrer) {
    // A missing provider and one that knows only another video have to behave alike. Both are
    // spelled out as the same pointer type because the loop's braced list needs one common type.
    for (auto provider : {std::shared_ptr<const ProgressValuesProvider>(),
                          std::shared_ptr<const ProgressValuesProvider>(progress("OTHER", 60))}) {
        auto r = row(video(), provider);
        EXPECT_FALSE(r->videoProgressSeconds());
        EXPECT_FALSE(r->resumeProgress());
        EXPECT_FALSE(r->progressAccessible());
        auto link = r->playLink();
        ASSERT_TRUE(link);
        // The path is the video's own address with no play or resumeTime added, which is what sets
        // it apart from the resume link.
        EXPECT_EQ(link->path, "/video/ZW1001A002S00");
        EXPECT_EQ(link->title, "WATCH");
        EXPECT_EQ(link->referrer(), referrer);
    }
}

TEST_F(ShowVideoRow, WatchedSecondsResumeThePlayLinkAndFeedTheBarAndItsSpokenForm) {
    // 3900 seconds are one hour and five minutes, so the spoken form has to use both units, and
    // the longer duration of 7200 keeps the ratio below 1.
    auto r = row(video([](Video::Fields& f) { f.duration = 7200; }), progress("ZW1001A002S00", 3900));
    EXPECT_EQ(r->videoProgressSeconds(), 3900u);
    auto link = r->playLink();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->title, "RESUME");
    EXPECT_EQ(link->path, "/video/ZW1001A002S00?play=1&resumeTime=3900");
    // The quotient has no exact binary form, so the comparison allows for rounding, unlike the
    // exact values used elsewhere.
    EXPECT_FLOAT_EQ(*r->resumeProgress(), 3900.0f / 7200.0f);
    // The wording stays "1 hours": the unit is not adapted to a count of one.
    EXPECT_EQ(r->progressAccessible(), "progress, 1 hours, 5 minutes");
}

// The watched seconds are not optional, because each case has a provider that knows the video; the
// duration is what may be missing.
struct RatioCase {
    const char* name;
    std::optional<std::uint64_t> duration;
    std::uint64_t watched;
    std::optional<float> expected;
};
void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.name;
}

class RowResume : public ShowVideoRow, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RowResume, TheBarIsWatchedOverDurationUnclampedAndAbsentWithoutARatio) {
    const auto& c = GetParam();
    auto r =
        row(video([&](Video::Fields& f) { f.duration = c.duration; }), progress("ZW1001A002S00", c.watched));
    // Compares optionals exactly, which works because 0.25 and 1.5 can be represented without
    // rounding.
    EXPECT_EQ(r->resumeProgress(), c.expected);
    // The spoken progress does not depend on the duration.
    EXPECT_TRUE(r->progressAccessible());
}

// BeyondTheEnd expects 1800 / 1200 = 1.5 and not 1. The two cases with a duration of 0 stand for
// the divisions that would give infinity (300 / 0) and NaN (0 / 0); both must come back as no
// value.
INSTANTIATE_TEST_SUITE_P(Ratios, RowResume,
                         ::testing::Values(RatioCase{"Quarter", 1200, 300, 0.25f},
                                           RatioCase{"BeyondTheEnd", 1200, 1800, 1.5f},
                                           RatioCase{"NoDuration", std::nullopt, 300, std::nullopt},
                                           RatioCase{"ZeroDuration", 0, 300, std::nullopt},
                                           RatioCase{"ZeroDurationNothingWatched", 0, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowVideoRow, AnUnavailableVideoLosesDurationResumeAndShareButKeepsPlayAndSpokenProgress) {
    // Progress is supplied so that the missing bar is due to the unavailable message and not to an
    // unwatched video.
    auto r = row(video([](Video::Fields& f) { f.unavailableMessage = "Not available in your region"; }),
                 progress("ZW1001A002S00", 300));
    // Rules out the collapse as the reason for the missing share link.
    r->isCollapsed = false;
    EXPECT_EQ(r->unavailableText(), "Not available in your region");
    EXPECT_FALSE(r->duration());
    EXPECT_FALSE(r->resumeProgress());
    EXPECT_FALSE(r->shareLink());
    EXPECT_TRUE(r->playLink());
    EXPECT_EQ(r->progressAccessible(), "progress, 5 minutes");
}

// One row is read, its surroundings are changed and it is read again, so any value stored at
// creation or at the first read would show up as stale.
TEST_F(ShowVideoRow, ValuesFollowTheProviderAndTheReferrerAtEachRead) {
    auto provider = std::make_shared<ChangingProgress>();
    auto r = row(video(), provider);
    EXPECT_FALSE(r->resumeProgress());
    // 600 of the standard 1200 seconds give 0.5, and the same entry turns the play link into a
    // resume link.
    provider->seconds["ZW1001A002S00"] = 600;
    EXPECT_EQ(r->resumeProgress(), 0.5f);
    EXPECT_EQ(r->playLink()->title, "RESUME");
    // The referrer is the one piece of user info a play link has here, so clearing it leaves the
    // next link with none.
    r->linkReferrer.reset();
    EXPECT_FALSE(r->playLink()->userInfo);
}

// ---- share and key art

TEST_F(ShowVideoRow, TheShareLinkCarriesTheMessageAndTheThumbnailAsReceived) {
    auto r = row();
    // The share link is a detail in compact width and would be absent from a new row.
    r->isCollapsed = false;
    auto link = r->shareLink();
    ASSERT_TRUE(link);
    // The expected link is built without user info, so the message and picture are checked
    // separately below.
    EXPECT_EQ(*link, VelkLink("https://www.tovix.test/video/ZW1001A002S00", std::string("Share"),
                              std::string("Share"), std::string("share this video")));
    // Unboxes the pair with the helper meant for readers of the link, which gives none if
    // something else had been boxed.
    EXPECT_EQ(
        VelkShowShareInfo::from(link->userInfo),
        (VelkShowShareInfo{"Watching Rivers Episode 2 in tovix", "https://images.test/i/rivers-2.jpg"}));
}

// Takes away one required field at a time from a video that is otherwise complete, so each field
// is shown to be needed by itself.
TEST_F(ShowVideoRow, TheShareLinkNeedsUrlSeriesTitleTitleAndThumbnail) {
    const std::vector<std::function<void(Video::Fields&)>> removals{
        [](Video::Fields& f) { f.shareUrl.reset(); }, [](Video::Fields& f) { f.seriesTitle.reset(); },
        [](Video::Fields& f) { f.title.reset(); }, [](Video::Fields& f) { f.thumbnail.reset(); }};
    for (std::size_t i = 0; i < removals.size(); ++i) {
        auto r = row(video(removals[i]));
        // Without this the collapse alone would make each of these checks pass.
        r->isCollapsed = false;
        // The removals have no names, so the index tells which field was taken away when a check
        // fails.
        EXPECT_FALSE(r->shareLink()) << "removal " << i;
    }
}

// A thumbnail and a width class with the address expected from them, kept as text so that a case
// can be written as a literal.
struct KeyartCase {
    const char* name;
    std::optional<std::string> thumbnail;
    bool regular;
    std::optional<std::string> expected;
};
void PrintTo(const KeyartCase& c, std::ostream* os) {
    *os << c.name;
}

class RowKeyart : public ShowVideoRow, public ::testing::WithParamInterface<KeyartCase> {};

TEST_P(RowKeyart, TheWidthFollowsTheWidthClassTimesThePhonesScaleOfThree) {
    const auto& c = GetParam();
    auto r = row(video([&](Video::Fields& f) { f.thumbnail = c.thumbnail; }));
    r->isRegularWidth = c.regular;
    r->isCollapsed = false;
    auto url = r->keyartImageUrl();
    // Turns the address into optional text first, so that a missing address and a missing
    // expectation compare as equal.
    EXPECT_EQ(url ? std::optional<std::string>(url->absoluteString()) : std::nullopt, c.expected);
}

// 768 is three times 256 and 1536 is three times 512. An address without the "/i/" part has
// nothing to replace and comes back unchanged, while text that is not an address ends as none, the
// same as no thumbnail.
INSTANTIATE_TEST_SUITE_P(Widths, RowKeyart,
                         ::testing::Values(KeyartCase{"Compact", "https://images.test/i/a.jpg", false,
                                                      "https://images.test/768/a.jpg"},
                                           KeyartCase{"Regular", "https://images.test/i/a.jpg", true,
                                                      "https://images.test/1536/a.jpg"},
                                           KeyartCase{"NoResizeSegment", "https://images.test/a.jpg", false,
                                                      "https://images.test/a.jpg"},
                                           KeyartCase{"NoThumbnail", std::nullopt, false, std::nullopt},
                                           KeyartCase{"NotAnAddress", "http://[broken", false, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowVideoRow, MakingARowOffTheMainThreadStops) {
    // The thread check stops the program in debug builds only, so elsewhere there would be no
    // death to wait for.
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style starts the test program afresh for the dying process instead of only forking it,
    // which suits a statement that creates a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The join keeps the statement from ending before the thread has reached the constructor. The
    // expected text pins both parts handed to the check, the type's name and "init".
    EXPECT_DEATH(
        std::thread([] { VelkShowVideoItemViewModel::create(video(), nullptr, std::nullopt); }).join(),
        "VelkShowVideoItemViewModel.init called off the main thread");
}

} // namespace
} // namespace tovix::showvmtest
