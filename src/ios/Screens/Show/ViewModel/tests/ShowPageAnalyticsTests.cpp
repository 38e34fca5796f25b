// How the show page describes itself for its screen view, before and after its show loads, and
// the impression context of its More Like This rail.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ios/Screens/Show/ViewModel/tests/ShowPageTestSupport.hpp"

namespace tovix::showvmtest {
namespace show_page_analytics_tests {
namespace {

// The fixture's page() wraps an optional show in a page with a configuration that has no remote
// values. The tests then read the page's analytics values one by one, or through the two contexts
// built for the screen view and the rail.
class ShowPageAnalytics : public ShowModelsTest {
protected:
    std::shared_ptr<Page> page(std::optional<Show> loaded) {
        auto p = Page::with(std::move(loaded));
        p->config = configWithRemoteValues({});
        return p;
    }
};

TEST_F(ShowPageAnalytics, BeforeTheShowLoadsOnlyTheFixedValuesArePresent) {
    auto p = page(std::nullopt);
    EXPECT_FALSE(p->programId());
    EXPECT_FALSE(p->id());
    EXPECT_FALSE(p->renderContextId());
    EXPECT_FALSE(p->href());
    EXPECT_FALSE(p->canonicalUrl());
    EXPECT_FALSE(p->uri());
    EXPECT_FALSE(p->gTitle());
    EXPECT_FALSE(p->programName());
    // Without a show this is the text "false", not an absent value. Absence is kept for a show
    // that has descriptions but no coverage information.
    EXPECT_EQ(p->audioDescriptionAvailable(), "false");
    EXPECT_EQ(p->screenType(), "Show");
    EXPECT_EQ(p->contentType(), "show");
    EXPECT_EQ(p->contentSource(), "tovix");
    EXPECT_EQ(p->renderContextType(), analytics::MediaType::Show);
}

// One self link leads to two addresses, the web one and the app one. Each is optional because a
// show without a self link has neither.
struct PathCase {
    const char* name;
    std::optional<std::string> selfHref;
    std::optional<std::string> canonical;
    std::optional<std::string> uri;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class PageAddresses : public ShowPageAnalytics, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PageAddresses, OnlyALeadingSlashLeavesThePagePath) {
    const auto& c = GetParam();
    auto p = page(show([&](Show::Fields& f) { f.selfHref = c.selfHref; }));
    EXPECT_EQ(p->href(), c.selfHref) << "the link exactly as loaded";
    EXPECT_EQ(p->canonicalUrl(), c.canonical);
    EXPECT_EQ(p->uri(), c.uri);
}

INSTANTIATE_TEST_SUITE_P(
    SelfLinks, PageAddresses,
    ::testing::Values(
        PathCase{"LeadingSlash", "/show/rivers", "https://www.tovix.test/show/rivers", "tovix://show/rivers"},
        PathCase{"NoLeadingSlash", "show/rivers", "https://www.tovix.test/show/rivers",
                 "tovix://show/rivers"},
        PathCase{"OnlyTheFirstSlash", "//show", "https://www.tovix.test//show", "tovix:///show"},
        PathCase{"NoSelfLink", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowPageAnalytics, ALoadedShowGivesItsIdTitleAndReferrer) {
    auto p = page(show());
    // The referrer is set after the page is made, and the page must hand back this same value.
    p->referrer =
        analytics::LinkReferrer(analytics::MediaType::Show, "42", analytics::ContentSource::tovix, 0, "Rail",
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt);
    EXPECT_EQ(p->programId(), "42");
    EXPECT_EQ(p->id(), "42");
    EXPECT_EQ(p->renderContextId(), "42");
    EXPECT_EQ(p->gTitle(), "Rivers");
    EXPECT_EQ(p->programName(), "Rivers");
    EXPECT_EQ(p->linkReferrer(), p->referrer);
    EXPECT_EQ(p->velkConfig(), p->config);
    // The two fields are emptied in different ways: the id is missing, while the title is present
    // but has no characters. Both must be reported as absent.
    auto empty = page(show([](Show::Fields& f) {
        f.showId.reset();
        f.title = "";
    }));
    EXPECT_FALSE(empty->programId());
    EXPECT_FALSE(empty->gTitle()) << "an empty title counts as none";
}

// The audio description tests of the main video have an AudioCase with other fields. The unnamed
// namespace keeps each one local to its source, and the named one around it keeps them apart even
// if both sources are compiled as one unit.
struct AudioCase {
    const char* name;
    bool available;
    std::optional<restkit::AudioDescriptionInfo> info;
    std::optional<std::string> expected;
};
void PrintTo(const AudioCase& c, std::ostream* os) {
    *os << c.name;
}

class PageAudioDescription : public ShowPageAnalytics, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(PageAudioDescription, AvailableShowsReportTheirCoverage) {
    const auto& c = GetParam();
    auto p = page(show([&](Show::Fields& f) {
        f.audioDescriptionAvailable = c.available;
        f.audioDescriptionsInfo = c.info;
    }));
    EXPECT_EQ(p->audioDescriptionAvailable(), c.expected);
}

// The availability flag is decided first: a show marked unavailable reports "false" although its
// information says partial. An available show without information reports nothing, which must not
// be confused with "false".
INSTANTIATE_TEST_SUITE_P(
    Coverage, PageAudioDescription,
    ::testing::Values(AudioCase{"Partial", true, restkit::AudioDescriptionInfo::partial, "partial"},
                      AudioCase{"All", true, restkit::AudioDescriptionInfo::all, "all"},
                      AudioCase{"AvailableWithoutInfo", true, std::nullopt, std::nullopt},
                      AudioCase{"NotAvailable", false, restkit::AudioDescriptionInfo::partial, "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowPageAnalytics, TheViewersAudioDescriptionSettingIsReadAtEachRead) {
    auto store = VelkLocalStorage::shared();
    // The store is shared by the whole process, so the old setting is kept and written back at the
    // end. The checks between are EXPECT, which carry on after a failure. An ASSERT would return
    // early and leave the changed setting to later tests.
    const bool before = store->audioDescriptionTrack();
    auto p = page(show());
    store->setAudioDescriptionTrack(true);
    EXPECT_EQ(p->audioDescriptionEnabled(), true);
    store->setAudioDescriptionTrack(false);
    EXPECT_EQ(p->audioDescriptionEnabled(), false);
    store->setAudioDescriptionTrack(before);
}

TEST_F(ShowPageAnalytics, TheScreenContextCarriesThePagesValues) {
    // The context must repeat what the page's single values give, such as the title and the
    // canonical address built from the self link.
    auto context = page(show())->screenAnalyticsContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->title(), "Rivers");
    EXPECT_EQ(context->type(), "Show");
    EXPECT_EQ(context->canonicalURLString(), "https://www.tovix.test/show/rivers");
    ASSERT_TRUE(context->renderContext());
    EXPECT_EQ(context->audioDescriptionAvailable(), "false");
}

// ---- the More Like This impression

TEST_F(ShowPageAnalytics, TheRailContextListsTheRelatedShowsInOrder) {
    auto p = page(show());
    // The middle show has no id, which tests whether the list skips such a show or keeps its
    // place.
    p->related = VelkRelatedViewModel::create(
        show(), std::vector<Show>{show([](Show::Fields& f) { f.showId = 7; }),
                                  show([](Show::Fields& f) { f.showId.reset(); }),
                                  show([](Show::Fields& f) { f.showId = 9; })});
    auto context = p->collectionEventContext();
    EXPECT_EQ(context.contentSource, analytics::ContentSource::tovix);
    EXPECT_EQ(context.collectionId, "more-like-this");
    EXPECT_EQ(context.variantId, "");
    EXPECT_EQ(context.moduleId, "more-like-this");
    EXPECT_EQ(context.moduleLabel, "More Like This");
    // The context ends with the show's title, "Rivers", not with the path of its self link, which
    // is in lower case. The rail's card referrers use the same text.
    EXPECT_EQ(context.moduleContext, "tovix://show/Rivers");
    EXPECT_EQ(context.listPosition, 2);
    EXPECT_FALSE(context.launchContext);
    EXPECT_FALSE(context.contentType);
    std::vector<std::string> ids;
    for (const auto& item : context.items) {
        ids.push_back(item.contentId);
        EXPECT_EQ(item.recipeId, "");
        EXPECT_EQ(item.mediaType, analytics::MediaType::Show);
        EXPECT_EQ(item.contentSource, analytics::ContentSource::tovix);
    }
    // The show without an id stays as an empty string, so there are three entries and each item's
    // index still matches its card's position.
    EXPECT_EQ(ids, (std::vector<std::string>{"7", "", "9"}));
}

// Neither a rail nor a show is needed to build the context. The items are empty and the module
// context ends after its prefix, while the collection id and list position stay the same as for a
// loaded page.
TEST_F(ShowPageAnalytics, WithoutRelatedShowsOrAShowTheContextKeepsItsIdentity) {
    auto p = page(std::nullopt);
    auto context = p->collectionEventContext();
    EXPECT_TRUE(context.items.empty());
    EXPECT_EQ(context.moduleContext, "tovix://show/");
    EXPECT_EQ(context.collectionId, "more-like-this");
    EXPECT_EQ(context.listPosition, 2);
}

} // namespace
} // namespace show_page_analytics_tests
} // namespace tovix::showvmtest
