// A link routed into the front view always leaves a drawn screen there, as Kit (a child of Tovix
// Kids, "velk3") and as Fran (an adult): every link form to every screen kind, routed while the
// front shows only the splash (the menu restarted for a newly chosen profile) and while it shows
// the profile's home. A link the child's gate refuses keeps a drawn screen where there is one,
// and brings the profile's landing screen where the splash was all there was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/remoteconfig/tests/ScopedRemoteConfigApp.hpp"
#include "src/ios/Application/Core/tests/ScopedAppHooks.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"
#include "src/ios/Screens/Splash/VelkSplashCoordinator.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "src/shared/Subprofiles/tests/SubprofileServiceTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
namespace ui = platform::ui;

// The root coordinator's landing: the profile's home, written as the front view's link.
class LandingRoot final : public VelkRootCoordinator {
public:
    void presentPlayer(const VelkLink&) override {}
    void presentSubprofileInitialScreen() override {
        ++landings;
        if (auto menu = this->menu.lock())
            menu->frontViewLink().set(VelkScreenType::home().toLink());
    }
    bool isSubprofileInitialScreen(const VelkScreenType& screenType) const override {
        return screenType == VelkScreenType::home();
    }
    void requestShowMenu() override {}
    void requestShowSearch() override {}
    std::weak_ptr<VelkMainMenuCoordinator> menu;
    int landings = 0;
};

struct Kind {
    const char* name;
    // The link's path after the scheme or the web host ("show/harbour-lights").
    std::string path;
    // Whether Kit is shown it; Fran is shown every one.
    bool kitOpens;
};
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> rows = {
        {"GrownUpsShow", "show/harbour-lights", false},
        {"ChildrensShow", "show/paper-boats", true},
        {"UnknownShow", "show/missing", false},
        {"GrownUpsEpisode", "show/harbour-lights/video/ADULT1", false},
        {"GrownUpsVideo", "video/ADULT1", false},
        {"ChildrensVideo", "video/KID1", true},
        {"GrownUpsChannel", "channel/tovix1", false},
        {"ChildrensChannel", "channel/velk3", true},
        {"Home", "home", true},
        {"Category", "category/drama", true},
        {"Collection", "collection/400", true},
        {"ShowIndex", "shows", true},
        {"Watchlist", "user/watchlist", true},
        {"ViewingHistory", "user/watchlist/watched", true},
        {"Search", "search", true},
        {"Settings", "settings", true},
    };
    return rows;
}

// How a viewer gives the link: the app's scheme, the product's web address, a bare path.
enum class Form { appLink, webAddress, path };
std::string linkOf(Form form, const std::string& path) {
    switch (form) {
    case Form::appLink:
        return "tovix://" + path;
    case Form::webAddress:
        return "https://www.tovix.test/" + path;
    case Form::path:
        break;
    }
    return "/" + path;
}
const char* nameOf(Form form) {
    switch (form) {
    case Form::appLink:
        return "AppLink";
    case Form::webAddress:
        return "WebAddress";
    case Form::path:
        break;
    }
    return "Path";
}

enum class Front { splash, home };
enum class Viewer { kit, fran };

using Row = std::tuple<Kind, Form, Front, Viewer>;

