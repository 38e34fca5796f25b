// The name step against a loopback server playing the user-data service and the catalogue, with
// the shared sub-profile manager and the main-queue pump: where NEXT leads by what the avatar
// prefetch brought, one direct creation at a time, its failure alert, and leaving the step while
// the creation is held.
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
#include "src/ios/Screens/Subprofile/AvatarList/SubprofileAvatarList.hpp"
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterCoordinator.hpp"
#include "src/ios/Screens/Subprofile/Components/tests/SubprofileScreenTestSupport.hpp"
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputCoordinator.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"

namespace subprofile_name_step_tests {
namespace {

using namespace tovix;
using platform::ui::AlertActionStyle;
using platform::ui::AlertController;
using subprofiletest::json;
using testing::ScriptedResponse;

// Creations are POSTed here. The tests script the answer on this path, and posts() compares it
// exactly, so both sides stay in step through the constant.
constexpr const char* kDatasetPath = "/v2/dataset/profile";
constexpr const char* kAvatarsPath = "/v3/image/avatar/";

// The answer to a successful creation. The uid and name are pasted into the JSON as they are, so
// they must not need escaping. isChild is false even when a child is created, so tests on the
// child flag look at the request body, not at this reply.
ScriptedResponse created(const std::string& uid, const std::string& name) {
    return json(R"({"meta":{"count":1},"data":[{"uid":")" + uid + R"(","namespace":"profile","dataset":{"displayName":")" +
                name + R"(","isChild":false}}]})");
}

// How many of the shared manager's cached profiles have the uid: counted, not looked for, as
// the manager lives for the whole process.
std::size_t cachedProfiles(const std::string& uid) {
    std::size_t n = 0;
    // A manager with no list yet counts as zero. value_or returns the vector by value, and the
    // range-for keeps that temporary alive for the whole loop.
    for (const auto& s :
         SubprofilesManager::shared()->cachedSubprofiles().value_or(std::vector<restkit::Subprofile>{}))
        n += s.uid() == uid;
    return n;
}

// Registered during static initialisation, before the tests run; the variable exists for that side
// effect alone. GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] auto* const sharedManagerDefaults =
    ::testing::AddGlobalTestEnvironment(new subprofiletest::SharedManagerDefaults);

class NameStep : public subprofiletest::SubprofileScreenTest {
protected:
    void SetUp() override {
        SubprofileScreenTest::SetUp();
        // A test reads routed to learn which of these two steps NEXT asked for; an empty list
        // means that neither was requested.
        subprofiletest::recordRoutes(
            {VelkScreenType::Case::subprofileAvatarList, VelkScreenType::Case::subprofileYOBInput}, routed);
    }
    void TearDown() override {
        // The order matters. The step and window go first, then held answers are released and the
        // queue drained, so late completions run with the step already dropped by the fixture and
        // do not spill into the next test. The base goes last because the lines before it still
        // use the server and the pump.
        coordinator.reset();
        window.reset();
        server.releaseDelayed();
        runUntilIdle();
        VelkCoordinatorMakers::reset();
        SubprofileScreenTest::TearDown();
    }

    // The name step pushed over a root screen, started as routing would.
    void launch() {
        // With std::nullopt there is no existing profile behind the draft, so the step works on a
        // new one.
        coordinator = SubprofileNameInputCoordinator::create(
            VelkScreenType::subprofileNameInput(EditedSubprofile::create(std::nullopt)));
        ASSERT_TRUE(coordinator);
        // Cleared before the push, so the updater is already gone when the screen appears.
        screen()->userStateUpdater = nullptr;
        pushOverRoot(screen());
        coordinator->start();
    }
    // Enters the name through the focused field, as a viewer would. The toggle is activated rather
    // than set, so child = true relies on it starting off, and a second call with true would flip
    // it back. The final pump lets the edits settle before the caller taps NEXT.
    void type(const std::string& name, bool child) {
        auto field = screen()->nameInputView()->textField();
        field->becomeFirstResponder();
        field->typeText(name);
        if (child)
            screen()->childProfileToggleView()->accessibilityActivate();
        runUntilIdle();
    }
    const std::shared_ptr<SubprofileNameInputViewController>& screen() const {
        return coordinator->subprofileNameInputViewController();
    }
    // Null both when nothing is presented and when the presented screen is not an alert, so a test
    // can poll it inside runUntil.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(screen()->presentedViewController());
    }
    // Counts creations as they reach the server, including those whose answer is still held. The
    // avatar prefetch is a GET and stays out of the count.
    std::size_t posts() const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.method == "POST" && r.path == kDatasetPath;
        return n;
    }

    // A test may reset this early to leave the step. After that screen() and alert() must not be
    // called, since both go through it.
    std::shared_ptr<SubprofileNameInputCoordinator> coordinator;
};

