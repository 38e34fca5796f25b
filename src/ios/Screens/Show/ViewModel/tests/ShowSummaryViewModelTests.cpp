// The summary block of the show page as the summary cell reads it: the phrases and the spoken
// summaries, the badges, what a collapsed summary hides in compact width, the people, related
// and social links, the watchlist and share buttons and the show-more control.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/tests/ShowPageTestSupport.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"

namespace tovix::showvmtest {
namespace show_summary_tests {
namespace {

// Shared by the spoken availability and the classification badge, so both tests require the same
// words for PG.
const std::string kPG = "p g for Parental Guidance for people aged under 15 years";

// Remote values of the test: the audio-description switch and the watchlist wording.
struct SummaryConfig final : coretest::FixedConfigProvider {
    // Tests flip these two flags through the shared config. By default audio description is on and
    // the wording is the watchlist one, not favourites.
    bool audioDescription = true;
    bool favourites = false;
    bool audioDescriptionEnabled() const override { return audioDescription; }
    VelkWatchlistExperimentOne watchListExperimentOne() const override {
        return VelkWatchlistExperimentOne(favourites);
    }
};

class ShowSummary : public ShowModelsTest {
protected:
    // Each call replaces the show on the one page that all models of a test share. A model made
    // earlier then reads the new show as well, so check the first model before calling this again,
    // or keep its result as a value.
    VelkShowSummaryViewModel summary(std::optional<Show> loaded) {
        page->show = std::move(loaded);
        return VelkShowSummaryViewModel(page, 390, config);
    }
    std::shared_ptr<Page> page = std::make_shared<Page>();
    std::shared_ptr<SummaryConfig> config = std::make_shared<SummaryConfig>();
};

TEST_F(ShowSummary, KeepsTheWidthItWasMadeForAndReadsTheTitleFromThePage) {
    auto s = summary(show());
    EXPECT_EQ(s.tableViewFrameWidth(), 390);
    EXPECT_EQ(s.summaryShowTitle(), "Rivers");
    // Pointer equality: the model holds the page it was given, which is why later changes to the
    // page's fields reach it.
    EXPECT_EQ(s.model(), page);
    // Built without the third argument, so the config comes from the default and not from the
    // fixture's SummaryConfig.
    EXPECT_EQ(VelkShowSummaryViewModel(page, 1).velkConfig(), VelkConfig::shared())
        << "the shared one by default";
}

// ---- phrases

TEST_F(ShowSummary, OnlyTheFirstThreePhrasesInTheFixedListOrderAreShownFourSpacesApart) {
    page->status = VelkStatusTheme::live("Live now");
    auto s = summary(show([](Show::Fields& f) {
        // The constructor takes eight optional lists by position. A is in the first, B and C in
        // the second and D in the fifth, so reading them in order gives A, B, C, D and the limit
        // of three drops D.
        f.phrases = restkit::ContextualPhrases(
            std::vector<std::string>{"A"}, std::vector<std::string>{"B", "C"}, std::nullopt, std::nullopt,
            std::vector<std::string>{"D"}, std::nullopt, std::nullopt, std::nullopt);
    }));
    EXPECT_EQ(s.summaryContextualPhrases(), "A    B    C");
    // The spoken line has the same three phrases, joined by a comma and a space, with the status
    // title added last. The status does not count towards the limit, so four entries are spoken.
    EXPECT_EQ(s.summaryContextualPhrasesAccessibilityText(), "Genre: A, B, C, Live now");
    // The same model is read again after the status is cleared, and the trailing ", Live now"
    // disappears with it.
    page->status.reset();
    EXPECT_EQ(s.summaryContextualPhrasesAccessibilityText(), "Genre: A, B, C");
}

TEST_F(ShowSummary, WithoutPhrasesTheSpokenLineIsTheStatusTitleAlone) {
    auto s = summary(show());
    // The two texts report "nothing" differently: the visible one is an empty string, while the
    // spoken one is absent when there is no status either.
    EXPECT_EQ(s.summaryContextualPhrases(), "");
    EXPECT_FALSE(s.summaryContextualPhrasesAccessibilityText());
    page->status = VelkStatusTheme::default_("New");
    EXPECT_EQ(s.summaryContextualPhrasesAccessibilityText(), "New");
}

TEST_F(ShowSummary, PhrasesFromOtherListsAreStillSpokenAsGenre) {
    auto s = summary(show([](Show::Fields& f) {
        // Only the fifth and the eighth list are filled. Their phrases keep the list order and
        // still get the "Genre: " prefix, which therefore does not depend on which list a phrase
        // came from.
        f.phrases = restkit::ContextualPhrases(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                               std::vector<std::string>{"Calm"}, std::nullopt, std::nullopt,
                                               std::vector<std::string>{"Night"});
    }));
    EXPECT_EQ(s.summaryContextualPhrasesAccessibilityText(), "Genre: Calm, Night");
}

// ---- the spoken availability and title

struct SpokenCase {
    // One case of the spoken availability: the name for the test output, the config switch, a
    // change to the default show's fields and the exact text expected.
    const char* name;
    bool audioDescriptionSwitch;
    std::function<void(Show::Fields&)> edit;
    std::string expected;
};
// GoogleTest picks this up when it prints a parameter, so a failure names the case.
void PrintTo(const SpokenCase& c, std::ostream* os) {
    *os << c.name;
}

class SpokenAvailability : public ShowSummary, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SpokenAvailability, PartsJoinWithABareComma) {
    // Set before the text is read, because the switch decides whether audio description is
    // mentioned at all, even to say that there is none.
    config->audioDescription = GetParam().audioDescriptionSwitch;
    auto s = summary(show(GetParam().edit));
    EXPECT_EQ(s.availableInfoAccessibilityText(), GetParam().expected);
}

// Two cases test defaults. Audio description without coverage info is spoken like full coverage,
// and with the switch on a show that has none says so aloud. Missing captions, by contrast, are
// passed over in silence. When no part applies the result is an empty string, not an absent value.
INSTANTIATE_TEST_SUITE_P(
    Parts, SpokenAvailability,
    ::testing::Values(
        SpokenCase{"Nothing", false, [](Show::Fields&) {}, ""},
        SpokenCase{"SwitchOffSeriesWithCaptionsAndPG", false,
                   [](Show::Fields& f) {
                       // The show has audio description, but the switch is off for this case, so
                       // the expected text starts with the captions.
                       f.audioDescriptionAvailable = true;
                       f.captionsAvailable = true;
                       f.classification = "PG";
                       f.seriesList = {series("1")};
                   },
                   "closed captions available," + kPG},
        SpokenCase{"PartialCoverage", true,
                   [](Show::Fields& f) {
                       f.audioDescriptionAvailable = true;
                       // Partial coverage changes the wording to "on some episodes" instead of
                       // adding a second part.
                       f.audioDescriptionsInfo = restkit::AudioDescriptionInfo::partial;
                   },
                   "audio description available on some episodes"},
        SpokenCase{"FullCoverage", true,
                   [](Show::Fields& f) {
                       f.audioDescriptionAvailable = true;
                       f.audioDescriptionsInfo = restkit::AudioDescriptionInfo::all;
                   },
                   "audio description available"},
        SpokenCase{"AvailableWithoutInfo", true, [](Show::Fields& f) { f.audioDescriptionAvailable = true; },
                   "audio description available"},
        SpokenCase{"NotAvailable", true, [](Show::Fields&) {}, "no audio descriptions available"},
        SpokenCase{"UnknownCodeIsNotSpoken", false,
                   [](Show::Fields& f) {
                       // Codes are matched with their case. Lower-case "pg" adds nothing, and the
                       // captions part is spoken without a stray comma after it.
                       f.classification = "pg";
                       f.captionsAvailable = true;
                   },
                   "closed captions available"},
        SpokenCase{"AMovieSpeaksItsAdvice", false,
                   [](Show::Fields& f) {
                       f.classification = "M";
                       // The show has no series, so it is treated as a movie and the advice comes
                       // from its highlight video. It follows the classification after a bare
                       // comma: "...15 years and older,including mild themes".
                       f.highlightVideo = video();
                   },
                   "m recommended for people aged 15 years and older,including mild themes"},
        SpokenCase{"ASeriesShowHasNoAdvice", false,
                   [](Show::Fields& f) {
                       // The same highlight video as in the movie case, but one series in the list
                       // is enough to keep its advice from being spoken.
                       f.seriesList = {series("1")};
                       f.highlightVideo = video();
                   },
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowSummary, TheSpokenTitleJoinsTitleAvailabilityAndPhrases) {
    config->audioDescription = false;
    page->status = VelkStatusTheme::default_("New");
    auto s = summary(show([](Show::Fields& f) { f.captionsAvailable = true; }));
    // The outer parts are joined with a comma and a space, unlike the parts inside the
    // availability text, which have only the comma between them.
    EXPECT_EQ(s.summaryShowAccessibilityTitle(), "Rivers, closed captions available, New");
    page->status.reset();
    auto untitled = summary(show([](Show::Fields& f) {
        // Page reports an empty title as absent, so the joined text must start with the
        // availability and not with a separator.
        f.title = "";
        f.captionsAvailable = true;
    }));
    EXPECT_EQ(untitled.summaryShowAccessibilityTitle(), "closed captions available");
}

TEST_F(ShowSummary, WithoutAvailabilityTextTheSpokenTitleEndsWithTheTitle) {
    // With the switch left on, this show would add "no audio descriptions available" after the
    // title, and there would be no empty availability to test.
    config->audioDescription = false;
    page->status.reset();
    auto s = summary(show([](Show::Fields&) {}));
    EXPECT_EQ(s.summaryShowAccessibilityTitle(), "Rivers");
}

// ---- badges

TEST_F(ShowSummary, TheCaptionBadgeIsTheCataloguesIconNotTheRowsImage) {
    auto s = summary(show([](Show::Fields& f) { f.captionsAvailable = true; }));
    // The page starts collapsed in compact width, which hides the caption badge. Expanding it
    // after the model was built works because the model asks the page at each read.
    page->collapsed = false;
    EXPECT_EQ(s.summaryClosedCaption(),
              (BadgeDescription{"closed_captions/24", std::string("closed captions available")}));
    // The default show has no captions. Replacing the show under the existing model is enough to
    // make the badge go.
    page->show = show();
    EXPECT_FALSE(s.summaryClosedCaption());
}

TEST_F(ShowSummary, AClassificationOutsideTheSixCodesHasNoBadge) {
    // Without this the classification would be hidden by the collapse, and the two negative checks
    // below would pass for the wrong reason.
    page->collapsed = false;
    EXPECT_EQ(summary(show([](Show::Fields& f) { f.classification = "PG"; })).summaryClassification(),
              (ClassificationDescription{"PG", kPG}));
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.classification = "pg"; })).summaryClassification());
    EXPECT_FALSE(summary(show()).summaryClassification());
}

