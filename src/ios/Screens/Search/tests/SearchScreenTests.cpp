// The search screen and its coordinator as a viewer uses them, against a small search engine on
// the loopback server (it evaluates the filters the app sends, answers per kind of search, and
// can fail or answer late), with the manual clock and the main-queue pump.
#include <gtest/gtest.h>

#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "services/src/SearchService.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"
#include "src/ios/Screens/Search/VelkSearchCoordinator.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/Quiet.hpp"
#include "src/shared/AlgoliaSearch/tests/ScopedSearch.hpp"
#include "platform/vendor/remoteconfig/tests/ScopedRemoteConfigApp.hpp"

using namespace tovix;
using platform::AnyList;
using platform::AnyMap;
namespace hs = platform::hostedsearch;
namespace ui = platform::ui;

namespace search_screen_tests {
namespace {

// Builds one index record. Captions are off for "p2" alone, so a search narrowed to captioned
// content finds one of the two programmes; the filter tests rely on that difference.
AnyMap hit(std::string id, std::string docType, std::string title, std::string url) {
    return AnyMap{{"objectID", id},   {"docType", docType}, {"title", title}, {"playable", true},
                  {"subType", "episode"}, {"canonicalURL", url}, {"captions", id != "p2"},
                  {"media", AnyMap{{"image", AnyMap{{"thumbnail", AnyMap{{"images", AnyMap{}}}}}}}}};
}

// Answers every query from a fixed index; a kind of search ("category", "Program",
// "VideoEpisode") can be made to fail or to answer late.
class Engine {
public:
    // The query route captures this, so the engine has to outlive the server's last request. The
    // index is filled before the routes are registered and is not changed afterwards, which is why
    // query() reads it without the lock.
    explicit Engine(testing::LoopbackServer& server) {
        index_ = {hit("c1", "category", "drama", "https://x.example/category/drama"),
                  hit("p1", "Program", "Harbour Lights", "https://x.example/show/harbour-lights"),
                  hit("p2", "Program", "Harbour Town", "https://x.example/show/harbour-town"),
                  hit("e1", "VideoEpisode", "Harbour Lights 1", "https://x.example/show/harbour-lights/video/e1")};
        server.handle("POST", "/1/indexes/Velk_production_tovix_mobile/query",
                      [this](const testing::RecordedRequest& r) { return query(r); });
        // Refuses settings requests of whatever method with 403. These requests do not pass
        // through query(), so they never count in asked().
        server.handle("*", "/1/indexes/Velk_production_tovix_mobile/settings", [](const testing::RecordedRequest&) {
            return testing::ScriptedResponse::text(403, R"({"message":"Method not allowed with this API key"})");
        });
        server.handle("POST", "/1/events",
                      [](const testing::RecordedRequest&) { return testing::ScriptedResponse::text(200, "{}"); });
    }
    // The kind of search ("*": every kind) that fails or answers late; set through set(), read with the request's
    // record, so a request counted by asked() has already taken its course.
    std::string failing;
    // Empty, as at the start, selects no kind of search. A test clears the knob once the requests
    // it wants held are recorded, so that the next ones answer at once.
    std::string late;
    // Takes the member itself, as in set(late, "Program"), and writes it under the lock query()
    // holds while reading both knobs.
    void set(std::string& knob, std::string value) {
        std::lock_guard lock(mutex_);
        knob = std::move(value);
    }
    // One received query as its body gave it; a missing field is kept as empty text or page 0.
    struct Asked {
        std::string query, filters;
        std::uint64_t page;
    };
    // Returns a copy made under the lock, so a test can walk the list while further requests are
    // still being recorded.
    std::vector<Asked> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    // Records the request, settles its fate from the knobs, then filters the index and builds the
    // answer.
    testing::ScriptedResponse query(const testing::RecordedRequest& r) {
        auto parsed = platform::json::parseAnyValue(r.body);
        // A body that does not parse, or is not a map, becomes an empty map and so a query with no
        // text, no filters and page 0.
        AnyMap body = parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
        auto filters = body["filters"].asString().value_or("");
        auto text = body["query"].asString().value_or("");
        auto page = body["page"].asUInt().value_or(0);
        // Tells whether this request is of the kind a knob names, by looking for docType:"Program"
        // and the like in the filter text. The closing quote is part of the search, so a longer
        // type name does not match. An empty knob matches nothing.
        auto kind = [&](const std::string& k) {
            return k == "*" || (!k.empty() && filters.find("docType:\"" + k + "\"") != std::string::npos);
        };
        bool fails = false, delayed = false;
        {
            // The record and both knob reads share one lock. Once asked() shows a request,
            // changing a knob can no longer alter how that request ends.
            std::lock_guard lock(mutex_);
            asked_.push_back({text, filters, page});
            fails = kind(failing);
            delayed = kind(late);
        }
        // A failing request is recorded before this point, so settle() counts it like one that
        // succeeds.
        if (fails)
            return testing::ScriptedResponse::text(500, R"({"message":"down"})");
        // The filters the app sent are really evaluated, so a wrong filter string shows up as
        // wrong hits. A string that does not parse finds nothing.
        auto predicate = services::SearchFilter::parse(filters);
        AnyList hits;
        // The typed text matters only when it is "zzqx", which finds nothing. "har" and "harbour"
        // find the same records, and each page repeats the same hits: asking for page 1 after page
        // 0 brings the two programmes again.
        for (const auto& h : index_)
            if (predicate && predicate->matches(h) && text != "zzqx")
                hits.emplace_back(h);
        // Three pages are claimed whatever was found, so pages 1 and 2 can be asked for after page
        // 0. The query id differs from one answer to the next.
        AnyMap answer{{"hits", hits},     {"nbHits", static_cast<std::uint64_t>(hits.size())},
                      {"page", page},     {"nbPages", std::uint64_t{3}},
                      {"hitsPerPage", std::uint64_t{50}}, {"queryID", "q" + std::to_string(++n_)}};
        auto response = testing::ScriptedResponse::text(200, *platform::json::jsonString(answer));
        // Keeps the answer back far longer than a test needs; tests let it go with
        // releaseDelayed() at the moment they want it to arrive.
        if (delayed)
            response.delay = 30;
        return response;
    }
    std::vector<AnyMap> index_;
    mutable std::mutex mutex_;
    std::vector<Asked> asked_;
    // Atomic because it is raised outside the lock, where two answers may be built at the same
    // time.
    std::atomic<int> n_ = 0;
};

// Runs the real coordinator and screen inside a navigation controller and a key window, with
// searches going to the engine. Tests act through the views or the coordinator's intents and then
// settle() on a number of queries.
class SearchScreen : public testing::MainQueueTest {
protected:
    // The card layout, the remote configuration and the search settings are put in place before
    // the coordinator is made, because it creates the screen and owns the searches that use them.
    void SetUp() override {
        MainQueueTest::SetUp();
        registerVelkCardViewLayout();
        // The filter sheet reads the remote configuration: an app with nothing fetched.
        remoteConfigApp_.emplace(platform::remoteconfig::tests::scopedRemoteConfigApp({"velk-search-screen-tests", std::nullopt}));
        // Points the app's searches at the loopback server for as long as this object lives, so it
        // is made before the coordinator and dropped after it.
        search_.emplace(server.baseURL(), VelkSearchSettings{"APPID00001", "5e8a2d4c07b9f13e6a0d58c2b7f4e91a"},
                        ShownChannelsSource::installed());
        coordinator = VelkSearchCoordinator::create(VelkScreenType::search());
        navigation = ui::NavigationController::create(coordinator->vc());
        window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        // The cores' settings updates arrive first, so each query is served on its own.
        server.waitForRequests(3);
        runUntilIdle();
        // Clears the server's own request record. The engine's list is separate and holds queries
        // alone, so a test counts its queries from zero.
        server.clearRequests();
        // Collects the payload of each "Search.Queried" post in order. The size of the list tells
        // how many joins and pages were reported, its entries what they said.
        events = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::string("Search.Queried"), [this](const platform::notifications::Notification& n) {
                queried.push_back(n.userInfo);
            });
    }
    void TearDown() override {
        // Lets held answers go before anything is taken down, so that none is still waiting when
        // the server stops.
        server.releaseDelayed();
        // The window, the navigation controller and the coordinator go while the search settings
        // are still installed, roughly the reverse of the set-up.
        window.reset();
        navigation.reset();
        coordinator.reset();
        // The engine goes before the server: no request may still be answered from it.
        server.stop();
        search_.reset();
        hs::ClickInsights::reset();
        remoteConfigApp_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<platform::remoteconfig::tests::ScopedRemoteConfigApp> remoteConfigApp_;
    std::optional<tovix::tests::ScopedSearch> search_;
    // Types into the bar as the viewer does, then lets time pass.
    void type(const std::string& text, double wait = 0) {
        // The field is tapped only when it is not being edited yet, and cleared so that the new
        // text replaces the old one. With no wait the clock stands still and a scheduled search
        // stays pending.
        auto field = coordinator->vc()->searchBar()->searchTextField();
        if (!field->isEditing())
            field->tap();
        field->clear();
        field->typeText(text);
        if (wait > 0)
            advance(wait);
    }
    // Waits until n queries were answered and their join ran.
    void settle(std::size_t queries) {
        // The number is the total since the test began, not the new queries: after a first full
        // search the second one settles at 6. More queries than asked for also end the wait, so
        // tests that need an exact count check it themselves.
        runUntil([&] { return engine.asked().size() >= queries; });
        // Waiting until all is quiet lets the join run and also gives an unexpected extra request
        // the time to show. A failed ASSERT here leaves settle() only; the calling test goes on.
        ASSERT_TRUE(testing::runUntilQuiet());
    }
    // Reads the state from the screen's view model, so it shows what the join has written there.
    VelkAlgoliaSearchState state() const { return coordinator->vc()->viewModel()->searchState; }
    // The filter sheet the filter button pushes.
    std::shared_ptr<VelkSearchFilterViewHostingController> openFilters() {
        // Presses the real filter button and takes whatever is on top of the navigation stack. The
        // result is null when that is not the filter sheet, so callers assert it before use.
        coordinator->vc()->filterButton()->sendActions(ui::ControlEvents::touchUpInside());
        runUntilIdle();
        return std::dynamic_pointer_cast<VelkSearchFilterViewHostingController>(navigation->topViewController());
    }
    // "har" typed while the late answer the test set is out; the later ones answer at once.
    void typeWhileTheAnswerIsLate() {
        // One second is well past the 0.2 s typing delay, so the full search has started by then.
        type("har", 1);
        // All three queries have to be recorded before the knob is cleared; otherwise one still on
        // its way would answer at once instead of being held.
        runUntil([&] { return engine.asked().size() >= 3; });
        engine.set(engine.late, "");
    }
    std::size_t programmesShown() const {
        // Section 1 holds the programme cards on the programme tab; section 0 is the category row.
        // On the episode tab the count is 0, whatever programmes the model keeps.
        auto model = coordinator->vc()->viewModel();
        return model->searchType == SearchType::program ? model->numberOfItems(1) : 0;
    }
    // Looks through the values under all keys, so a test can check that something was reported
    // without fixing the key. Values that are not text are passed over: the page number 2 is found
    // as "2".
    static bool holds(const AnyMap& map, const std::string& value) {
        for (const auto& key : map.keys())
            if (auto s = map[key].stringPtr(); s && *s == value)
                return true;
        return false;
    }

    // Declared before the engine, whose constructor registers its routes here. Members are
    // destroyed in reverse, so the engine would go first; TearDown therefore stops the server
    // explicitly.
    testing::LoopbackServer server;
    Engine engine{server};
    std::shared_ptr<VelkSearchCoordinator> coordinator;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    platform::notifications::NotificationToken events;
    std::vector<AnyMap> queried;
};

// ---- the text rule

struct TextRow {
    // Also becomes the suffix of the generated test's name, so it has to be unique among the rows
    // and made of letters and digits.
    const char* name;
    std::vector<std::string> texts; // typed 0.1 s apart
    std::size_t queries;            // sent once 1 s has passed
    const char* queryText;
    VelkAlgoliaSearchState state;
};
// Makes a failing row print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const TextRow& row) { return os << row.name; }

class TextRule : public SearchScreen, public ::testing::WithParamInterface<TextRow> {};

// Texts typed 0.1 s apart fall within the 0.2 s delay. For "h", "ha", "har" typed at 0, 0.1 and
// 0.2 s, the last change moves the search to 0.4 s, and one set of three queries goes out with
// "har".
TEST_P(TextRule, SendsOneSetOfQueriesPerPause) {
    const auto& row = GetParam();
    for (const auto& text : row.texts)
        type(text, 0.1);
    // Moves the clock past the delay of the last text, so whatever was scheduled is due before the
    // queries are counted.
    advance(1);
    settle(row.queries);
    auto asked = engine.asked();
    // The count is asserted before the loop, because with no query at all the loop would check
    // nothing and pass.
    ASSERT_EQ(asked.size(), row.queries);
    for (const auto& a : asked)
        EXPECT_EQ(a.query, row.queryText);
    EXPECT_EQ(state(), row.state);
}

// One full search sends three queries, so 3 stands for one search and 0 for none. "zzqx" is the
// text for which the engine finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextRule,
    ::testing::Values(TextRow{"OneLetterIsIdleAndAsksNothing", {"h"}, 0, "", VelkAlgoliaSearchState::idle},
                      TextRow{"ThreeLettersWithinThePauseAskOnce", {"h", "ha", "har"}, 3, "har",
                              VelkAlgoliaSearchState::result},
                      TextRow{"BackToOneLetterJoinsIdle", {"ha", "h"}, 3, "h", VelkAlgoliaSearchState::idle},
                      TextRow{"NothingFoundIsEmpty", {"zzqx"}, 3, "zzqx", VelkAlgoliaSearchState::empty}),
    [](const auto& info) { return std::string(info.param.name); });

// The second "har" goes straight to the coordinator, since type() would clear the field first. The
// clock then passes the delay, so a search wrongly scheduled would bring the count to 6.
TEST_F(SearchScreen, TheSameTextAgainSchedulesNothing) {
    type("har", 1);
    settle(3);
    coordinator->didUpdateSearch("har");
    advance(1);
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(engine.asked().size(), 3u);
}

// ---- the join

TEST_F(SearchScreen, AFailedCategorySearchShowsTheErrorAlthoughProgrammesWereFound) {
    // Only the category query gets a 500; the programme and episode queries still find their
    // records. The join needs all three answers, so the outcome is the error, and no event is
    // reported for it.
    engine.set(engine.failing, "category");
    type("har", 1);
    settle(3);
    EXPECT_EQ(state(), VelkAlgoliaSearchState::error);
    EXPECT_FALSE(coordinator->vc()->errorView()->isHidden());
    EXPECT_TRUE(queried.empty());
}

// Fixes the event's payload for a full search that found something. The page is 0, since a full
// search starts at the first page, and it is reported as text.
TEST_F(SearchScreen, AResultReportsOneQueryWithItsFields) {
    type("har", 1);
    settle(3);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::result);
    ASSERT_EQ(queried.size(), 1u);
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"URI", "tovix://screen/search"}, {"Query", "har"},          {"SearchPage", "0"},
        {"TitleTitle", "Search"},          {"ScreenType", "Search"},   {"ContentType", "screen"},
        {"SearchIndex", "Velk_production_tovix_mobile"},              {"Environment", "production"},
        {"CanonicalUrl", "https://tovix.velk.example/search"}};
    // A missing key reads as "(none)", so the failure message tells it apart from a field with a
    // wrong value.
    for (const auto& [key, value] : fields)
        EXPECT_EQ(queried[0][key].asString().value_or("(none)"), value) << key;
    EXPECT_FALSE(coordinator->vc()->programCollectionView()->isHidden());
}