// ---- where NEXT leads

enum class Avatars { some, none, notYet };
// One row of the table: the state of the avatar prefetch when NEXT is tapped, the child toggle,
// and the outcome expected from the two.
struct NextCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there.
    std::string name;
    Avatars avatars;
    bool child;
    // The step pushed, or none for a direct creation.
    std::optional<VelkScreenType::Case> pushed;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}
class NameStepNext : public NameStep, public ::testing::WithParamInterface<NextCase> {};

// Runs one row from launch to outcome. For NoneAdultCreates the avatar answer is held and the
// toggle stays off, so NEXT routes nowhere, one POST goes out and the stack returns to the root.
// For NoneChild the same held answer with the toggle on leads to the year step and no POST.
TEST_P(NameStepNext, FollowsWhatThePrefetchBrought) {
    const auto& c = GetParam();
    switch (c.avatars) {
    case Avatars::some:
        server.route("GET", kAvatarsPath, json(R"([{"id":"3","url":"http://127.0.0.1/a3.png"}])"));
        break;
    case Avatars::none:
        server.route("GET", kAvatarsPath, json("[]"));
        break;
    // The body is the same empty list as in the none case; the timing is the whole difference. The
    // delay keeps the answer back until releaseDelayed, so the prefetch is still pending when NEXT
    // is tapped.
    case Avatars::notYet: {
        auto held = json("[]");
        held.delay = 30;
        server.route("GET", kAvatarsPath, held);
        break;
    }
    }
    server.route("POST", kDatasetPath, created("sam-uid", "Sam"));
    launch();
    // Makes sure the prefetch has reached the server before the name is typed, so that notYet
    // means asked but unanswered.
    ASSERT_TRUE(server.waitForRequests(1));
    // An empty list has a value too, so the none rows pass this wait just as the some rows do.
    if (c.avatars != Avatars::notYet) {
        ASSERT_TRUE(runUntil([&] { return coordinator->preFetchedAvatars().has_value(); }));
    }
    type("  Sam ", c.child);
    screen()->nextButton()->tap();
    runUntilIdle();
    // Rows that lead to another step end here: the trimmed name is stored in the draft for the
    // later steps, and nothing has been sent yet.
    if (c.pushed) {
        ASSERT_EQ(routed.size(), 1u);
        EXPECT_EQ(routed[0].kind(), *c.pushed);
        EXPECT_EQ(coordinator->editedSubprofile()->pendingName, "Sam") << "trimmed";
        EXPECT_EQ(posts(), 0u);
        return;
    }
    EXPECT_TRUE(routed.empty());
    server.releaseDelayed(); // the held prefetch would keep the creation waiting behind it
    ASSERT_TRUE(runUntil([&] { return atRoot(); })) << "a created profile pops to the root";
    ASSERT_EQ(posts(), 1u);
    for (const auto& r : server.requests()) {
        // The prefetch GET is in the same request log and has to be skipped.
        if (r.method != "POST")
            continue;
        EXPECT_NE(r.body.find("Sam"), std::string::npos) << r.body;
        // A direct creation never passed the year step, so the record must not carry a birth year.
        EXPECT_EQ(r.body.find("birthYear"), std::string::npos) << r.body;
    }
}

// The toggle matters only while the prefetch is pending: both some rows lead to the avatar list
// whatever its state, whereas the notYet rows split into the year step and a direct creation.
INSTANTIATE_TEST_SUITE_P(
    Table, NameStepNext,
    ::testing::Values(NextCase{"AvatarsAdult", Avatars::some, false, VelkScreenType::Case::subprofileAvatarList},
                      NextCase{"AvatarsChild", Avatars::some, true, VelkScreenType::Case::subprofileAvatarList},
                      NextCase{"EmptyListStillPicks", Avatars::none, false, VelkScreenType::Case::subprofileAvatarList},
                      NextCase{"NoneChild", Avatars::notYet, true, VelkScreenType::Case::subprofileYOBInput},
                      NextCase{"NoneAdultCreates", Avatars::notYet, false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(NameStep, AnInvalidNameGoesNowhere) {
    server.route("GET", kAvatarsPath, json("[]"));
    launch();
    // With the prefetch in, a valid name would lead to the avatar list, so the empty routed below
    // can be put down to the name alone.
    ASSERT_TRUE(runUntil([&] { return coordinator->preFetchedAvatars().has_value(); }));
    // Three spaces trim to an empty name.
    type("   ", false);
    screen()->nextButton()->tap();
    runUntilIdle();
    EXPECT_TRUE(routed.empty());
    EXPECT_EQ(posts(), 0u);
    EXPECT_FALSE(screen()->nameInputView()->errorView()->isHidden());
}

// ---- the keyboard

// Asked of the screen as it arrives, without the fixture's own focus: the keyboard is up on the
// first appearance only; back from a later step it stays as the viewer left it.
TEST_F(NameStep, TheKeyboardIsUpAsTheStepArrivesAndNotAgainOnReturn) {
    server.route("GET", kAvatarsPath, json("[]"));
    launch();
    runUntilIdle();
    auto field = screen()->nameInputView()->textField();
    EXPECT_TRUE(field->isFirstResponder()) << "the name step opens with the keyboard up";
    // The keyboard is put away first; otherwise a field that merely kept its focus could not be
    // told from one that was focused again.
    field->resignFirstResponder();
    // A plain screen stands in for a later step. Pushing and popping it makes the name screen
    // appear a second time.
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    runUntilIdle();
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_FALSE(field->isFirstResponder()) << "coming back does not raise it again";
}

// ---- the direct creation

TEST_F(NameStep, ASecondNextDuringTheCreationSendsNothing) {
    auto held = json("[]");
    held.delay = 30;
    server.route("GET", kAvatarsPath, held);
    auto slow = created("sam-uid", "Sam");
    // Holding this answer keeps the creation open while the extra taps are made.
    slow.delay = 30;
    server.route("POST", kDatasetPath, slow);
    launch();
    type("Sam", false);
    screen()->nextButton()->tap();
    // The two are the avatar GET and the creation POST. Requests count on arrival, so both are
    // seen although both answers are held.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(coordinator->isCreatingSubprofile());
    EXPECT_TRUE(screen()->loadingIndicator()->isAnimating());
    screen()->nextButton()->tap();
    screen()->nextButton()->tap();
    // Gives a wrongly sent second POST the chance to go out before the count is taken.
    runUntilIdle();
    EXPECT_EQ(posts(), 1u);
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return atRoot(); }));
    EXPECT_FALSE(coordinator->isCreatingSubprofile());
    EXPECT_FALSE(screen()->loadingIndicator()->isAnimating());
    // Counted again after the release, in case a tap was queued behind the first creation instead
    // of being dropped.
    EXPECT_EQ(posts(), 1u);
}

TEST_F(NameStep, AFailedCreationShowsTheAlertWhoseOkPopsToTheRoot) {
    auto held = json("[]");
    held.delay = 30;
    server.route("GET", kAvatarsPath, held);
    server.route("POST", kDatasetPath, ScriptedResponse::text(500, "down"));
    launch();
    type("Sam", false);
    screen()->nextButton()->tap();
    ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }));
    runUntilIdle();
    auto shown = alert();
    // A fatal failure inside the helper returns from the helper alone; this wrapper ends the test
    // too, before actions()[0] is indexed.
    ASSERT_NO_FATAL_FAILURE(subprofiletest::expectGenericAlert(*shown));
    EXPECT_EQ(shown->actions()[0]->style(), AlertActionStyle::cancel);
    EXPECT_FALSE(screen()->loadingIndicator()->isAnimating());
    EXPECT_FALSE(coordinator->isCreatingSubprofile());
    // The action is found by its title, which is "Ok" on this step but "OK" on the channel step.
    shown->tapAction("Ok");
    ASSERT_TRUE(runUntil([&] { return atRoot(); }));
}