struct AudioCase {
    const char* name;
    bool audioDescriptionSwitch;
    bool available;
    // Coverage is optional, and a show can have audio description without it. That case expects
    // the badge but no info line.
    std::optional<restkit::AudioDescriptionInfo> info;
    // Whether the badge is expected. It needs both the config switch and the show's availability
    // flag.
    bool badge;
    // The info line expected, which needs the switch and partial coverage. Full or unknown
    // coverage leaves it absent.
    std::optional<std::string> infoLine;
};
void PrintTo(const AudioCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryAudioDescription : public ShowSummary, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(SummaryAudioDescription, BadgeAndInfoLineFollowTheSwitchAvailabilityAndCoverage) {
    const auto& c = GetParam();
    config->audioDescription = c.audioDescriptionSwitch;
    // The page stays collapsed here on purpose of the case table alone: neither the badge nor the
    // info line is hidden by the collapse.
    auto s = summary(show([&](Show::Fields& f) {
        f.audioDescriptionAvailable = c.available;
        f.audioDescriptionsInfo = c.info;
    }));
    if (c.badge)
        EXPECT_EQ(s.summaryAudioDescription(),
                  (BadgeDescription{"ADLogo", std::string("Audio Description available")}));
    else
        EXPECT_FALSE(s.summaryAudioDescription());
    EXPECT_EQ(s.summaryAudioDescriptionInfo(), c.infoLine);
}

// PartialButNotAvailable shows that the two outputs are decided separately: the show is not
// flagged as available, so there is no badge, yet partial coverage still gives the info line.
// SwitchOff has both availability and partial coverage and shows neither.
INSTANTIATE_TEST_SUITE_P(
    Coverage, SummaryAudioDescription,
    ::testing::Values(AudioCase{"SwitchOff", false, true, restkit::AudioDescriptionInfo::partial, false,
                                std::nullopt},
                      AudioCase{"All", true, true, restkit::AudioDescriptionInfo::all, true, std::nullopt},
                      AudioCase{"Partial", true, true, restkit::AudioDescriptionInfo::partial, true,
                                "Audio Descriptions available on some episodes"},
                      AudioCase{"PartialButNotAvailable", true, false, restkit::AudioDescriptionInfo::partial,
                                false, "Audio Descriptions available on some episodes"},
                      AudioCase{"NoInfo", true, true, std::nullopt, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what a collapsed summary hides in compact width

class CollapsedSummary : public ShowSummary {
protected:
    // Fills every field that the details read, so a value missing in the tests below can come only
    // from the collapse and not from an empty show.
    Show full() {
        return show([](Show::Fields& f) {
            f.description = "About rivers.";
            f.classification = "PG";
            f.captionsAvailable = true;
            f.audioDescriptionAvailable = true;
            // Partial coverage is needed for the audio-description info line to exist, and
            // expectDetails requires that line in every state.
            f.audioDescriptionsInfo = restkit::AudioDescriptionInfo::partial;
            f.broadcastInfo = "Sundays 8pm";
            // Two entries are needed, the first for the director and the second for the cast.
            f.participants = {restkit::Participants("Director", "Ann"),
                              restkit::Participants("Cast", "Bob, Cy")};
            f.relatedLinks = {restkit::Link(std::nullopt, "Website", "https://rivers.test", {})};
            // The find-us group needs this title as well as at least one link, so both are set.
            f.socialLinksTitle = "Find us";
            f.socialLinks = {
                restkit::Link(std::string("facebook"), std::nullopt, "https://fb.test/rivers", {})};
            f.phrases = restkit::ContextualPhrases(std::vector<std::string>{"Drama"}, std::nullopt,
                                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt);
        });
    }
    // The flag covers the seven values that the collapse can hide. The rest are expected whatever
    // the flag says, so a change that starts to hide one of them fails in the collapsed state.
    void expectDetails(const VelkShowSummaryViewModel& s, bool shown) {
        EXPECT_EQ(s.summaryClassification().has_value(), shown);
        EXPECT_EQ(s.summaryClosedCaption().has_value(), shown);
        // Tested for presence and not for content: hidden means no value, whereas an expanded
        // summary with nothing to say returns an empty string.
        EXPECT_EQ(s.summaryAvailableText().has_value(), shown);
        EXPECT_EQ(s.summaryDirector().has_value(), shown);
        EXPECT_EQ(s.summaryCasts().has_value(), shown);
        EXPECT_EQ(s.summaryRelated().has_value(), shown);
        EXPECT_EQ(s.summaryFindUs().has_value(), shown);
        // These never look at the collapse.
        EXPECT_TRUE(s.summaryAudioDescription());
        EXPECT_TRUE(s.summaryAudioDescriptionInfo());
        EXPECT_EQ(s.summaryDescriptionText(), "About rivers.");
        EXPECT_EQ(s.summaryContextualPhrases(), "Drama");
        EXPECT_TRUE(s.summaryWatchlistLink());
        EXPECT_TRUE(s.summaryShareLink());
    }
};

TEST_F(CollapsedSummary, HidesTheDetailsUntilExpandedOrShownInRegularWidth) {
    // One model serves all three states, so the test also shows that the collapse is worked out at
    // each read and not when the model is made.
    auto s = summary(full());
    EXPECT_TRUE(s.isSummaryCollapsedInCompactWidth());
    expectDetails(s, false);
    page->collapsed = false;
    EXPECT_FALSE(s.isSummaryCollapsedInCompactWidth());
    expectDetails(s, true);
    page->collapsed = true;
    // The page is collapsed again but now in regular width. The collapse counts only in compact
    // width, so the details stay visible.
    page->regular = true;
    EXPECT_FALSE(s.isSummaryCollapsedInCompactWidth());
    expectDetails(s, true);
}

// ---- availability and people

TEST_F(ShowSummary, AFeatureShowsItsHighlightVideosAvailabilityOthersTheirBroadcastInfo) {
    page->collapsed = false;
    // Makes a feature with the given highlight video. The broadcast text is a decoy: if a feature
    // read it, "not this" would turn up in the result.
    auto feature = [](std::optional<Video> highlight) {
        return show([&](Show::Fields& f) {
            f.subtype = restkit::TovixSubtype::feature;
            f.broadcastInfo = "not this";
            f.highlightVideo = highlight;
        });
    };
    EXPECT_EQ(summary(feature(video())).summaryAvailableText(), "Available until June");
    // A highlight video without availability, and below it no highlight video at all, both give an
    // empty string. A feature does not fall back to its broadcast info.
    EXPECT_EQ(
        summary(feature(video([](Video::Fields& f) { f.availability.reset(); }))).summaryAvailableText(), "");
    EXPECT_EQ(summary(feature(std::nullopt)).summaryAvailableText(), "");
    EXPECT_EQ(summary(show([](Show::Fields& f) { f.broadcastInfo = "Sundays"; })).summaryAvailableText(),
              "Sundays");
    // A missing subtype is accepted too: the text is present but empty, as the default show brings
    // no broadcast info.
    EXPECT_EQ(summary(show([](Show::Fields& f) { f.subtype.reset(); })).summaryAvailableText(), "");
}

struct PeopleCase {
    const char* name;
    // The participants in the order the show lists them, since the order decides which one becomes
    // the director and which the cast.
    std::vector<restkit::Participants> entries;
    // The third part of each expected item is the spoken text, the title and the names joined by a
    // full stop and a space, as in "Director. Ann".
    std::optional<VelkShowSummaryDirectorItem> director;
    std::optional<VelkShowSummaryCastsItem> casts;
};
void PrintTo(const PeopleCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryPeople : public ShowSummary, public ::testing::WithParamInterface<PeopleCase> {};

TEST_P(SummaryPeople, TheFirstEntryIsTheDirectorAndTheSecondTheCast) {
    // Both items are hidden while collapsed, so the summary is expanded before the entries are
    // compared.
    page->collapsed = false;
    auto s = summary(show([&](Show::Fields& f) { f.participants = GetParam().entries; }));
    EXPECT_EQ(s.summaryDirector(), GetParam().director);
    EXPECT_EQ(s.summaryCasts(), GetParam().casts);
}

// A single entry gives a director and no cast. An entry that has a heading but no names gives no
// item at all, so the last case expects neither.
INSTANTIATE_TEST_SUITE_P(
    Entries, SummaryPeople,
    ::testing::Values(PeopleCase{"None", {}, std::nullopt, std::nullopt},
                      PeopleCase{"One",
                                 {restkit::Participants("Director", "Ann")},
                                 VelkShowSummaryDirectorItem{"Director", "Ann", "Director. Ann"},
                                 std::nullopt},
                      PeopleCase{"Two",
                                 {restkit::Participants("Director", "Ann"),
                                  restkit::Participants("Cast", "Bob, Cy")},
                                 VelkShowSummaryDirectorItem{"Director", "Ann", "Director. Ann"},
                                 VelkShowSummaryCastsItem{"Cast", "Bob, Cy", "Cast. Bob, Cy"}},
                      PeopleCase{"EntriesWithoutTheirList",
                                 {restkit::Participants("Director", std::nullopt),
                                  restkit::Participants("Cast", std::nullopt)},
                                 std::nullopt,
                                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- related and social links

TEST_F(ShowSummary, RelatedLinksWithoutTitlesAreSkippedTheGroupStays) {
    page->collapsed = false;
    // No related links at all means no group, unlike the next case, where the links exist but none
    // can be shown.
    EXPECT_FALSE(summary(show()).summaryRelated());
    auto untitled = summary(show(
        [](Show::Fields& f) { f.relatedLinks = {restkit::Link(std::nullopt, std::nullopt, "/a", {})}; }));
    // The only link has no title and is skipped, but the group remains with its heading and an
    // empty list. A caller that gets a group must therefore be ready for zero links.
    EXPECT_EQ(untitled.summaryRelated(), (VelkShowLinksItem{"Related", {}}));
    auto mixed = summary(show([](Show::Fields& f) {
        f.relatedLinks = {restkit::Link(std::nullopt, "Site", "/a", {}),
                          restkit::Link(std::nullopt, std::nullopt, "/b", {})};
    }));
    // Of the two links only "/a" has a title, so it alone survives, and the untitled "/b" leaves
    // no gap.
    EXPECT_EQ(mixed.summaryRelated(), (VelkShowLinksItem{"Related", {VelkLink::withTitle("/a", "Site")}}));
}

TEST_F(ShowSummary, SocialLinksKeepOnlyKnownNetworksByExactId) {
    page->collapsed = false;
    auto s = summary(show([](Show::Fields& f) {
        f.socialLinksTitle = "Find us on";
        // Four links, of which one is kept. "Facebook" fails because the id is compared with its
        // case, the second has no id, and "tiktok" is not among the known networks.
        f.socialLinks = {restkit::Link(std::string("Facebook"), std::nullopt, "https://fb.test/a", {}),
                         restkit::Link(std::nullopt, std::nullopt, "https://x.test", {}),
                         restkit::Link(std::string("instagram"), "Insta", "https://ig.test/rivers", {}),
                         restkit::Link(std::string("tiktok"), std::nullopt, "https://tt.test", {})};
    }));
    auto group = s.summaryFindUs();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title, "Find us on");
    ASSERT_EQ(group->links.size(), 1u);
    const auto& link = group->links[0];
    // The icon name is made of the network id and a size suffix. The link's own title "Insta" is
    // not used: the expected title is absent and only the spoken text names the network.
    EXPECT_EQ(link, VelkLink("https://ig.test/rivers", std::string("instagram/24"), std::nullopt,
                             std::string("find us on instagram")));
    // Social links carry no payload, unlike the watchlist and share links, which pass theirs
    // through the user info.
    EXPECT_FALSE(link.userInfo);
}

TEST_F(ShowSummary, SocialLinksNeedATitleAndAtLeastOneLink) {
    page->collapsed = false;
    auto link = restkit::Link(std::string("youtube"), std::nullopt, "https://yt.test", {});
    // Links without a heading give no group, and the next line shows the same for a heading
    // without links.
    EXPECT_FALSE(summary(show([&](Show::Fields& f) { f.socialLinks = {link}; })).summaryFindUs());
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.socialLinksTitle = "Find us"; })).summaryFindUs());
    auto unknown = summary(show([](Show::Fields& f) {
        f.socialLinksTitle = "Find us";
        f.socialLinks = {restkit::Link(std::string("tiktok"), std::nullopt, "https://tt.test", {})};
    }));
    // The link list is checked for being empty before unknown networks are filtered out, so one
    // unknown link is enough to keep the group, with no links in it.
    EXPECT_EQ(unknown.summaryFindUs(), (VelkShowLinksItem{"Find us", {}}));
}

// ---- watchlist

struct WatchlistCase {
    const char* name;
    // Chooses the wording through the config. The action expected does not depend on it.
    bool favourites;
    // Whether the page reports the show as already on the list, which decides between adding and
    // removing.
    bool onList;
    VelkLink link;
    VelkWatchlistAction action;
};
void PrintTo(const WatchlistCase& c, std::ostream* os) {
    *os << c.name;
}

class SummaryWatchlist : public ShowSummary, public ::testing::WithParamInterface<WatchlistCase> {};

TEST_P(SummaryWatchlist, TheLinkNamesTheShowAndTheActionATapAsksFor) {
    const auto& c = GetParam();
    config->favourites = c.favourites;
    page->onWatchlist = c.onList;
    auto link = summary(show()).summaryWatchlistLink();
    ASSERT_TRUE(link);
    // The expected links are built without user info and still compare equal, so this equality
    // does not cover the action. The checks below do.
    EXPECT_EQ(*link, c.link);
    ASSERT_TRUE(link->userInfo);
    // Reads the typed payload back. A tap handler needs the action from here, because the link
    // itself holds only the show id, the image and the texts.
    EXPECT_EQ(link->userInfo->as<VelkWatchlistAction>(), c.action);
}

// The action follows the list state alone: off the list it is add, on the list remove. With the
// favourites wording both states have the same title, "Favourite", so only the heart icon and the
// spoken text tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Wording, SummaryWatchlist,
    ::testing::Values(WatchlistCase{"WatchlistAdd", false, false,
                                    VelkLink("42", std::string("Plus"), std::string("Add to Watchlist"),
                                             std::string("Add to watch list")),
                                    VelkWatchlistAction::add},
                      WatchlistCase{"WatchlistRemove", false, true,
                                    VelkLink("42", std::string("Tick"), std::string("Remove from Watchlist"),
                                             std::string("Remove from watch list")),
                                    VelkWatchlistAction::remove},
                      WatchlistCase{"FavouritesAdd", true, false,
                                    VelkLink("42", std::string("heart"), std::string("Favourite"),
                                             std::string("Add to Favourites")),
                                    VelkWatchlistAction::add},
                      WatchlistCase{"FavouritesRemove", true, true,
                                    VelkLink("42", std::string("heart_filled"), std::string("Favourite"),
                                             std::string("Remove from Favourites")),
                                    VelkWatchlistAction::remove}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowSummary, AShowWithoutIdHasNoWatchlistLink) {
    // The show id is the link's target, "42" in the cases above, so without it there is nothing
    // for the link to name.
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.showId.reset(); })).summaryWatchlistLink());
}