// Looks at the grid from inside a second observer, at the moment the event is posted. Reporting
// after the redraw would find the grid already visible.
TEST_F(SearchScreen, TheSearchEventGoesOutBeforeTheResultsShow) {
    std::vector<bool> gridHiddenAtEvent;
    auto watch = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string("Search.Queried"),
        [this, &gridHiddenAtEvent](const platform::notifications::Notification&) {
            gridHiddenAtEvent.push_back(coordinator->vc()->programCollectionView()->isHidden());
        });
    type("har", 1);
    settle(3);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::result);
    // Comparing with a list of one value checks two things at once: the event came exactly once,
    // and the grid was still hidden then.
    EXPECT_EQ(gridHiddenAtEvent, std::vector<bool>{true}) << "the event, then the redraw";
    EXPECT_FALSE(coordinator->vc()->programCollectionView()->isHidden());
}

// Three successful answers without hits make the empty state, not the error. The search is still
// reported, under an address of its own, and the view repeats the typed word.
TEST_F(SearchScreen, NothingFoundReportsTheEmptyResultAddressAndShowsTheWord) {
    type("zzqx", 1);
    settle(3);
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_TRUE(holds(queried[0], "tovix://screen/search/empty-result"));
    EXPECT_EQ(coordinator->vc()->emptyResultView()->titleLabel()->text().value_or(""), "No results found for 'zzqx'");
    EXPECT_FALSE(coordinator->vc()->emptyResultView()->isHidden());
}