// The manager owns the write: leaving only stops the step hearing of it.
TEST_F(NameStep, LeavingDuringTheCreationStillCreatesTheProfile) {
    auto held = json("[]");
    held.delay = 30;
    server.route("GET", kAvatarsPath, held);
    auto slow = created("lea-uid", "Lea");
    slow.delay = 30;
    server.route("POST", kDatasetPath, slow);
    // The baseline makes the test independent of earlier runs in the process: if one entry is
    // already there, the wait below needs two.
    const std::size_t leasBefore = cachedProfiles("lea-uid");
    launch();
    type("Lea", false);
    screen()->nextButton()->tap();
    ASSERT_TRUE(server.waitForRequests(2));
    navigation->popViewController(false);
    runUntilIdle();
    // Dropped before the answer is released, so the creation has to finish without the fixture
    // holding the step.
    coordinator.reset();
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return cachedProfiles("lea-uid") > leasBefore; }))
        << "the new profile is in the manager's list";
    EXPECT_TRUE(atRoot());
}

// ---- the channel step, which creates the child

class ChannelStep : public NameStep {
protected:
    // Opens the channel step with a draft already holding what the earlier steps would have
    // gathered: name Pip, year 2020 and avatar 7. The retry test looks for these same values in
    // the request body.
    void launchChannels() {
        edited = EditedSubprofile::create(std::nullopt);
        edited->pendingName = "Pip";
        edited->pendingBirthYear = 2020;
        edited->pendingAvatarId = 7;
        channels = SubprofileChannelFilterCoordinator::create(VelkScreenType::subprofileChannelFilter(edited));
        ASSERT_TRUE(channels);
        channelScreen()->userStateUpdater = nullptr;
        showRoot();
        navigation->pushViewController(platform::ui::ViewController::create(), false); // the year step
        // The stack is now three deep, so going back once lands on the year step and atRoot() can
        // tell a pop to the root from a plain back.
        navigation->pushViewController(channelScreen(), false);
        runUntilIdle();
    }
    void TearDown() override {
        // Goes before the base teardown, which releases held answers and drains the queue.
        channels.reset();
        NameStep::TearDown();
    }
    const std::shared_ptr<SubprofileChannelFilterViewController>& channelScreen() const {
        return channels->channelFilterViewController();
    }
    std::shared_ptr<AlertController> channelAlert() const {
        return std::dynamic_pointer_cast<AlertController>(channelScreen()->presentedViewController());
    }
    // Not the opposite of controlsOff(): with some controls on and some off, both return false,
    // and with an empty list both return true.
    bool controlsOn() const {
        for (const auto& v : channelScreen()->userInteractableViews())
            if (!v->isUserInteractionEnabled())
                return false;
        return true;
    }
    bool controlsOff() const {
        for (const auto& v : channelScreen()->userInteractableViews())
            if (v->isUserInteractionEnabled())
                return false;
        return true;
    }
    // The same object is handed to the coordinators, so a test can read here what a step writes
    // into the draft.
    std::shared_ptr<EditedSubprofile> edited;
    std::shared_ptr<SubprofileChannelFilterCoordinator> channels;
};