TEST_F(ShowSummary, AnEmptyUnavailableMessageKeepsTheWatchlistButtonButLosesTheShareLink) {
    // An empty message and an absent one are different here. The button is hidden only by a
    // message with text, while the share link goes as soon as a message is present, even an empty
    // one.
    auto empty = summary(show([](Show::Fields& f) { f.unavailableMessage = ""; }));
    EXPECT_FALSE(empty.isWatchlistButtonHidden());
    EXPECT_FALSE(empty.summaryShareLink());
    auto gone = summary(show([](Show::Fields& f) { f.unavailableMessage = "Gone"; }));
    EXPECT_TRUE(gone.isWatchlistButtonHidden());
    EXPECT_FALSE(gone.summaryShareLink());
    // The control case: the default show has no unavailable message, and its button is visible.
    EXPECT_FALSE(summary(show()).isWatchlistButtonHidden());
}

// ---- share

TEST_F(ShowSummary, TheShareLinkPrefersTheDisplayTitleAndCarriesTheThumbnail) {
    auto link = summary(show([](Show::Fields& f) { f.displayTitle = "Rivers (2024)"; })).summaryShareLink();
    ASSERT_TRUE(link);
    // As with the watchlist link, the comparison covers the address and the texts but not the user
    // info, so the shared message and image are checked separately.
    EXPECT_EQ(*link, VelkLink("https://www.tovix.test/show/rivers", std::string("Share"),
                              std::string("Share"), std::string("share this show")));
    // The message wraps the title in fixed words, here "Watching " + "Rivers (2024)" + " in
    // tovix". The second value is the thumbnail's address.
    EXPECT_EQ(VelkShowShareInfo::from(link->userInfo),
              (VelkShowShareInfo{"Watching Rivers (2024) in tovix", "https://images.test/i/rivers.jpg"}));
    // Without a display title the plain title takes its place, so the message names "Rivers".
    auto titled = summary(show()).summaryShareLink();
    EXPECT_EQ(VelkShowShareInfo::from(titled->userInfo)->message, "Watching Rivers in tovix");
}

