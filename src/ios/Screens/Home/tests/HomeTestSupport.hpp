/*
 * Lets a home coordinator run its real loading path while a test replaces single answers. The JSON
 * builders feed a decoded page, which view model tests use directly and coordinator tests can send
 * through a subject. HomeTest shares one call log between the user facade, the provider and the
 * segment source, so a single list shows the order of loads across them. SetUp has to finish
 * before make, because make hands over a provider that has its log and manager only from then on.
 * After that a test usually settles and reads the result through shownViewModel, headings or
 * shownAlert.
 */
#pragma once
// The home suites' fixture: the rails fixture with the local services in-process, a loopback
// server for the answers the services never give, the sample viewer's user manager, and a
// content provider whose loads are recorded and can each be diverted to a subject the test
// drives (from a thread of its own, as a transport would).
#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/ApplicationDelegate.hpp"

#include "platform/reactive/Operators.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/reactive/Subjects.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
#include "src/ios/Screens/Home/VelkHomeContentProviderProtocol.hpp"
#include "src/ios/Screens/Home/VelkHomeCoordinator.hpp"
#include "src/ios/Screens/Home/VelkHomeViewModel.hpp"
#include "src/ios/Screens/Home/tests/HomeServicesSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace hometest {

using platform::reactive::PassthroughSubject;

// Catalogue JSON of the tests' own pages.
inline std::string showJson(int id, const std::string& slug) {
    // The slug doubles as title and as the tail of both links, so showJson(100, "c1-0") links to
    // /show/c1-0. It is inserted without escaping, so a quote or backslash in it would break the
    // JSON.
    return R"({"_entity":"show","id":)" + std::to_string(id) + R"(,"slug":")" + slug + R"(","type":"series","title":")" +
           slug + R"(","_links":{"self":{"href":"/show/)" + slug + R"("},"deeplink":{"href":"/show/)" + slug + R"("}}})";
}
// Item ids restart at 100 in each collection, so two collections on a page repeat ids; the slugs
// stay apart through the collection's id. With id "c1" and two items the shows are 100 "c1-0" and
// 101 "c1-1".
inline std::string collectionJson(const std::string& id, const std::string& title, const std::string& type = "standard",
                                  int items = 2) {
    std::string list;
    for (int i = 0; i < items; ++i)
        list += (i ? "," : "") + showJson(100 + i, id + "-" + std::to_string(i));
    return R"({"id":")" + id + R"(","title":")" + title + R"(","type":")" + type + R"(","items":[)" + list + "]}";
}
// The featured collection with its three shows is always written, apart from the given
// collections, so even an empty list yields a page with featured content.
inline std::string pageJson(const std::string& title, std::optional<std::string> alertId = std::nullopt,
                            const std::vector<std::string>& collections = {collectionJson("c1", "First")}) {
    std::string list;
    for (std::size_t i = 0; i < collections.size(); ++i)
        list += (i ? "," : "") + collections[i];
    // Left without its closing brace so that the alert link can be appended; the brace follows
    // after that.
    std::string links = R"({"self":{"href":"/home"})";
    if (alertId)
        links += R"(,"alert":{"id":")" + *alertId + R"("})";
    links += "}";
    return R"({"id":"home","title":")" + title + R"(","_embedded":{"featuredCollection":)" +
           collectionJson("f", "Featured", "featured", 3) + R"(,"collections":[)" + list + R"(]},"_links":)" + links + "}";
}
inline restkit::Category page(const std::string& title, std::optional<std::string> alertId = std::nullopt,
                              const std::vector<std::string>& collections = {collectionJson("c1", "First")}) {
    auto decoded = restkit::JSONDecoder::create()->decode<restkit::Category>(
        platform::Data::fromString(pageJson(title, std::move(alertId), collections)));
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_TRUE(decoded) << "a page of the test that does not decode";
    return decoded.value();
}

// The application's delegate keeping the app's window, where alerts without presenter go.
class WindowKeeper final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    // Public so that SetUp can fill it in after construction; window() answers null until then.
    std::shared_ptr<platform::ui::Window> window_;
};

// Sends on a thread of its own and waits for it.
template <typename Fn> void fromServiceThread(Fn fn) {
    // The join means fn has returned before the test goes on, so it may capture the test's locals
    // by reference. Work that fn posts to the main queue can still be pending and needs the queue
    // to run.
    std::thread(std::move(fn)).join();
}

// The provider: every load recorded; a set subject answers in place of the services.
class ScriptedProvider final : public tovix::VelkHomeContentProviderProtocol {
public:
    using Page = PassthroughSubject<restkit::Category, platform::Error>;
    using Watchlist = PassthroughSubject<restkit::MixedCollection, platform::Error>;
    using Rail = PassthroughSubject<tovix::VelkHomeRecommendation, platform::Error>;

    // Null until SetUp shares the facade's log. Each load writes to it before anything else, so a
    // provider used outside the fixture needs one set first.
    std::shared_ptr<CallLog> log;
    std::shared_ptr<tovix::VelkAggregationUserManaging> manager;
    // Answers both the home page and the category loads; the log entry tells which of the two was
    // asked for.
    std::optional<Page> pageSubject;
    std::optional<Watchlist> watchlistSubject;
    std::optional<Rail> railSubject;

