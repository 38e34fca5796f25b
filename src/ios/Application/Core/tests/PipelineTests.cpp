// The landing, who's-watching and deep-link pipelines on the main-queue pump and manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Application/Core/VelkSearchCoordinating.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace apptest {
namespace app_pipeline_tests {
namespace {

using tovix::VelkFrontViewType;
using tovix::VelkScreenType;

// The parsed result is dereferenced without a check, so the text must be one that parses. The ftp
// address used below does parse as a URL; what fails for it is finding a screen.
platform::Url url(const std::string& text) { return *platform::Url::parse(text); }
std::string homeLink() { return VelkScreenType::home().toLink().path; }

// A screen coordinator made by routing, recording what the root coordinator does with it.
class RecordingScreen final : public tovix::VelkScreenCoordinator,
                              public tovix::VelkShowCoordinating,
                              public tovix::VelkSearchCoordinating,
                              public tovix::VelkDismissalDelegating {
public:
    // Each recorder gets a fresh controller, so comparing controllers is enough to tell which
    // screen was pushed or presented.
    explicit RecordingScreen(VelkScreenType type)
        : type_(std::move(type)), vc_(std::make_shared<platform::ui::ViewController>()) {}
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return type_; }
    // The journal line includes the player link as it stands at this moment. It therefore shows
    // not just that a link was given but that it was given before the start: "start show
    // player=..." against a bare "start show".
    void start() override {
        ++starts;
        journal().add(std::string("start ") + VelkScreenType::caseName(type_.kind()) +
                      (playerLink ? " player=" + playerLink->path : ""));
    }
    std::optional<tovix::VelkLink> presentPlayerLink() const override { return playerLink; }
    void setPresentPlayerLink(std::optional<tovix::VelkLink> link) override { playerLink = std::move(link); }
    // The delegate is held weakly, so this gives null once the delegate is gone, and a recorder
    // kept by the fixture does not keep the coordinator alive.
    std::shared_ptr<tovix::VelkCoordinatorDismissable> dismissDelegate() const override { return dismiss.lock(); }
    void setDismissDelegate(const std::shared_ptr<tovix::VelkCoordinatorDismissable>& d) override { dismiss = d; }

    int starts = 0;
    std::optional<tovix::VelkLink> playerLink;
    std::weak_ptr<tovix::VelkCoordinatorDismissable> dismiss;

private:
    VelkScreenType type_;
    ControllerPtr vc_;
};

class PipelineTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The same recorder is installed for three kinds of screen, and all of them go into one
        // list in the order they were made. A test that counts the list therefore also notices a
        // picker it did not expect.
        for (auto c : {VelkScreenType::Case::show, VelkScreenType::Case::search,
                       VelkScreenType::Case::subprofileWhosWatching})
            tovix::VelkCoordinatorMakers::install(c, [this](const VelkScreenType& type) {
                auto screen = std::make_shared<RecordingScreen>(type);
                screens.push_back(screen);
                return screen;
            });
        // The coordinator is made after the makers are in place, so a screen it routes to is a
        // recorder from the start.
        coordinator = makeCoordinator();
        reporter = listen(coordinator);
        // A real key window is put around the root, because the tests on presenting and dismissing
        // look at what is presented and at whether a view is still in a window.
        window = platform::ui::Window::create();
        window->setRootViewController(coordinator->rootViewController());
        window->makeKeyAndVisible();
        coordinator->window = window;
    }
    // The coordinator goes first, while its surroundings still exist. The makers are then reset
    // because their lambdas hold a pointer to this fixture and the registry is static, so they
    // would outlast it.
    void TearDown() override {
        coordinator.reset();
        tovix::VelkCoordinatorMakers::reset();
        AppTest::TearDown();
    }
    // The listener is flushed before counting, so that launch events still waiting in it are
    // included.
    int launches() {
        coordinator->analyticsEventListener()->flush();
        return static_cast<int>(launchEvents(*reporter).size());
    }
    std::shared_ptr<tovix::AppCoordinator> coordinator;
    std::shared_ptr<RecordingReporter> reporter;
    std::shared_ptr<platform::ui::Window> window;
    // These strong references keep a dismissed screen alive, so its state can be examined after
    // the coordinator has let it go.
    std::vector<std::shared_ptr<RecordingScreen>> screens;
};