// ---- late answers (mended: an older search writes nothing)

TEST_F(SearchScreen, ALateAnswerOfAnEarlierQueryWritesNothing) {
    // Holds back the programme answer of "harbour", so the join of that search cannot complete
    // before the next text is typed.
    engine.set(engine.late, "Program");
    type("harbour", 1);
    runUntil([&] { return engine.asked().size() >= 3; });
    // Cleared before the second text; otherwise the programme query of "zzqx" would be held as
    // well and its join would never run.
    engine.set(engine.late, "");
    type("zzqx", 1);
    settle(6);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::empty);
    // The old answer now arrives with two programmes. Had it been written, the state would no
    // longer be empty; had its join run, there would be a second event.
    server.releaseDelayed();
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(state(), VelkAlgoliaSearchState::empty);
    EXPECT_EQ(queried.size(), 1u);
}

// ---- paging

TEST_F(SearchScreen, APageAtATimeAndAPageOfAnOldQueryNeverLands) {
    // Follows the query count through the test: 3 for the first search, 4 with one page, 7 after
    // the second search and 8 with the last page.
    type("har", 1);
    settle(3);
    engine.set(engine.late, "Program");
    coordinator->searchNextPage(1);
    // Asked again while the first page is still out, this call has to be dropped: 3 + 1 makes 4
    // queries, not 5.
    coordinator->searchNextPage(1);
    runUntil([&] { return engine.asked().size() >= 4; });
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(engine.asked().size(), 4u) << "a second request while one is out";
    EXPECT_TRUE(coordinator->isNextPageOutstanding());
    engine.set(engine.late, "");
    type("harbour", 1);
    settle(7);
    EXPECT_FALSE(coordinator->isNextPageOutstanding()) << "a new full search clears the marker";
    // Taken before the old page is released. If that answer landed, its two programmes would be
    // appended and the number would grow.
    const auto programmes = coordinator->vc()->viewModel()->numberOfItems(1);
    server.releaseDelayed();
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(coordinator->vc()->viewModel()->numberOfItems(1), programmes);
    // Shows that paging works again after the old page was dropped: the request goes out as the
    // eighth query and asks for page 1 of the new text.
    coordinator->searchNextPage(1);
    runUntil([&] { return engine.asked().size() >= 8; });
    EXPECT_EQ(engine.asked().back().page, 1u);
}

