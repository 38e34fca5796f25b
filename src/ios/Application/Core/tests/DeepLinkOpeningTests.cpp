// A deep link is resolved once, when it comes: who's watching, the eligibility check and the
// front view's routing read its opening. Counted over the link forms a viewer can open, with the
// plain front view routing what it is handed, as Fran (an adult: nothing to look up).
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "src/ios/Application/Core/VelkSearchCoordinating.hpp"
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace apptest {
namespace deep_link_opening_tests {
namespace {

using tovix::VelkScreenType;
using Case = VelkScreenType::Case;

// Every screen routing makes: its case is written down when it starts.
class StartedScreen final : public tovix::VelkScreenCoordinator,
                            public tovix::VelkSearchCoordinating,
                            public tovix::VelkDismissalDelegating {
public:
    StartedScreen(VelkScreenType type, std::shared_ptr<std::vector<std::string>> started)
        : type_(std::move(type)), vc_(std::make_shared<platform::ui::ViewController>()),
          started_(std::move(started)) {}
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return type_; }
    void start() override { started_->push_back(VelkScreenType::caseName(type_.kind())); }
    std::shared_ptr<tovix::VelkCoordinatorDismissable> dismissDelegate() const override { return nullptr; }
    void setDismissDelegate(const std::shared_ptr<tovix::VelkCoordinatorDismissable>&) override {}

private:
    VelkScreenType type_;
    ControllerPtr vc_;
    std::shared_ptr<std::vector<std::string>> started_;
};

struct Form {
    const char* name;
    // The link, "{web}" standing for the product's web host.
    std::string link;
    Case opens;
};
void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

class ADeepLinkIsResolvedOnce : public AppTest, public ::testing::WithParamInterface<Form> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // No main menu of the shell: the plain front view, which routes every link it is handed.
        mainMenuFactory_.reset();
        mainMenuFactory_.emplace(scopedMainMenuFactory([] { return nullptr; }));
        for (int i = 0; i < VelkScreenType::caseCount; ++i) {
            const auto c = static_cast<Case>(i);
            if (c == Case::category)
                continue;
            tovix::VelkCoordinatorMakers::install(
                c, [this, c](const VelkScreenType& type) -> std::shared_ptr<tovix::VelkScreenCoordinator> {
                    if (!type.is(c))
                        return nullptr;
                    return std::make_shared<StartedScreen>(type, started);
                });
        }
        tovix::VelkCoordinatorMakers::installCategory(
            [this](const VelkScreenType& type, std::shared_ptr<tovix::RecommendationsService>) {
                return std::make_shared<StartedScreen>(type, started);
            });
        server_.route("GET", "/v2/remap/videos/kept",
                      testing::ScriptedResponse::text(
                          200, R"({"status":"ok","_links":{"api":{"href":"/v2/x"},"deeplink":{"href":"/show/paper-boats"}}})"));
        tovix::VelkScreenTypeResolver::setResolutionObserver(
            [this](const tovix::VelkScreenTypeResolver& resolver, const tovix::VelkLink& link) {
                // Routing's resolutions: the root coordinator's and the front view's.
                if (!dynamic_cast<const tovix::VelkCoordinator*>(&resolver))
                    return;
                std::lock_guard lock(mutex);
                resolved.push_back(link.path);
            });

        coordinator = makeCoordinator();
        window = platform::ui::Window::create();
        window->setRootViewController(coordinator->rootViewController());
        window->makeKeyAndVisible();
        coordinator->window = window;
        choose(subprofiletest::profile("fran", {.isChild = false}));
        coordinator->mainMenuCoordinator()->frontViewLink().set(VelkScreenType::home().toLink());
        runUntilIdle();
        started->clear();
    }
    void TearDown() override {
        tovix::VelkScreenTypeResolver::setResolutionObserver({});
        coordinator.reset();
        tovix::VelkCoordinatorMakers::reset();
        AppTest::TearDown();
    }
    std::string link() const {
        auto text = GetParam().link;
        if (auto at = text.find("{web}"); at != std::string::npos)
            text.replace(at, 5, config_->tovixWebHost);
        return text;
    }
    std::size_t resolutionsOf(const std::string& path) {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count(resolved.begin(), resolved.end(), path));
    }

    std::shared_ptr<std::vector<std::string>> started = std::make_shared<std::vector<std::string>>();
    std::mutex mutex;
    std::vector<std::string> resolved;
    std::shared_ptr<tovix::AppCoordinator> coordinator;
    std::shared_ptr<platform::ui::Window> window;
};