// ---- landing

TEST_F(PipelineTest, FetchBurstGivesOneLandingNavigation250msAfterTheLast) {
    choose(subprofiletest::profile("p-1"));
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    // With fetches at 0 and 0.1 s, the advance to 0.34 s passes the 0.25 s at which the first
    // would have fired alone. Nothing may show yet; the link comes at 0.35 s, 250 ms after the
    // second.
    advance(0.1);
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    advance(0.24);
    EXPECT_TRUE(menu().links().empty());
    advance(0.01);
    EXPECT_EQ(menu().links(), (std::vector<std::string>{homeLink()}));
    // The long wait would reveal a second navigation left over from the first fetch.
    advance(5);
    EXPECT_EQ(menu().links().size(), 1u);
}

TEST_F(PipelineTest, OtherFrontViewsNeverNavigate) {
    // A sub-profile is chosen so that the landing is otherwise allowed. What holds it back is the
    // kind of front view alone.
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::splash());
    menu().currentFrontView().set(VelkFrontViewType::empty());
    advance(1);
    EXPECT_TRUE(menu().links().empty());
}

TEST_F(PipelineTest, LastEligibleDeepLinkIsShownOnceInPlaceOfTheLanding) {
    choose(subprofiletest::profile("p-1"));
    // The link is put in directly, without going through the gate, to try the landing's half by
    // itself.
    coordinator->lastEligibleDeepLink = tovix::VelkLink("tovix://show/abc");
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    advance(0.25);
    // The link is used up by the landing that shows it. That is why the second fetch goes to the
    // home screen and does not reopen the show.
    EXPECT_FALSE(coordinator->lastEligibleDeepLink);
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    advance(0.25);
    EXPECT_EQ(menu().links(), (std::vector<std::string>{"tovix://show/abc", homeLink()}));
}

TEST_F(PipelineTest, WithoutActiveSubprofileTheFetchShowsNothing) {
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    advance(1);
    EXPECT_TRUE(menu().links().empty());
}

// ---- the gate

struct GateCase {
    const char* name;
    // The steps are run in the order given. Anything other than "link" or "front" is treated as a
    // choice, so a misspelt step would quietly choose a sub-profile.
    std::vector<const char*> steps; // "link", "front", "choose"
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
class GateTest : public PipelineTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, OpensOnceWhenTheFrontViewIsOrdinaryAndASubprofileWasChosen) {
    showFront(VelkScreenType::splash());
    // Copying each step into a string makes the comparisons below compare text, not pointers. The
    // check at the top of the loop shows that no step before the last one opens the gate.
    for (std::string step : GetParam().steps) {
        EXPECT_TRUE(menu().links().empty()) << "before " << step;
        if (step == "link")
            coordinator->setDeepLinkURL(url("tovix://show/abc"), std::nullopt);
        else if (step == "front")
            showFront(VelkScreenType::home());
        else
            choose(subprofiletest::profile("p-1"));
        // The queue is emptied after each step, so the gate is tried against settled state and not
        // against several changes arriving together.
        runUntilIdle();
    }
    EXPECT_EQ(menu().links(), (std::vector<std::string>{"tovix://show/abc"}));
    EXPECT_EQ(launches(), 1);
    // Opening uses up both the pending link and the choice, so the next link needs a choice of its
    // own. The link is kept as the last eligible one for the landing to show again.
    EXPECT_FALSE(coordinator->deepLinkURL.get());
    EXPECT_FALSE(coordinator->didSelectSubprofileForDeepLink.get());
    ASSERT_TRUE(coordinator->lastEligibleDeepLink);
    EXPECT_EQ(coordinator->lastEligibleDeepLink->path, "tovix://show/abc");
}