// ---- the grids

struct WidthRow {
    // Given to updateLayoutColumn directly, so a row does not depend on the size of the window.
    double width;
    VelkAlgoliaSearchViewController::LayoutColumn expected;
};
std::ostream& operator<<(std::ostream& os, const WidthRow& row) { return os << row.width; }

class Widths : public SearchScreen, public ::testing::WithParamInterface<WidthRow> {};

TEST_P(Widths, ChooseTheColumnClass) {
    auto screen = coordinator->vc();
    // Starts from one column whatever the window's own layout chose. The rows with an unusable
    // width then show that the class was kept and not worked out anew.
    screen->setLayoutColumn(VelkAlgoliaSearchViewController::LayoutColumn::one);
    screen->updateLayoutColumn(GetParam().width);
    EXPECT_EQ(screen->layoutColumn(), GetParam().expected);
}

using LC = VelkAlgoliaSearchViewController::LayoutColumn;
// A lower bound belongs to the wider class: 374.9 gives one column and 375 two, 749.9 gives two
// and 750 three. Negative, not-a-number, infinite and absurdly large widths change nothing.
INSTANTIATE_TEST_SUITE_P(Rows, Widths,
                         ::testing::Values(WidthRow{374.9, LC::one}, WidthRow{375, LC::two}, WidthRow{749.9, LC::two},
                                           WidthRow{750, LC::three}, WidthRow{800, LC::three},
                                           WidthRow{1024, LC::four}, WidthRow{1400, LC::four},
                                           // ignored: the class stays
                                           WidthRow{-1, LC::one},
                                           WidthRow{std::numeric_limits<double>::quiet_NaN(), LC::one},
                                           WidthRow{std::numeric_limits<double>::infinity(), LC::one},
                                           WidthRow{1e300, LC::one}));

// At 390 the grid has two columns, at 1024 four. Both expected heights equal the card width × 9/16
// + 92: 170 gives 95.625 + 92 = 187.625, and 215 gives 120.9375 + 92 = 212.9375.
TEST_F(SearchScreen, ItemSizesFollowTheWorkedExamples) {
    auto screen = coordinator->vc();
    auto grid = screen->programCollectionView();
    type("har", 1);
    settle(3);
    for (auto [width, cardWidth, cardHeight] : {std::tuple{390.0, 170.0, 187.625}, std::tuple{1024.0, 215.0, 212.9375}}) {
        // The column class is set from the width before the size is asked for, and the grid's
        // frame gets the same width, so the class and the frame agree.
        screen->updateLayoutColumn(width);
        grid->setFrame({0, 0, width, 600});
        auto size = screen->sizeForItem(*grid, *grid->collectionViewLayout(), ui::IndexPath::forItem(0, 1));
        // The size is optional, so it is asserted before the lines below dereference it.
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, cardWidth) << width;
        EXPECT_DOUBLE_EQ(size->height, cardHeight) << width;
    }
}

// ---- the filtered-empty and state views

