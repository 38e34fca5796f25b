// The edit coordinator against a loopback server playing the user-data service and the
// catalogue, with the shared sub-profile manager and the main-queue pump: the start by kind and
// answer, DONE (unchanged, changed, failure and retry), the avatars (success, failure, no
// resource), delete (success, failure, the account's own profile), how the history and the
// avatar list are shown, and a coordinator released before its answer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/ios/Screens/Subprofile/Components/tests/SubprofileScreenTestSupport.hpp"
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileCoordinator.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"

namespace edit_subprofile_coordinator_tests {
namespace {

using namespace tovix;
using platform::ui::AlertController;
using subprofiletest::answer;
using subprofiletest::json;
using subprofiletest::profile;
using subprofiletest::record;
using testing::ScriptedResponse;

constexpr const char* kDatasetPath = "/v2/dataset/profile";
constexpr const char* kAvatarsPath = "/v3/image/avatar/";

// Registered while statics are initialised, so it is in place before RUN_ALL_TESTS without a main
// of its own. GoogleTest owns the environment and deletes it; the pointer exists only to give the
// call somewhere to run.
[[maybe_unused]] auto* const sharedManagerDefaults =
    ::testing::AddGlobalTestEnvironment(new subprofiletest::SharedManagerDefaults);

// The uids tie these profiles to the scripted answers: a reload finds its child by "c1", and
// "acct" is the account's own profile, which the delete table expects to be refused without a
// request.
const restkit::Subprofile kAdult = profile("a1", {.displayName = "Ana", .isChild = false});
const restkit::Subprofile kChild = profile("c1", {.displayName = "Kit", .isChild = true});
const restkit::Subprofile kMain = profile("acct", {.displayName = "Holder", .isChild = false});

// Each test scripts the server's routes, calls launch(), acts on the screen and then calls
// settle() before it checks alerts, requests or the stack. Routes come before launch() because a
// child's start already sends a request.
class EditCoordinatorTest : public subprofiletest::SubprofileScreenTest {
protected:
    void SetUp() override {
        SubprofileScreenTest::SetUp();
        subprofiletest::recordRoutes({VelkScreenType::Case::subprofileAvatarList,
                                      VelkScreenType::Case::subprofileViewingHistory,
                                      VelkScreenType::Case::webExternal},
                                     routed);
    }
    // The coordinator and the window go first and the queue is drained, so work left by their
    // release runs while the makers and the server still stand. Answers still held back are let go
    // before the base class tears down.
    void TearDown() override {
        coordinator.reset();
        window.reset();
        runUntilIdle();
        VelkCoordinatorMakers::reset();
        server.releaseDelayed();
        SubprofileScreenTest::TearDown();
    }