// In all three orders the link is set before the choice. The front view may become ordinary before
// the link, between the two or after the choice.
INSTANTIATE_TEST_SUITE_P(Deeplink, GateTest,
                         ::testing::Values(GateCase{"FrontViewThenChoice", {"link", "front", "choose"}},
                                           GateCase{"ChoiceThenFrontView", {"link", "choose", "front"}},
                                           GateCase{"LinkOnOrdinaryFrontViewWaitsForChoice", {"front", "link", "choose"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PipelineTest, AChildMayNotWatchTheLinkSoItIsDroppedSilently) {
    // The child is chosen twice. This first choice makes the child active; the one after the link
    // is the choice that opens the gate and puts the link to the eligibility test.
    choose(subprofiletest::child("k-1", std::nullopt));
    showFront(VelkScreenType::home());
    coordinator->setDeepLinkURL(url("tovix://channel/xyz"), std::nullopt);
    choose(subprofiletest::child("k-1", std::nullopt));
    runUntilIdle();
    EXPECT_TRUE(menu().links().empty());
    EXPECT_FALSE(coordinator->deepLinkURL.get());
    EXPECT_FALSE(coordinator->lastEligibleDeepLink);
    // The launch is still reported although nothing is shown. Unlike an eligible link, the refused
    // one is not kept for the landing either.
    EXPECT_EQ(launches(), 1);
}

TEST_F(PipelineTest, UnresolvableLinkStaysPending) {
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::home());
    coordinator->setDeepLinkURL(url("ftp://nowhere.test/x"), std::nullopt);
    runUntilIdle();
    EXPECT_TRUE(menu().links().empty());
    // A link that resolves to no screen is neither opened nor thrown away, and no launch is
    // reported for it. Contrast the child's refused link, which is cleared and reported.
    EXPECT_TRUE(coordinator->deepLinkURL.get());
    EXPECT_EQ(launches(), 0);
}

// Mended: the clean-up of an older link used to clear a newer one that arrived meanwhile.
TEST_F(PipelineTest, OlderLinksCleanUpKeepsTheNewerLink) {
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::home());
    // The queue is not pumped between these three calls. The second link thus arrives while the
    // first is opening, after its choice but before its answer has been handled.
    coordinator->setDeepLinkURL(url("tovix://show/aaa"), std::nullopt);
    coordinator->didSelectSubprofileForDeepLink.set(true); // opening, answer queued
    coordinator->setDeepLinkURL(url("tovix://show/bbb"), std::nullopt);
    runUntilIdle();
    ASSERT_TRUE(coordinator->deepLinkURL.get());
    EXPECT_EQ(coordinator->deepLinkURL.get()->absoluteString(), "tovix://show/bbb");
    // The newer link still needs its own choice. Once that is made it opens, and the list shows
    // both links in the order they came, each one time.
    choose(subprofiletest::profile("p-1"));
    EXPECT_EQ(menu().links(), (std::vector<std::string>{"tovix://show/aaa", "tovix://show/bbb"}));
    EXPECT_FALSE(coordinator->deepLinkURL.get());
}

// Mended: a front-view change while the eligibility answer is pending used to open the link twice.
TEST_F(PipelineTest, FrontViewChangeWhileOpeningDoesNotOpenTwice) {
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::home());
    coordinator->setDeepLinkURL(url("tovix://show/abc"), std::nullopt);
    coordinator->didSelectSubprofileForDeepLink.set(true);
    // The channel screen is an ordinary front view too, so this change alone would satisfy the
    // gate again. The link must count as already opening until its answer has been handled.
    showFront(VelkScreenType::channel("c1"));
    runUntilIdle();
    EXPECT_EQ(menu().links(), (std::vector<std::string>{"tovix://show/abc"}));
    EXPECT_EQ(launches(), 1);
}

