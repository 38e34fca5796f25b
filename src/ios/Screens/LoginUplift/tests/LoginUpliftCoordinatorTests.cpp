// The login prompt's coordinator: creation, the who's-watching check point, the background
// description from the local services or a failing server (one hand-over per start, on main),
// the login page and the help pages.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Window.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftCoordinator.hpp"
#include "src/ios/Screens/LoginUplift/tests/PromptTestSupport.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using prompttest::PromptTest;
using Background = VelkLoginUpliftViewController::BackgroundImage;

// Records every hand-over of the description and the thread it came on.
class RecordingScreen : public VelkLoginUpliftViewController {
public:
    // One hand-over: what the screen was given, and whether the call itself ran on the main
    // thread.
    struct Given {
        std::optional<Background> image;
        bool onMain;
    };
    // Grows by one per call and is not cleared, so its size counts the hand-overs of the whole
    // test.
    std::vector<Given> given;
    // Records a copy before moving the argument on to the real setter; the other way round the
    // record would hold a moved-from value. The base call keeps the real setter's effects.
    void setBackgroumdImage(std::optional<Background> image) override {
        given.push_back({image, platform::dispatch::isMainThread()});
        VelkLoginUpliftViewController::setBackgroumdImage(std::move(image));
    }
};

// Builds the coordinator around the recording screen by its constructor, as create takes no
// screen. The screen holds its delegate weakly, so the caller must keep the returned pointer for
// as long as taps and dismissals should reach it.
std::shared_ptr<VelkLoginUpliftCoordinator> coordinatorOver(const std::shared_ptr<RecordingScreen>& screen) {
    auto c = std::make_shared<VelkLoginUpliftCoordinator>(VelkScreenType::loginUplift(), screen);
    screen->delegate = c;
    return c;
}

// What the screen must get whenever the server's answer can't be used. The usable answers in these
// tests name another path, so the two outcomes can't be mistaken for each other.
const Background kFallback{"tv/images/mobile-uplift-background-1.jpg", {804, 720}};

class LoginUpliftCoordinatorTest : public PromptTest {
protected:
    // Starts and waits until the screen has its description and the main queue is idle.
    void startAndWait(VelkLoginUpliftCoordinator& coordinator) {
        // Counting from the present size lets a test start the same coordinator twice: the second
        // wait needs a second hand-over, not the first one again.
        const auto before = screen->given.size();
        coordinator.start();
        // A fatal assertion leaves only this helper, not the test that called it, so tests check
        // the count themselves before they read the first record.
        ASSERT_TRUE(runUntil([&] { return screen->given.size() > before; })) << "no description handed over";
        // Lets anything still queued run, so a surplus hand-over would show up in the count that
        // follows.
        runUntilIdle();
    }
    // GoogleTest builds the fixture anew for each test, so no record carries over from one to the
    // next.
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

// create answers null for the other screen types tried here and, for its own, a coordinator
// already wired to its controller in both directions. The maker registered at the end must lead to
// the same type.
TEST_F(LoginUpliftCoordinatorTest, OnlyTheLoginPromptsScreenTypeMakesOne) {
    EXPECT_EQ(VelkLoginUpliftCoordinator::create(VelkScreenType::home()), nullptr);
    EXPECT_EQ(VelkLoginUpliftCoordinator::create(
                  VelkScreenType::webExternal(*platform::Url::parse("https://help.example/a"))),
              nullptr);
    EXPECT_EQ(
        VelkLoginUpliftCoordinator::create(VelkScreenType::signUpPrompt(VelkSignUpPromptType::onboarding)),
        nullptr);
    auto c = VelkLoginUpliftCoordinator::create(VelkScreenType::loginUplift());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->screenType(), VelkScreenType::loginUplift());
    EXPECT_EQ(c->rootViewController(), c->vc());
    EXPECT_EQ(c->viewController(), c->vc());
    EXPECT_EQ(c->vc()->delegate.lock(), c);
    EXPECT_FALSE(c->delegate.lock());
    EXPECT_FALSE(c->vc()->isViewLoaded()); // nothing loaded, nothing presented

