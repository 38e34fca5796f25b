/*
 * Checks section equality, the module ids rails report, the page models offered to section
 * building, and the keyboard's Done toolbar. The first two run as tables of named rows, where each
 * row carries its inputs and the expected answer and one shared test body reads them. The page
 * model tests build small records with the helpers below, wrap them and read the results back.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"
#include "src/ios/Screens/Aggregation/AggregationViewSection.hpp"
#include "src/ios/Screens/Aggregation/DoneInputAccessoryView.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchModel.hpp"

namespace {

using namespace tovix;
using restkit::MixedCollection;

// An item with only a self link.
class Linked : public restkittest::BlankCollectionItem {
public:
    explicit Linked(std::optional<std::string> self) : self_(std::move(self)) {}
    std::optional<std::string> selfHref() const override { return self_; }

private:
    std::optional<std::string> self_;
};

// Makes a new object on each call, so two items with the same link are different pointers and a
// match can come only from comparing links.
restkit::MixedItem linked(std::optional<std::string> self) { return std::make_shared<Linked>(std::move(self)); }

// The items link to /x/0, /x/1 and so on: a count of 3 ends at /x/2, and 0 leaves the list empty.
MixedCollection withId(std::optional<std::string> id, int count = 0) {
    std::vector<restkit::MixedItem> list;
    for (int i = 0; i < count; ++i)
        list.push_back(linked("/x/" + std::to_string(i)));
    MixedCollection c("Rail", std::nullopt, list);
    c.collectionId = std::move(id);
    return c;
}

restkit::Banner banner(std::string link) { return restkit::Banner("large", "small", std::nullopt, std::move(link)); }

// One row: two sections and whether they should count as equal. The name becomes part of the
// test's name, so it must be unique in its table and hold only ASCII letters, digits or
// underscores.
struct EqualityCase {
    const char* name;
    AggregationViewSection a;
    AggregationViewSection b;
    bool equal;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the object's bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class SectionEquality : public ::testing::TestWithParam<EqualityCase> {};

// Compares in both directions, so an operator that treats its two sides differently would fail.
TEST_P(SectionEquality, ComparesByTheCaseKey) {
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
    EXPECT_EQ(GetParam().b == GetParam().a, GetParam().equal);
}

using S = AggregationViewSection;
// The title can vary apart from the id, which lets AlertsBySameId show that the title does not
// count.
restkit::ProductAlert alertWith(std::string id, std::string title) {
    return restkit::ProductAlert(std::move(id), std::move(title), "m", std::nullopt, std::nullopt);
}

// Equal rows vary the parts that must not count: RailsOfSameIdOtherItemsContextFlag has 1 item
// against 3, another context and another flag, yet both ids are 7. Absent keys match each other,
// as in RailsWithoutIds with 0 and 2 items. HeadingsOfOtherTitles shows that a heading's title
// counts along with its address, while HeadingsIgnoreUserInfo shows that the user info does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionEquality,
    ::testing::Values(
        EqualityCase{"AlertsBySameId", S::productAlert(alertWith("a", "one")), S::productAlert(alertWith("a", "two")), true},
        EqualityCase{"AlertsByOtherId", S::productAlert(alertWith("a", "t")), S::productAlert(alertWith("b", "t")), false},
        EqualityCase{"RailsOfSameIdOtherItemsContextFlag",
                     S::railCollection(withId("7", 1), CollectionAnalyticsContext::collectionContext("7"), true),
                     S::railCollection(withId("7", 3), CollectionAnalyticsContext::recsContext(std::nullopt)), true},
        EqualityCase{"RailsWithoutIds", S::railCollection(withId(std::nullopt)), S::railCollection(withId(std::nullopt, 2)), true},
        EqualityCase{"RailsOfOtherIds", S::railCollection(withId("7")), S::railCollection(withId("8")), false},
        EqualityCase{"EmptyItemLists", S::itemsOnlyCollection({}), S::itemsOnlyCollection({}), true},
        EqualityCase{"ItemListsBySameFirstSelf", S::itemsOnlyCollection({linked("/a"), linked("/b")}),
                     S::itemsOnlyCollection({linked("/a")}), true},
        EqualityCase{"ItemListsByOtherFirstSelf", S::itemsOnlyCollection({linked("/a")}),
                     S::itemsOnlyCollection({linked("/b")}), false},
        EqualityCase{"HeadingsIgnoreUserInfo",
                     S::heading(VelkLink::withTitle("/c", "T")),
                     S::heading(VelkLink::withTitleAndUserInfo("/c", "T", platform::AnyValue(std::string("x")))), true},
        EqualityCase{"HeadingsOfOtherTitles", S::heading(VelkLink::withTitle("/c", "T")),
                     S::heading(VelkLink::withTitle("/c", "U")), false},
        EqualityCase{"BannersBySameLink", S::banner(banner("/l")), S::banner(restkit::Banner("o", "p", "alt", "/l")), true},
        EqualityCase{"BannersByOtherLink", S::banner(banner("/l")), S::banner(banner("/m")), false},
        EqualityCase{"ItemsWithoutSelf", S::item(linked(std::nullopt)), S::item(linked(std::nullopt)), true},
        EqualityCase{"ItemsByOtherSelf", S::item(linked("/a")), S::item(linked("/b")), false},
        EqualityCase{"Colours", S::colour(platform::ui::Color::white()), S::colour(platform::ui::Color::white()), true},
        EqualityCase{"OtherColours", S::colour(platform::ui::Color::white()), S::colour(platform::ui::Color::black()), false},
        EqualityCase{"Prompts", S::subprofilePrompt(), S::subprofilePrompt(), true},
        EqualityCase{"DifferentCases", S::subprofilePrompt(), S::banner(banner("/l")), false}),
    [](const auto& info) { return std::string(info.param.name); });

// One context and the module id it should give; an expected std::nullopt means that no id is
// reported.
struct ModuleIdCase {
    const char* name;
    CollectionAnalyticsContext context;
    std::optional<std::string> expected;
};
void PrintTo(const ModuleIdCase& c, std::ostream* os) { *os << c.name; }
class ModuleIds : public ::testing::TestWithParam<ModuleIdCase> {};

// Compares optionals, so a missing id and an empty string are different answers.
TEST_P(ModuleIds, NameTheRail) { EXPECT_EQ(GetParam().context.asModuleId(), GetParam().expected); }

// A collection id gains the prefix, so 123 becomes collection-123, while a module id passes
// through unchanged, so mod-9 stays mod-9. Both contexts are also tried without their value, where
// a bare prefix would be the wrong answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleIds,
    ::testing::Values(
        ModuleIdCase{"ContinueWatching", CollectionAnalyticsContext::collectionContext("continue_watching"),
                     "collection-continue_watching"},
        ModuleIdCase{"Collection", CollectionAnalyticsContext::collectionContext("123"), "collection-123"},
        ModuleIdCase{"CollectionWithoutId", CollectionAnalyticsContext::collectionContext(std::nullopt), std::nullopt},
        ModuleIdCase{"Recommendations",
                     CollectionAnalyticsContext::recsContext(restkit::RecommendationModuleV3("mod-9", "v", "Label", {})),
                     "mod-9"},
        ModuleIdCase{"RecommendationsWithoutModule", CollectionAnalyticsContext::recsContext(std::nullopt),
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses two categories, one with a banner but no collections and one with two collections but no
// banner, so both reads are seen present and absent.
TEST(AggregationModels, CategoryGivesFeaturedCollectionsAndBanner) {
    restkit::Category empty(std::nullopt, "Home", std::nullopt, std::nullopt, banner("/b"), restkit::Theme::default_,
                            "/home", std::nullopt, withId("f"), {});
    auto model = aggregationModel(empty);
    // ASSERT ends the test here if the value is missing, since the next line dereferences it.
    ASSERT_TRUE(model->aggregationFeaturedCollection());
    EXPECT_EQ(model->aggregationFeaturedCollection()->collectionId, "f");
    EXPECT_FALSE(model->aggregationCollections()) << "an empty list of collections reads as none";
    EXPECT_EQ(model->aggregationBanner()->linkHref, "/b");

    restkit::Category full(std::nullopt, "Home", std::nullopt, std::nullopt, std::nullopt, restkit::Theme::default_,
                           "/home", std::nullopt, withId("f"), {withId("a"), withId("b")});
    auto fullModel = aggregationModel(full);
    ASSERT_TRUE(fullModel->aggregationCollections());
    EXPECT_EQ(fullModel->aggregationCollections()->size(), 2u);
    EXPECT_FALSE(fullModel->aggregationBanner());
}

TEST(AggregationModels, CollectionPageGivesOnlyItsBannerListsGiveNothing) {
    // The two items are there to show that a page's own entries are not offered as collections.
    auto page = withId("c", 2);
    page.banner = banner("/promo");
    auto model = aggregationModel(page);
    EXPECT_FALSE(model->aggregationFeaturedCollection());
    EXPECT_FALSE(model->aggregationCollections());
    EXPECT_EQ(model->aggregationBanner()->linkHref, "/promo");

    // This page model needs no aggregationModel wrapper: it has the three reads itself, and they
    // stay empty although it holds one item.
    VelkWatchModel watch({linked("/a")});
    EXPECT_EQ(watch.items.size(), 1u);
    EXPECT_FALSE(watch.aggregationFeaturedCollection());
    EXPECT_FALSE(watch.aggregationCollections());
    EXPECT_FALSE(watch.aggregationBanner());

    auto related = aggregationModel(restkit::RelatedShowList({}));
    EXPECT_FALSE(related->aggregationFeaturedCollection());
    EXPECT_FALSE(related->aggregationCollections());
    EXPECT_FALSE(related->aggregationBanner());
}

class DoneToolbar : public platform::ui::tests::UiTest {};

TEST_F(DoneToolbar, DoneSitsAtTheTrailingEndAndSendsTheAction) {
    // The event holds its target weakly, so this local pointer has to live until the press; the
    // number behind it counts how often the action ran.
    auto target = std::make_shared<int>(0);
    // The target travels as shared_ptr<void>, so the cast in the action must name the type created
    // above, int.
    auto event = TargetEvent::make(std::static_pointer_cast<void>(target), "doneTapped",
                                   [](const std::shared_ptr<void>& t, const Sender&) { ++*static_cast<int*>(t.get()); });
    auto toolbar = doneInputAccessoryView(event);
    ASSERT_EQ(toolbar->items().size(), 2u);
    EXPECT_TRUE(toolbar->items()[0]->isSpace());
    auto done = toolbar->items()[1];
    EXPECT_EQ(done->title(), "Done");
    EXPECT_EQ(done->style(), platform::ui::BarButtonItemStyle::done);
    // The width given at creation, 100, is still there after sizeToFit.
    EXPECT_EQ(toolbar->frame().size.width, 100);
    EXPECT_TRUE(done->press());
    EXPECT_EQ(*target, 1);
}

} // namespace