// A link that needs the catalogue's remap answer is applied when the answer comes; by then a
// newer link or a log-out may have overtaken it.
class HeldRemapTest : public PipelineTest {
protected:
    // The common start: a sub-profile is chosen, the front view is ordinary, and a link has been
    // handed over whose remap answer the server is holding back.
    void SetUp() override {
        PipelineTest::SetUp();
        testing::ScriptedResponse held = testing::ScriptedResponse::text(
            200, R"({"status":"ok","_links":{"api":{"href":"/v2/x"},"deeplink":{"href":"/show/held"}}})");
        // The delay keeps the answer from arriving by itself during the test. It comes when
        // answerTheRemap releases it.
        held.delay = 30;
        server_.route("GET", "/v2/remap/videos/held", held);
        choose(subprofiletest::profile("p-1"));
        showFront(VelkScreenType::home());
        coordinator->setDeepLinkURL(url("tovix://videos/held"), std::nullopt);
    }
    // The request has to reach the server before there is an answer to release. The queue is then
    // run until the answer is kept, and once more so that its consequences settle. An assertion
    // failing here leaves this helper, not the calling test.
    void answerTheRemap() {
        ASSERT_TRUE(server_.waitForRequests(1));
        server_.releaseDelayed();
        ASSERT_TRUE(runUntil([&] { return resolvedKept(); }));
        runUntilIdle();
    }
    // The held link is resolved again as a probe. It gives a screen type once the remap answer has
    // been kept, which makes it a sign of arrival that does not depend on whether the link was
    // applied.
    bool resolvedKept() {
        return coordinator->resolveLinkToScreenType(tovix::VelkLink("tovix://videos/held"), true, true).has_value();
    }
};

TEST_F(HeldRemapTest, TheLinkIsAppliedOnceItsAnswerComes) {
    EXPECT_FALSE(coordinator->deepLinkURL.get()) << "not before the answer";
    answerTheRemap();
    ASSERT_TRUE(coordinator->deepLinkURL.get());
    // The answer points to /show/held, but the pending link keeps its original form. The remap
    // decides that the link can be resolved; it does not rewrite it.
    EXPECT_EQ(coordinator->deepLinkURL.get()->absoluteString(), "tovix://videos/held");
}

TEST_F(HeldRemapTest, AnAnswerOvertakenByANewerLinkAppliesNothing) {
    // This link arrives while the older one waits for its answer and takes its place as the
    // current one. The late answer must then leave it alone.
    coordinator->setDeepLinkURL(url("tovix://show/newer"), std::nullopt);
    ASSERT_TRUE(coordinator->deepLinkURL.get()) << "a link needing no answer is applied at once";
    answerTheRemap();
    ASSERT_TRUE(coordinator->deepLinkURL.get());
    EXPECT_EQ(coordinator->deepLinkURL.get()->absoluteString(), "tovix://show/newer");
}

TEST_F(HeldRemapTest, AnAnswerAfterALogOutAppliesNothing) {
    platform::notifications::NotificationCenter::defaultCenter()->post(
        tovix::VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    // The answer is let through after the log-out on purpose. The login prompt must be the whole
    // list, with nothing from the link behind it.
    answerTheRemap();
    EXPECT_FALSE(coordinator->deepLinkURL.get());
    EXPECT_EQ(menu().links(), (std::vector<std::string>{VelkScreenType::loginUplift().toLink().path}));
}

// The eligibility answer of a link already opening arrives after a log-out: nothing opens and
// nothing is kept to reopen.
TEST_F(PipelineTest, AnEligibilityAnswerAfterALogOutOpensNothing) {
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::home());
    coordinator->setDeepLinkURL(url("tovix://show/abc"), std::nullopt);
    coordinator->didSelectSubprofileForDeepLink.set(true); // opening, answer queued
    // The log-out falls between the choice and the handling of the queued eligibility answer. When
    // the queue is pumped, that answer belongs to a session that has ended.
    platform::notifications::NotificationCenter::defaultCenter()->post(
        tovix::VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    runUntilIdle();
    const auto login = VelkScreenType::loginUplift().toLink().path;
    EXPECT_EQ(menu().links(), (std::vector<std::string>{login}));
    EXPECT_FALSE(coordinator->lastEligibleDeepLink);
    // The next link is opened afresh, not held back as one still opening.
    coordinator->setDeepLinkURL(url("tovix://show/next"), std::nullopt);
    // Had the log-out left the first link marked as opening, this choice would be ignored and the
    // list would end at the login prompt.
    coordinator->didSelectSubprofileForDeepLink.set(true);
    runUntilIdle();
    EXPECT_EQ(menu().links(), (std::vector<std::string>{login, "tovix://show/next"}));
}

TEST_F(PipelineTest, SearchLinkPushesSearchFromTheRootWithoutPicker) {
    // The viewer is signed in, so a show link would bring up the picker here. The single recorded
    // screen proves that a search link does not.
    provider_->manager->signedIn = true;
    choose(subprofiletest::profile("p-1"));
    showFront(VelkScreenType::home());
    coordinator->setDeepLinkURL(url("tovix://search"), std::nullopt);
    runUntilIdle();
    ASSERT_EQ(screens.size(), 1u) << "no picker";
    EXPECT_TRUE(screens[0]->screenType().is(VelkScreenType::Case::search));
    EXPECT_EQ(screens[0]->dismissDelegate(), std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(coordinator));
    // The search screen must have been started, but the exact number of starts is deliberately
    // left open.
    EXPECT_GE(screens[0]->starts, 1);
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(menu().rootViewController());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->topViewController(), screens[0]->rootViewController());
}

