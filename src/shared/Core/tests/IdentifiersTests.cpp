/*
 * Pins the text values of the identifier enums, in both directions where they are parsed, and the
 * names, module ids and wordings attached to them. Several cases walk a table whose rows pair a
 * value with its expected texts, and a failure prints the row's text. Channel and category rows
 * must follow the enum's own order, because they are compared with allCases by index. Lists of
 * rejected texts show that parsing is exact. The closing case compares the two wordings of the
 * watch-list experiment.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/ShowRecsModules.hpp"
#include "src/shared/Core/VelkEnvironmentType.hpp"
#include "src/shared/Core/VelkParentalFilterType.hpp"
#include "src/shared/Core/VelkWatchlistExperimentOne.hpp"

namespace {

using namespace tovix;
using platform::fromRawValue;
using platform::rawValue;

TEST(VelkEnvironmentTypeTest, ParsingTable) {
    struct Case {
        const char* text;
        std::optional<VelkEnvironmentType> parsed;
    };
    // The Akamai names fold onto the plain case for staging, uat and test, but production has no
    // such alias. Text is matched whole: letter case counts and spaces are not trimmed.
    const std::vector<Case> cases = {
        {"production", VelkEnvironmentType::production},
        {"staging", VelkEnvironmentType::staging},
        {"stagingAkamai", VelkEnvironmentType::staging},
        {"uat", VelkEnvironmentType::uat},
        {"uatAkamai", VelkEnvironmentType::uat},
        {"test", VelkEnvironmentType::test},
        {"testAkamai", VelkEnvironmentType::test},
        {"Production", std::nullopt},
        {"productionAkamai", std::nullopt},
        {" staging", std::nullopt},
        {"staging ", std::nullopt},
        {"TEST", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velkEnvironmentTypeFromRawValue(c.text), c.parsed) << c.text;
}

TEST(VelkEnvironmentTypeTest, TextValuesAreTheCasesOwn) {
    // A round trip loses the alias: "uatAkamai" parses to uat, which writes back as "uat".
    EXPECT_EQ(rawValue(*velkEnvironmentTypeFromRawValue("uatAkamai")), "uat");
    EXPECT_EQ(rawValue(*velkEnvironmentTypeFromRawValue("testAkamai")), "test");
    EXPECT_EQ(velkEnvironmentTypeFromRawValue("staging"), velkEnvironmentTypeFromRawValue("stagingAkamai"));
    // Both names give the same case, so they must also hash alike to meet in one entry of an
    // unordered container.
    EXPECT_EQ(std::hash<VelkEnvironmentType>{}(*velkEnvironmentTypeFromRawValue("staging")),
              std::hash<VelkEnvironmentType>{}(*velkEnvironmentTypeFromRawValue("stagingAkamai")));
    const auto cases = platform::allCases<VelkEnvironmentType>();
    // Checked with ASSERT because cases[3] is read below; adding an environment fails here first.
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0], VelkEnvironmentType::production);
    EXPECT_EQ(cases[3], VelkEnvironmentType::test);
}

TEST(VelkParentalFilterTypeTest, HashesByPosition) {
    // The hash is the case's position, 0 to 3, so reordering the enum changes it. The std::hash
    // form must give the same numbers as hashValue.
    EXPECT_EQ(hashValue(VelkParentalFilterType::allChannels), 0u);
    EXPECT_EQ(hashValue(VelkParentalFilterType::zinnetOnly), 1u);
    EXPECT_EQ(hashValue(VelkParentalFilterType::tumboOnly), 2u);
    EXPECT_EQ(std::hash<VelkParentalFilterType>{}(VelkParentalFilterType::zinnetAndTumboOnly), 3u);
    std::unordered_set<VelkParentalFilterType> set{VelkParentalFilterType::tumboOnly,
                                                   VelkParentalFilterType::tumboOnly};
    EXPECT_EQ(set.size(), 1u);
}

TEST(ChannelIDsTest, Table) {
    struct Row {
        ChannelIDs channel;
        const char* text;
        // Optional because the unknown channel has a text but neither a name nor a module.
        std::optional<std::string_view> name;
        std::optional<std::string_view> module;
    };
    const std::vector<Row> rows = {
        {ChannelIDs::orrin, "velk1", "Orrin", "AzYsKIEBERi3YwAIAy9B"},
        {ChannelIDs::maleo, "velk2", "Maleo", "brguKIEBti7lYNaE1yVj"},
        {ChannelIDs::kestra, "news", "Kestra", "SDozKIEBLZPy1gf2Lt4A"},
        {ChannelIDs::zinnet, "velk3", "Zinnet", "dpOU8X8BXebPDaYFF9fU"},
        {ChannelIDs::tumbo, "velk4kids", "Tumbo", "cmWR8X8BVrmWvJyx2xJF"},
        {ChannelIDs::pellan, "velkarts", "Pellan", "YsoxKIEBAB7ILFkxSQ_B"},
        {ChannelIDs::unknown, "unknown", std::nullopt, std::nullopt},
    };
    const auto all = platform::allCases<ChannelIDs>();
    // Guards the indexing below, and makes a new channel fail until it has a row.
    ASSERT_EQ(all.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.text);
        EXPECT_EQ(all[i], r.channel);
        EXPECT_EQ(rawValue(r.channel), r.text);
        EXPECT_EQ(fromRawValue<ChannelIDs>(r.text), r.channel);
        EXPECT_EQ(channelName(r.channel), r.name);
        EXPECT_EQ(recommendationsModuleId(r.channel), r.module);
    }
    // Here "kestra" and "orrin" are case names, while the texts that parse to them are "news" and
    // "velk1".
    for (const char* text : {"VELK1", "Velk3", "kestra", "orrin", " news", ""})
        EXPECT_FALSE(fromRawValue<ChannelIDs>(text)) << text;
}

TEST(CategoryIDsTest, Table) {
    struct Row {
        CategoryIDs category;
        const char* text;
        const char* module;
    };
    const std::vector<Row> rows = {
        {CategoryIDs::home, "home", "VmxkkHsBuyCyTSSjNWxP"},
        {CategoryIDs::drama, "drama", "CsozKIEBAB7ILFkx9CWV"},
        {CategoryIDs::comedyAndEntertainment, "comedy", "_OQ0KIEB5PKJZCVA5kLZ"},
        {CategoryIDs::newsAndCurrentAffairs, "news", "SDozKIEBLZPy1gf2Lt4A"},
        {CategoryIDs::documentary, "docs", "2C01KIEB912C2bSctupR"},
        {CategoryIDs::lifestyle, "lifestyle", "xC03KIEB912C2bScjfuO"},
        {CategoryIDs::movies, "film", "4o45KIEBX1syaK0yuHMs"},
        {CategoryIDs::family, "family-viewing", "_ok7KIEBfHKHj2IsJKWX"},
        {CategoryIDs::education, "education", "8848KIEBZsfXWyELDSBp"},
        {CategoryIDs::artsAndCulture, "arts", "YsoxKIEBAB7ILFkxSQ_B"},
        {CategoryIDs::music, "music", "rCXo7IIBfoYzdOS8o9uy"},
        {CategoryIDs::history, "history", "VA026IIB9igQvIjdJm54"},
        {CategoryIDs::science, "science", "07g-KIEBti7lYNaEZ72x"},
        {CategoryIDs::talkAndInterview, "panel", "wzY_KIEBERi3YwAIrugg"},
        {CategoryIDs::sport, "sport", "RC5BKIEB912C2bSc027v"},
        {CategoryIDs::indigenous, "indigenous", "4LhEKIEBti7lYNaEH_Ph"},
        {CategoryIDs::regionalAreas, "regional", "LORFKIEB5PKJZCVAo-6s"},
    };
    const auto all = platform::allCases<CategoryIDs>();
    // One more than the table: unknown has no module id to put in a row and is checked after the
    // loop. Since the rows line up from index 0, the extra case sits at the end.
    ASSERT_EQ(all.size(), rows.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.text);
        EXPECT_EQ(all[i], r.category);
        EXPECT_EQ(fromRawValue<CategoryIDs>(r.text), r.category);
        EXPECT_EQ(recommendationsModuleId(r.category), r.module);
        // Looks at the table's own text, so a module id cut short while editing a row is caught
        // even if the enum has the same slip.
        EXPECT_EQ(std::string_view(r.module).size(), 20u);
    }
    // The text "unknown" parses to a real case, whereas a text that is not listed gives no value
    // at all.
    EXPECT_EQ(fromRawValue<CategoryIDs>("unknown"), CategoryIDs::unknown);
    EXPECT_FALSE(recommendationsModuleId(CategoryIDs::unknown));
    // Case names and letter-case variants are not slugs.
    for (const char* text : {"comedyAndEntertainment", "Drama", "movies", "family"})
        EXPECT_FALSE(fromRawValue<CategoryIDs>(text)) << text;
}

TEST(RecommendationIdentifiersTest, OneTextNamesAChannelAndACategoryWithSharedModules) {
    // The same text gives a different identifier depending on the enum asked, so a stored "news"
    // means nothing without knowing which kind it is. The module ids do agree, both here and for
    // pellan and the arts category.
    EXPECT_EQ(fromRawValue<ChannelIDs>("news"), ChannelIDs::kestra);
    EXPECT_EQ(fromRawValue<CategoryIDs>("news"), CategoryIDs::newsAndCurrentAffairs);
    EXPECT_EQ(recommendationsModuleId(ChannelIDs::kestra),
              recommendationsModuleId(CategoryIDs::newsAndCurrentAffairs));
    EXPECT_EQ(recommendationsModuleId(ChannelIDs::pellan),
              recommendationsModuleId(CategoryIDs::artsAndCulture));
}

TEST(ShowRecsModulesTest, Table) {
    // The raw values are the module ids themselves, so parsing takes an id and rejects the case's
    // name, as the last check shows.
    EXPECT_EQ(rawValue(ShowRecsModules::defaultModuleId), "Hw8424cBd533GYbx2S23");
    EXPECT_EQ(rawValue(ShowRecsModules::inplayerRecsModuleId), "7weCUYkBsBVFT3EOjnPt");
    EXPECT_EQ(fromRawValue<ShowRecsModules>("7weCUYkBsBVFT3EOjnPt"), ShowRecsModules::inplayerRecsModuleId);
    EXPECT_FALSE(fromRawValue<ShowRecsModules>("defaultModuleId"));
}

TEST(VelkWatchlistExperimentOneTest, WordingsOfBothGroups) {
    struct Row {
        const char* property;
        // A member pointer lets one loop read the same property from both groups. A property added
        // to the table must be a const getter without parameters that returns std::string.
        std::string (VelkWatchlistExperimentOne::*read)() const;
        const char* variant;
        const char* control;
    };
    using E = VelkWatchlistExperimentOne;
    // The control wording differs between shown and spoken text, "Watchlist" against "watch list",
    // so the accessibility rows are not copies of the ones before them. The variant says
    // "Favourite" both before and after the action, while control changes from "Add to Watchlist"
    // to "Remove from Watchlist".
    const std::vector<Row> rows = {
        {"title", &E::title, "Favourites", "Watchlist"},
        {"titleA11yText", &E::titleA11yText, "Favourites", "watch list"},
        {"actionText", &E::actionText, "Favourite", "Add to Watchlist"},
        {"actionCompletedText", &E::actionCompletedText, "Favourite", "Remove from Watchlist"},
        {"actionA11yText", &E::actionA11yText, "Add to Favourites", "Add to watch list"},
        {"actionCompletedA11yText", &E::actionCompletedA11yText, "Remove from Favourites",
         "Remove from watch list"},
        {"addedNotificationText", &E::addedNotificationText, "Program added to Favourites",
         "Program added to Watchlist"},
        {"removedNotificationText", &E::removedNotificationText, "Program removed from Favourites",
         "Program removed from Watchlist"},
        {"addedNotificationA11yText", &E::addedNotificationA11yText, "Program added to Favourites",
         "Program added to watch list"},
        {"removedNotificationA11yText", &E::removedNotificationA11yText, "Program removed from Favourites",
         "Program removed from watch list"},
        {"variant", &E::variant, "variant_a", "control"},
    };
    // True selects the variant group and false the control group.
    const E variant(true), control(false);
    for (const auto& r : rows) {
        EXPECT_EQ((variant.*r.read)(), r.variant) << r.property;
        EXPECT_EQ((control.*r.read)(), r.control) << r.property;
    }
    EXPECT_EQ(variant.actionIconAsset(), "heart");
    // With the variant's visible action text the same in both states, the filled heart is what
    // shows that the program was added.
    EXPECT_EQ(variant.actionCompletedIconAsset(), "heart_filled");
    EXPECT_EQ(control.actionIconAsset(), "Plus");
    EXPECT_EQ(control.actionCompletedIconAsset(), "Tick");
}

} // namespace