TEST_F(ChannelStep, AFailedCreationKeepsTheStepWithItsAlertAndNextTriesAgain) {
    server.route("POST", kDatasetPath, ScriptedResponse::text(500, "down"));
    launchChannels();
    channelScreen()->nextButton()->tap();
    ASSERT_TRUE(runUntil([&] { return channelAlert() != nullptr; }));
    runUntilIdle();
    auto shown = channelAlert();
    EXPECT_EQ(shown->title(), "Something went wrong");
    EXPECT_EQ(shown->message, "Please try again later");
    ASSERT_EQ(shown->actions().size(), 1u);
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
    EXPECT_TRUE(controlsOn()) << "the controls are back on";
    EXPECT_FALSE(channelScreen()->loadingIndicator()->isAnimating());
    EXPECT_EQ(navigation->topViewController(), channelScreen()) << "the step stays";
    shown->tapAction("OK");
    runUntilIdle();

    // Takes over from the 500 scripted for the same method and path, so the second NEXT succeeds.
    server.route("POST", kDatasetPath, created("pip-uid", "Pip"));
    channelScreen()->nextButton()->tap();
    ASSERT_TRUE(runUntil([&] { return atRoot(); })) << "the retry creates the child and pops to the root";
    // The failed attempt and the retry.
    ASSERT_EQ(posts(), 2u);
    // A form field: dataset=<the record as percent-encoded JSON>.
    std::string body;
    const std::string sent = server.requests().back().body;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Undoes the percent-encoding: for "%22" the two digits are read as hex, giving 34, the
        // double quote, and the index skips past them. The bound makes sure two characters follow
        // the percent sign; one too near the end is copied as it is.
        if (sent[i] == '%' && i + 2 < sent.size()) {
            body += static_cast<char>(std::stoi(sent.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            body += sent[i];
        }
    }
    // The draft supplied the name, year and avatar. launchChannels() sets neither isChild nor
    // channelFilter, so those two must be added on the way to the request.
    for (const char* part : {"\"displayName\":\"Pip\"", "\"isChild\":true", "\"birthYear\":2020",
                             "\"channelFilter\":\"velk4kids\"", "\"avatarId\":7"})
        EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
}

TEST_F(ChannelStep, WhileCreatingTheStepIsBusyAndASecondNextSendsNothing) {
    auto slow = created("pip-uid", "Pip");
    slow.delay = 30;
    server.route("POST", kDatasetPath, slow);
    launchChannels();
    channelScreen()->nextButton()->tap();
    // This step sends no avatar prefetch ahead of it, so the first request is already the
    // creation.
    ASSERT_TRUE(server.waitForRequests(1));
    runUntilIdle();
    EXPECT_TRUE(channels->isCreatingSubprofile());
    EXPECT_TRUE(channelScreen()->loadingIndicator()->isAnimating());
    EXPECT_TRUE(controlsOff());
    // Pins the size because controlsOff() would also hold for an empty list.
    EXPECT_EQ(channelScreen()->userInteractableViews().size(), 4u);
    EXPECT_TRUE(navigation->navigationBar()->isUserInteractionEnabled()) << "back stays on";
    channelScreen()->nextButton()->tap();
    // The tap may be stopped by the disabled button, so the handler is also called directly to
    // show that the coordinator itself refuses a second creation.
    channels->didTapNextButton();
    runUntilIdle();
    EXPECT_EQ(posts(), 1u);
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return atRoot(); }));
    EXPECT_EQ(posts(), 1u);
}