TEST_F(PipelineTest, ShowLinkWithVideoOpensTheShowThenItsPlayer) {
    tovix::VelkLink link("tovix://show/abc/video/h1");
    // No queue is pumped after this call: a show link already names its show, so the screen is
    // made and started at once, without asking the server.
    coordinator->presentPlayer(link);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(screens[0]->screenType().is(VelkScreenType::Case::show));
    ASSERT_TRUE(screens[0]->playerLink);
    EXPECT_EQ(screens[0]->playerLink->path, "tovix://show/abc/video/h1");
    // The last journal line proves the order. The player link was set on the show's screen before
    // it was started, so the start can already see which video to play.
    EXPECT_EQ(journal().lines().back(), "start show player=tovix://show/abc/video/h1");
    // The screen opened by a show link answers to the main menu's coordinator, not to the root
    // coordinator as the player over the current screen does.
    EXPECT_EQ(screens[0]->delegate.lock(), std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(menus_.back()));
}

// A player link played over the screen on show (a lost cast device's offer): the front view
// stays, the player comes full screen from the root with the link's resume time, and the root
// lets it go when it closes.
TEST_F(PipelineTest, APlayerLinkOverTheCurrentScreenLeavesTheFrontViewAlone) {
    // The fixture installs no maker for the player, so this test adds one. The reset in TearDown
    // removes it with the others.
    tovix::VelkCoordinatorMakers::install(VelkScreenType::Case::player, [this](const VelkScreenType& type) {
        auto screen = std::make_shared<RecordingScreen>(type);
        screens.push_back(screen);
        return screen;
    });
    showFront(VelkScreenType::home());
    // The links so far are copied first, so the later comparison shows that presenting the player
    // added none.
    const auto before = menu().links();
    coordinator->presentPlayerOverCurrentScreen(tovix::VelkLink("/video/h1?play=1&resumeTime=75"));
    runUntilIdle();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(screens[0]->screenType().is(VelkScreenType::Case::player));
    // The resume time travels inside the link: resumeTime=75 in its query comes out as 75 in the
    // player's parameters.
    const auto params = screens[0]->screenType().toPlayerParams();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->resumeTime, 75);
    EXPECT_EQ(screens[0]->starts, 1);
    EXPECT_EQ(coordinator->rootViewController()->presentedViewController(), screens[0]->rootViewController());
    EXPECT_EQ(screens[0]->rootViewController()->modalPresentationStyle, platform::ui::ModalPresentationStyle::fullScreen);
    EXPECT_EQ(menu().links(), before) << "the front view stays";
    auto self = std::dynamic_pointer_cast<tovix::VelkCoordinatorDismissable>(coordinator);
    EXPECT_EQ(screens[0]->delegate.lock(), self);
    // The dismissal is sent the way a closing player would send it, through the interface.
    // Afterwards the root must no longer list the screen among its children, or closed players
    // would pile up there.
    self->didRequestDismiss(screens[0]);
    const auto children = coordinator->childCoordinators();
    EXPECT_EQ(std::count(children.begin(), children.end(), std::static_pointer_cast<tovix::VelkCoordinator>(screens[0])), 0);
}

