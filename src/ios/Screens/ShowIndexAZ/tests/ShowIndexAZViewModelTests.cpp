// The A–Z view model: the grouping as a table of delivered names (letters by code point after
// composition, emoji and combining marks as one character, long names as delivered, empty
// names dropped), rows and safe lookups, the audio-description section, analytics by list, the
// alert and the empty model.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewModel.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace show_index_az_view_model_tests {
namespace {

using namespace tovix;
using platform::ui::IndexPath;
using Type = VelkShowIndexAZType;

// One group per name, each with one show "<name> show" linking to "/show/<n>".
struct Group {
    std::string name;
    // Without a link the show's "_links" object is left out altogether, which is how a show that
    // cannot be opened is delivered to the model.
    std::vector<std::pair<std::string, std::optional<std::string>>> shows; // title, deep link
};

// Goes through JSON and the decoder, so the tests cover the model together with the shape of the
// delivered data. An alert id, when given, is added under the index's own "_links", beside the
// items.
restkit::ShowsIndex indexOf(const std::vector<Group>& groups, std::optional<std::string> alertId = std::nullopt) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& g : groups) {
        nlohmann::json shows = nlohmann::json::array();
        for (const auto& [title, link] : g.shows) {
            nlohmann::json show{{"_entity", "show"}, {"title", title}};
            if (link)
                show["_links"] = {{"deeplink", {{"href", *link}}}};
            shows.push_back(show);
        }
        items.push_back({{"name", g.name}, {"items", shows}});
    }
    nlohmann::json body{{"items", items}};
    if (alertId)
        body["_links"] = {{"alert", {{"id", *alertId}}}};
    auto decoded = platform::json::decode<restkit::ShowsIndex>(std::string_view(body.dump()));
    // An expectation and not an assertion, because googletest's ASSERT macros return without a
    // value and so cannot be used in a function that returns one.
    EXPECT_TRUE(decoded.isSuccess());
    return decoded.value();
}

// The number in a link is the delivered position, not the sorted one: "F", "A" gives "F show" at
// /show/0 and "A show" at /show/1, although "A" is shown first.
std::vector<Group> named(const std::vector<std::string>& names) {
    std::vector<Group> groups;
    for (std::size_t i = 0; i < names.size(); ++i)
        groups.push_back({names[i], {{names[i] + " show", "/show/" + std::to_string(i)}}});
    return groups;
}

class ShowIndexAZModel : public coretest::CoreTest {};

// ---- the grouping

struct GroupingCase {
    // Used as the generated test name, so it has to be unique and free of spaces and punctuation.
    std::string name;
    std::vector<std::string> delivered;
    std::vector<std::string> sections;
};

// Lets googletest print the case by name; it is found through the argument's namespace and so has
// to stay in it.
void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }

const std::string kCombiningE = "e\xCC\x81";    // e + combining acute: one character
const std::string kComposedE = "\xC3\xA9";      // é
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
const std::string kFlag = "\xF0\x9F\x87\xAC\xF0\x9F\x87\xA7";

class Grouping : public ShowIndexAZModel, public ::testing::WithParamInterface<GroupingCase> {};

// Compares the index titles, which keep their delivered spelling; the upper-cased headers are
// checked separately.
TEST_P(Grouping, SectionsComeInTheirOrder) {
    auto vm = VelkShowIndexAZViewModel::create(indexOf(named(GetParam().delivered)), VelkConfig::shared(),
                                               Type::allPrograms);
    EXPECT_EQ(vm->sectionNames(), GetParam().sections);
}