TEST_F(SearchScreen, TheStateViewsTexts) {
    // A new view without a search word shows the invitation; setting a word turns the title into
    // the "No results" sentence.
    auto filtered = VelkEmptySearchView::create();
    EXPECT_EQ(filtered->titleLabel()->text().value_or(""), "Begin your search for  filtered content");
    EXPECT_EQ(filtered->descLabel()->text().value_or(""), "by entering shows, categories or keywords");
    EXPECT_TRUE(filtered->ctaButton()->accessibilityTraits().contains(ui::AccessibilityTraits::button()));
    EXPECT_TRUE(filtered->ctaButton()->accessibilityTraits().contains(ui::AccessibilityTraits::startsMediaSession()));
    filtered->setSearchWord("garden");
    EXPECT_EQ(filtered->titleLabel()->text().value_or(""), "No results found for 'garden'");
    auto empty = VelkAlgoliaSearchEmptyResultView::create();
    // The plain empty view has no invitation: until a word is set, its title already has the
    // sentence with nothing between the quotes.
    EXPECT_EQ(empty->titleLabel()->text().value_or(""), "No results found for ''");
    // The text has the typographic apostrophe, U+2019, so a plain ' here would not match.
    EXPECT_EQ(empty->ctaHeaderLabel()->text().value_or(""), "Can\u2019t find what you are looking for?");
    auto error = VelkAlgoliaSearchErrorView::create();
    EXPECT_EQ(error->titleLabel()->text().value_or(""), "Uh Oh!");
}

// ---- filters

TEST_F(SearchScreen, ApplyingCaptionsSearchesAtOnceWithTheFacetAndAnnouncesTheToggle) {
    type("har", 1);
    settle(3);
    auto sheet = openFilters();
    ASSERT_TRUE(sheet);
    auto model = sheet->viewModel;
    // Closed captions is the last entry of the sheet's filter list, so back() picks it; a filter
    // added behind it would change what these tests select.
    auto captions = model->filterTypes.get().back();
    model->didSelectFilter(captions->state);
    // The announcement is made after a delay of 0.1 s, so the clock has to move before the
    // announcements are read.
    advance(0.2);
    auto said = ui::AccessibilityBus::shared().announcements();
    ASSERT_FALSE(said.empty());
    // rfind with start 0 is a prefix check: the announcement has to begin with these words, and
    // what follows is left open.
    EXPECT_EQ(said.back().rfind("Selected, Closed Captions, ", 0), 0u) << said.back();
    // No advance() comes between applying and settle(6): the new search is expected without the
    // delay that typing has.
    model->didSelectApplyFilters();
    settle(6);
    auto asked = engine.asked();
    ASSERT_EQ(asked.size(), 6u);
    // The three queries run side by side, so they may arrive in any order.
    int narrowed = 0;
    // Entries 0 to 2 belong to the first search, 3 to 5 to the one made after the filter was
    // applied.
    for (std::size_t i = 3; i < 6; ++i) {
        bool categories = asked[i].filters.find("docType:\"category\"") != std::string::npos;
        bool captioned = asked[i].filters.find("captions:\"true\"") != std::string::npos;
        if (categories)
            EXPECT_FALSE(captioned) << "categories are never narrowed: " << asked[i].filters;
        else
            narrowed += captioned ? 1 : 0;
    }
    EXPECT_EQ(narrowed, 2) << "the programme and episode queries carry the facet";
    EXPECT_EQ(coordinator->vc()->filterButton()->accessibilityLabel().value_or(""), "Filter, 1 filters applied");
    // The category query was sent and found its record, but while a filter is applied the join
    // shows no categories.
    EXPECT_EQ(coordinator->vc()->viewModel()->categoryModels().size(), 0u);
}

// ---- paging (a failure, the episode tab) and late answers after a filter change

TEST_F(SearchScreen, AFailedPageClearsTheMarkerSoTheNextAskIsHonoured) {
    // The counts go 3 for the full search, 4 with the failed page, 5 with the repeated one. If the
    // failure left the marker set, the second request would be dropped and the count would stay at
    // 4.
    type("har", 1);
    settle(3);
    engine.set(engine.failing, "Program");
    coordinator->searchNextPage(1);
    settle(4);
    EXPECT_FALSE(coordinator->isNextPageOutstanding());
    EXPECT_EQ(queried.size(), 1u) << "a failed page reports nothing";
    engine.set(engine.failing, "");
    coordinator->searchNextPage(1);
    settle(5);
    EXPECT_EQ(engine.asked().size(), 5u);
    // The full search made the first report and the page that succeeded the second; the failed
    // page added none.
    EXPECT_EQ(queried.size(), 2u);
}

TEST_F(SearchScreen, OnTheEpisodeTabTheNextPageComesFromTheEpisodeSearch) {
    // The visible tab decides which search is asked for another page. The tab is changed on the
    // view model directly, without a tap on the tab control.
    type("har", 1);
    settle(3);
    auto model = coordinator->vc()->viewModel();
    const auto programmes = model->numberOfItems(1);
    model->searchType = SearchType::episode;
    // The episode grid has no category row, so its cards are in section 0, while the programme
    // cards are in section 1.
    const auto episodes = model->numberOfItems(0);
    coordinator->searchNextPage(2);
    settle(4);
    // One request went out after the full search, so the last entry is the page just asked for.
    const auto asked = engine.asked().back();
    EXPECT_NE(asked.filters.find("docType:\"VideoEpisode\""), std::string::npos) << asked.filters;
    EXPECT_EQ(asked.page, 2u);
    // The engine repeats its single episode on each page, so appending makes two of it; replacing
    // would leave one.
    EXPECT_EQ(model->numberOfItems(0), 2 * episodes) << "appended to the episodes";
    // Back on the programme tab, the count taken before the page shows that the new hits did not
    // go to the programmes.
    model->searchType = SearchType::program;
    EXPECT_EQ(model->numberOfItems(1), programmes);
    ASSERT_EQ(queried.size(), 2u);
    EXPECT_TRUE(holds(queried[1], "2")) << "the page asked for";
}