TEST_F(PipelineTest, VideoLinkLoadsTheVideoAndOpensItsShow) {
    // The answer for h1 names the show the video belongs to. That address, not the one asked for,
    // is what the opened show receives as its player link.
    server_.route("GET", "/v2/video/h1",
                  testing::ScriptedResponse::text(
                      200, R"({"_entity":"video","id":"h1","_links":{"deeplink":{"href":"/show/abc/video/h1"}}})"));
    coordinator->presentPlayer(tovix::VelkLink("tovix://video/h1"));
    // Unlike a show link, a video link needs a load first, so the screen appears some time after
    // the call and the queue has to be run until it does.
    ASSERT_TRUE(runUntil([&] { return !screens.empty(); }));
    EXPECT_EQ(screens[0]->playerLink->path, "/show/abc/video/h1");
}

TEST_F(PipelineTest, VideoWithoutDeepLinkOpensNothing) {
    server_.route("GET", "/v2/video/h2",
                  testing::ScriptedResponse::text(200, R"({"_entity":"video","id":"h2","_links":{}})"));
    coordinator->presentPlayer(tovix::VelkLink("tovix://video/h2"));
    // The test first waits for the request and then lets the queue settle. Checking for an empty
    // list straight away would pass before the video had even been asked for.
    ASSERT_TRUE(runUntil([&] { return server_.requests().size() == 1; }));
    runUntilIdle();
    EXPECT_TRUE(screens.empty());
}

// ---- who's watching

struct PickerCase {
    const char* name;
    bool signedIn;
    const char* link;
    // Three states are told apart: no picker at all, a picker made with true, and a picker made
    // with false.
    std::optional<bool> pickerFlag; // none: no picker
    // Whether the choice counts as made without the viewer. It is true for links that need no
    // choice, and false while a picker is waiting or nobody is signed in.
    bool gateOpened;
};
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }
class PickerTest : public PipelineTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(PickerTest, ShowsThePickerOnlyWhenAChoiceIsNeeded) {
    const auto& c = GetParam();
    provider_->manager->signedIn = c.signedIn;
    // No sub-profile has been chosen and no front view set, so the outcome depends on the sign-in
    // state and the link.
    coordinator->setDeepLinkURL(url(c.link), std::nullopt);
    runUntilIdle();
    // Pickers are sorted out from the recorded screens, because a link in the table may also open
    // a screen of its own, such as search.
    std::vector<std::shared_ptr<RecordingScreen>> pickers;
    for (auto& s : screens)
        if (s->screenType().is(VelkScreenType::Case::subprofileWhosWatching))
            pickers.push_back(s);
    if (c.pickerFlag) {
        ASSERT_EQ(pickers.size(), 1u);
        EXPECT_EQ(*pickers[0]->screenType().asFlag(), *c.pickerFlag);
        auto presented = menu().rootViewController()->presentedViewController();
        ASSERT_TRUE(presented) << "full screen over the root";
        EXPECT_TRUE(std::dynamic_pointer_cast<tovix::VelkNavigationController>(presented));
    } else {
        EXPECT_TRUE(pickers.empty());
    }
    // Having no picker has two meanings. Signed out, the gate stays shut; for a search or
    // unresolvable link it is opened, because there is nothing to choose.
    EXPECT_EQ(coordinator->didSelectSubprofileForDeepLink.get(), c.gateOpened);
}