TEST_P(ADeepLinkIsResolvedOnce, ByTheRootCoordinatorAndTheFrontViewTogether) {
    const auto text = link();
    coordinator->setDeepLinkURL(*platform::Url::parse(text), std::nullopt);
    // Applied once resolved (a remapped link when the catalogue has answered), then chosen for;
    // a search link needs no choice and opens as it is applied.
    ASSERT_TRUE(runUntil([&] { return coordinator->deepLinkURL.get().has_value() || !started->empty(); }));
    coordinator->didSelectSubprofileForDeepLink.set(true);
    ASSERT_TRUE(runUntil([&] { return !started->empty(); })) << "nothing opened";
    runUntilIdle();
    EXPECT_EQ(*started, std::vector<std::string>{VelkScreenType::caseName(GetParam().opens)});
    EXPECT_EQ(resolutionsOf(text), 1u);
    EXPECT_FALSE(coordinator->deepLinkURL.get());
    ASSERT_TRUE(coordinator->lastEligibleDeepLink);
    EXPECT_EQ(coordinator->lastEligibleDeepLink->path, text);
}

// Every form of the app's links and of the web host's but the episode of a show, which plays
// over its show page and is read once more there, as a link inside the app (a show page).
INSTANTIATE_TEST_SUITE_P(
    Forms, ADeepLinkIsResolvedOnce,
    ::testing::Values(Form{"Home", "tovix://home", Case::home},
                      Form{"SegmentHome", "tovix://home/drama/module-1", Case::home},
                      Form{"Show", "tovix://show/harbour-lights", Case::show},
                      Form{"ShowAtASeries", "tovix://show/harbour-lights/series/2", Case::show},
                      Form{"Channel", "tovix://channel/tovix1", Case::channel},
                      Form{"Category", "tovix://category/drama", Case::category},
                      Form{"Collection", "tovix://collection/400", Case::collection},
                      Form{"ShowIndex", "tovix://shows", Case::showIndexAZ},
                      Form{"ShowIndexWithCaptions", "tovix://shows/cc", Case::showIndexAZ},
                      Form{"Watchlist", "tovix://user/watchlist", Case::watchlist},
                      Form{"SavedWatchlist", "tovix://saved/watchlist", Case::watchlist},
                      Form{"ViewingHistory", "tovix://user/watchlist/watched", Case::watchlist},
                      Form{"VideoHistory", "tovix://history/video", Case::watchlist},
                      Form{"ContinueWatching", "tovix://continue-watching", Case::continueWatching},
                      Form{"Search", "tovix://search", Case::search},
                      Form{"Settings", "tovix://settings", Case::settings},
                      Form{"MoreApps", "tovix://more-velk", Case::velkApps},
                      Form{"SignUpPrompt", "tovix://signup-prompt", Case::signUpPrompt},
                      Form{"SignUpToSave", "tovix://signup-prompt/add-to-watchlist", Case::signUpPrompt},
                      Form{"HelpPage", "tovix://support/faq/subtitles", Case::support},
                      Form{"LoginPrompt", "tovix://loginuplift", Case::loginUplift},
                      Form{"WebShow", "https://{web}/show/harbour-lights", Case::show},
                      Form{"WebChannel", "https://{web}/channel/tovix1", Case::channel},
                      Form{"RemappedByTheCatalogue", "tovix://videos/kept", Case::show}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace deep_link_opening_tests
} // namespace apptest
