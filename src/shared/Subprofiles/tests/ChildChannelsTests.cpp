// What a child is shown: its channels as the page requests' "channel" query, and every entry
// of another channel (or of none) dropped from pages, rails and show lists.
#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Core/tests/ScopedShownChannels.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using subprofiletest::child;
using subprofiletest::profile;

class ChildChannelsTest : public testing::MainQueueTest {
protected:
    // Made with create() and not taken from shared(), so each test has its own manager and an
    // active sub-profile set in one test doesn't reach the next.
    std::shared_ptr<SubprofilesManager> manager =
        SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(),
                                   std::make_shared<coretest::FixedConfigProvider>());
};

// The titles of a page's featured entries and rails, "featured: a b | rail: c".
std::string titlesOf(const restkit::Category& page) {
    // An entry without a title shows as "?", and an empty collection as its title and colon alone.
    // The highlight item is not included, so the tests check it separately.
    auto list = [](const restkit::MixedCollection& c) {
        std::string out = c.title + ":";
        for (const auto& item : c.items())
            out += " " + item->title().value_or("?");
        return out;
    };
    std::string out = list(page.featuredCollection);
    for (const auto& rail : page.collections)
        out += " | " + list(rail);
    return out;
}

// Takes one manager through the rows in turn and checks that the gate's channels, its query and a
// newly made request context agree for each.
TEST_F(ChildChannelsTest, TheActiveSubprofileGivesItsChannelsAndQuery) {
    struct Case {
        const char* name;
        std::optional<restkit::Subprofile> active;
        ShownChannels channels;
        std::optional<std::string> query;
    };
    // The fallback the last row expects; its order shows again in that row's query,
    // "velk3,velk4kids".
    const std::vector<std::string> children{"velk3", "velk4kids"};
    // No channels means no restriction, so an adult's stored filter has no effect. In the "both"
    // row the stored "velk4kids, velk3" becomes two ids without the space, in stored order, and
    // the query joins them with a bare comma.
    const Case cases[] = {
        {"nobody", std::nullopt, std::nullopt, std::nullopt},
        {"adult", profile("a", {.isChild = false, .channelFilter = "velk4kids"}), std::nullopt, std::nullopt},
        {"child", child("k", "velk4kids"), std::vector<std::string>{"velk4kids"}, "velk4kids"},
        {"both", child("k", "velk4kids, velk3"), std::vector<std::string>{"velk4kids", "velk3"}, "velk4kids,velk3"},
        // No valid channel: the manager falls back to the children's channels, never to all.
        {"invalid", child("k", "tovix1"), children, "velk3,velk4kids"},
    };
    // The one source reads this manager, as it reads the shared one in the app.
    auto source = coretest::scopedShownChannels([manager = manager] { return ChildGate::of(manager)->channels(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parental ids are recomputed within this call, so the checks can follow at once
        // without running the main queue. Each assignment must also replace what the row before
        // left behind.
        manager->setActiveSubprofile(c.active);
        EXPECT_EQ(ChildGate::of(manager)->channels(), c.channels);
        EXPECT_EQ(ChildGate::of(manager)->channelQuery(), c.query);
        // Every catalogue request made now asks for them, without a word of its own.
        EXPECT_EQ(TovixAPIContext().channelFilter, c.query);
    }
    // A child whose list is empty sees nothing, and asks for a channel no entry has.
    EXPECT_EQ(channelQuery(std::vector<std::string>{}), "none");
}

// The page has an entry in each place the filter must reach: the featured items, the highlight
// item and the rails. It also has an entry without a channel and a rail that is empty from the
// start.
TEST_F(ChildChannelsTest, EntriesOfOtherChannelsLeaveThePageAndItsRails) {
    auto page = platform::json::decode<restkit::Category>(std::string_view(R"({
        "title": "Home", "_links": {"self": {"href": "/home"}},
        "_embedded": {
            "featuredCollection": {"title": "Featured", "items": [
                {"title": "Harbour Lights", "channel": "tovix1"}, {"title": "Small Wonders", "channel": "velk4kids"}],
                "_embedded": {"highlightItem": {"title": "River Town", "channel": "tovix2"}}},
            "collections": [
                {"title": "Mixed", "items": [{"title": "Paper Boats", "channel": "velk4kids"},
                                             {"title": "Night Desk", "channel": "news"}, {"title": "No channel"}]},
                {"title": "Adults", "items": [{"title": "Big Night", "channel": "tovix1"}]},
                {"title": "Filled by the app", "items": []}]}})"));
    ASSERT_TRUE(page) << page.error().localizedDescription();
    // Taken before any filtering, as the measure for the adult's unchanged page.
    const std::string all = titlesOf(page.value());

    // keepShown changes its argument in place, so each audience starts from a new copy of the
    // decoded page.
    auto adult = page.value();
    keepShown(adult, std::nullopt);
    EXPECT_EQ(titlesOf(adult), all) << "an adult keeps everything";
    EXPECT_TRUE(adult.featuredCollection.highlightItem);

    auto kids = page.value();
    keepShown(kids, std::vector<std::string>{"velk4kids"});
    // "Harbour Lights" leaves the featured items, and "Night Desk" and the entry without a channel
    // leave "Mixed". "Adults" loses its only entry and goes as a whole, while "Filled by the app",
    // which arrived empty, has to stay.
    EXPECT_EQ(titlesOf(kids), "Featured: Small Wonders | Mixed: Paper Boats | Filled by the app:");
    EXPECT_FALSE(kids.featuredCollection.highlightItem);

    auto none = page.value();
    keepShown(none, std::vector<std::string>{});
    // With no channel allowed "Mixed" goes too, but the featured collection stays in place without
    // entries.
    EXPECT_EQ(titlesOf(none), "Featured: | Filled by the app:");

    std::vector<restkit::Show> shows;
    // The items are held through base pointers, so the shows are picked out by cast and copied
    // into the plain list that this form of keepShown filters.
    for (const auto& item : page.value().collections[0].items())
        if (auto show = std::dynamic_pointer_cast<const restkit::Show>(item))
            shows.push_back(*show);
    // Makes sure all three entries of "Mixed" were decoded as shows; otherwise the filter below
    // would have less to drop and prove less.
    ASSERT_EQ(shows.size(), 3u);
    keepShown(shows, std::vector<std::string>{"velk4kids"});
    // Stops the test here on a wrong size, since the next line reads the first element.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].title(), "Paper Boats");
}

// The index loses the shows (and their summaries) of other channels, and the groups they
// leave empty; a search hit goes by its "channel"; a rail a child's channels emptied is not drawn.
TEST_F(ChildChannelsTest, TheIndexSearchHitsAndRailsGoByTheirChannels) {
    // The groups cover the outcomes for a velk4kids child: "H" and "N" hold nothing to keep, one
    // of them with a show without a channel, and "S" mixes a kept show with a dropped one.
    auto index = platform::json::decode<restkit::ShowsIndex>(std::string_view(R"({"items": [
        {"name": "H", "items": [{"_entity": "show", "title": "Harbour Lights", "channel": "tovix1",
                                 "_links": {"self": {"href": "/show/harbour-lights"}}}]},
        {"name": "N", "items": [{"_entity": "show", "title": "Night Desk", "channel": "news"},
                                {"_entity": "show", "title": "No channel"}]},
        {"name": "S", "items": [{"_entity": "show", "title": "Small Wonders", "channel": "velk4kids"},
                                {"_entity": "show", "title": "Second Helpings", "channel": "tovix2"}]}]})"));
    ASSERT_TRUE(index) << index.error().localizedDescription();
    // Ends each group with a semicolon, so a group left without shows would still be visible as
    // "H:;".
    auto names = [](const restkit::ShowsIndex& i) {
        std::string out;
        for (const auto& group : i.groups) {
            out += group.groupingName + ":";
            for (const auto& show : group.shows)
                out += " " + show.title().value_or("?");
            out += ";";
        }
        return out;
    };
    auto adult = index.value();
    keepShown(adult, std::nullopt);
    EXPECT_EQ(names(adult), "H: Harbour Lights;N: Night Desk No channel;S: Small Wonders Second Helpings;");
    auto kids = index.value();
    keepShown(kids, std::vector<std::string>{"velk4kids"});
    EXPECT_EQ(names(kids), "S: Small Wonders;");
    auto none = index.value();
    keepShown(none, std::vector<std::string>{});
    // Not even a group name remains, unlike the page above, where the featured collection and the
    // rail for the app stay.
    EXPECT_EQ(names(none), "");

    struct Hit {
        const char* name;
        platform::AnyMap hit;
        // The answer expected for a child limited to velk4kids; the other two audiences get the
        // same answer in each row.
        bool kit;
    };
    // Only a text equal to an allowed channel passes. A missing channel, a number and an empty
    // text are refused like another channel, so a malformed hit stays hidden from a child.
    const Hit hits[] = {
        {"a children's hit", {{"channel", "velk4kids"}}, true},
        {"a grown-ups' hit", {{"channel", "tovix1"}}, false},
        {"a hit without a channel", {{"title", "Night Desk"}}, false},
        {"a channel that is no text", {{"channel", 4}}, false},
        {"an empty channel", {{"channel", ""}}, false},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(isShownHit(h.hit, std::vector<std::string>{"velk4kids"}), h.kit);
        // Without a restriction even the malformed hits are shown, and with an empty list even the
        // children's hit is refused.
        EXPECT_TRUE(isShownHit(h.hit, std::nullopt));
        EXPECT_FALSE(isShownHit(h.hit, std::vector<std::string>{}));
    }

    // Stands for a rail whose entries were all filtered out. The same empty collection is drawn or
    // not depending on the channels alone.
    restkit::MixedCollection emptied("Featured", std::nullopt, {});
    EXPECT_FALSE(isDrawn(emptied, std::vector<std::string>{"velk4kids"})) << "no blank strip for a child";
    EXPECT_TRUE(isDrawn(emptied, std::nullopt)) << "an adult's page is drawn as it comes";
}

} // namespace
