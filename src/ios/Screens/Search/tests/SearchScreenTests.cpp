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
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "services/src/SearchService.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"
#include "src/ios/Screens/Search/VelkSearchCoordinator.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

using namespace tovix;
using platform::AnyList;
using platform::AnyMap;
namespace hs = platform::hostedsearch;
namespace ui = platform::ui;

namespace search_screen_tests {
namespace {

AnyMap hit(std::string id, std::string docType, std::string title, std::string url) {
    return AnyMap{{"objectID", id},   {"docType", docType}, {"title", title}, {"playable", true},
                  {"subType", "episode"}, {"canonicalURL", url}, {"captions", id != "p2"},
                  {"media", AnyMap{{"image", AnyMap{{"thumbnail", AnyMap{{"images", AnyMap{}}}}}}}}};
}

// Answers every query from a fixed index; a kind of search ("category", "Program",
// "VideoEpisode") can be made to fail or to answer late.
class Engine {
public:
    explicit Engine(testing::LoopbackServer& server) {
        index_ = {hit("c1", "category", "drama", "https://x.example/category/drama"),
                  hit("p1", "Program", "Harbour Lights", "https://x.example/show/harbour-lights"),
                  hit("p2", "Program", "Harbour Town", "https://x.example/show/harbour-town"),
                  hit("e1", "VideoEpisode", "Harbour Lights 1", "https://x.example/show/harbour-lights/video/e1")};
        server.handle("POST", "/1/indexes/Velk_production_tovix_mobile/query",
                      [this](const testing::RecordedRequest& r) { return query(r); });
        server.handle("*", "/1/indexes/Velk_production_tovix_mobile/settings", [](const testing::RecordedRequest&) {
            return testing::ScriptedResponse::text(403, R"({"message":"Method not allowed with this API key"})");
        });
        server.handle("POST", "/1/events",
                      [](const testing::RecordedRequest&) { return testing::ScriptedResponse::text(200, "{}"); });
    }
    std::string failing;
    std::string late;
    struct Asked {
        std::string query, filters;
        std::uint64_t page;
    };
    std::vector<Asked> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    testing::ScriptedResponse query(const testing::RecordedRequest& r) {
        auto parsed = platform::json::parseAnyValue(r.body);
        AnyMap body = parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
        auto filters = body["filters"].asString().value_or("");
        auto text = body["query"].asString().value_or("");
        auto page = body["page"].asUInt().value_or(0);
        {
            std::lock_guard lock(mutex_);
            asked_.push_back({text, filters, page});
        }
        auto kind = [&](const std::string& k) { return !k.empty() && filters.find("docType:\"" + k + "\"") != std::string::npos; };
        if (kind(failing))
            return testing::ScriptedResponse::text(500, R"({"message":"down"})");
        auto predicate = services::SearchFilter::parse(filters);
        AnyList hits;
        for (const auto& h : index_)
            if (predicate && predicate->matches(h) && text != "zzqx")
                hits.emplace_back(h);
        AnyMap answer{{"hits", hits},     {"nbHits", static_cast<std::uint64_t>(hits.size())},
                      {"page", page},     {"nbPages", std::uint64_t{3}},
                      {"hitsPerPage", std::uint64_t{50}}, {"queryID", "q" + std::to_string(++n_)}};
        auto response = testing::ScriptedResponse::text(200, *platform::json::jsonString(answer));
        if (kind(late))
            response.delay = 30;
        return response;
    }
    std::vector<AnyMap> index_;
    mutable std::mutex mutex_;
    std::vector<Asked> asked_;
    std::atomic<int> n_ = 0;
};

class SearchScreen : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        registerVelkCardViewLayout();
        // The filter sheet reads the remote configuration: an app with nothing fetched.
        if (!platform::remoteconfig::RemoteConfigApp::isConfigured())
            platform::remoteconfig::RemoteConfigApp::configure({"velk-search-screen-tests", std::nullopt});
        hs::Client::setServiceBaseURL(server.baseURL());
        hs::ClickInsights::setServiceBaseURL(server.baseURL());
        VelkSearchSettings::setCurrent({"APPID00001", "5e8a2d4c07b9f13e6a0d58c2b7f4e91a"});
        coordinator = VelkSearchCoordinator::create(VelkScreenType::search());
        navigation = ui::NavigationController::create(coordinator->vc());
        window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        // The cores' settings updates arrive first, so each query is served on its own.
        server.waitForRequests(3);
        runUntilIdle();
        server.clearRequests();
        events = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::string("Search.Queried"), [this](const platform::notifications::Notification& n) {
                queried.push_back(n.userInfo);
            });
    }
    void TearDown() override {
        server.releaseDelayed();
        window.reset();
        navigation.reset();
        coordinator.reset();
        hs::Client::setServiceBaseURL(std::nullopt);
        hs::ClickInsights::setServiceBaseURL(std::nullopt);
        hs::ClickInsights::reset();
        MainQueueTest::TearDown();
    }
    // Types into the bar as the viewer does, then lets time pass.
    void type(const std::string& text, double wait = 0) {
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
        runUntil([&] { return engine.asked().size() >= queries; });
        runUntil([&] { return false; }, std::chrono::milliseconds(300));
    }
    VelkAlgoliaSearchState state() const { return coordinator->vc()->viewModel()->searchState; }
    static bool holds(const AnyMap& map, const std::string& value) {
        for (const auto& key : map.keys())
            if (auto s = map[key].stringPtr(); s && *s == value)
                return true;
        return false;
    }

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
    const char* name;
    std::vector<std::string> texts; // typed 0.1 s apart
    std::size_t queries;            // sent once 1 s has passed
    const char* queryText;
    VelkAlgoliaSearchState state;
};
std::ostream& operator<<(std::ostream& os, const TextRow& row) { return os << row.name; }