    installLoginUpliftCoordinatorMaker();
    auto made =
        VelkCoordinatorMakers::maker(VelkScreenType::Case::loginUplift)(VelkScreenType::loginUplift());
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkLoginUpliftCoordinator>(made));
}

// Both values are first set to something other than the reset state; otherwise a start that did
// nothing could pass too.
TEST_F(LoginUpliftCoordinatorTest, StartResetsTheWhosWatchingCheckPointWhateverItWas) {
    testing::LoopbackServer server; // answers 404: the fallback
    setStaticOrigins(server.url("/static"), server.url("/resize"));
    auto storage = VelkLocalStorage::shared();
    storage->setLastWhosWatchingViewCount(5);
    storage->setLastWhosWatchingDismissTime(platform::Date(1700000000));
    auto c = coordinatorOver(screen);
    startAndWait(*c);
    EXPECT_EQ(storage->lastWhosWatchingViewCount(), 0);
    EXPECT_FALSE(storage->lastWhosWatchingDismissTime());
}

// Runs against the local services instead of a scripted server, so the address the coordinator
// asks for and the description those services hold are tested together.
TEST_F(LoginUpliftCoordinatorTest, TheLocalServicesDescriptionReachesTheScreenOnceOnMain) {
    services::Options options;
    // The process id keeps two test runs at the same time out of each other's state directory.
    options.stateDir =
        std::filesystem::temp_directory_path() / ("velk-prompt-services-" + std::to_string(::getpid()));
    services::Services local(options);
    std::string error;
    ASSERT_TRUE(local.start(&error)) << error;
    setStaticOrigins(local.baseURL() + "/static", local.baseURL() + "/resize");

    auto c = coordinatorOver(screen);
    startAndWait(*c);
    ASSERT_EQ(screen->given.size(), 1u);
    EXPECT_TRUE(screen->given[0].onMain);
    // The size equals the fallback's, so only the path shows that the served description was used.
    EXPECT_EQ(screen->given[0].image, (Background{"tv/images/velk-harbour-dusk.jpg", {804, 720}}));

    // A second start hands it over again, once more.
    startAndWait(*c);
    EXPECT_EQ(screen->given.size(), 2u);
    local.stop();
    std::filesystem::remove_all(options.stateDir);
}

// One server answer and what the screen must be given for it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct DescriptionCase {
    std::string name;
    int status;
    std::string body;
    Background expected;
};

// GoogleTest finds this by its name and signature and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class DescriptionTable : public LoginUpliftCoordinatorTest,
                         public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTable, TheScreenGetsTheDescriptionOrTheFallbackOnceOnMain) {
    const auto& c = GetParam();
    testing::LoopbackServer server;
    server.route("GET", "/static/tv/json/mobile-uplift-background.json",
                 testing::ScriptedResponse::text(c.status, c.body, {{"Content-Type", "application/json"}}));
    setStaticOrigins(server.url("/static"), server.url("/resize"));
    auto coordinator = coordinatorOver(screen);
    startAndWait(*coordinator);

    ASSERT_EQ(screen->given.size(), 1u);
    EXPECT_TRUE(screen->given[0].onMain);
    EXPECT_EQ(screen->given[0].image, c.expected);
    // At least one, not exactly one: the resize origin is on the same server, so a picture request
    // may follow. The first must be the one for the description.
    ASSERT_GE(server.requestCount(), 1u);
    EXPECT_EQ(server.requests().front().path, "/static/tv/json/mobile-uplift-background.json");
}

// Joins the text without escaping, so the path must already be valid inside a JSON string. The
// Backslash case writes four backslashes in C++, which are two in the body and one after parsing.
std::string describing(const std::string& path, int width = 640, int height = 360) {
    return R"({"path": ")" + path + R"(", "width": )" + std::to_string(width) + R"(, "height": )" +
           std::to_string(height) + "}";
}