class FrontViewRefusal : public ui::tests::UiTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        config_ = routing_.emplace().config();
        remoteConfigApp_.emplace(
            platform::remoteconfig::tests::scopedRemoteConfigApp({"velk-front-refusal-tests", std::nullopt}));
        mainMenuFactory_.emplace(apptest::scopedMainMenuFactory(nullptr));
        // The shell's layouts; its makers give way to recording ones.
        installAppShell();
        routingtest::installRecordingMakers(log_);
        // The real splash, whose view the front shows while the menu loads.
        installVelkSplashCoordinatorMaker();
        subprofiletest::pointServicesAt(server_);
        subprofiletest::routeChildAndGrownUpProgrammes(server_);

        const bool kit = std::get<Viewer>(GetParam()) == Viewer::kit;
        manager_ = SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(),
                                              std::make_shared<coretest::FixedConfigProvider>());
        manager_->setActiveSubprofile(kit ? subprofiletest::child("k", "velk3")
                                          : subprofiletest::profile("f", {.isChild = false}));
        menu_ = VelkMainMenuCoordinator::create(config_, nullptr, manager_);
        menu_->setChildGate(ChildGate::of(manager_));
        root_->menu = menu_;
        delegate_ = std::make_shared<routingtest::AppDelegateStandIn>(root_);
        ui::Application::shared()->setDelegate(delegate_);
        delegate_->setWindow(window_);
        window_->setRootViewController(menu_->rootViewController());
        window_->makeKeyAndVisible();
        runUntilIdle();
    }
    void TearDown() override {
        menu_.reset();
        runUntilIdle();
        subprofiletest::forgetServices();
        VelkCoordinatorMakers::reset();
        ui::LayoutFactories::reset();
        remoteConfigApp_.reset();
        mainMenuFactory_.reset();
        routing_.reset();
        UiTest::TearDown();
    }
    void showFront(const VelkLink& link) {
        menu_->frontViewLink().set(link);
        ASSERT_TRUE(testing::runUntilQuiet()) << testing::pumpState();
    }
    std::shared_ptr<ui::ViewController> top() const {
        return menu_->mainMenuVC()->navController()->topViewController();
    }
    bool splashInFront() const {
        return std::dynamic_pointer_cast<VelkSplashViewController>(top()) != nullptr;
    }
    // The screen the viewer sees: what is presented over the front, else the front's top.
    std::shared_ptr<VelkScreenCoordinator> shownScreen() const {
        auto presented = menu_->rootViewController()->presentedViewController();
        auto shown = presented ? presented : top();
        for (const auto& child : menu_->childCoordinators())
            if (child->rootViewController() == shown)
                return std::dynamic_pointer_cast<VelkScreenCoordinator>(child);
        return nullptr;
    }

    std::optional<routingtest::RoutingConfigScope> routing_;
    std::optional<platform::remoteconfig::tests::ScopedRemoteConfigApp> remoteConfigApp_;
    std::optional<apptest::ScopedMainMenuFactory> mainMenuFactory_;
    std::shared_ptr<const VelkConfig> config_;
    testing::LoopbackServer server_;
    std::shared_ptr<routingtest::Log> log_ = std::make_shared<routingtest::Log>();
    std::shared_ptr<SubprofilesManager> manager_;
    std::shared_ptr<VelkMainMenuCoordinator> menu_;
    std::shared_ptr<LandingRoot> root_ = std::make_shared<LandingRoot>();
    std::shared_ptr<routingtest::AppDelegateStandIn> delegate_;
    std::shared_ptr<ui::Window> window_ = ui::Window::create();
};

std::string rowName(const Row& row) {
    return std::string(std::get<Kind>(row).name) + "_" + nameOf(std::get<Form>(row)) +
           (std::get<Front>(row) == Front::splash ? "_OverTheSplash" : "_OverHome") +
           (std::get<Viewer>(row) == Viewer::kit ? "_AsKit" : "_AsFran");
}

TEST_P(FrontViewRefusal, TheViewerEndsOnADrawnScreen) {
    const auto& [kind, form, front, viewer] = GetParam();
    showFront(VelkScreenType::splash().toLink());
    ASSERT_TRUE(splashInFront());
    if (front == Front::home) {
        showFront(VelkScreenType::home().toLink());
        ASSERT_FALSE(splashInFront());
    }
    const bool opens = viewer == Viewer::fran || kind.kitOpens;
    const auto link = VelkLink(linkOf(form, kind.path));
    const auto expected = opens ? menu_->resolveLinkToScreenType(link) : VelkScreenType::home();
    ASSERT_TRUE(expected) << link.path;

    showFront(link);

    const auto shown = shownScreen();
    ASSERT_TRUE(shown) << "nothing drawn over the splash for " << link.path;
    EXPECT_EQ(shown->screenType(), *expected);
    EXPECT_EQ(root_->landings, !opens && front == Front::splash ? 1 : 0)
        << "the landing screen comes only where the splash was all there was";
}

INSTANTIATE_TEST_SUITE_P(EveryLink, FrontViewRefusal,
                         ::testing::Combine(::testing::ValuesIn(kinds()),
                                            ::testing::Values(Form::appLink, Form::webAddress, Form::path),
                                            ::testing::Values(Front::splash, Front::home),
                                            ::testing::Values(Viewer::kit, Viewer::fran)),
                         [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param); });

} // namespace