class TextRule : public SearchScreen, public ::testing::WithParamInterface<TextRow> {};

TEST_P(TextRule, SendsOneSetOfQueriesPerPause) {
    const auto& row = GetParam();
    for (const auto& text : row.texts)
        type(text, 0.1);
    advance(1);
    settle(row.queries);
    auto asked = engine.asked();
    ASSERT_EQ(asked.size(), row.queries);
    for (const auto& a : asked)
        EXPECT_EQ(a.query, row.queryText);
    EXPECT_EQ(state(), row.state);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextRule,
    ::testing::Values(TextRow{"OneLetterIsIdleAndAsksNothing", {"h"}, 0, "", VelkAlgoliaSearchState::idle},
                      TextRow{"ThreeLettersWithinThePauseAskOnce", {"h", "ha", "har"}, 3, "har",
                              VelkAlgoliaSearchState::result},
                      TextRow{"BackToOneLetterJoinsIdle", {"ha", "h"}, 3, "h", VelkAlgoliaSearchState::idle},
                      TextRow{"NothingFoundIsEmpty", {"zzqx"}, 3, "zzqx", VelkAlgoliaSearchState::empty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchScreen, TheSameTextAgainSchedulesNothing) {
    type("har", 1);
    settle(3);
    coordinator->didUpdateSearch("har");
    advance(1);
    runUntil([&] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(engine.asked().size(), 3u);
}

// ---- the join

TEST_F(SearchScreen, AFailedCategorySearchShowsTheErrorAlthoughProgrammesWereFound) {
    engine.failing = "category";
    type("har", 1);
    settle(3);
    EXPECT_EQ(state(), VelkAlgoliaSearchState::error);
    EXPECT_FALSE(coordinator->vc()->errorView()->isHidden());
    EXPECT_TRUE(queried.empty());
}

TEST_F(SearchScreen, AResultReportsOneQueryWithItsFields) {
    type("har", 1);
    settle(3);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::result);
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_TRUE(holds(queried[0], "tovix://screen/search"));
    EXPECT_TRUE(holds(queried[0], "har"));
    EXPECT_TRUE(holds(queried[0], "0"));
    EXPECT_TRUE(holds(queried[0], "Search"));
    EXPECT_FALSE(coordinator->vc()->programCollectionView()->isHidden());
}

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
    engine.late = "Program";
    type("harbour", 1);
    runUntil([&] { return engine.asked().size() >= 3; });
    engine.late.clear();
    type("zzqx", 1);
    settle(6);
    ASSERT_EQ(state(), VelkAlgoliaSearchState::empty);
    server.releaseDelayed();
    runUntil([&] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(state(), VelkAlgoliaSearchState::empty);
    EXPECT_EQ(queried.size(), 1u);
}

// ---- paging

TEST_F(SearchScreen, APageAtATimeAndAPageOfAnOldQueryNeverLands) {
    type("har", 1);
    settle(3);
    engine.late = "Program";
    coordinator->searchNextPage(1);
    coordinator->searchNextPage(1);
    runUntil([&] { return engine.asked().size() >= 4; });
    runUntil([&] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(engine.asked().size(), 4u) << "a second request while one is out";
    EXPECT_TRUE(coordinator->isNextPageOutstanding());
    engine.late.clear();
    type("harbour", 1);
    settle(7);
    EXPECT_FALSE(coordinator->isNextPageOutstanding()) << "a new full search clears the marker";
    const auto programmes = coordinator->vc()->viewModel()->numberOfItems(1);
    server.releaseDelayed();
    runUntil([&] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(coordinator->vc()->viewModel()->numberOfItems(1), programmes);
    coordinator->searchNextPage(1);
    runUntil([&] { return engine.asked().size() >= 8; });
    EXPECT_EQ(engine.asked().back().page, 1u);
}

// ---- the grids

struct WidthRow {
    double width;
    VelkAlgoliaSearchViewController::LayoutColumn expected;
};
std::ostream& operator<<(std::ostream& os, const WidthRow& row) { return os << row.width; }

class Widths : public SearchScreen, public ::testing::WithParamInterface<WidthRow> {};

TEST_P(Widths, ChooseTheColumnClass) {
    auto screen = coordinator->vc();
    screen->setLayoutColumn(VelkAlgoliaSearchViewController::LayoutColumn::one);
    screen->updateLayoutColumn(GetParam().width);
    EXPECT_EQ(screen->layoutColumn(), GetParam().expected);
}

using LC = VelkAlgoliaSearchViewController::LayoutColumn;
INSTANTIATE_TEST_SUITE_P(Rows, Widths,
                         ::testing::Values(WidthRow{374.9, LC::one}, WidthRow{375, LC::two}, WidthRow{749.9, LC::two},
                                           WidthRow{750, LC::three}, WidthRow{800, LC::three},
                                           WidthRow{1024, LC::four}, WidthRow{1400, LC::four},
                                           // ignored: the class stays
                                           WidthRow{-1, LC::one},
                                           WidthRow{std::numeric_limits<double>::quiet_NaN(), LC::one},
                                           WidthRow{std::numeric_limits<double>::infinity(), LC::one},
                                           WidthRow{1e300, LC::one}));

TEST_F(SearchScreen, ItemSizesFollowTheWorkedExamples) {
    auto screen = coordinator->vc();
    auto grid = screen->programCollectionView();
    type("har", 1);
    settle(3);
    for (auto [width, cardWidth, cardHeight] : {std::tuple{390.0, 170.0, 187.625}, std::tuple{1024.0, 215.0, 212.9375}}) {
        screen->updateLayoutColumn(width);
        grid->setFrame({0, 0, width, 600});
        auto size = screen->sizeForItem(*grid, *grid->collectionViewLayout(), ui::IndexPath::forItem(0, 1));
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, cardWidth) << width;
        EXPECT_DOUBLE_EQ(size->height, cardHeight) << width;
    }
}

// ---- the filtered-empty and state views

TEST_F(SearchScreen, TheStateViewsTexts) {
    auto filtered = VelkEmptySearchView::create();
    EXPECT_EQ(filtered->titleLabel()->text().value_or(""), "Begin your search for  filtered content");
    EXPECT_EQ(filtered->descLabel()->text().value_or(""), "by entering shows, categories or keywords");
    EXPECT_TRUE(filtered->ctaButton()->accessibilityTraits().contains(ui::AccessibilityTraits::button()));
    EXPECT_TRUE(filtered->ctaButton()->accessibilityTraits().contains(ui::AccessibilityTraits::startsMediaSession()));
    filtered->setSearchWord("garden");
    EXPECT_EQ(filtered->titleLabel()->text().value_or(""), "No results found for 'garden'");
    auto empty = VelkAlgoliaSearchEmptyResultView::create();
    EXPECT_EQ(empty->titleLabel()->text().value_or(""), "No results found for ''");
    EXPECT_EQ(empty->ctaHeaderLabel()->text().value_or(""), "Can\u2019t find what you are looking for?");
    auto error = VelkAlgoliaSearchErrorView::create();
    EXPECT_EQ(error->titleLabel()->text().value_or(""), "Uh Oh!");
}

// ---- filters

TEST_F(SearchScreen, ApplyingCaptionsSearchesAtOnceWithTheFacetAndAnnouncesTheToggle) {
    type("har", 1);
    settle(3);
    coordinator->vc()->filterButton()->sendActions(ui::ControlEvents::touchUpInside());
    runUntilIdle();
    auto sheet = std::dynamic_pointer_cast<VelkSearchFilterViewHostingController>(navigation->topViewController());
    ASSERT_TRUE(sheet);
    auto model = sheet->viewModel;
    auto captions = model->filterTypes.get().back();
    model->didSelectFilter(captions->state);
    advance(0.2);
    auto said = ui::AccessibilityBus::shared().announcements();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().rfind("Selected, Closed Captions, ", 0), 0u) << said.back();
    model->didSelectApplyFilters();
    settle(6);
    auto asked = engine.asked();
    ASSERT_EQ(asked.size(), 6u);
    // The three queries run side by side, so they may arrive in any order.
    int narrowed = 0;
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
    EXPECT_EQ(coordinator->vc()->viewModel()->categoryModels().size(), 0u);
}

} // namespace
} // namespace search_screen_tests
