// The child's gate stands in routing's way: what it answers for every screen type as Kit (a
// child of Tovix Kids, "velk3") and as Fran (an adult), and that a screen outside Kit's channels
// is never made, whether its coordinator asks the gate itself or not.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "src/shared/Subprofiles/tests/SubprofileServiceTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"

using namespace routingtest;
using tovix::ChildGate;
using tovix::VelkLink;
using tovix::VelkScreenType;
using Mode = tovix::VelkRoutingPresentType;

namespace {

std::shared_ptr<tovix::SubprofilesManager> managerWith(const restkit::Subprofile& active) {
    auto manager = tovix::SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(),
                                                     std::make_shared<coretest::FixedConfigProvider>());
    manager->setActiveSubprofile(active);
    return manager;
}
std::shared_ptr<tovix::SubprofilesManager> kit() {
    return managerWith(subprofiletest::child("k", "velk3"));
}
std::shared_ptr<tovix::SubprofilesManager> fran() {
    return managerWith(subprofiletest::profile("f", {.isChild = false}));
}

// ---- every screen type

struct ScreenRow {
    const char* name;
    VelkScreenType screen;
    // What the gate tells Kit at once; none: it asks the catalogue first.
    std::optional<bool> kit;
};
void PrintTo(const ScreenRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<ScreenRow> screenRows() {
    using tovix::SubprofileScreenContext;
    const auto edited = editedSubprofile();
    return {
        {"Home", VelkScreenType::home(), true},
        {"ShowIndexAZ", VelkScreenType::showIndexAZ(tovix::VelkShowIndexAZType::allPrograms), true},
        {"ChildrensChannel", VelkScreenType::channel("velk3"), true},
        {"GrownUpsChannel", VelkScreenType::channel("tovix1"), false},
        {"Category", VelkScreenType::category("drama"), true},
        {"Collection", VelkScreenType::collection("c1"), true},
        {"Show", VelkScreenType::show({"harbour-lights"}), std::nullopt},
        {"ShowWithoutIds", VelkScreenType::show({}), false},
        {"Player", VelkScreenType::player("ZW1001B001S00"), std::nullopt},
        {"PlayerWithoutHouseNumber", VelkScreenType::player(""), false},
        {"Support", VelkScreenType::support({"faq"}), true},
        {"Watchlist", VelkScreenType::watchlist(tovix::VelkWatchListType::watchlist), true},
        {"ViewingHistoryTab", VelkScreenType::watchlist(tovix::VelkWatchListType::viewingHistory), true},
        {"SignUpPrompt", VelkScreenType::signUpPrompt(tovix::VelkSignUpPromptType::onboarding), true},
        {"WebExternal", VelkScreenType::webExternal(*platform::Url::parse("https://help.example/")), true},
        {"WhosWatching", VelkScreenType::subprofileWhosWatching(true), true},
        {"NameInput", VelkScreenType::subprofileNameInput(edited), true},
        {"AvatarList",
         VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(edited), true, {}), true},
        {"Edit", VelkScreenType::subprofileEdit(subprofile("k")), true},
        {"ViewingHistory", VelkScreenType::subprofileViewingHistory(subprofile("k")), true},
        {"YOBInput", VelkScreenType::subprofileYOBInput(edited), true},
        {"ChannelFilter", VelkScreenType::subprofileChannelFilter(edited), true},
        {"Splash", VelkScreenType::splash(), true},
        {"Search", VelkScreenType::search(), true},
        {"Settings", VelkScreenType::settings(), true},
        {"VelkApps", VelkScreenType::velkApps(), true},
        {"ContinueWatching", VelkScreenType::continueWatching(), true},
        {"LoginUplift", VelkScreenType::loginUplift(), true},
    };
}

