// Every cell, tile and control type the app makes carries an element key set where the app made
// it: on a tour of its screens, each type's elements are drawn under keys the app gave, none
// under the shell's guess (the `tree` marks a guessed key "(guess)"). A row per type; a
// declarative control, drawn by no view of its own, is found among the tree's elements drawn
// without a view.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace e2ekeys {
namespace {

using e2e::then;

// The order is load-bearing: an enumerator's value is the position of its tree in the printed
// output, counted from 0, so whosWatching is 0, home 1 and searchResults 10. The last one,
// screens, is no screen but the count, 11, and the next enum starts from it. A screen added here
// needs its "tree" at the same place in tour().
enum Screen { whosWatching, home, homeRails, menu, showPage, collectionPage, settings, filterSheet, mediaPicker, searchBrowse, searchResults, screens };
// The profile form's steps, on a tour of their own: a child's name, year and channels; the
// edit form of a child's profile.
enum FormStep { nameStep = int(screens), yearStep, channelsStep, editChild, formSteps };
// The rest of the screens, on a tour of their own: the login prompt, the menu, the A–Z page and
// its filter, the watch page's two tabs, the player, the cast controls, a search's categories
// and channels, the sign-up prompt; then a child's profile pages of the account with lists.
enum MoreStep {
    // Numbering goes on from the form steps, so these run from loginPrompt at 15 to signUpPrompt
    // at 25, with moreSteps at 26 as the end. One int can thus name a screen of any tour, and a
    // step added to an earlier enum moves these along by itself.
    loginPrompt = int(formSteps), menuOpen, azPage, azAudioDescribed, watchPage, viewingHistoryTab, player,
    playerControlsHidden, castControls, searchCategories, signUpPrompt, moreSteps
};
// These run from 26 to 29, and profileSteps, 30, closes the last range.
enum ProfileStep { editProfile = int(moreSteps), avatarList, profileHistory, profileHistoryEmpty, profileSteps };

// The tour: a `tree` of each screen, in the order of `Screen`.
std::vector<std::string> tour() {
    // Each "open" is followed by picking the profile again before its tree is taken. Search is
    // entered twice: the first visit goes through to the filter sheet, and searchBrowse gets its
    // tree only on the second, after the player, which is why it comes after mediaPicker in the
    // enum.
    return then(e2e::signIn("family@example.org", "sample-family"),
                {"tree", "tap fran-avatar-2-image", "wait 5", "tree", "scroll down", "tree", "tap mainMenuButton", "tree", "tap menu.home",
                 "select harbour-lights", "wait 2", "tree", "open tovix://collection/900", "tap fran-avatar-2-image",
                 "wait 5", "tree", "open tovix://settings", "tap fran-avatar-2-image", "wait 5", "wait 1", "tree",
                 "tap bar.close", "tap searchButton", "wait 2", "tap filter", "wait 1", "tree", "tap back", "wait 1",
                 "tap back", "wait 1", "select zw1010a001s00", "wait 3", "tap zw1010a001s00.watch", "wait 3",
                 "tap captionsButton", "tree", "tap close", "wait 1", "tap closeButton", "wait 1",
                 "tap searchButton", "wait 2", "tree", "type search_textfield fault", "wait 1", "tree"});
}

std::vector<std::string> formTour() {
    // Three trees, for nameStep, yearStep and channelsStep. The child switch is tapped before the
    // first, and the second is taken once an avatar is chosen but before a year is typed. The road
    // stops at the channels, with the form left unfinished.
    return then(e2e::signIn("family@example.org", "sample-family"),
                {"tap create-a-new-profile", "type your-name Pip", "tap is-this-a-child-profile", "tree", "tap next",
                 "tap avatar-7", "tree", "type child-s-year-of-birth 2020", "tap next", "tree"});
}
// The one tree here is editChild, the last of the form steps.
std::vector<std::string> editTour() {
    return then(e2e::signIn("family@example.org", "sample-family"), {"tap edit-profiles", "tap kit-avatar-5-image", "tree"});
}

std::vector<std::string> moreTour() {
    // The inner then() puts a "tree" ahead of the sign-in, as the log-in prompt can be drawn only
    // while signed out. In the player, "wait 8" stands between two trees with no tap, so that the
    // second shows it with its controls hidden; a command put between them could bring the
    // controls back. The cast tree has to come before "cast disconnect".
    return then(then({"tree"}, e2e::signIn("family@example.org", "sample-family")),
                {"tap fran-avatar-2-image", "wait 5", "tap mainMenuButton", "tree",
                 "tap menu.a–z", "wait 3", "tree", "tap audio-descriptions", "wait 2", "tree", "tap mainMenuButton",
                 "tap menu.watchlist", "wait 3", "tree", "tap viewing-history", "wait 2", "tree", "tap mainMenuButton",
                 "tap menu.home", "select harbour-lights", "wait 2", "tap highlightVideoPlayButton.button1", "wait 2",
                 "tree", "wait 8", "tree", "cast connect", "wait 2", "tree", "cast disconnect", "wait 2",
                 "tap searchButton", "wait 2", "type search_textfield \"   \"", "wait 1", "tree",
                 "open tovix://signup-prompt/onboarding", "tap fran-avatar-2-image", "wait 5", "tree"});
}
std::vector<std::string> profileTour() {
    // The history is drawn before it is cleared and again after, so the third tree has the cards
    // and the clear button and the fourth has the empty state. Swapping those steps would leave
    // the ProfileHistoryCard row nothing to find.
    return then(e2e::signIn("lists@example.org", "sample-lists"),
                {"tap edit-profiles", "tap bo-avatar-6-image", "tree", "tap avatar", "wait 1", "tree", "tap avatar-7",
                 "wait 1", "tap viewing-history", "wait 1", "tree", "tap clear-viewing-history", "alert Clear", "wait 1",
                 "tree"});
}

// Runs one script as a launch of the program and hands back a copy of all it printed. The status
// is checked with EXPECT because gtest's ASSERT macros return without a value and so do not
// compile in a function that returns a string. A failed run still returns its output, and the
// count of trees in the test then shows how far it got.
std::string play(const char* name, const std::vector<std::string>& script) {
    e2e::StateFolder state(name);
    const auto run = e2e::launch(state.path(), script);
    EXPECT_EQ(run.status, 0) << run.errors << run.output;
    return run.output;
}

// The tours' output, played once for every row.
const std::string& played() {
    // A function's static is set up on its first call, so the tour is launched only when a row
    // asks for one of its screens, and later rows in the same process reuse the text. A bad exit
    // status is therefore reported under the row that came first.
    static const std::string output = play("keys-given", tour());
    return output;
}
const std::string& playedForm() {
    // Two launches joined into one text: the three trees of the form, then the one of the edit
    // page, in the order of FormStep. The language leaves open which launch runs first, but the
    // text is always joined in this order; each has a state folder name of its own.
    static const std::string output = play("keys-given-form", formTour()) + play("keys-given-edit", editTour());
    return output;
}
const std::string& playedMore() {
    static const std::string output = play("keys-given-more", moreTour());
    return output;
}
const std::string& playedProfile() {
    static const std::string output = play("keys-given-profile", profileTour());
    return output;
}

// The tour a screen is on: its output, its first screen and the screen after its last.
struct TourOf {
    // A reference, not a copy: it is bound to the static string of one of the played functions,
    // which lasts as long as the process. Binding it to a temporary would leave it dangling.
    const std::string& output;
    int first;
    int end;
};
// Finds the tour from the number alone and plays it if no row has yet.
TourOf tourOf(int screen) {
    // The ranges are tested from the highest down, because a high number also passes the lower
    // tests: castControls, 23, is below moreSteps (26) but at least formSteps (15), so it belongs
    // to the third tour, though it is above screens (11) too.
    if (screen >= moreSteps)
        return {playedProfile(), moreSteps, profileSteps};
    if (screen >= formSteps)
        return {playedMore(), formSteps, moreSteps};
    if (screen >= screens)
        return {playedForm(), screens, formSteps};
    return {played(), 0, screens};
}

// The trees the tour printed, one a screen.
std::vector<std::string> trees(const std::string& output) {
    return e2e::screensAfter(output, "tree");
}

// One row of the test. The strings may be empty but not null, since the test builds a std::string
// from them.
struct TypeCase {
    // Becomes the end of the test's name, so it must be unique among the rows and made of letters,
    // digits or underscores, as gtest requires.
    const char* name;
    // The view class as the tree names it (empty: a declarative node, drawn without a view).
    const char* kind;
    // A `Screen`, a `FormStep`, a `MoreStep` or a `ProfileStep`.
    int screen;
    // Only its elements whose key starts so (empty: all).
    const char* keyPrefix;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of TypeCase; without it
// a failing row would be printed as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class EveryTypeTheAppMakes : public ::testing::TestWithParam<TypeCase> {};

// Takes the tree of the row's screen, goes through it line by line, keeps the elements of the
// row's type and key prefix, and gathers those marked as guessed. It fails if nothing was kept or
// if anything was guessed.
TEST_P(EveryTypeTheAppMakes, CarriesAKeyTheAppGave) {
    const auto& c = GetParam();
    const auto tour = tourOf(c.screen);
    const auto all = trees(tour.output);
    // Trees are found by position alone, so one missing or extra would pair every later screen
    // with the wrong tree. It must be an ASSERT: it also keeps the index below inside the vector
    // when a run broke off early.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(tour.end - tour.first)) << tour.output;
    // The number is made relative to its tour: for player, 21 - 15 gives the seventh tree of the
    // third tour.
    const auto& tree = all[c.screen - tour.first];
    std::istringstream lines(tree);
    std::string drawn, guessed;
    for (std::string line; std::getline(lines, line);) {
        // Skips the indentation, so a type is matched at whatever depth it is drawn; blank lines
        // are passed over.
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        std::string key;
        if (std::string(c.kind).empty()) {
            // A declarative element's line opens with its bracketed mark, and the key is what
            // follows "] ".
            if (line[start] != '[' || line.find("] ", start) == std::string::npos)
                continue;
            key = line.substr(line.find("] ", start) + 2);
        } else {
            // compare() gives 0 on a match, so any other result skips the line. The 2 counts the "
            // {" after the name: "Switch" is compared over 8 characters, and a class whose name
            // merely begins with Switch is not taken for it.
            if (line.compare(start, std::string(c.kind).size() + 2, std::string(c.kind) + " {"))
                continue;
            // A view line with no bracketed mark after its description is a view not drawn as an
            // element; it has no key to judge.
            const auto element = line.rfind("  [");
            if (element == std::string::npos || element < start)
                continue;
            key = line.substr(line.find("] ", element) + 2);
        }
        // rfind() from position 0 can match only at the start, and an empty prefix matches every
        // key. "harbour-lights." keeps harbour-lights.watch but not a key that begins
        // harbour-lights-returns, hence the dot at the end.
        if (key.rfind(c.keyPrefix, 0) != 0)
            continue;
        drawn += line.substr(start) + "\n";
        // The key was cut to the end of the line, so a mark printed after it is still within the
        // text searched.
        if (key.find("(guess)") != std::string::npos)
            guessed += line.substr(start) + "\n";
    }
    // Without this a row would pass when its type is no longer drawn, or when a renamed key no
    // longer has the prefix, as there would be nothing to find guessed.
    EXPECT_FALSE(drawn.empty()) << "no " << c.kind << " drawn as an element on this screen\n" << tree;
    EXPECT_EQ(guessed, "") << c.kind << " drawn under the shell's guess: the app gives it no key";
}

// Rows with an empty kind take in every declarative element of the screen, so each of them needs a
// prefix to pick its control. A prefix also lets longer keys through: "close" would match
// closed-captions as well. A "Button" row with no prefix judges all the plain buttons on its
// screen.
INSTANTIATE_TEST_SUITE_P(
    Types, EveryTypeTheAppMakes,
    ::testing::Values(TypeCase{"ProfileCreateTile", "SubprofileCreateView", whosWatching, ""},
                      TypeCase{"ProfileTile", "SubprofileItemView", whosWatching, ""},
                      TypeCase{"ProfileFormChildSwitch", "Switch", nameStep, ""},
                      TypeCase{"ProfileFormName", "TextField", nameStep, ""},
                      TypeCase{"ProfileFormYear", "TextField", yearStep, ""},
                      TypeCase{"ProfileFormChannelSwitch", "Switch", channelsStep, ""},
                      TypeCase{"EditProfileFields", "TextField", editChild, ""},
                      TypeCase{"EditProfileChannelSwitch", "Switch", editChild, ""},
                      TypeCase{"WhosWatchingButtons", "VelkPaddedButton", whosWatching, ""},
                      TypeCase{"FeaturedCard", "VelkFeaturedRailViewCell", home, ""},
                      TypeCase{"FeaturedCardControls", "VelkLinkButton", home, "harbour-lights."},
                      TypeCase{"HeaderButtons", "Button", home, "searchButton"},
                      TypeCase{"Heading", "VelkHeadingTableCell", homeRails, ""},
                      TypeCase{"RailCard", "VelkCardCollectionCell", homeRails, ""},
                      TypeCase{"MenuEntry", "VelkMainMenuStandardCell", menu, ""},
                      TypeCase{"MenuHeading", "VelkMainMenuHeadingCell", menu, ""},
                      TypeCase{"ProductAlertRow", "VelkProductAlertTableCell", showPage, ""},
                      TypeCase{"ProductAlertControls", "VelkLinkButton", showPage, "harbour-lights-returns."},
                      TypeCase{"EpisodeRow", "VelkShowSeriesCell", showPage, ""},
                      TypeCase{"EpisodeRowWatch", "VelkLinkButton", showPage, "zw1001b001s00."},
                      TypeCase{"EpisodeRowDetails", "Button", showPage, "zw1001b001s00."},
                      TypeCase{"ShowSummary", "VelkShowSummaryCell", showPage, ""},
                      TypeCase{"ShowSummaryControls", "Button", showPage, "summary."},
                      TypeCase{"ShowStatusTag", "VelkShowStatusTagCell", showPage, ""},
                      TypeCase{"ShowHero", "VelkShowHeroCell", showPage, ""},
                      TypeCase{"ShowMainVideo", "VelkShowMainVideoCell", showPage, ""},
                      TypeCase{"ShowMainVideoPlay", "Button", showPage, "highlightVideoPlayButton."},
                      TypeCase{"SeriesPicker", "VelkShowSeriesTitleCell", showPage, ""},
                      TypeCase{"SeriesPickerButton", "Button", showPage, "seriesHeader_"},
                      TypeCase{"CollectionCard", "VelkCardTableCell", collectionPage, ""},
                      TypeCase{"CollectionHeadingLink", "VelkLinkButton", collectionPage, ""},
                      TypeCase{"SettingsToggle", "", settings, "closed-captions"},
                      TypeCase{"SettingsAccountButton", "", settings, "account"},
                      TypeCase{"SettingsDescriptionLink", "", settings, "learn-more-about-audio-description"},
                      TypeCase{"FilterRow", "", filterSheet, "closed-captions"},
                      TypeCase{"FilterSheetButtons", "", filterSheet, "apply-filters"},
                      TypeCase{"FilterSheetBack", "", filterSheet, "back"},
                      TypeCase{"MediaPickerOption", "", mediaPicker, "captions.option-"},
                      TypeCase{"MediaPickerClose", "", mediaPicker, "close"},
                      TypeCase{"SearchBarButtons", "Button", searchBrowse, ""},
                      TypeCase{"BrowseChannel", "VelkBrowseChannelCell", searchBrowse, ""},
                      TypeCase{"BrowseCategory", "VelkBrowseCategoryCell", searchBrowse, ""},
                      TypeCase{"SearchResultCard", "VelkCardCollectionCell", searchResults, ""},
                      TypeCase{"SearchTypeTabs", "VelkTabSegmentedControl", searchResults, ""},
                      TypeCase{"SearchTypeTab", "Button", searchResults, "programs-episodes."},
                      TypeCase{"LoginPromptButtons", "VelkPaddedButton", loginPrompt, ""},
                      TypeCase{"MenuClose", "Button", menuOpen, "close-menu"},
                      TypeCase{"ShowIndexRow", "VelkShowIndexAZCell", azPage, ""},
                      TypeCase{"ShowIndexFilters", "Button", azPage, ""},
                      TypeCase{"ShowIndexAudioDescriptionRow", "VelkShowIndexAZAudioDescCell", azAudioDescribed, ""},
                      TypeCase{"WatchPageTabs", "Button", watchPage, ""},
                      TypeCase{"WatchPageTitleRow", "VelkBasicTableCell", viewingHistoryTab, ""},
                      TypeCase{"PlayerControls", "Button", player, ""},
                      TypeCase{"PlayerScrubber", "VelkVideoProgressSlider", player, ""},
                      TypeCase{"PlayerCastButton", "CastButton", player, ""},
                      TypeCase{"PlayerShowControls", "Button", playerControlsHidden, "show-player-controls"},
                      TypeCase{"CastControls", "Button", castControls, "play-pause"},
                      TypeCase{"CastBar", "Button", castControls, "mini-play-pause"},
                      TypeCase{"SearchCategoriesRow", "VelkAlgoliaSearchCategoryCell", searchCategories, ""},
                      TypeCase{"SearchCategoryButton", "VelkPaddedButton", searchCategories, "categories-and-channels."},
                      TypeCase{"SignUpPromptShade", "VelkSignUpPromptShadeView", signUpPrompt, ""},
                      TypeCase{"SignUpPromptButtons", "Button", signUpPrompt, "sign-up-prompt."},
                      TypeCase{"EditProfileButtons", "VelkPaddedButton", editProfile, ""},
                      TypeCase{"EditProfileAvatar", "Button", editProfile, "avatar"},
                      TypeCase{"AvatarListTile", "SubprofileAvatarCollectionViewCell", avatarList, ""},
                      TypeCase{"ProfileHistoryCard", "VelkCardCollectionCell", profileHistory, ""},
                      TypeCase{"ProfileHistoryClear", "VelkPaddedButton", profileHistory, "clear-viewing-history"},
                      TypeCase{"ProfileHistoryEmptyButton", "VelkPaddedButton", profileHistoryEmpty, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2ekeys