// In the first case the one-character names sort by code point, "#" (0x23), "A" (0x41), "B"
// (0x42), "a" (0x61), and the longer "New" and "0-9" follow in delivered order. Length is counted
// in visible characters, so a letter with its combining mark sorts with the letters while two of
// them make a long name. The composed and decomposed spellings compare as equal and keep their
// delivered order, which needs a stable sort.
INSTANTIATE_TEST_SUITE_P(
    ShowIndexAZ, Grouping,
    ::testing::Values(
        GroupingCase{"LettersByCodePointThenLongNamesAsDelivered",
                     {"B", "a", "New", "A", "#", "0-9"},
                     {"#", "A", "B", "a", "New", "0-9"}},
        GroupingCase{"DigitsBeforeCapitalsBeforeSmallLetters", {"b", "Z", "7", "A"}, {"7", "A", "Z", "b"}},
        GroupingCase{"AnEmptyNameIsDropped", {"B", "", "A"}, {"A", "B"}},
        GroupingCase{"ACombiningMarkIsOneCharacterAndSortsAfterTheLetters",
                     {kCombiningE, "z", "A"},
                     {"A", "z", kCombiningE}},
        GroupingCase{"ComposedAndDecomposedSpellingsKeepTheirDeliveredOrder",
                     {kComposedE, "f", kCombiningE},
                     {"f", kComposedE, kCombiningE}},
        GroupingCase{"EmojiSequencesAreOneCharacterEachByTheirFirstCodePoint",
                     {kFamily, "Q", kFlag},
                     {"Q", kFlag, kFamily}},
        GroupingCase{"EqualLettersKeepTheirDeliveredOrder", {"M", "A", "M"}, {"A", "M", "M"}},
        GroupingCase{"TwoCharactersMakeALongName", {"Zz", "A", kCombiningE + kCombiningE}, {"A", "Zz", kCombiningE + kCombiningE}},
        GroupingCase{"NoGroups", {}, {}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

TEST_F(ShowIndexAZModel, EqualLettersStayInDeliveredOrderWithTheirOwnRows) {
    // Groups with the same letter are not merged. "A" takes section 0 and the two "M" groups
    // sections 1 and 2, each with its own show, so a sort that swapped equal names would swap
    // these rows.
    auto vm = VelkShowIndexAZViewModel::create(
        indexOf({{"M", {{"Midnight Kitchen", "/show/mk"}}}, {"A", {{"Arc", "/show/arc"}}}, {"M", {{"Moss", "/show/moss"}}}}),
        VelkConfig::shared(), Type::allPrograms);
    EXPECT_EQ(vm->titleName(IndexPath::forRow(0, 1)), "Midnight Kitchen");
    EXPECT_EQ(vm->titleName(IndexPath::forRow(0, 2)), "Moss");
}

// ---- rows and lookups

TEST_F(ShowIndexAZModel, RowsAreTheShowsWithADeepLinkInDeliveredOrder) {
    auto vm = VelkShowIndexAZViewModel::create(indexOf({{"S",
                                                          {{"Second Helpings", "tovix://show/second-helpings"},
                                                           {"No Link", std::nullopt},
                                                           {"Small Wonders", "tovix://show/small-wonders"}}},
                                                         {"N", {{"Nowhere", std::nullopt}}}}),
                                               VelkConfig::shared(), Type::allPrograms);
    // "No Link" is skipped, so "Small Wonders" moves up from delivered position 2 to row 1. "N"
    // loses its one show but keeps its section, so callers must cope with a section of 0 rows.
    ASSERT_EQ(vm->sections(), 2u);
    EXPECT_EQ(vm->sectionNames(), (std::vector<std::string>{"N", "S"}));
    EXPECT_EQ(vm->rowCount(0), 0u) << "the group stays without rows";
    EXPECT_EQ(vm->rowCount(1), 2u);
    EXPECT_EQ(vm->titleName(IndexPath::forRow(1, 1)), "Small Wonders");
    // The row's link carries the deep link as its path and the show's title with it.
    EXPECT_EQ(vm->link(IndexPath::forRow(0, 1)), VelkLink("tovix://show/second-helpings", std::nullopt, "Second Helpings"));
}

TEST_F(ShowIndexAZModel, LookupsOutOfRangeAreSafe) {
    // One section with one row, so section 0 with row 0 is the one valid position. Just past it,
    // the lookups answer with 0, an empty string or nullopt.
    auto vm = VelkShowIndexAZViewModel::create(indexOf(named({"a"})), VelkConfig::shared(), Type::allPrograms);
    EXPECT_EQ(vm->sectionName(0), "A") << "headers upper-cased";
    EXPECT_EQ(vm->sectionNames(), (std::vector<std::string>{"a"})) << "index titles as delivered";
    EXPECT_EQ(vm->rowCount(1), 0u);
    EXPECT_EQ(vm->sectionName(1), "");
    EXPECT_EQ(vm->titleName(IndexPath::forRow(1, 0)), "");
    // The first path is past the last section and the second past the last row of an existing
    // section; the two bounds are checked separately.
    EXPECT_EQ(vm->link(IndexPath::forRow(0, 1)), std::nullopt);
    EXPECT_EQ(vm->link(IndexPath::forRow(1, 0)), std::nullopt);
}

TEST_F(ShowIndexAZModel, TheAudioDescriptionListStartsWithTheInformationSection) {
    auto vm = VelkShowIndexAZViewModel::create(indexOf(named({"F", "A"})), VelkConfig::shared(), Type::audioDescriptions);
    EXPECT_EQ(vm->sectionNames(), (std::vector<std::string>{"", "A", "F"}));
    EXPECT_EQ(vm->rowCount(0), 1u);
    // The information row has an empty link, not nullopt, which sets it apart from a position
    // outside the list.
    EXPECT_EQ(vm->link(IndexPath::forRow(0, 0)), VelkLink(""));
    EXPECT_EQ(vm->titleName(IndexPath::forRow(0, 0)), "");
    EXPECT_EQ(vm->sectionName(0), "");
    // Changing the type alters the analytics but not the sections: the information section stays
    // although closed captions has none. Showing another list properly therefore takes a new
    // model.
    vm->setSelectedIndexType(Type::closedCaptions);
    EXPECT_EQ(vm->sections(), 3u) << "the sections are built once";
    EXPECT_EQ(*vm->gTitle(), "Programs A-Z (Closed Captioned)");
}

TEST_F(ShowIndexAZModel, AnAbsentIndexOrOneWithoutGroupsHasNoSections) {
    // An absent index and a decoded one without groups behave alike. The second is asked for as
    // audio descriptions because that list would otherwise add its information section.
    EXPECT_EQ(VelkShowIndexAZViewModel::create(std::nullopt, VelkConfig::shared(), Type::allPrograms)->sections(), 0u);
    EXPECT_EQ(VelkShowIndexAZViewModel::create(indexOf({}), VelkConfig::shared(), Type::audioDescriptions)->sections(), 0u)
        << "no information row without groups";
}

// ---- analytics

struct AnalyticsCase {
    std::string name;
    // Nullopt stands for a model with no list chosen.
    std::optional<Type> type;
    // Cases fill these by position, so the order of the four names must match the order of the
    // values in the table below.
    std::optional<std::string> title, href, canonicalUrl, uri;
};

void PrintTo(const AnalyticsCase& c, std::ostream* os) { *os << c.name; }

class Analytics : public ShowIndexAZModel, public ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(Analytics, TheScreenDescribesItsList) {
    const auto& c = GetParam();
    auto vm = VelkShowIndexAZViewModel::create(indexOf(named({"A"})), VelkConfig::shared(), c.type);
    EXPECT_EQ(vm->gTitle(), c.title);
    EXPECT_EQ(vm->href(), c.href);
    EXPECT_EQ(vm->canonicalUrl(), c.canonicalUrl);
    EXPECT_EQ(vm->uri(), c.uri);
    // Checked here and not per case because it is the same for the three lists and for a model
    // without one.
    EXPECT_EQ(vm->screenType(), std::optional<std::string>("Program_Index"));
}

// The canonical URL is the site's address followed by href. The uri joins the list's suffix with a
// hyphen where href uses a slash: "shows-cc" against "/shows/cc". Without a list the four values
// are absent, not empty strings.
INSTANTIATE_TEST_SUITE_P(
    ShowIndexAZ, Analytics,
    ::testing::Values(AnalyticsCase{"AllPrograms", Type::allPrograms, "Programs A-Z", "/shows",
                                    "https://www.tovix.test/shows", "app://screen/shows"},
                      AnalyticsCase{"ClosedCaptions", Type::closedCaptions, "Programs A-Z (Closed Captioned)",
                                    "/shows/cc", "https://www.tovix.test/shows/cc", "app://screen/shows-cc"},
                      AnalyticsCase{"AudioDescriptions", Type::audioDescriptions, "Programs A-Z (Audio Descriptions)",
                                    "/shows/ad", "https://www.tovix.test/shows/ad", "app://screen/shows-ad"},
                      AnalyticsCase{"NoList", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<AnalyticsCase>& info) { return info.param.name; });

// ---- alert and the empty model

TEST_F(ShowIndexAZModel, TheAlertGivesANewDataSourceAndStartsCollapsed) {
    auto vm = VelkShowIndexAZViewModel::create(indexOf(named({"A"})), VelkConfig::shared(), Type::allPrograms);
    // Before an alert arrives there is no data source, so callers have to allow for null.
    EXPECT_EQ(vm->productAlertDataSource(), nullptr);
    restkit::ProductAlert alert("7", "Harbour Lights returns", "Every Sunday.", std::nullopt, std::nullopt);
    vm->updateProductAlert(alert);
    auto first = vm->productAlertDataSource();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->productAlertId(), std::optional<std::string>("7"));
    // The first source is still held here, so the second cannot reuse its address and the pointers
    // differ only if a new object was made.
    EXPECT_NE(first, vm->productAlertDataSource()) << "a new data source per call";
    EXPECT_TRUE(vm->isProductAlertCollapsed());
    vm->toggleProductAlertCollapsedState();
    EXPECT_FALSE(vm->isProductAlertCollapsed());
}

TEST_F(ShowIndexAZModel, TheEmptyModelIsNewOnEveryReadWithoutSectionsOrList) {
    // Both models are kept alive together, so unequal pointers mean two separate objects.
    auto a = VelkShowIndexAZViewModel::emptyModel();
    auto b = VelkShowIndexAZViewModel::emptyModel();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->sections(), 0u);
    EXPECT_EQ(a->selectedIndexType(), std::nullopt);
    EXPECT_EQ(a->gTitle(), std::nullopt);
    EXPECT_EQ(a->uri(), std::nullopt);
    EXPECT_EQ(a->screenType(), std::optional<std::string>("Program_Index"));
    // An empty model can be written to. If the two shared one instance, choosing a list on one
    // screen would change the selection of another, so the other model is checked after the write.
    a->setSelectedIndexType(Type::closedCaptions);
    EXPECT_EQ(b->selectedIndexType(), std::nullopt) << "a write to one reaches no other";
}

} // namespace
} // namespace show_index_az_view_model_tests