class EveryScreenType : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(EveryScreenType, KitIsGatedByItsChannelsAndFranPassesAtOnce) {
    const auto& row = GetParam();
    const auto destination = tovix::subprofileLinkDestination(row.screen);
    EXPECT_EQ(ChildGate::of(kit())->opensAtOnce(destination), row.kit);
    EXPECT_EQ(ChildGate::of(fran())->opensAtOnce(destination), std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryScreenType, ::testing::ValuesIn(screenRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EveryScreenTypeRows, NameEveryCase) {
    std::set<VelkScreenType::Case> named;
    for (const auto& row : screenRows())
        named.insert(row.screen.kind());
    EXPECT_EQ(named.size(), static_cast<std::size_t>(VelkScreenType::caseCount));
}

// ---- routing as Kit and as Fran, on a catalogue that answers the look-ups

struct RouteRow {
    const char* name;
    VelkLink link;
    bool kitOpens;
};
void PrintTo(const RouteRow& row, std::ostream* os) {
    *os << row.name;
}

class GatedRouting : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        installRecordingMakers(log);
        // A screen of a new kind, as its author wrote it: it asks no gate of its own.
        tovix::VelkCoordinatorMakers::install(
            VelkScreenType::Case::show,
            [this](const VelkScreenType& s) -> std::shared_ptr<tovix::VelkScreenCoordinator> {
                ++madeShows;
                return std::make_shared<RecordingScreenCoordinator>(s, log);
            });
        subprofiletest::pointServicesAt(server);
        subprofiletest::routeChildAndGrownUpProgrammes(server);
        auto delegate = std::make_shared<AppDelegateStandIn>(root);
        platform::ui::Application::shared()->setDelegate(delegate);
        window = platform::ui::Window::create();
        delegate->setWindow(window);
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    void TearDown() override {
        subprofiletest::forgetServices();
        tovix::VelkCoordinatorMakers::reset();
        UiTest::TearDown();
    }
    std::size_t starts() const {
        return static_cast<std::size_t>(std::count_if(log->begin(), log->end(), [](const std::string& entry) {
            return entry.rfind("start ", 0) == 0;
        }));
    }

    testing::LoopbackServer server;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<RootStandIn> root = std::make_shared<RootStandIn>(log);
    std::shared_ptr<MainMenuStandIn> menu = std::make_shared<MainMenuStandIn>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<HostCoordinator> host = std::make_shared<HostCoordinator>(menu);
    int madeShows = 0;
};

class GatedDoors : public GatedRouting, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(GatedDoors, KitReachesOnlyItsChannelsAndStaysPutWithoutAnAlert) {
    const auto& row = GetParam();
    host->setChildGate(ChildGate::of(kit()));
    std::vector<bool> given;
    host->performStandardNavigationRouting(row.link, true, Mode::navPush(),
                                           [&](auto made) { given.push_back(made != nullptr); });
    ASSERT_TRUE(testing::runUntilQuiet()) << testing::pumpState();
    EXPECT_EQ(starts(), row.kitOpens ? 1u : 0u) << ::testing::PrintToString(*log);
    EXPECT_EQ(host->childCoordinators().size(), row.kitOpens ? 1u : 0u);
    EXPECT_EQ(given, std::vector<bool>{row.kitOpens}) << "the caller's completion runs once, opened or refused";
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::ui::AlertController>(menu->presentedViewController()))
        << "the child stays where it was, with no error text";
}