// The two campaign rows differ in one letter. With itm_source=zinnet the picker is made with
// false, while Zinnet does not match, so its picker is made with true like that of a plain show
// link.
INSTANTIATE_TEST_SUITE_P(
    Picker, PickerTest,
    ::testing::Values(PickerCase{"SignedInShowLinkMayBypass", true, "tovix://show/abc", true, false},
                      PickerCase{"CampaignLinkMakesTheViewerChoose", true, "tovix://show/abc?itm_source=zinnet", false, false},
                      PickerCase{"CampaignSourceInOtherCaseMayBypass", true, "tovix://show/abc?itm_source=Zinnet", true, false},
                      PickerCase{"SignedOutGetsNoPicker", false, "tovix://show/abc", std::nullopt, false},
                      PickerCase{"SearchNeedsNoChoice", true, "tovix://search", std::nullopt, true},
                      PickerCase{"UnresolvableLinkNeedsNoChoice", true, "ftp://nowhere.test/x", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A link while the picker shows its "Uh Oh!" alert: the alert and that picker go, and a picker
// of its own comes for the link (its appearance loads the profiles again), instead of the alert
// alone going and the new picker's presentation being refused over the empty one.
TEST_F(PipelineTest, ALinkUnderThePickersAlertBringsAFreshPicker) {
    provider_->manager->signedIn = true;
    coordinator->setDeepLinkURL(url("tovix://show/abc"), std::nullopt);
    runUntilIdle();
    ASSERT_EQ(screens.size(), 1u);
    auto first = screens[0]->rootViewController();
    auto alert = platform::ui::AlertController::create("Uh Oh!", "We are having trouble",
                                                       platform::ui::AlertControllerStyle::alert);
    alert->addAction(platform::ui::AlertAction::create("Ok", platform::ui::AlertActionStyle::cancel));
    // The alert is presented by the picker's own controller, so it lies on top of the picker,
    // which itself lies on top of the root.
    first->present(alert, true);
    runUntilIdle();
    // This confirms that the alert is really up. Without it the rest could pass without having
    // tried the case.
    ASSERT_TRUE(first->presentedViewController());

    coordinator->setDeepLinkURL(url("tovix://show/def"), std::nullopt);
    runUntilIdle();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[1]->screenType().is(VelkScreenType::Case::subprofileWhosWatching));
    EXPECT_EQ(screens[1]->starts, 1);
    // Two separate things must be gone: the alert, which then has no presenter, and the first
    // picker, whose view is then in no window. Checking the alert alone would miss an old picker
    // left in place.
    EXPECT_FALSE(alert->presentingViewController()) << "the alert stayed";
    EXPECT_FALSE(first->view()->window()) << "the first picker stayed";
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        menu().rootViewController()->presentedViewController());
    ASSERT_TRUE(presented);
    // A picker being presented is not enough; its top controller must be the second one, made for
    // the new link.
    EXPECT_EQ(presented->topViewController(), screens[1]->rootViewController());
}

struct ItmCase {
    const char* name;
    const char* url;
    bool zinnet;
};
void PrintTo(const ItmCase& c, std::ostream* os) { *os << c.name; }
class ItmSourceTest : public PipelineTest, public ::testing::WithParamInterface<ItmCase> {};

// The link is only examined here, not opened, so the rows need no sub-profile, sign-in or front
// view.
TEST_P(ItmSourceTest, ReadsTheFirstItmSourceExactly) {
    EXPECT_EQ(coordinator->isZinnetITMSource(url(GetParam().url)), GetParam().zinnet);
}

// Name and value are both compared with their case. In the last row the first itm_source is
// "other", so the answer is false even though a matching one follows.
INSTANTIATE_TEST_SUITE_P(
    Campaign, ItmSourceTest,
    ::testing::Values(ItmCase{"Zinnet", "tovix://show/a?itm_source=zinnet", true},
                      ItmCase{"NameInOtherCase", "tovix://show/a?ITM_source=zinnet", false},
                      ItmCase{"ValueInOtherCase", "tovix://show/a?itm_source=ZINNET", false},
                      ItmCase{"EmptyValue", "tovix://show/a?itm_source=", false},
                      ItmCase{"NoValue", "tovix://show/a?itm_source", false},
                      ItmCase{"NoQuery", "tovix://show/a", false},
                      ItmCase{"LaterItemIsNotRead", "tovix://show/a?itm_source=other&itm_source=zinnet", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what a log-out leaves behind

// One account leaves something pending and signs out; another signs in and chooses: only the
// login prompt and the new account's own landing are shown, nothing of the first account's.
class LeftPendingTest;
// The case holds a function that takes the fixture, and the fixture is a template on the case. The
// forward declaration above breaks that circle.
struct LeftPendingCase {
    const char* name;
    // Leaves one kind of unfinished business behind for the first account. It runs while that
    // account is signed in.
    std::function<void(tovix::AppCoordinator&, LeftPendingTest&)> leave;
};
void PrintTo(const LeftPendingCase& c, std::ostream* os) {
    *os << c.name;
}
// The functions in the case table are lambdas outside the class, so they reach the fixture through
// these two public members.
class LeftPendingTest : public PipelineTest, public ::testing::WithParamInterface<LeftPendingCase> {
public:
    void pickFirstAccount() { choose(subprofiletest::profile("nia")); }
    void front() { showFront(VelkScreenType::home()); }
};

TEST_P(LeftPendingTest, NothingOfTheSignedOutAccountReachesTheNextOne) {
    provider_->manager->signedIn = true;
    GetParam().leave(*coordinator, *this);
    runUntilIdle();
    // What the first account was shown before signing out is legitimate. Its length is noted so
    // that the comparison below covers just the links added afterwards.
    const auto before = menu().links().size();
    // The sign-in state is changed before the post, so observers that ask for it during the
    // notification already get the answer of a signed-out account.
    provider_->manager->signedIn = false;
    platform::notifications::NotificationCenter::defaultCenter()->post(
        tovix::VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    // The active sub-profile is cleared before the second account signs in, so its choice is a
    // change from nobody to somebody and not from one account's viewer to another's.
    choose(std::nullopt);
    provider_->manager->signedIn = true;
    choose(subprofiletest::profile("fran"));
    // Finishing the menu fetch and waiting out the 250 ms brings the landing, the moment at which
    // a kept link would be shown instead of the home screen.
    menu().currentFrontView().set(VelkFrontViewType::mainMenuFetchFinished());
    advance(0.25);
    const auto links = menu().links();
    // Exactly two links may follow the log-out: the login prompt and the home screen. A leftover
    // link would either add a third entry or replace the second.
    EXPECT_EQ(std::vector<std::string>(links.begin() + static_cast<std::ptrdiff_t>(before), links.end()),
              (std::vector<std::string>{VelkScreenType::loginUplift().toLink().path, homeLink()}));
    EXPECT_FALSE(coordinator->deepLinkURL.get());
    EXPECT_FALSE(coordinator->lastEligibleDeepLink);
}

INSTANTIATE_TEST_SUITE_P(
    LogOut, LeftPendingTest,
    ::testing::Values(LeftPendingCase{"ALinkWaitingForWhosWatching",
                                      [](tovix::AppCoordinator& c, LeftPendingTest&) {
                                          c.setDeepLinkURL(url("tovix://show/river-town"), std::nullopt);
                                      }},
                      LeftPendingCase{"AQuickActionsPlayerWaitingForWhosWatching",
                                      [](tovix::AppCoordinator& c, LeftPendingTest&) {
                                          // The options mark the link as coming from a quick
                                          // action, so this row leaves both a link and its launch
                                          // options pending.
                                          platform::AnyMap options;
                                          options.set("launchOptions.shortcutItem",
                                                      std::string("com.velk.tovix.shortcutItem.player"));
                                          c.setDeepLinkURL(url("tovix://video/ZW1002A001S00"), options);
                                      }},
                      LeftPendingCase{"TheOpenedLinkKeptToReopenOnceTheMenuHasLoaded",
                                      [](tovix::AppCoordinator& c, LeftPendingTest& test) {
                                          // The front view and the choice come before the link
                                          // here, the reverse of the first row, where neither is
                                          // set.
                                          test.front();
                                          test.pickFirstAccount();
                                          c.setDeepLinkURL(url("tovix://show/river-town"), std::nullopt);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PipelineTest, MenuAndInitialScreenRequests) {
    coordinator->requestShowMenu();
    EXPECT_EQ(menu().menus, 1);
    coordinator->presentSubprofileInitialScreen();
    EXPECT_TRUE(menu().links().empty()) << "no active sub-profile: nothing changes";
    // Choosing a sub-profile is what makes the second request take effect. The home link is there
    // right after the call, without advancing the clock, so this path does not wait the 250 ms of
    // the landing.
    choose(subprofiletest::profile("p-1"));
    coordinator->presentSubprofileInitialScreen();
    EXPECT_EQ(menu().links(), (std::vector<std::string>{homeLink()}));
}

} // namespace
} // namespace app_pipeline_tests
} // namespace apptest