    // The edit screen pushed over a root screen, started as routing would.
    void launch(const restkit::Subprofile& subprofile) {
        coordinator = EditSubprofileCoordinator::create(VelkScreenType::subprofileEdit(subprofile));
        // A fatal assertion leaves only launch(), not the test that called it.
        ASSERT_TRUE(coordinator);
        // The member defaults to the shared updater; null keeps that shared object out of these
        // tests.
        screen()->userStateUpdater = nullptr;
        pushOverRoot(screen());
        // Started last, with the screen already on the stack, because the reload of a child can
        // end in an alert on this screen and a pop of it.
        coordinator->start();
    }
    // Reads through the coordinator, so it must not be called once that is reset; a test that
    // needs the screen for longer takes its own copy first.
    const std::shared_ptr<EditSubprofileViewController>& screen() const {
        return coordinator->editSubprofileViewController();
    }
    // Null when nothing is presented and also when the presented controller is not an alert.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(screen()->presentedViewController());
    }
    std::size_t requestsTo(const std::string& method, const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    // Waits for the answer of the request in flight to be handled (the busy state ends).
    bool settle() {
        // Returns at once when the indicator is not spinning, so the action before it must have
        // started the busy state synchronously. The drain afterwards runs what was queued behind
        // the answer, before the caller looks at alerts or the stack.
        bool done = runUntil([&] { return !screen()->loadingIndicator()->isAnimating(); });
        runUntilIdle();
        return done;
    }
    // True only with every listed control disabled and the indicator spinning; a single enabled
    // control is enough for false.
    bool busy() const {
        for (const auto& v : screen()->userInteractableViews())
            if (v->isUserInteractionEnabled())
                return false;
        return screen()->loadingIndicator()->isAnimating();
    }
    bool onTop() const { return navigation->topViewController() == screen(); }

    std::shared_ptr<EditSubprofileCoordinator> coordinator;
};

TEST_F(EditCoordinatorTest, OnlyTheEditScreenTypeMakesACoordinator) {
    // Any other screen type gives null rather than a coordinator with an empty screen.
    EXPECT_FALSE(EditSubprofileCoordinator::create(VelkScreenType::subprofileViewingHistory(kAdult)));
    auto made = EditSubprofileCoordinator::create(VelkScreenType::subprofileEdit(kAdult));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->rootViewController(), made->editSubprofileViewController());
    // The screen holds its delegate weakly, so whoever made the coordinator must keep it alive.
    EXPECT_EQ(made->editSubprofileViewController()->delegate.lock(), made);
    EXPECT_EQ(made->editedSubprofile()->subprofile()->uid(), "a1");
}

// ---- start

TEST_F(EditCoordinatorTest, AnAdultsStartSendsNothing) {
    launch(kAdult);
    runUntilIdle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(screen()->loadingIndicator()->isAnimating());
}

TEST_F(EditCoordinatorTest, AChildIsReloadedOnceWithItsPrivateDataWhileTheScreenIsBusy) {
    // The year and the channel filter are in this answer but are not given to kChild, so finding
    // 2017 and the switch on below shows that the reloaded record reached both the edited
    // sub-profile and the screen.
    server.route("GET", kDatasetPath,
                 json(answer({record("acct", R"({"displayName":"Holder"})"),
                              record("c1", R"({"displayName":"Kit","isChild":true,"birthYear":2017,"channelFilter":"velk4kids"})")})));
    launch(kChild);
    EXPECT_TRUE(busy()) << "the request runs in the busy state";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 1u);
    EXPECT_EQ(coordinator->editedSubprofile()->subprofile()->birthYear(), 2017);
    // Compares pointers: screen and coordinator share one object, so what is typed on the screen
    // is what DONE stores.
    EXPECT_EQ(screen()->viewModel(), coordinator->editedSubprofile());
    EXPECT_EQ(screen()->yobInputView()->textField()->text(), "2017");
    EXPECT_TRUE(screen()->tumboChannelView()->toggleSwitch()->isOn());
    EXPECT_FALSE(alert());
}

struct ReloadCase {
    std::string name;
    ScriptedResponse response;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}
class EditCoordinatorReload : public EditCoordinatorTest, public ::testing::WithParamInterface<ReloadCase> {};

// A successful answer that lacks "c1" counts as a failure just like a 500. The action here is
// titled "Ok", while the alerts for a failed DONE, delete or avatar list use "OK"; tapAction is
// given the exact title.
TEST_P(EditCoordinatorReload, ShowsTheGenericAlertWhoseOkPopsTheScreen) {
    server.route("GET", kDatasetPath, GetParam().response);
    launch(kChild);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    auto shown = alert();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(subprofiletest::expectGenericAlert(*shown));
    shown->tapAction("Ok");
    runUntilIdle();
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(atRoot());
}

// The lambda makes the case name the suffix of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EditCoordinatorReload,
    ::testing::Values(ReloadCase{"AnswerWithoutTheChild", json(answer({record("acct", R"({"displayName":"Holder"})")}))},
                      ReloadCase{"ServiceFailure", ScriptedResponse::text(500, "down")}),
    [](const auto& info) { return info.param.name; });

// ---- DONE

TEST_F(EditCoordinatorTest, AnUnchangedDonePopsToTheRootWithNoRequest) {
    launch(kAdult);
    screen()->doneButton()->tap();
    runUntilIdle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(screen()->loadingIndicator()->isAnimating());
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(atRoot());
}

TEST_F(EditCoordinatorTest, AChangedDoneWritesOnceThenPopsToTheRoot) {
    // The answer's "Anna" differs from the typed name on purpose of no check: the test looks at
    // the request body and the stack only.
    server.route("PATCH", kDatasetPath, json(answer({record("a1", R"({"displayName":"Anna","isChild":false})")})));
    launch(kAdult);
    ASSERT_TRUE(screen()->nameInputView()->textField()->becomeFirstResponder());
    screen()->nameInputView()->textField()->typeText("na");
    screen()->doneButton()->tap();
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("PATCH", kDatasetPath), 1u);
    // The typed "na" is appended to "Ana", giving "Anana". The body is percent-encoded: %22 is a
    // quote and %3A a colon, so the text sought is "displayName":"Anana".
    EXPECT_NE(server.requests().back().body.find("%22displayName%22%3A%22Anana%22"), std::string::npos)
        << server.requests().back().body;
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(atRoot());
}

