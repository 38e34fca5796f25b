/*
 * Tests the picker's view models without rendering any view. Entries are checked for title and
 * selection, sections for identity, and the picker model for what it publishes and when. Most
 * cases compare plain values; PickerModelTest also records what a subscriber receives and what is
 * stored at that moment, which pins down the order of sending and storing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionViewModel.hpp"
#include "testing/MainQueuePump.hpp"

namespace tovix::tests {
namespace {

using platform::media::MediaSelectionGroup;
using platform::media::MediaSelectionOption;
using platform::media::MetadataItem;
using State = MediaSelectionButtonViewModel::State;
using UserAction = MediaSelectionViewModel::UserAction;

// Language and characteristic are fixed, as the title cases differ in display name and metadata
// alone.
platform::media::MediaSelectionOptionPtr option(std::string displayName,
                                                std::vector<MetadataItem> metadata = {}) {
    return MediaSelectionOption::create(std::move(displayName), "en",
                                        {platform::media::MediaCharacteristicLegible}, std::move(metadata));
}

// An entry's state with the title and selection expected of it. The name is also used as the
// test's name, so it must be unique and made of letters and digits.
struct TitleCase {
    std::string name;
    State state;
    std::string displayTitle;
    bool buttonIsSelected;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(EntryTitleTest, DisplayTitleAndSelection) {
    // Place 2 of 3 is the same for all cases: neither the title nor the selection depends on it.
    auto entry = MediaSelectionButtonViewModel::create(GetParam().state, 2, 3);
    EXPECT_EQ(entry->displayTitle(), GetParam().displayTitle);
    EXPECT_EQ(entry->buttonIsSelected(), GetParam().buttonIsSelected);
}

// Created at the first call and then shared, so all states built from it refer to the same group
// object.
auto group() {
    static auto shared = MediaSelectionGroup::create({}, true);
    return shared;
}

// The first metadata item with the key "title" decides. With text it replaces the display name;
// without text the display name is used, even if a later title item has some, so {title: none,
// title: "Later"} on "Deutsch" gives "Deutsch". An item without a key is passed over. The Off
// entry has no option and brings its own title.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryTitleTest,
    ::testing::Values(
        TitleCase{"OffSelected", State::none("Off", true), "Off", true},
        TitleCase{"OffNotSelected", State::none("Off", false), "Off", false},
        TitleCase{"MetadataTitleWins", State::normal(option("en", {{"title", "English"}}), group()),
                  "English", false},
        TitleCase{"SelectedMetadataTitle", State::selected(option("fr", {{"title", "Français"}}), group()),
                  "Français", true},
        TitleCase{
            "FirstTitleItemCounts",
            State::normal(option("en", {{"artist", "Someone"}, {"title", "English"}, {"title", "Second"}}),
                          group()),
            "English", false},
        TitleCase{"NoTitleItemGivesTheDisplayName",
                  State::normal(option("English AD", {{"artist", "x"}}), group()), "English AD", false},
        TitleCase{"TitleWithoutTextGivesTheDisplayName",
                  State::normal(option("Deutsch", {{"title", std::nullopt}, {"title", "Later"}}), group()),
                  "Deutsch", false},
        TitleCase{"ItemWithoutKeyNeverMatches",
                  State::selected(option("Italiano", {{std::nullopt, "x"}}), group()), "Italiano", true}),
    [](const auto& info) { return info.param.name; });

// The create() overload without a state still takes the place, so index and total are set while
// the state is the default.
TEST(EntryModelTest, WithoutAStateItIsAnUnselectedEmptyNone) {
    auto entry = MediaSelectionButtonViewModel::create(1, 1);
    EXPECT_EQ(entry->state(), State::none("", false));
    EXPECT_EQ(entry->displayTitle(), "");
    EXPECT_FALSE(entry->buttonIsSelected());
    EXPECT_EQ(entry->index(), 1);
    EXPECT_EQ(entry->total(), 1);
}

TEST(EntryModelTest, EveryModelGetsANewIdentity) {
    std::set<std::string> ids;
    for (int i = 0; i < 4; ++i) {
        ids.insert(
            MediaSelectionButtonViewModel::create(State::none("Off", true), 1, 1)->viewId().uuidString());
        ids.insert(MediaSelectionSectionViewModel::create("Captions", {})->viewId().uuidString());
        ids.insert(MediaSelectionViewModel::create({})->viewId().uuidString());
    }
    // Four rounds of three models each: 12 distinct ids mean that none repeats, neither within a
    // kind nor between kinds.
    EXPECT_EQ(ids.size(), 12u);
}

TEST(SectionModelTest, EqualByIdentityOnly) {
    auto entry = MediaSelectionButtonViewModel::create(State::none("Off", true), 1, 1);
    auto captions = MediaSelectionSectionViewModel::create("Captions", {entry});
    // Holds the very same entry as the first section, so the section's own identity is all that
    // can make them differ.
    auto twin = MediaSelectionSectionViewModel::create("Captions", {entry});
    EXPECT_TRUE(*captions == *captions);
    EXPECT_FALSE(*captions == *twin) << "same title and entries, another section";
    EXPECT_EQ(captions->title(), "Captions");
    // Compares pointers: the section keeps the entry it was given, not a copy.
    EXPECT_EQ(captions->items(), std::vector{entry});
    EXPECT_TRUE(MediaSelectionSectionViewModel::create("Audio", {})->items().empty());
}

// `received` and `storedWhenReceived` grow together, so the same index in both belongs to one
// delivery.
class PickerModelTest : public ::testing::MainQueueTest {
protected:
    std::shared_ptr<MediaSelectionViewModel> model = MediaSelectionViewModel::create({});
    std::vector<UserAction> received;
    std::vector<UserAction> storedWhenReceived;
    platform::reactive::AnyCancellable subscription;

    // Not done in a set-up step, so that a test can look at the model before anyone listens.
    void subscribe() {
        subscription = model->userAction.publisher().sink([this](const UserAction& action) {
            received.push_back(action);
            // Reads the property from inside the delivery, which shows whether the new value is
            // stored before or after it is sent.
            storedWhenReceived.push_back(model->userAction.get());
        });
    }
};

TEST_F(PickerModelTest, SendsNormalOnSubscriptionBeforeAnyTap) {
    EXPECT_TRUE(model->userAction.get().isNormal());
    subscribe();
    EXPECT_EQ(received, std::vector{UserAction::normal()});
    EXPECT_TRUE(model->sections.get().empty());
}

TEST_F(PickerModelTest, EveryTapIsSentSynchronouslyBeforeItIsStoredEqualOnesToo) {
    subscribe();
    auto english = State::normal(option("English"), group());
    model->didSelect(english);
    // No queue is run before the next check, so a delivery put off to the main queue would fail
    // it.
    ASSERT_EQ(received.size(), 2u) << "delivered inside the call";
    model->didSelect(english);
    model->didTapCloseButton();
    model->didSelect(State::none("Off", false));
    EXPECT_EQ(received,
              (std::vector{UserAction::normal(), UserAction::didSelectAVMediaSelectionOption(english),
                           UserAction::didSelectAVMediaSelectionOption(english), UserAction::requestToClose(),
                           UserAction::didSelectAVMediaSelectionOption(State::none("Off", false))}))
        << "two equal taps give two values; nothing guards calls after close";
    // This is the list of received values shifted by one place: at each tap the stored value is
    // still the one from the tap before. The first entry is normal() because the subscription
    // delivers what is already stored.
    EXPECT_EQ(storedWhenReceived, (std::vector{UserAction::normal(), UserAction::normal(),
                                               UserAction::didSelectAVMediaSelectionOption(english),
                                               UserAction::didSelectAVMediaSelectionOption(english),
                                               UserAction::requestToClose()}))
        << "a subscriber sees the old value stored";
    // After the call returns the last value is stored, although no delivery has seen it there.
    EXPECT_EQ(model->userAction.get(),
              UserAction::didSelectAVMediaSelectionOption(State::none("Off", false)));
}

TEST_F(PickerModelTest, AReplacedSectionListHasNewIdentities) {
    // Makes new models at each call with the same titles and states, so a difference between two
    // results can come from identity alone.
    auto build = [] {
        return MediaSelectionSections{
            MediaSelectionSectionViewModel::create(
                "Audio",
                {MediaSelectionButtonViewModel::create(State::none("Original audio track", true), 1, 1)}),
            MediaSelectionSectionViewModel::create(
                "Captions", {MediaSelectionButtonViewModel::create(State::none("Off", true), 1, 1)})};
    };
    model = MediaSelectionViewModel::create(build());
    int willChange = 0;
    auto changes = model->objectWillChange().sink([&](const platform::Unit&) { ++willChange; });
    // A copy of the list, which keeps the old models alive for the comparison after the
    // replacement.
    auto before = model->sections.get();
    model->sections = build();
    // One assignment gives one notice, however many sections it replaces.
    EXPECT_EQ(willChange, 1) << "the observing view is told";
    auto after = model->sections.get();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_FALSE(*after[i] == *before[i]);
        // Entries are new as well as sections. Views use the entry's id to identify its row, so a
        // new id is what makes a row start afresh.
        EXPECT_NE(after[i]->items()[0]->viewId(), before[i]->items()[0]->viewId());
    }
}

} // namespace
} // namespace tovix::tests