TEST_P(GatedDoors, FranReachesEveryOneAtOnceWithoutALookUp) {
    const auto& row = GetParam();
    host->setChildGate(ChildGate::of(fran()));
    host->performStandardNavigationRouting(row.link, true, Mode::navPush());
    EXPECT_EQ(starts(), 1u) << ::testing::PrintToString(*log);
    EXPECT_EQ(server.requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GatedDoors,
    ::testing::Values(RouteRow{"AChildrensShow", VelkLink("/show/paper-boats"), true},
                      RouteRow{"AGrownUpsShowTaggedForChildren", VelkLink("/show/harbour-lights"), false},
                      RouteRow{"AShowTheCatalogueDoesNotKnow", VelkLink("/show/missing"), false},
                      RouteRow{"AChildrensChannel", VelkLink("/channel/velk3"), true},
                      RouteRow{"AGrownUpsChannel", VelkLink("/channel/tovix1"), false},
                      RouteRow{"AChildrensVideo", VelkLink("/video/KID1"), true},
                      RouteRow{"AGrownUpsVideo", VelkLink("/video/ADULT1"), false},
                      RouteRow{"TheProfilePicker", VelkScreenType::subprofileWhosWatching(true).toLink(),
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// A coordinator written without any gate call, routing by itself: for Kit the grown-ups' show is
// never made, by route() alone (which asks nobody and fails closed) nor through the standard
// routing (which asks the catalogue); a show of Kit's channel is.
TEST_F(GatedRouting, ANewCoordinatorCannotOpenAnAdultShowForKit) {
    auto fresh = std::make_shared<HostCoordinator>(menu);
    fresh->setChildGate(ChildGate::of(kit()));
    auto direct = fresh->route(VelkLink("/show/harbour-lights"), true, Mode::navPush());
    ASSERT_FALSE(direct);
    EXPECT_EQ(direct.error(), tovix::VelkCoordinatorError::shutToChild("/show/harbour-lights"));
    EXPECT_EQ(server.requestCount(), 0u) << "route() alone asks nothing and opens nothing";

    fresh->performStandardNavigationRouting(VelkLink("/show/harbour-lights"), true, Mode::navPush());
    ASSERT_TRUE(testing::runUntilQuiet()) << testing::pumpState();
    EXPECT_EQ(madeShows, 0);
    EXPECT_TRUE(fresh->childCoordinators().empty());

    fresh->performStandardNavigationRouting(VelkLink("/show/paper-boats"), true, Mode::navPush());
    ASSERT_TRUE(testing::runUntilQuiet()) << testing::pumpState();
    EXPECT_EQ(madeShows, 1);
    EXPECT_EQ(*log, (Log{"start show"}));
    EXPECT_EQ(fresh->route(VelkLink("/show/paper-boats"), true, Mode::navPush()).error(),
              tovix::VelkCoordinatorError::shutToChild("/show/paper-boats"))
        << "the opening's answer is not kept for a later route()";
}

// A host whose remote fallback map changes between two reads: "promo" leads to Tovix Kids at
// the first, to Tovix One after. A tap is resolved once, so the screen routed is the one resolved
// at the tap, the one the gate was asked about, for Kit and for Fran alike.
class ChangingMapHost : public HostCoordinator {
public:
    using HostCoordinator::HostCoordinator;
    tovix::StringMap fallbackDeepLinkPath() const override {
        return reads++ == 0 ? tovix::StringMap{{"promo", "/channel/velk3"}}
                            : tovix::StringMap{{"promo", "/channel/tovix1"}};
    }
    mutable int reads = 0;
};

TEST_F(GatedRouting, ATapIsResolvedOnce) {
    for (auto manager : {kit(), fran()}) {
        auto tapped = std::make_shared<ChangingMapHost>(menu);
        tapped->setChildGate(ChildGate::of(manager));
        tapped->performStandardNavigationRouting(VelkLink("/promo"), true, Mode::navPush());
        ASSERT_EQ(tapped->childCoordinators().size(), 1u);
        auto screen =
            std::dynamic_pointer_cast<tovix::VelkScreenCoordinator>(tapped->childCoordinators().front());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->screenType(), VelkScreenType::channel("velk3"));
        EXPECT_EQ(tapped->reads, 1);
    }
}

// The gate is handed down: a coordinator routing made asks its router's gate.
TEST_F(GatedRouting, RoutingHandsTheRoutersGateToTheScreenItMakes) {
    auto gate = ChildGate::of(kit());
    host->setChildGate(gate);
    host->performStandardNavigationRouting(VelkLink("/channel/velk3"), true, Mode::navPush());
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    EXPECT_EQ(host->childCoordinators().front()->childGate(), gate);
}


// ---- the opening: one value, checked once

namespace opening {

// A check that decides as its row says; a waiting one keeps its answer for the test to give.
class ScriptedCheck final : public tovix::VelkOpeningCheck {
public:
    ScriptedCheck(Decision decision, std::optional<bool> answerWhileDeciding, std::vector<int>& asked, int index)
        : decision_(decision), early_(answerWhileDeciding), asked_(asked), index_(index) {}
    Decision check(const tovix::VelkOpening&, Answer answer) const override {
        asked_.push_back(index_);
        if (early_)
            answer(*early_);
        kept = std::move(answer);
        return decision_;
    }
    mutable Answer kept;

private:
    Decision decision_;
    std::optional<bool> early_;
    std::vector<int>& asked_;
    int index_;
};

struct ChecksRow {
    const char* name;
    std::vector<tovix::VelkOpeningCheck::Decision> decisions;
    std::optional<bool> answerWhileDeciding; // given by a waiting first check inside check()
    std::optional<bool> laterAnswer;          // given by the test to the first waiting check
    std::optional<bool> opens;                // none: still waiting
    std::vector<int> asked;
};
void PrintTo(const ChecksRow& row, std::ostream* os) {
    *os << row.name;
}

class OpeningChecks : public ::testing::TestWithParam<ChecksRow> {};

TEST_P(OpeningChecks, RunInOrderTillTheFirstRefusalAndWaitForAnAnswerOnce) {
    const auto& row = GetParam();
    std::vector<int> asked;
    std::vector<std::shared_ptr<ScriptedCheck>> scripted;
    tovix::VelkOpeningChecks checks;
    for (std::size_t i = 0; i < row.decisions.size(); ++i) {
        scripted.push_back(std::make_shared<ScriptedCheck>(
            row.decisions[i], i == 0 ? row.answerWhileDeciding : std::nullopt, asked, static_cast<int>(i)));
        checks.push_back(scripted.back());
    }
    std::vector<bool> done;
    tovix::runOpeningChecks(tovix::VelkOpening(VelkLink("/channel/velk3"), VelkScreenType::channel("velk3")), checks,
                            [&](tovix::VelkOpening opening, bool opens) {
                                EXPECT_EQ(opening.link.path, "/channel/velk3");
                                done.push_back(opens);
                            });
    if (row.laterAnswer) {
        ASSERT_TRUE(scripted.front()->kept);
        EXPECT_TRUE(done.empty()) << "a waiting check holds the opening";
        scripted.front()->kept(*row.laterAnswer);
        scripted.front()->kept(!*row.laterAnswer);
    }
    EXPECT_EQ(done, row.opens ? std::vector<bool>{*row.opens} : std::vector<bool>{}) << "done once";
    EXPECT_EQ(asked, row.asked);
    // The answer holds the checks until it is given; a gate lets go of it then, and these kept
    // theirs for the test (one that is never answered too).
    for (const auto& check : scripted)
        check->kept = nullptr;
}

using D = tovix::VelkOpeningCheck::Decision;
INSTANTIATE_TEST_SUITE_P(
    Rows, OpeningChecks,
    ::testing::Values(ChecksRow{"EveryOneOpensAtOnce", {D::open, D::open}, std::nullopt, std::nullopt, true, {0, 1}},
                      ChecksRow{"ARefusalEndsThem", {D::open, D::refuse, D::open}, std::nullopt, std::nullopt, false, {0, 1}},
                      ChecksRow{"AWaitResumesOnItsYes", {D::wait, D::open}, std::nullopt, true, true, {0, 1}},
                      ChecksRow{"AWaitEndsOnItsNo", {D::wait, D::open}, std::nullopt, false, false, {0}},
                      ChecksRow{"AnUnansweredWaitHoldsIt", {D::wait, D::open}, std::nullopt, std::nullopt, std::nullopt, {0}},
                      ChecksRow{"AnAnswerGivenWhileDecidingCountsAtOnce", {D::wait, D::open}, true, std::nullopt, true, {0, 1}},
                      ChecksRow{"ANoGivenWhileDecidingRefusesAtOnce", {D::wait, D::open}, false, std::nullopt, false, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarriedOpening, ALinkCarriesItsOpeningForItselfOnly) {
    const tovix::VelkOpening opening(VelkLink("tovix://channel/velk3"), VelkScreenType::channel("velk3"));
    const auto carried = opening.carried();
    EXPECT_EQ(carried, opening.link) << "the payload is not part of the link's equality";
    auto read = tovix::VelkOpening::carriedBy(carried);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->screenType, VelkScreenType::channel("velk3"));
    EXPECT_EQ(read->destination.id, "velk3");
    auto moved = carried;
    moved.path = "tovix://channel/tovix1";
    EXPECT_FALSE(tovix::VelkOpening::carriedBy(moved)) << "another link does not read it";
    EXPECT_FALSE(tovix::VelkOpening::carriedBy(opening.link));
}

} // namespace opening

// The gate's verdict after a look-up is noted in the opening, and only opens the screen for
// the channels it was given for: a value kept across a profile switch does not open for the
// next child.
TEST_F(GatedRouting, AVerdictOpensOnlyForTheChannelsItWasGivenFor) {
    tovix::ShownChannels channels = std::vector<std::string>{"velk3"};
    auto gate = std::make_shared<ChildGate>([&] { return channels; }, [] { return tovix::SubprofileLinkResolver{}; });
    host->setChildGate(gate);
    std::optional<tovix::VelkOpening> opened;
    host->whenOpens(VelkLink("/show/paper-boats"), [&](std::optional<tovix::VelkOpening> opening, bool opens) {
        EXPECT_TRUE(opens);
        opened = std::move(opening);
    });
    ASSERT_TRUE(testing::runUntilQuiet()) << testing::pumpState();
    ASSERT_TRUE(opened && opened->verdict);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(host->opensForChild(*opened));

    channels = std::vector<std::string>{"velk9"};
    EXPECT_FALSE(host->opensForChild(*opened));
    EXPECT_EQ(host->route(*opened, true, Mode::navPush()).error(),
              tovix::VelkCoordinatorError::shutToChild("/show/paper-boats"));
    EXPECT_EQ(madeShows, 0);
}

// A link handed over with its opening is checked, not resolved again: the screen routed is the
// one resolved the first time, whatever the fallback map says now.
TEST_F(GatedRouting, ALinkCarryingItsOpeningIsNotResolvedAgain) {
    auto tapped = std::make_shared<ChangingMapHost>(menu);
    tapped->setChildGate(ChildGate::of(kit()));
    std::optional<tovix::VelkOpening> opened;
    tapped->whenOpens(VelkLink("/promo"), [&](std::optional<tovix::VelkOpening> opening, bool) { opened = opening; });
    ASSERT_TRUE(opened);
    ASSERT_EQ(tapped->reads, 1);
    std::vector<VelkScreenType> routed;
    tapped->open(opened->carried(), true, Mode::navPush(),
                 [&](const tovix::VelkCoordinator::RoutingResult& result, const auto&) {
                     ASSERT_TRUE(result);
                     routed.push_back(std::dynamic_pointer_cast<tovix::VelkScreenCoordinator>(result.value())->screenType());
                 });
    EXPECT_EQ(routed, std::vector<VelkScreenType>{VelkScreenType::channel("velk3")});
    EXPECT_EQ(tapped->reads, 1) << "read once, when the link was first resolved";
}

} // namespace
