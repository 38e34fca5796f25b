/*
 * Checks how audio and caption options are filtered by language and how an item's selection
 * changes. The filter tests work on options built by hand and need no server. The served tests
 * start the local services, load a master playlist through a QueuePlayer and use the groups the
 * loaded item's asset offers. Change notifications arrive through the main queue, so those tests
 * have to pump it before they count.
 */
#include "platform/media/MediaSelection.hpp"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "services/src/Services.hpp"
#include "testing/TempFolder.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform;
using namespace platform::media;

std::vector<std::string> names(const std::vector<MediaSelectionOptionPtr>& options) {
    std::vector<std::string> out;
    for (const auto& o : options)
        out.push_back(o->displayName());
    return out;
}

struct FilterCase {
    const char* name;
    std::vector<std::string> languages;
    std::vector<std::string> expected;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

// The tags mix a bare language, a hyphenated region and an underscored region, and one option has
// no language at all. Options that share a language are apart in the list, which lets the cases
// tell language order from option order.
class LanguageFilter : public ::testing::TestWithParam<FilterCase> {
protected:
    std::vector<MediaSelectionOptionPtr> options{
        MediaSelectionOption::create("English", "en", {MediaCharacteristicAudible}),
        MediaSelectionOption::create("French", "fr", {MediaCharacteristicAudible}),
        MediaSelectionOption::create("Australian", "en-AU", {MediaCharacteristicAudible}),
        MediaSelectionOption::create("German", "de_DE", {MediaCharacteristicAudible}),
        MediaSelectionOption::create("Unlabelled", std::nullopt, {MediaCharacteristicAudible}),
    };
};

TEST_P(LanguageFilter, KeepsMatchingOptionsInTheListsOrder) {
    EXPECT_EQ(names(MediaSelectionGroup::mediaSelectionOptions(options, GetParam().languages)),
              GetParam().expected);
}

// The wanted languages set the outer order and the option list the inner one. For {"fr-FR", "en"}
// French comes first, then English and Australian as they stand in the list. A region doesn't
// narrow the match: "en-AU" also takes the plain "en" option, and doesn't move Australian ahead of
// it. "DE-de" finds "de_DE", so case and separator make no difference. Naming a language again
// adds nothing, and an empty list of languages selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFilter,
    ::testing::Values(FilterCase{"english_first", {"en-AU", "fr"}, {"English", "Australian", "French"}},
                      FilterCase{"french_first", {"fr-FR", "en"}, {"French", "English", "Australian"}},
                      FilterCase{"region_and_case_forms", {"DE-de"}, {"German"}},
                      FilterCase{"no_match", {"ja"}, {}}, FilterCase{"empty_list", {}, {}},
                      FilterCase{"each_option_once", {"en", "en-AU", "en"}, {"English", "Australian"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFilterLists, AllLocaleIdentifiersKeepEveryLabelledOption) {
    const auto& all = availableLocaleIdentifiers();
    EXPECT_GT(all.size(), 100u);
    EXPECT_NE(std::find(all.begin(), all.end(), "en_AU"), all.end());
    auto en = MediaSelectionOption::create("English", "en", {});
    auto none = MediaSelectionOption::create("Unlabelled", std::nullopt, {});
    // Many identifiers in the list share the language en, yet the option comes back once. The
    // unlabelled one is dropped even when all the identifiers are asked for.
    EXPECT_EQ(MediaSelectionGroup::mediaSelectionOptions({en, none}, all),
              std::vector<MediaSelectionOptionPtr>{en});

    setPreferredLanguages(std::vector<std::string>{"fr-CA"});
    EXPECT_EQ(preferredLanguages(), std::vector<std::string>{"fr-CA"});
    // The preference is set through a free function and outlives this test, so it is cleared again
    // here. Clearing must still leave some language to report.
    setPreferredLanguages(std::nullopt);
    EXPECT_FALSE(preferredLanguages().empty());
}

// The groups of a real master playlist from the local services.
class ServedMediaSelection : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        ASSERT_TRUE(services_.start());
    }
    void TearDown() override {
        // The player goes before the services stop, so it is no longer there to load from a server
        // that is shutting down.
        player_.reset();
        services_.stop();
        MainQueueTest::TearDown();
    }
    // Queues the video's master playlist and pumps the main queue until the item has left the
    // unknown status. That may mean ready or failed, so callers assert the status before they
    // touch the asset. The token is percent-encoded because it travels as a query value.
    PlayerItemPtr load(const std::string& hn) {
        auto token = services_.playback().tokenFor(hn);
        auto item =
            PlayerItem::create(*Url::parse(services_.baseURL() + "/hls/" + hn + "/master.m3u8?hdnea=" +
                                           percentEncode(token, UrlCharacterSet::unreserved)));
        player_->insert(item, nullptr);
        // An ASSERT can't be used here: it returns without a value, and this function returns the
        // item.
        EXPECT_TRUE(runUntil([&] { return item->status() != PlayerItemStatus::unknown; }));
        return item;
    }
    ::testing::TempFolder state_{"velk-services"};
    // Declared after state_, because its options are built from that folder, and members are
    // constructed in order of declaration and destroyed in reverse.
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    QueuePlayerPtr player_ = QueuePlayer::create();
};

TEST_F(ServedMediaSelection, AudibleAndLegibleGroupsWithTheirCharacteristics) {
    auto item = load("ZW1001A001S00"); // captioned and audio described
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    auto audible = item->asset()->mediaSelectionGroup(MediaCharacteristicAudible);
    auto legible = item->asset()->mediaSelectionGroup(MediaCharacteristicLegible);
    ASSERT_TRUE(audible && legible);
    ASSERT_EQ(audible->options().size(), 2u);
    EXPECT_FALSE(
        audible->options()[0]->hasMediaCharacteristic(MediaCharacteristicDescribesVideoForAccessibility));
    EXPECT_TRUE(
        audible->options()[1]->hasMediaCharacteristic(MediaCharacteristicDescribesVideoForAccessibility));
    EXPECT_EQ(audible->options()[1]->displayName(), "English (audio description)");
    ASSERT_EQ(audible->options()[1]->commonMetadata().size(), 1u);
    EXPECT_EQ(audible->options()[1]->commonMetadata()[0].commonKey, "title");
    ASSERT_EQ(legible->options().size(), 1u);
    EXPECT_TRUE(legible->options()[0]->hasMediaCharacteristic(MediaCharacteristicLegible));
    EXPECT_TRUE(legible->allowsEmptySelection());

    // The main track plays and no captions show until chosen.
    EXPECT_EQ(item->currentMediaSelection().selectedMediaOption(audible), audible->options()[0]);
    EXPECT_EQ(item->currentMediaSelection().selectedMediaOption(legible), nullptr);
    EXPECT_EQ(MediaSelectionGroup::mediaSelectionOptions(audible->options(), {"fr"}).size(), 0u);
    // Both tracks are English, so the language filter keeps the described one too. Telling them
    // apart takes the characteristic checked above.
    EXPECT_EQ(MediaSelectionGroup::mediaSelectionOptions(audible->options(), {"en-AU"}).size(), 2u);

    int changes = 0;
    auto token = notifications::NotificationCenter::defaultCenter()->addObserver(
        PlayerItemMediaSelectionDidChangeNotification, item, nullptr, [&](const auto&) { ++changes; });
    // Of these three calls the first alone takes effect, so the count goes from 0 to 1 once the
    // queue has run, and the described track stays selected. If either ignored call had posted,
    // the count would be higher.
    item->select(audible->options()[1], audible);
    item->select(legible->options()[0], audible); // not this group's option: ignored
    item->select(nullptr, audible);               // the audible group needs a track: ignored
    EXPECT_EQ(changes, 0);                        // posted in a later turn
    runUntilIdle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(item->currentMediaSelection().selectedMediaOption(audible), audible->options()[1]);
    // The same null that the audible group refused is accepted here, because the legible group
    // allows an empty selection. It counts as a change since a selection was asked for, although
    // no caption was showing.
    item->select(nullptr, legible);
    runUntilIdle();
    EXPECT_EQ(changes, 2);
}

// The contrast to the test above: with no captions in the playlist the legible group is a null
// pointer and not an empty group, so callers have to test it before use.
TEST_F(ServedMediaSelection, AVideoWithoutCaptionsOrDescriptionHasOneAudioTrackAndNoLegibleGroup) {
    auto item = load("ZW1012B002S00");
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    auto audible = item->asset()->mediaSelectionGroup(MediaCharacteristicAudible);
    ASSERT_TRUE(audible);
    EXPECT_EQ(audible->options().size(), 1u);
    EXPECT_EQ(item->asset()->mediaSelectionGroup(MediaCharacteristicLegible), nullptr);
}

} // namespace