// The manager owns the write: going back mid-creation still leaves the child in its list.
TEST_F(ChannelStep, BackDuringTheCreationStillCreatesTheChild) {
    auto slow = created("pip-back-uid", "Pip");
    slow.delay = 30;
    server.route("POST", kDatasetPath, slow);
    const std::size_t before = cachedProfiles("pip-back-uid");
    launchChannels();
    channelScreen()->nextButton()->tap();
    ASSERT_TRUE(server.waitForRequests(1));
    // One pop leads to the year step, not to the root, so unlike the name step's test this one
    // makes no atRoot() check at the end.
    navigation->popViewController(false);
    runUntilIdle();
    channels.reset();
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return cachedProfiles("pip-back-uid") > before; }));
}

// ---- the avatar step, which creates a grown-up

TEST_F(ChannelStep, AGrownUpsPictureCreatesOnceAndASecondTapOnlyRewritesThePicture) {
    // Uses the fixture for its draft but never calls launchChannels(), so channels stays null and
    // its reset in TearDown does nothing.
    auto slow = created("sam-uid", "Sam");
    slow.delay = 30;
    server.route("POST", kDatasetPath, slow);
    edited = EditedSubprofile::create(std::nullopt);
    edited->pendingName = "Sam";
    auto image = [](const std::string& id) {
        return restkit::Image(id, "http://127.0.0.1/a" + id + ".png", std::nullopt, "avatar", {}, std::nullopt,
                              std::nullopt, std::nullopt, "Avatar " + id);
    };
    // The pictures are handed in with the route, so the first request the server sees is the
    // creation.
    auto avatars = SubprofileAvatarListCoordinator::create(VelkScreenType::subprofileAvatarList(
        SubprofileScreenContext::creating(edited), false, {image("3"), image("4")}));
    ASSERT_TRUE(avatars);
    avatars->subprofileAvatarListViewController()->userStateUpdater = nullptr;
    pushOverRoot(avatars->subprofileAvatarListViewController());
    avatars->didSelectAvatar(image("3"));
    ASSERT_TRUE(server.waitForRequests(1));
    runUntilIdle();
    EXPECT_TRUE(avatars->isCreatingSubprofile());
    EXPECT_TRUE(avatars->subprofileAvatarListViewController()->loadingIndicator()->isAnimating());
    avatars->didSelectAvatar(image("4"));
    runUntilIdle();
    EXPECT_EQ(edited->pendingAvatarId, 4) << "the second tap rewrites the picture";
    EXPECT_EQ(posts(), 1u) << "but sends nothing";
    server.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return atRoot(); }));
    EXPECT_EQ(posts(), 1u);
    std::string sent = server.requests().back().body;
    // Matched in its encoded form: %22 is the quote and %3A the colon, so this is isChild":false.
    // The two names below are plain letters, which the encoding leaves alone, so they can be
    // searched for directly.
    EXPECT_NE(sent.find("isChild%22%3Afalse"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("birthYear"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("channelFilter"), std::string::npos) << sent;
}

TEST_F(ChannelStep, AGrownUpsFailedCreationShowsOkWhichPopsToTheRoot) {
    server.route("POST", kDatasetPath, ScriptedResponse::text(500, "down"));
    edited = EditedSubprofile::create(std::nullopt);
    edited->pendingName = "Sam";
    restkit::Image picked("3", std::nullopt, std::nullopt, "avatar", {}, std::nullopt, std::nullopt, std::nullopt,
                          "Avatar 3");
    auto avatars = SubprofileAvatarListCoordinator::create(
        VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(edited), false, {picked}));
    avatars->subprofileAvatarListViewController()->userStateUpdater = nullptr;
    pushOverRoot(avatars->subprofileAvatarListViewController());
    avatars->didSelectAvatar(picked);
    // This local hides the fixture's screen(), which would go through the name step's coordinator,
    // null in this test.
    auto screen = avatars->subprofileAvatarListViewController();
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    runUntilIdle();
    auto shown = std::dynamic_pointer_cast<AlertController>(screen->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Something went wrong");
    ASSERT_EQ(shown->actions().size(), 1u);
    EXPECT_EQ(shown->actions()[0]->title(), "Ok");
    // Differs from the name step, where the flag is already false while the alert is up.
    EXPECT_TRUE(avatars->isCreatingSubprofile()) << "creating ends only by leaving the screen";
    shown->tapAction("Ok");
    ASSERT_TRUE(runUntil([&] { return atRoot(); }));
}

} // namespace
} // namespace subprofile_name_step_tests