TEST_F(EditCoordinatorTest, AFailedDoneKeepsTheChangesAndASecondDoneTriesAgain) {
    // Answers are used in order: the first PATCH gets the 500, the second succeeds.
    server.routeSequence("PATCH", kDatasetPath,
                         {ScriptedResponse::text(500, "down"),
                          json(answer({record("a1", R"({"displayName":"Anna","isChild":false})")}))});
    launch(kAdult);
    ASSERT_TRUE(screen()->nameInputView()->textField()->becomeFirstResponder());
    screen()->nameInputView()->textField()->typeText("x");
    screen()->doneButton()->tap();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Something went wrong");
    ASSERT_EQ(shown->actions().size(), 1u);
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
    // "Ana" plus the typed "x". The pending name survives the failure, so the second DONE has a
    // change to send without any retyping.
    EXPECT_EQ(coordinator->editedSubprofile()->pendingName, "Anax");
    shown->tapAction("OK");
    runUntilIdle();
    advance(1);
    runUntilIdle();
    // Unlike the alert of a failed reload, this one leaves the edit screen in place when
    // dismissed.
    EXPECT_TRUE(onTop());

    screen()->doneButton()->tap();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("PATCH", kDatasetPath), 2u);
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(atRoot());
}

// ---- avatars

TEST_F(EditCoordinatorTest, TheAvatarsArePushedInEditingModeWithTheChildFlag) {
    server.route("GET", kDatasetPath,
                 json(answer({record("c1", R"({"displayName":"Kit","isChild":true,"birthYear":2017})")})));
    server.route("GET", kAvatarsPath,
                 json(R"([{"id":"1","url":"http://127.0.0.1/a1.png"},{"id":"5","url":"http://127.0.0.1/a5.png","tags":["velk4kids"]}])"));
    launch(kChild);
    // The child's own reload has to finish first; otherwise the busy state and the wait below
    // could belong to it instead of the avatar request.
    ASSERT_TRUE(settle());
    screen()->avatarButton()->tap();
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    ASSERT_EQ(routed.size(), 1u);
    const auto& type = routed[0];
    ASSERT_TRUE(type.is(VelkScreenType::Case::subprofileAvatarList));
    const auto* info = type.asAvatarList();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->context.kind(), SubprofileScreenContext::Case::editting);
    EXPECT_EQ(info->context.editedSubprofile(), coordinator->editedSubprofile());
    EXPECT_TRUE(info->isChild);
    // Only one of the two images carries the "velk4kids" tag, yet both are passed on: the
    // coordinator hands over the full list together with the child flag.
    EXPECT_EQ(info->images.size(), 2u);
    advance(1);
    runUntilIdle();
    // Three controllers: the root, the edit screen and the avatar list.
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "pushed onto the edit screen's stack";
}

TEST_F(EditCoordinatorTest, AvatarsThatCannotBeHadSayUhOh) {
    server.route("GET", kAvatarsPath, ScriptedResponse::text(500, "down"));
    launch(kAdult);
    screen()->avatarButton()->tap();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Uh Oh!");
    EXPECT_EQ(shown->message, "We\u2019re having trouble fetching images right now. Please try again");
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
    EXPECT_TRUE(routed.empty());
}

TEST_F(EditCoordinatorTest, NoAvatarsResourceEndsTheBusyStateWithUhOh) {
    launch(kAdult);
    // No catalogue host: the resource cannot be formed.
    VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(" "), "tovix-api-base-url");
    screen()->avatarButton()->tap();
    // No request is sent, so draining the queue is enough and there is no answer to wait for.
    runUntilIdle();
    EXPECT_FALSE(busy());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Uh Oh!");
    EXPECT_EQ(server.requestCount(), 0u);
}

// ---- delete