    std::shared_ptr<tovix::VelkAggregationUserManaging> userManager() const override { return manager; }
    // Logged when the publisher is asked for, whether or not a subject is set. The base call is
    // qualified because a plain one would come back to this override.
    PagePublisher fetchHomeContent() const override {
        log->add("home page");
        return pageSubject ? pageSubject->eraseToAnyPublisher() : VelkHomeContentProviderProtocol::fetchHomeContent();
    }
    PagePublisher fetchCategoryContent(const std::string& category) const override {
        log->add("category " + category);
        return pageSubject ? pageSubject->eraseToAnyPublisher()
                           : VelkHomeContentProviderProtocol::fetchCategoryContent(category);
    }
    platform::reactive::AnyPublisher<restkit::MixedCollection, platform::Error> fetchWatchlistCollection() const override {
        log->add("watchlist");
        return watchlistSubject ? watchlistSubject->eraseToAnyPublisher()
                                : VelkHomeContentProviderProtocol::fetchWatchlistCollection();
    }
    // The module id is part of the entry, so a test can check which recommendations were requested
    // as well as when.
    RecommendationPublisher fetchRecommendation(const std::string& moduleId) const override {
        log->add("recommendations " + moduleId);
        return railSubject ? railSubject->eraseToAnyPublisher()
                           : VelkHomeContentProviderProtocol::fetchRecommendation(moduleId);
    }
};

class HomeTest : public tovix::aggtest::AggregationTest {
protected:
    void SetUp() override {
        AggregationTest::SetUp();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        local = std::make_unique<services::Services>(options);
        // pointAppAt reads the port, so the services have to be started first. A failed start
        // leaves SetUp here, and gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(local->start());
        pointAppAt(*local, coretest::testSettings());
        provider->log = manager->facade->log;
        provider->manager = manager;
        window = keyWindow(375);
        // shownAlert goes through the root view controller without a null check, so the window
        // needs one from the start.
        window->setRootViewController(platform::ui::ViewController::create());
        auto keeper = std::make_shared<WindowKeeper>();
        keeper->window_ = window;
        platform::ui::Application::shared()->setDelegate(keeper);
    }
    // The coordinator goes first, then the queue is drained while the services and the fixture's
    // members still exist for blocks already posted. The app's settings are cleared only after the
    // services are gone, and the base fixture comes last, mirroring SetUp.
    void TearDown() override {
        coordinator.reset();
        runUntilIdle();
        loopback.releaseDelayed();
        local.reset();
        forgetApp();
        AggregationTest::TearDown();
    }

    // A coordinator for the destination over the scripted provider; segments from the
    // services unless the test drives them.
    std::shared_ptr<tovix::VelkHomeCoordinator> make(const tovix::VelkScreenType& type = tovix::VelkScreenType::home()) {
        tovix::VelkHomeCoordinator::Environment environment;
        // Both closures read the fixture's fields when they are called, so withManager and
        // segmentsSubject can still be changed after make. They capture this, which is why the
        // coordinator is dropped in TearDown.
        environment.userManager = [this]() -> std::shared_ptr<tovix::VelkAggregationUserManaging> {
            return withManager ? manager : nullptr;
        };
        environment.segments = [this]() -> tovix::DRAVOSegmentationService::Publisher {
            manager->facade->log->add("segments");
            return segmentsSubject ? segmentsSubject->eraseToAnyPublisher() : serviceSegments();
        };
        coordinator = tovix::VelkHomeCoordinator::create(type, provider, environment);
        return coordinator;
    }
    // Waits until the join has run (the state is back to notLoading) and the main queue is idle.
    bool settle() {
        // A missing coordinator counts as not settled. The result is taken before the final drain,
        // so it tells whether the join was seen.
        bool done = runUntil([&] {
            return coordinator && coordinator->loadingState() == tovix::NetworkLoadingState::notLoading;
        });
        runUntilIdle();
        return done;
    }
    // Null when the screen shows another kind of view model; the coordinator itself must already
    // exist.
    std::shared_ptr<tovix::VelkHomeViewModel> shownViewModel() const {
        return std::dynamic_pointer_cast<tovix::VelkHomeViewModel>(coordinator->vc()->viewModel());
    }
    // The titles of the heading rows of what the screen shows.
    std::vector<std::string> headings() const {
        // Stays empty without a home view model. A heading with an empty title is still listed, as
        // "", since only an absent title is skipped.
        std::vector<std::string> out;
        auto vm = shownViewModel();
        for (std::size_t s = 0; vm && s < vm->sectionsCount(); ++s)
            if (auto title = vm->headingViewTitle(s))
                out.push_back(*title);
        return out;
    }
    // Null both when nothing is presented and when what is presented isn't an alert.
    std::shared_ptr<platform::ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(
            window->rootViewController()->presentedViewController());
    }
    // The catalogue host becomes the loopback server.
    void catalogueOnLoopback() {
        // Overwrites the address SetUp stored for the local services. User data, recommendations
        // and segments have settings of their own and still go there; forgetApp removes this key
        // again.
        tovix::VelkLocalStorage::shared()->appGroup()->set(
            std::optional<std::string>("127.0.0.1:" + std::to_string(loopback.port())), "tovix-api-base-url");
    }
    std::vector<std::string> calls() const { return manager->facade->log->calls(); }

    testing::LoopbackServer loopback;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<ViewerManager> manager = std::make_shared<ViewerManager>();
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::optional<PassthroughSubject<restkit::DRAVOSegmentsModel, platform::Error>> segmentsSubject;
    // Affects only what the coordinator's environment returns; the provider keeps its manager
    // either way.
    bool withManager = true;
    std::shared_ptr<tovix::VelkHomeCoordinator> coordinator;
    std::shared_ptr<platform::ui::Window> window;
};

} // namespace hometest