// The ways to the fallback have a case each: a missing or mistyped field, a body that is not JSON,
// an error status even with a well-formed description, and paths that are not plainly relative.
// The refused paths come with 640 by 360, so taking over only the size of such a description would
// show against 804 by 720.
INSTANTIATE_TEST_SUITE_P(
    Answers, DescriptionTable,
    ::testing::Values(
        DescriptionCase{"Valid", 200, describing("tv/images/other.jpg"), {"tv/images/other.jpg", {640, 360}}},
        DescriptionCase{"NoWidth", 200, R"({"path": "tv/images/other.jpg", "height": 360})", kFallback},
        DescriptionCase{"WidthNotANumber", 200, R"({"path": "a.jpg", "width": "wide", "height": 360})",
                        kFallback},
        DescriptionCase{"NotJson", 200, "<html>gateway</html>", kFallback},
        DescriptionCase{"NotFound", 404, "", kFallback},
        DescriptionCase{"ServerErrorWithADescription", 500, describing("tv/images/other.jpg"), kFallback},
        DescriptionCase{"AbsoluteAddress", 200, describing("https://elsewhere.example/x.jpg"), kFallback},
        DescriptionCase{"SchemeRelative", 200, describing("//elsewhere.example/x.jpg"), kFallback},
        DescriptionCase{"LeadingSlash", 200, describing("/tv/images/x.jpg"), kFallback},
        DescriptionCase{"DoubledSlash", 200, describing("tv//images/x.jpg"), kFallback},
        DescriptionCase{"TrailingSlash", 200, describing("tv/images/"), kFallback},
        DescriptionCase{"DotSegment", 200, describing("tv/./x.jpg"), kFallback},
        DescriptionCase{"DotDotSegment", 200, describing("tv/../../x.jpg"), kFallback},
        DescriptionCase{"Query", 200, describing("tv/images/x.jpg?width=1"), kFallback},
        DescriptionCase{"Fragment", 200, describing("tv/images/x.jpg#top"), kFallback},
        DescriptionCase{"Backslash", 200, describing("tv\\\\x.jpg"), kFallback},
        DescriptionCase{"Empty", 200, describing(""), kFallback}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

TEST_F(LoginUpliftCoordinatorTest, ADroppedConnectionGivesTheFallbackToo) {
    testing::LoopbackServer server;
    testing::ScriptedResponse dropped;
    // The connection ends with no response at all, which is a transport failure rather than one of
    // the table's error statuses.
    dropped.drop = testing::ScriptedResponse::Drop::beforeResponse;
    server.route("GET", "/static/tv/json/mobile-uplift-background.json", dropped);
    setStaticOrigins(server.url("/static"), server.url("/resize"));
    auto c = coordinatorOver(screen);
    startAndWait(*c);
    ASSERT_EQ(screen->given.size(), 1u);
    EXPECT_EQ(screen->given[0].image, kFallback);
}

// After the reset nothing but its own load holds the coordinator, since the screen's delegate is
// weak. It must live until the hand-over and be released after it; a lasting strong capture would
// fail the last check.
TEST_F(LoginUpliftCoordinatorTest, ThePendingLoadKeepsTheCoordinatorAlive) {
    testing::LoopbackServer server;
    setStaticOrigins(server.url("/static"), server.url("/resize"));
    auto c = coordinatorOver(screen);
    std::weak_ptr<VelkLoginUpliftCoordinator> weak = c;
    c->start();
    c.reset();
    // The main queue has not been run since start, so the hand-over there can't have happened yet.
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(runUntil([&] { return !screen->given.empty(); }));
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
}

// The provider is swapped between two taps on one coordinator, so it has to be asked at each tap
// and not remembered.
TEST_F(LoginUpliftCoordinatorTest, LoginAsksTheUserManagerOverThePromptAndNothingWithoutOne) {
    auto c = coordinatorOver(screen);
    auto pages = std::make_shared<prompttest::RecordingPages>();
    c->accountPages = [pages] { return pages; };
    c->didTapLoginButton();
    ASSERT_EQ(pages->calls.size(), 1u);
    EXPECT_EQ(pages->calls[0].page, "logIn");
    EXPECT_EQ(pages->calls[0].over, screen);

    c->accountPages = [] { return std::shared_ptr<VelkAccountPages>(); };
    c->didTapLoginButton(); // no user manager: nothing, no fault
    EXPECT_EQ(pages->calls.size(), 1u);
}

// The screen sits in a visible window because the pages are presented over it. A tap must make one
// web coordinator and start it once, with this coordinator as its delegate and parent.
TEST_F(LoginUpliftCoordinatorTest, HelpPagesRouteTheirAddressAndAMissingOneDoesNothing) {
    auto made = prompttest::installWebPageMaker();
    auto window = platform::ui::Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    runUntilIdle();
    auto c = coordinatorOver(screen);
    const auto about = *platform::Url::parse("https://help.example/hc/accounts");
    const auto privacy = *platform::Url::parse("https://help.example/hc/privacy");
    c->aboutVelkAccountURL = [&] { return std::optional(about); };
    c->privacyURL = [&] { return std::optional(privacy); };

    c->didTapLearnVelkAccountButton();
    ASSERT_EQ(made->size(), 1u);
    EXPECT_EQ(made->back()->screenType(), VelkScreenType::webExternal(about));
    EXPECT_EQ(made->back()->starts, 1);
    EXPECT_EQ(made->back()->delegate.lock(), std::dynamic_pointer_cast<VelkCoordinatorDismissable>(c));
    EXPECT_EQ(screen->presentedViewController(), made->back()->rootViewController());
    EXPECT_EQ(c->childCoordinators().size(), 1u);

    // The first page has to go before the second can be presented, as a controller presents one
    // other at a time.
    screen->dismiss(false);
    runUntilIdle();
    c->didTapPrivacyButton();
    ASSERT_EQ(made->size(), 2u);
    EXPECT_EQ(made->back()->screenType(), VelkScreenType::webExternal(privacy));

    // With no address the taps make no coordinator: the count stays at 2.
    c->aboutVelkAccountURL = [] { return std::optional<platform::Url>(); };
    c->privacyURL = [] { return std::optional<platform::Url>(); };
    c->didTapLearnVelkAccountButton();
    c->didTapPrivacyButton();
    EXPECT_EQ(made->size(), 2u);
}

// The news travels from the screen to its coordinator and on to the host, which lets the child go.
// The first call has neither a host nor a controller and must simply return.
TEST_F(LoginUpliftCoordinatorTest, ADismissedScreenAsksTheDelegateToLetGoAndNoDelegateIsNoFault) {
    auto c = coordinatorOver(screen);
    c->didDismissViewController(nullptr); // no delegate
    auto host = std::make_shared<prompttest::HostCoordinator>(platform::ui::ViewController::create());
    host->add(c);
    host->setAsDismissalDelegate(c);
    EXPECT_EQ(c->delegate.lock(), std::dynamic_pointer_cast<VelkCoordinatorDismissable>(host));
    // The screen reports its own dismissal with any controller.
    screen->didDismissViewController(platform::ui::ViewController::create());
    EXPECT_EQ(host->dismissRequests, 1);
    EXPECT_TRUE(host->childCoordinators().empty());
}

TEST(LoginUpliftPaths, PlainRelativePathsOnly) {
    // A percent-encoded space passes as it stands, while empty text, a leading, doubled or
    // trailing slash, dot segments, a query, a fragment, a scheme, a backslash and a line break
    // are refused.
    for (const char* good : {"a.jpg", "tv/images/mobile-uplift-background-1.jpg", "tv/images/a%20b.jpg"})
        EXPECT_TRUE(VelkLoginUpliftCoordinator::isPlainRelativePath(good)) << good;
    for (const char* bad : {"", "/a.jpg", "a//b.jpg", "a/", "./a.jpg", "a/../b.jpg", "..", "a?b", "a#b",
                            "https://x.example/a.jpg", "a\\b", "a\nb"})
        EXPECT_FALSE(VelkLoginUpliftCoordinator::isPlainRelativePath(bad)) << bad;
}

} // namespace