TEST_F(EditCoordinatorTest, ADeletedProfilePopsToTheRoot) {
    // Deleting a profile also clears its history and its watchlist, so all three routes need an
    // answer for it to succeed.
    server.route("DELETE", "/v2/history", json(R"({"data":[]})"));
    server.route("DELETE", "/v2/saved/watchlist", json(R"({"data":[]})"));
    server.route("DELETE", kDatasetPath, json(R"({"data":[]})"));
    launch(kAdult);
    // Calls the delegate method directly, which skips the screen's own "Cancel" and "Delete"
    // question.
    coordinator->didRequestDeleteProfile();
    EXPECT_TRUE(busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("DELETE", kDatasetPath), 1u);
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(atRoot());
}

struct DeleteCase {
    std::string name;
    restkit::Subprofile subprofile;
    // Whether at least one request must reach the server before the refusal; false for the
    // account's own profile, which is turned down locally.
    bool requested;
};
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}
class EditCoordinatorDelete : public EditCoordinatorTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EditCoordinatorDelete, AnyRefusalShowsTheGenericAlertAndTheScreenStays) {
    // All three routes fail, so the outcome does not depend on which request is sent first.
    server.route("DELETE", "/v2/history", ScriptedResponse::text(500, "down"));
    server.route("DELETE", "/v2/saved/watchlist", ScriptedResponse::text(500, "down"));
    server.route("DELETE", kDatasetPath, ScriptedResponse::text(500, "down"));
    launch(GetParam().subprofile);
    coordinator->didRequestDeleteProfile();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(busy());
    EXPECT_EQ(server.requestCount() > 0, GetParam().requested);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Something went wrong");
    EXPECT_EQ(shown->message, "Please try again later");
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
    EXPECT_TRUE(onTop());
}

INSTANTIATE_TEST_SUITE_P(Table, EditCoordinatorDelete,
                         ::testing::Values(DeleteCase{"ServiceFailure", kAdult, true},
                                           DeleteCase{"TheAccountsOwnProfile", kMain, false}),
                         [](const auto& info) { return info.param.name; });

// ---- presentation and links

TEST_F(EditCoordinatorTest, TheHistoryOpensFullScreenInItsOwnNavigationController) {
    launch(kAdult);
    screen()->viewingHistoryButton()->tap();
    runUntilIdle();
    ASSERT_EQ(routed.size(), 1u);
    ASSERT_TRUE(routed[0].is(VelkScreenType::Case::subprofileViewingHistory));
    EXPECT_EQ(routed[0].asSubprofile()->uid(), "a1");
    // The controller may be reported by the edit screen or by the navigation controller around it,
    // so both are tried.
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen()->presentedViewController()
                                                                                       ? screen()->presentedViewController()
                                                                                       : navigation->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->modalPresentationStyle, platform::ui::ModalPresentationStyle::fullScreen);
    // The root and the edit screen only.
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "nothing pushed";
}

TEST_F(EditCoordinatorTest, TovixSupportOpensTheSupportPage) {
    launch(kAdult);
    screen()->viewPolicyButton()->tap();
    runUntilIdle();
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_TRUE(routed[0].is(VelkScreenType::Case::webExternal));
}

// ---- a released coordinator

TEST_F(EditCoordinatorTest, AReleasedCoordinatorChangesNothingWhenItsAnswerArrives) {
    auto slow = json(answer({record("a1", R"({"displayName":"Anax","isChild":false})")}));
    // Holds the answer back so that the coordinator can be released while the request is still in
    // flight; releaseDelayed() lets it go later.
    slow.delay = 5;
    server.route("PATCH", kDatasetPath, slow);
    launch(kAdult);
    ASSERT_TRUE(screen()->nameInputView()->textField()->becomeFirstResponder());
    screen()->nameInputView()->textField()->typeText("x");
    screen()->doneButton()->tap();
    // The request must have reached the server before the release, or the test would not cover an
    // answer that arrives late.
    ASSERT_TRUE(server.waitForRequests(1));
    std::weak_ptr<EditSubprofileCoordinator> weak = coordinator;
    // A copy of the pointer, taken before the reset because screen() reads through the
    // coordinator.
    auto kept = screen();
    coordinator.reset();
    // Expiry right after the reset shows that neither the screen nor the pending request keeps the
    // coordinator alive.
    EXPECT_TRUE(weak.expired());
    server.releaseDelayed();
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_TRUE(kept->loadingIndicator()->isAnimating()) << "nobody is left to end the busy state";
    EXPECT_FALSE(kept->presentedViewController());
    EXPECT_EQ(navigation->topViewController(), kept);
}

} // namespace
} // namespace edit_subprofile_coordinator_tests