TEST_F(SearchScreen, AnAnswerOfTheServicesAFilterReplacedWritesNothing) {
    // The first search stays out because its programme answer is held. Applying the filter then
    // replaces the programme and episode services while that answer is still on its way.
    engine.set(engine.late, "Program");
    typeWhileTheAnswerIsLate();
    auto sheet = openFilters();
    ASSERT_TRUE(sheet);
    sheet->viewModel->didSelectFilter(sheet->viewModel->filterTypes.get().back()->state);
    sheet->viewModel->didSelectApplyFilters();
    settle(6);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::result);
    EXPECT_EQ(programmesShown(), 1u) << "only the captioned programme";
    // The held answer carries both programmes. If it were written, two would be shown instead of
    // the captioned one, and the old join would add a second report.
    server.releaseDelayed();
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(programmesShown(), 1u);
    EXPECT_EQ(queried.size(), 1u) << "the replaced search's join reports nothing";
}

TEST_F(SearchScreen, BackWhileASearchIsOutAsksItAgainOfTheRebuiltServices) {
    // Holds all three answers, so there is no result yet when the sheet is opened. Leaving it by
    // the back button rebuilds the services, which drops that search.
    engine.set(engine.late, "*");
    typeWhileTheAnswerIsLate();
    auto sheet = openFilters();
    ASSERT_TRUE(sheet);
    sheet->viewModel->didTapOnBackButton();
    // Queries 4 to 6 are the same text asked again. Without them the screen would wait for answers
    // that no longer count.
    settle(6);
    EXPECT_EQ(state(), VelkAlgoliaSearchState::result) << "not left idle under \"har\"";
    // One report, from the repeated search; the dropped one never joined.
    EXPECT_EQ(queried.size(), 1u);
}

TEST_F(SearchScreen, BackKeepsTheAppliedFiltersAndClearingAnnounces) {
    type("har", 1);
    settle(3);
    auto screen = coordinator->vc();
    auto sheet = openFilters();
    ASSERT_TRUE(sheet);
    // Selected on the sheet but not applied: the back button has to leave the screen's applied
    // filters as they were, here none.
    sheet->viewModel->didSelectFilter(sheet->viewModel->filterTypes.get().back()->state);
    sheet->viewModel->didTapOnBackButton();
    settle(6);
    EXPECT_TRUE(screen->filtersApplied.empty()) << "back applies nothing";
    EXPECT_EQ(engine.asked().size(), 6u) << "a result existed: the rebuilt searches ask again";

    // Sets an applied filter on the screen directly, without going through the sheet. The
    // announcements are emptied next, so the last one read below comes from clearing.
    screen->filtersApplied = {SearchFilterType::closedCaptions};
    ui::AccessibilityBus::shared().clear();
    coordinator->clearFilters();
    advance(0.2);
    // Clearing the filters starts another full search: 6 + 3 makes 9.
    settle(9);
    EXPECT_TRUE(screen->filtersApplied.empty());
    auto said = ui::AccessibilityBus::shared().announcements();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Filters cleared");
    EXPECT_FALSE(screen->backButton()->accessibilityElementsHidden());
    // With no filter applied the label carries no count, unlike the "1 filters applied" form.
    EXPECT_EQ(screen->filterButton()->accessibilityLabel().value_or(""), "Filter");
}

// The programme answer is still held when the window's root, the navigation controller and the
// coordinator are let go. A completion or join holding the coordinator strongly would keep it
// alive, and the weak pointer would not expire.
TEST_F(SearchScreen, AClosedScreenIsFreedWithASearchStillOut) {
    engine.set(engine.late, "Program");
    type("har", 1);
    runUntil([&] { return engine.asked().size() >= 3; });
    std::weak_ptr<VelkSearchCoordinator> weak = coordinator;
    window->setRootViewController(nullptr);
    navigation.reset();
    coordinator.reset();
    runUntilIdle();
    EXPECT_TRUE(weak.expired());
}

// ---- the screen alone, with a recording delegate

class Recorder final : public VelkAlgoliaSearchViewControllerDelegate {
public:
    // One line per call in the order received, so a test compares the whole list and notices
    // extra, missing or swapped calls alike.
    std::vector<std::string> calls;
    void didDismissViewController(const std::shared_ptr<ui::ViewController>&) override { calls.push_back("dismiss"); }
    void didSelectNavigationLink(const VelkLink& link) override { calls.push_back("link " + link.path); }
    void didUpdateSearch(const std::string& text) override { calls.push_back("text " + text); }
    void searchNextPage(std::uint64_t page) override { calls.push_back("page " + std::to_string(page)); }
    void linkToVelkSearch() override { calls.push_back("web search"); }
    void retrySearch() override { calls.push_back("retry"); }
    // Keeps the position and the query id; the raw dictionary is left out and is not checked here.
    void sendAlgoliaClickEvent(const AnyMap&, std::int64_t position, const std::string& queryId) override {
        calls.push_back("click " + std::to_string(position) + " " + queryId);
    }
    void presentSearchFilterView() override { calls.push_back("filter"); }
    void clearFilters() override { calls.push_back("clear"); }
};

