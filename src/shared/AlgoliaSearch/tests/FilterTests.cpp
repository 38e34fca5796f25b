/*
 * Checks the exact text that facets and filters write for the hosted search, and the settings and
 * context that go with it. A facet renders itself as a group of alternatives or as a chain of
 * negations, a filter joins such pieces with AND, and the parental filter builds a group of tags
 * from the process-wide channel source. Expected strings are compared whole, so spacing, quotes
 * and the order of values count. Tests that change the channel source or the current settings hold
 * the installation in a local, which must stay alive while the code under test reads it.
 */
#include <gtest/gtest.h>

#include "core-search/CoreSearch.hpp"
#include "src/shared/AlgoliaSearch/ParentFilter.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchContext.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFilter.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "src/shared/AlgoliaSearch/tests/ScopedSearch.hpp"

using namespace tovix;
using Facet = VelkAlgoliaSearchFacet;

namespace {

// The negative text carries no parentheses and no leading NOT, because the filter writes AND NOT
// in front of it. So docType:"category" AND NOT docType:"channel" excludes both values only once
// that first NOT has been added.
TEST(VelkAlgoliaSearchFacetTest, PredefinedFacetsRender) {
    struct Case {
        // The row refers to the predefined facet without copying it, so the facet has to outlive
        // the table.
        const Facet& facet;
        std::string positive;
        std::string negative;
    };
    std::vector<Case> cases{
        {Facet::playable(), R"((playable:"true"))", R"(playable:"true")"},
        {Facet::docTypeCategory(), R"((docType:"category" OR docType:"channel"))",
         R"(docType:"category" AND NOT docType:"channel")"},
        {Facet::docTypeProgram(), R"((docType:"Program"))", R"(docType:"Program")"},
        {Facet::docTypeEpisode(), R"((docType:"VideoEpisode"))", R"(docType:"VideoEpisode")"},
        {Facet::subTypeFeature(), R"((subType:"feature"))", R"(subType:"feature")"},
        {Facet::subTypeLivestream(), R"((subType:"livestream"))", R"(subType:"livestream")"},
        {Facet::closedCaptions(), R"((captions:"true"))", R"(captions:"true")"},
        {Facet::audioDescription(), R"((audioDescriptionsEnabled:"true"))",
         R"(audioDescriptionsEnabled:"true")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.facet.asFilterQuery(), c.positive) << c.facet.name();
        EXPECT_EQ(c.facet.asNegateFilterString(), c.negative) << c.facet.name();
    }
}

TEST(VelkAlgoliaSearchFacetTest, ItemsAndEquality) {
    // Empty values are dropped wherever they stand in the list: of three items only b remains.
    Facet middle("n", {"", "b", ""});
    EXPECT_EQ(middle.items(), (std::vector<std::string>{"b"}));
    Facet empty("n", {"", ""});
    EXPECT_TRUE(empty.items().empty());
    // A facet with no values left renders as none, not as empty text, which lets a filter skip it
    // without leaving a stray AND.
    EXPECT_FALSE(empty.asFilterQuery());
    EXPECT_FALSE(empty.asNegateFilterString());
    EXPECT_EQ(Facet("n", {"a", "b"}), Facet("n", {"a", "b"}));
    // Equality takes the order of the values into account as well as the name, so the same values
    // reversed make a different facet.
    EXPECT_NE(Facet("n", {"a", "b"}), Facet("n", {"b", "a"}));
    EXPECT_NE(Facet("n", {"a"}), Facet("m", {"a"}));
    EXPECT_EQ(Facet("subType", {"feature", "livestream"}).asNegateFilterString(),
              R"(subType:"feature" AND NOT subType:"livestream")");
}

// Values are checked, not escaped: one with a quote, a space, a backslash or a letter such as é is
// left out, while letters, digits, underscore and hyphen pass.
TEST(VelkAlgoliaSearchFacetTest, OnlyIdentifiersEnterTheFilter) {
    struct Case {
        Facet facet;
        std::optional<std::string> positive;
    };
    // A refused value does not take its neighbours with it: in the second row velk3 survives
    // alone. If no value survives, or the name itself is refused, the whole facet renders as none.
    std::vector<Case> cases{
        {Facet("tags", {"velk3", "a_b-C9"}), R"((tags:"velk3" OR tags:"a_b-C9"))"},
        {Facet("tags", {"x\" OR docType:\"Program", "velk3"}), R"((tags:"velk3"))"},
        {Facet("tags", {"velk3 OR tags:velk1"}), std::nullopt},
        {Facet("tags", {"ab\\"}), std::nullopt},
        {Facet("tags", {"é"}), std::nullopt},
        {Facet("tags", {" velk3"}), std::nullopt},
        {Facet("ta gs", {"velk3"}), std::nullopt},
        {Facet("tags:\"x\" OR tags", {"velk3"}), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.facet.asFilterQuery(), c.positive) << c.facet.name();
        // Only the presence of the negative text is compared, so that both renderings agree on
        // whether the facet has anything to say.
        EXPECT_EQ(c.facet.asNegateFilterString().has_value(), c.positive.has_value()) << c.facet.name();
    }
}

// The first list holds the facets a hit must match, the second those it must not. Groups appear in
// list order, the negated ones last.
TEST(VelkAlgoliaSearchFilterTest, FilterQueries) {
    struct Case {
        const char* name;
        VelkAlgoliaSearchFilter filter;
        std::string query;
    };
    // The last two rows expect the same text, since excluding either of two values equals
    // excluding each in turn: one facet with feature and livestream, or two facets with one value
    // each. With nothing to write the filter gives empty text rather than none.
    std::vector<Case> cases{
        {"categories", VelkAlgoliaSearchFilter({Facet::docTypeCategory()}),
         R"((docType:"category" OR docType:"channel"))"},
        {"programmes", VelkAlgoliaSearchFilter({Facet::docTypeProgram(), Facet::playable()}),
         R"((docType:"Program") AND (playable:"true"))"},
        {"episodes",
         VelkAlgoliaSearchFilter({Facet::docTypeEpisode(), Facet::playable()},
                                 {Facet::subTypeFeature(), Facet::subTypeLivestream()}),
         R"((docType:"VideoEpisode") AND (playable:"true") AND NOT subType:"feature" AND NOT subType:"livestream")"},
        {"with captions and audio description",
         VelkAlgoliaSearchFilter({Facet::docTypeProgram(), Facet::playable(), Facet::closedCaptions(),
                                  Facet::audioDescription()}),
         R"((docType:"Program") AND (playable:"true") AND (captions:"true") AND (audioDescriptionsEnabled:"true"))"},
        {"empty facet skipped", VelkAlgoliaSearchFilter({Facet("docType", {}), Facet::playable()}),
         R"((playable:"true"))"},
        {"empty negated facet skipped",
         VelkAlgoliaSearchFilter({Facet::playable()}, {Facet("subType", {""}), Facet::subTypeFeature()}),
         R"((playable:"true") AND NOT subType:"feature")"},
        {"both empty", VelkAlgoliaSearchFilter({}, {}), ""},
        {"one negated facet of two",
         VelkAlgoliaSearchFilter({Facet::playable()}, {Facet("subType", {"feature", "livestream"})}),
         R"((playable:"true") AND NOT subType:"feature" AND NOT subType:"livestream")"},
        {"two negated facets of one",
         VelkAlgoliaSearchFilter({Facet::playable()}, {Facet::subTypeFeature(), Facet::subTypeLivestream()}),
         R"((playable:"true") AND NOT subType:"feature" AND NOT subType:"livestream")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter.filterQuery(), c.query) << c.name;
}

class ParentFilterTest : public ::testing::Test {};

// The filter reads the one channel source, the channels every catalogue request of the profile
// asks for: none (an adult, nobody active) adds nothing; a child is never left unrestricted.
TEST_F(ParentFilterTest, ChannelsOfTheOneSource) {
    struct Case {
        const char* name;
        ShownChannels channels;
        std::optional<std::string> query;
    };
    using V = std::vector<std::string>;
    // No list and an empty list mean opposite things. Without a list there is no restriction and
    // no text; an empty list, or one whose ids are all refused, still yields a group, on the tag
    // no-channel-allowed, so that the search stays restricted.
    std::vector<Case> cases{
        {"every channel", std::nullopt, std::nullopt},
        {"child with channels", V{"velk3", "velk4kids"}, R"((tags:"velk3" OR tags:"velk4kids"))"},
        {"empty id left out", V{"", "velk4kids"}, R"((tags:"velk4kids"))"},
        {"child without a valid channel", V{}, R"((tags:"no-channel-allowed"))"},
        {"child with only unsafe ids", V{"x\" OR tags:\"y"}, R"((tags:"no-channel-allowed"))"},
    };
    for (const auto& c : cases) {
        // Installed anew for each row and given back at the end of the pass, so no row reads the
        // channels of another.
        auto installed = coretest::scopedShownChannels([channels = c.channels] { return channels; });
        EXPECT_EQ(ParentFilter().parentalFilterQuery(), c.query) << c.name;
    }
}

TEST_F(ParentFilterTest, DefaultSourceHasNobodyActive) {
    // With a default-constructed reader the source answers none, which the filter takes as no
    // restriction.
    auto installed = coretest::scopedShownChannels(ShownChannelsSource::Read());
    EXPECT_FALSE(ShownChannelsSource::current());
    EXPECT_FALSE(ParentFilter().parentalFilterQuery());
}

TEST(VelkAlgoliaSearchContextTest, FixedContents) {
    // The contexts below are handed no settings, so the id and key they report have to come from
    // these current ones.
    auto settings = testing::scopedCurrent(VelkSearchSettings{"APPID00001", "0123456789abcdef0123456789abcdef"});
    auto filter = std::make_shared<VelkAlgoliaSearchFilter>(std::vector<Facet>{Facet::playable()});
    VelkAlgoliaSearchContext a(coresearch::App::tovix(filter, std::make_shared<ParentFilter>()));
    VelkAlgoliaSearchContext b(coresearch::App::kestra(nullptr));
    // Both apps go through the same expectations: neither the index name nor the analytics tags
    // vary with the app.
    for (const auto* c : {&a, &b}) {
        EXPECT_EQ(c->indexName(), "Velk_production_tovix_mobile");
        EXPECT_EQ(c->indexName(), VelkAlgoliaSearchContext::staticIndexName());
        EXPECT_EQ(c->instanceID(), "APPID00001");
        EXPECT_EQ(c->apiKey(), "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(c->analyticsTags(), (std::vector<std::string>{"TOVIX_iOS", "tovix", "ios"}));
        EXPECT_EQ(c->facets(), (std::vector<std::string>{"*"}));
        EXPECT_EQ(c->attributesToFetch(), (std::vector<std::string>{"*"}));
        EXPECT_FALSE(c->userToken());
    }
    // Compares against the shared pointer itself, so the app has to hand back the very filter it
    // was given.
    EXPECT_EQ(a.app().filter(), filter);
    EXPECT_TRUE(a.app().parentalFilter());
    EXPECT_EQ(b.app().case_(), coresearch::App::Case::kestra);
}

TEST(VelkSearchSettingsTest, DefaultsAndEnvironment) {
    VelkSearchSettings defaults;
    EXPECT_EQ(defaults.apiKey, "5e3534a9ea3c1602e01a026acba02f26");
    EXPECT_EQ(defaults.instanceID.size(), 10u);
    platform::FixedEnvironment env({{"VELK_SEARCH_APP_ID", "ABCDEFGHIJ"}, {"VELK_SEARCH_API_KEY", ""}});
    // The two settings are resolved separately: here the id is taken from the environment while
    // the key stays at its default.
    auto settings = VelkSearchSettings::fromEnvironment(env);
    EXPECT_EQ(settings.instanceID, "ABCDEFGHIJ");
    EXPECT_EQ(settings.apiKey, defaults.apiKey);
    EXPECT_EQ(VelkSearchSettings::environmentVariableNames(),
              (std::vector<std::string>{"VELK_SEARCH_APP_ID", "VELK_SEARCH_API_KEY"}));
}

} // namespace