TEST_F(ShowSummary, TheShareLinkNeedsUrlTitleAndThumbnail) {
    // Each line clears one field and leaves the others, so any one of the three missing is enough
    // to drop the link.
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.thumbnail.reset(); })).summaryShareLink());
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.shareUrl.reset(); })).summaryShareLink());
    EXPECT_FALSE(summary(show([](Show::Fields& f) { f.title.reset(); })).summaryShareLink());
}

// ---- show more and background

TEST_F(ShowSummary, TheShowMoreControlFollowsTheCollapseOfACollapsibleSummary) {
    auto s = summary(show());
    // The page starts collapsed, so the control offers to expand. Its texts name what a tap will
    // do, not the current state.
    EXPECT_EQ(s.summaryShowMoreLessButton(),
              (VelkShowMoreLessItem{"Show more", "Chevron Down", "more details"}));
    page->collapsed = false;
    EXPECT_EQ(s.summaryShowMoreLessButton(),
              (VelkShowMoreLessItem{"Show less", "Chevron Up", "hide details"}));
    // The summary is still expanded at this point. Once it cannot be collapsed there is nothing to
    // toggle, so the control goes away completely.
    page->collapsible = false;
    EXPECT_FALSE(s.summaryShowMoreLessButton());
}

TEST_F(ShowSummary, TheBackgroundDarkensOnlyInRegularWidthLandscape) {
    auto s = summary(show());
    // Walks through all four combinations. Only landscape together with regular width darkens the
    // background, so either flag alone must give false.
    for (bool landscape : {false, true})
        for (bool regular : {false, true}) {
            page->landscape = landscape;
            page->regular = regular;
            // The two flags are streamed into the failure message as digits, so "10" means
            // landscape in compact width.
            EXPECT_EQ(s.isSummaryDarkenBackgroundVisible(), landscape && regular) << landscape << regular;
        }
}

} // namespace
} // namespace show_summary_tests
} // namespace tovix::showvmtest