// Shows the screen without a coordinator or server. Results are put into the view model by hand,
// and what the screen asks for ends up in the recorder.
class Screen : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        registerVelkCardViewLayout();
        screen = VelkAlgoliaSearchViewController::create();
        screen->setDelegate(recorder);
        navigation = ui::NavigationController::create(screen);
        // A width of 375 is the smallest that gives two columns, which the expectations about the
        // divider between the tabs rely on.
        window = ui::Window::create(ui::Rect{0, 0, 375, 812});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        // Drops what appearing on screen announced, so a test sees posts of its own making.
        ui::AccessibilityBus::shared().clear();
    }
    void TearDown() override {
        window.reset();
        navigation.reset();
        screen.reset();
        MainQueueTest::TearDown();
    }
    // Makes a result from an index record, so its link leads to /show/ and the id. Without a query
    // id a tap on it cannot be reported as a click.
    static VelkAlgoliaSearchResult result(const std::string& id, const std::string& docType,
                                          std::optional<std::string> queryId) {
        return *VelkAlgoliaSearchResult::make(hit(id, docType, "Harbour " + id, "https://x.example/show/" + id),
                                              std::move(queryId));
    }
    // One programme and one episode, each with a page record of three pages.
    void showResults(std::optional<coresearch::CoreSearchPage> page = coresearch::CoreSearchPage{2, 50, 3, 0}) {
        // Shows two programmes, p1 with a query id and p2 without, besides one category and one
        // episode. The default page record has three pages with the first one loaded, so a next
        // page exists.
        screen->viewModel()->update(true, [&](VelkAlgoliaSearchViewModel& model) {
            model.updateSearchResult(
                {SearchResult::category({VelkAlgoliaCategorySearchResult{
                     "Drama", "https://x.example/category/drama", std::nullopt, {}}}),
                 SearchResult::program({result("p1", "Program", "q1"), result("p2", "Program", std::nullopt)},
                                       page),
                 SearchResult::episode({result("e1", "VideoEpisode", "q1")}, page)},
                true);
        });
        // Lays the grid out at once, because the focus test looks up a card's cell and needs it to
        // exist.
        window->layoutIfNeeded();
        runUntilIdle();
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<VelkAlgoliaSearchViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Names the content views, of which one at a time may be visible.
enum class Shown { browse, programmes, episodes, empty, filteredEmpty, error };

struct VisibilityRow {
    const char* name;
    VelkAlgoliaSearchState state;
    SearchType type;
    bool filtered;
    Shown shown;
    bool tabs;
    // The state after the redraw. It differs from the one set when filters are applied: empty
    // becomes emptyWithFilter.
    VelkAlgoliaSearchState after;
};
std::ostream& operator<<(std::ostream& os, const VisibilityRow& row) { return os << row.name; }

class Visibility : public Screen, public ::testing::WithParamInterface<VisibilityRow> {};

TEST_P(Visibility, ShowsOneContentViewPerState) {
    const auto& row = GetParam();
    // Both empty views quote the text in the search bar, so it is set before the redraw.
    screen->searchBar()->setText("garden");
    if (row.filtered)
        screen->filtersApplied = {SearchFilterType::closedCaptions, SearchFilterType::audioDescription};
    screen->viewModel()->update(true, [&](VelkAlgoliaSearchViewModel& model) {
        // One episode and no programme in all rows, which is why the programme tab is expected
        // disabled and the episode tab enabled even where the tabs are hidden.
        model.updateSearchResult({SearchResult::episode({result("e1", "VideoEpisode", "q1")}, std::nullopt)},
                                 true);
        // Set after the results, inside the same update, so the row's state and tab replace
        // whatever updateSearchResult chose and the screen is redrawn with them.
        model.searchState = row.state;
        model.searchType = row.type;
    });
    const std::vector<std::pair<Shown, ui::View*>> views = {
        {Shown::browse, screen->browseViewController()->view().get()},
        {Shown::programmes, screen->programCollectionView().get()},
        {Shown::episodes, screen->episodeCollectionView().get()},
        {Shown::empty, screen->emptyResultView().get()},
        {Shown::filteredEmpty, screen->emptySearchWithFilterView().get()},
        {Shown::error, screen->errorView().get()}};
    // Goes through all six views, so it fails both when the expected one is hidden and when a
    // second one is left visible.
    for (const auto& [which, view] : views)
        EXPECT_EQ(view->isHidden(), which != row.shown) << static_cast<int>(which);
    EXPECT_EQ(screen->searchTypeSgmtCtl()->isHidden(), !row.tabs);
    EXPECT_TRUE(screen->searchTypeDivider()->isHidden()) << "one or two columns, or no result";
    EXPECT_EQ(screen->viewModel()->searchState, row.after);
    // The tab's index is the number of the search type, so the order of the type's values and of
    // the tabs has to stay the same.
    EXPECT_EQ(screen->searchTypeSgmtCtl()->selectedIndex(), static_cast<int>(row.type));
    const auto& tabs = screen->searchTypeSgmtCtl()->buttons();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_FALSE(tabs[0]->isEnabled()) << "no programme";
    EXPECT_TRUE(tabs[1]->isEnabled());
    if (row.shown == Shown::empty) {
        EXPECT_EQ(screen->emptyResultView()->titleLabel()->text().value_or(""), "No results found for 'garden'");
    }
    if (row.shown == Shown::filteredEmpty) {
        EXPECT_EQ(screen->emptySearchWithFilterView()->titleLabel()->text().value_or(""),
                  "No results found for 'garden'");
    }
}

using St = VelkAlgoliaSearchState;
INSTANTIATE_TEST_SUITE_P(
    Rows, Visibility,
    ::testing::Values(VisibilityRow{"Idle", St::idle, SearchType::program, false, Shown::browse, false, St::idle},
                      VisibilityRow{"ProgrammeTab", St::result, SearchType::program, false, Shown::programmes, true,
                                    St::result},
                      VisibilityRow{"EpisodeTab", St::result, SearchType::episode, false, Shown::episodes, true,
                                    St::result},
                      VisibilityRow{"Empty", St::empty, SearchType::program, false, Shown::empty, false, St::empty},
                      VisibilityRow{"EmptyWithTwoFilters", St::empty, SearchType::program, true, Shown::filteredEmpty,
                                    false, St::emptyWithFilter},
                      VisibilityRow{"Error", St::error, SearchType::program, false, Shown::error, false, St::error}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageRow {
    const char* name;
    double contentHeight;
    // How far the grid is scrolled; its frame is 600 high, so the distance left is content height
    // − 600 − offset.
    double offset;
    bool nextPage;
    std::vector<std::string> calls;
};
std::ostream& operator<<(std::ostream& os, const PageRow& row) { return os << row.name; }

class NextPage : public Screen, public ::testing::WithParamInterface<PageRow> {};

TEST_P(NextPage, IsAskedUnder200PointsFromTheEnd) {
    const auto& row = GetParam();
    // The third number is the count of pages: with 3 and the first page loaded, page 1 can follow;
    // with 1 nothing is left to ask for.
    showResults(row.nextPage ? std::optional(coresearch::CoreSearchPage{2, 50, 3, 0})
                             : std::optional(coresearch::CoreSearchPage{2, 50, 1, 0}));
    auto grid = screen->programCollectionView();
    grid->setFrame({0, 0, 375, 600});
    grid->setContentSize({375, row.contentHeight});
    grid->setContentOffset({0, row.offset});
    // Setting the size and offset may already have reported a scroll, so the list is emptied and
    // the one call below is measured alone.
    recorder->calls.clear();
    screen->scrollViewDidScroll(*grid);
    EXPECT_EQ(recorder->calls, row.calls);
}

// At offset 201 there are 1000 − 600 − 201 = 199 points left, and page 1 is asked for. At 200
// there are exactly 200 left, and nothing is. Content no taller than the frame asks for nothing
// either, although the distance is below 200.
INSTANTIATE_TEST_SUITE_P(Rows, NextPage,
                         ::testing::Values(PageRow{"Under200", 1000, 201, true, {"page 1"}},
                                           PageRow{"Exactly200", 1000, 200, true, {}},
                                           PageRow{"NoTallerThanTheFrame", 600, 600, true, {}},
                                           PageRow{"NoFurtherPage", 1000, 400, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, ACardTapRoutesAndReportsItsClickOneBasedOnlyWithAQueryId) {
    showResults();
    auto grid = screen->programCollectionView();
    screen->didSelectItem(*grid, ui::IndexPath::forItem(0, 0));
    EXPECT_TRUE(recorder->calls.empty()) << "the category row itself leads nowhere";
    screen->didSelectItem(*grid, ui::IndexPath::forItem(0, 1));
    screen->didSelectItem(*grid, ui::IndexPath::forItem(1, 1));
    // The card at item 0 is reported at position 1. p2 has no query id, so its tap routes but
    // sends no click.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"link /show/p1", "click 1 q1", "link /show/p2"}));
}

// The three buttons are pressed without showing their views first; the order of the list is the
// order of the presses.
TEST_F(Screen, TheStateViewsButtonsReachTheDelegate) {
    screen->emptyResultView()->ctaButton()->sendActions(ui::ControlEvents::touchUpInside());
    screen->errorView()->retryButton()->sendActions(ui::ControlEvents::touchUpInside());
    screen->emptySearchWithFilterView()->ctaButton()->sendActions(ui::ControlEvents::touchUpInside());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"web search", "retry", "clear"}));
}

TEST_F(SearchScreen, TryVelkSearchOpensTheWebSearchOutsideTheApp) {
    // The application object is shared and may hold addresses opened earlier, so the test compares
    // with the count before the call.
    const auto before = ui::Application::shared()->openedExternalURLs().size();
    coordinator->linkToVelkSearch();
    const auto& opened = ui::Application::shared()->openedExternalURLs();
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back().url.absoluteString(), VelkDeploymentSettings::current().webSearchUrl);
}

struct FocusRow {
    const char* name;
    // The two taps decide where the focus goes on return; with neither, no element is named and
    // the keyboard comes up.
    bool filterTapped;
    bool cardTapped;
    std::vector<std::string> focused; // the elements the screen-changed posts name, in order
    bool keyboard;
};
std::ostream& operator<<(std::ostream& os, const FocusRow& row) { return os << row.name; }

class Focus : public Screen, public ::testing::WithParamInterface<FocusRow> {};

TEST_P(Focus, ReturnsWhereTheViewerLeft) {
    const auto& row = GetParam();
    showResults();
    // Takes the keyboard away first, so that finding it in the search bar at the end is the work
    // of setAccessibilityFocus.
    screen->searchBar()->resignFirstResponder();
    auto grid = screen->programCollectionView();
    if (row.cardTapped)
        screen->didSelectItem(*grid, ui::IndexPath::forItem(0, 1));
    if (row.filterTapped)
        screen->filterButton()->sendActions(ui::ControlEvents::touchUpInside());
    // Showing the results and tapping may have posted already; from here the posts come from the
    // call below.
    ui::AccessibilityBus::shared().clear();
    screen->setAccessibilityFocus();
    std::vector<std::string> focused;
    for (const auto& post : ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::screenChanged)) {
        // The post holds its element weakly, so an element that is gone reads as null and counts
        // as "other".
        auto element = post.element.lock();
        focused.push_back(element == screen->filterButton()                       ? "filter"
                          : element && element == grid->cellForItem(ui::IndexPath::forItem(0, 1)) ? "card"
                                                                                                    : "other");
    }
    EXPECT_EQ(focused, row.focused);
    EXPECT_EQ(screen->searchBar()->isFirstResponder(), row.keyboard);
    EXPECT_FALSE(screen->backButton()->accessibilityElementsHidden());
}

// After the filter sheet the filter button is focused and the keyboard returns. After a card the
// focus goes to that card and the keyboard stays away.
INSTANTIATE_TEST_SUITE_P(Rows, Focus,
                         ::testing::Values(FocusRow{"NothingTapped", false, false, {}, true},
                                           FocusRow{"AfterTheFilterSheet", true, false, {"filter"}, true},
                                           FocusRow{"AfterACard", false, true, {"card"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace search_screen_tests
