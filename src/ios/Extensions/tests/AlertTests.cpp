/*
 * Shows alerts through the VelkAlertDisplayable mix-in and reads them back from the view
 * controller that presents them. showRoot gives the delegate a window whose root becomes the
 * default presenter, shownBy fetches the alert, and runUntilIdle and advance drive completions,
 * dismissals and the delayed announcement. A test that wants no presenter leaves the delegate
 * without a window or takes it away. The last part checks the content classifications from a table
 * and needs no application.
 */
#include <functional>
#include <ostream>
#include <unordered_set>

#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "src/ios/Extensions/UIAlertControllerA11Y.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

using platform::ui::AccessibilityBus;
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;
using platform::ui::AlertControllerStyle;
using tovix::UIAlertControllerA11Y;
using tovix::VelkAlertDisplayable;
using tovix::VelkAlertDisplayableError;

namespace {

// Any object that declares the mix-in gets the alerts.
class Displayer final : public VelkAlertDisplayable {};

class Alerts : public apptest::AppAccessTest {
protected:
    // Answers null both when nothing is presented and when the presented controller is of another
    // class, so a true result also proves that the accessible alert class was used.
    std::shared_ptr<UIAlertControllerA11Y> shownBy(const std::shared_ptr<platform::ui::ViewController>& vc) {
        return std::dynamic_pointer_cast<UIAlertControllerA11Y>(vc->presentedViewController());
    }
    static std::vector<std::string> titles(const platform::ui::AlertController& alert) {
        std::vector<std::string> out;
        for (const auto& a : alert.actions())
            out.push_back(a->title().value_or("<none>"));
        return out;
    }
    Displayer displayer;
};

} // namespace

TEST_F(Alerts, WithoutAPresenterNothingIsShownAndTheErrorIsAnswered) {
    // The key window is not asked: only the delegate's window counts.
    showRoot(/*delegateKeepsWindow=*/false);
    bool completed = false;
    ::testing::internal::CaptureStderr();
    // The arguments after the two texts are the presenter, the source view, the bar item, the
    // style, the actions and the completion. With no presenter given, the delegate's window has to
    // supply one, and here it has none.
    auto result =
        displayer.displayAlertMessage("T", "M", nullptr, nullptr, nullptr, AlertControllerStyle::alert,
                                      std::nullopt, [&] { completed = true; });
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, VelkAlertDisplayableError::noPresentingViewControllerFound);
    EXPECT_EQ(out, "error - iOS no viewcontroller found to present alert vc\n");
    // Pumping the queue and moving the clock 3 seconds gives a late completion or announcement
    // time to show up; the announcement delay is 2 seconds, so checking at once would prove
    // nothing.
    runUntilIdle();
    advance(3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(AccessibilityBus::shared().announcements().empty());
}

TEST_F(Alerts, NoDelegateOrAWindowWithoutRootGivesNoPresenter) {
    // First case: no delegate at all, hence no window to ask. The capture around both cases keeps
    // the expected error lines out of the test output.
    platform::ui::Application::shared()->setDelegate(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(displayer.displayAlertMessage("T", "M"),
              VelkAlertDisplayableError::noPresentingViewControllerFound);
    platform::ui::Application::shared()->setDelegate(delegate);
    // Second case: the delegate is back and has a window, but that window has no root view
    // controller to present from.
    delegate->window_ = platform::ui::Window::create();
    EXPECT_EQ(displayer.displayAlertMessage("T", "M"),
              VelkAlertDisplayableError::noPresentingViewControllerFound);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(Alerts, TheDelegatesWindowRootPresentsAnAccessibleAlertWithTheOKDefault) {
    showRoot();
    bool completed = false;
    auto result =
        displayer.displayAlertMessage("Title", "Message", nullptr, nullptr, nullptr,
                                      AlertControllerStyle::alert, std::nullopt, [&] { completed = true; });
    // The result is an optional error, so an empty one means the alert was presented.
    EXPECT_EQ(result, std::nullopt);
    auto alert = shownBy(root);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::optional<std::string>("Title"));
    EXPECT_EQ(alert->message, std::optional<std::string>("Message"));
    EXPECT_EQ(alert->preferredStyle(), AlertControllerStyle::alert);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), std::optional<std::string>("OK"));
    EXPECT_EQ(alert->actions()[0]->style(), AlertActionStyle::cancel);
    // The default OK carries no handler; tapping it still dismisses the alert, as checked at the
    // end.
    EXPECT_FALSE(alert->actions()[0]->handler());
    EXPECT_TRUE(alert->lastTransitionAnimated());
    // The completion comes in a later turn of the main queue, after displayAlertMessage has
    // returned.
    EXPECT_FALSE(completed);
    runUntilIdle();
    EXPECT_TRUE(completed);
    // The viewer's OK dismisses it.
    EXPECT_TRUE(alert->tapAction("OK"));
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Alerts, AGivenPresenterWinsOverTheDelegatesWindow) {
    showRoot();
    auto other = platform::ui::ViewController::create();
    auto otherWindow = platform::ui::Window::create();
    // The other controller gets a window of its own, while the delegate keeps the one from
    // showRoot; only the explicit argument can therefore lead to it.
    otherWindow->setRootViewController(other);
    runUntilIdle();
    EXPECT_EQ(displayer.displayAlertMessage(std::nullopt, "M", other), std::nullopt);
    EXPECT_TRUE(shownBy(other));
    EXPECT_FALSE(root->presentedViewController());
}

namespace {

// actions is passed on as it stands, and shown lists the button titles expected, in order.
struct ActionsCase {
    const char* name;
    VelkAlertDisplayable::Actions actions;
    std::vector<std::string> shown;
};

void PrintTo(const ActionsCase& c, std::ostream* os) {
    *os << c.name;
}

class AlertActions : public Alerts, public ::testing::WithParamInterface<ActionsCase> {};

} // namespace

// An absent list and an empty one differ: std::nullopt brings the default OK, while an empty
// vector gives an alert with no buttons.
TEST_P(AlertActions, AreAddedInOrderOrDefaultToOK) {
    showRoot();
    displayer.displayAlertMessage("T", "M", root, nullptr, nullptr, AlertControllerStyle::alert,
                                  GetParam().actions);
    auto alert = shownBy(root);
    ASSERT_TRUE(alert);
    EXPECT_EQ(titles(*alert), GetParam().shown);
}

// The action objects are created once, when the suite is set up, and shared with the alert by
// pointer. The case name doubles as the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertActions,
    ::testing::Values(ActionsCase{"Absent", std::nullopt, {"OK"}},
                      ActionsCase{"Empty", std::vector<std::shared_ptr<AlertAction>>{}, {}},
                      ActionsCase{"Two",
                                  std::vector<std::shared_ptr<AlertAction>>{
                                      AlertAction::create("Retry", AlertActionStyle::default_),
                                      AlertAction::create("Cancel", AlertActionStyle::cancel)},
                                  {"Retry", "Cancel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Alerts, AnActionSheetOnATabletIsAnchoredToTheSourceViewAndBarItem) {
    // The preset comes before showRoot, so the window and root are created under the tablet
    // environment.
    platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::tablet);
    showRoot();
    auto source = platform::ui::View::create({10, 10, 40, 40});
    root->view()->addSubview(source);
    auto item = std::make_shared<platform::ui::BarButtonItem>();
    // The presenter is null, so the root is found through the delegate; source and item serve only
    // as anchors and do not choose the presenter.
    displayer.displayAlertMessage("T", std::nullopt, nullptr, source, item, AlertControllerStyle::actionSheet,
                                  std::nullopt);
    auto alert = shownBy(root);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->preferredStyle(), AlertControllerStyle::actionSheet);
    auto popover = alert->popoverPresentationController();
    // The popover controller is what holds both anchors, so without it the two checks below would
    // dereference null.
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->sourceView(), source);
    EXPECT_EQ(popover->barButtonItem, item);
}

// The same call without source view and bar item succeeds under the fixture's default environment.
TEST_F(Alerts, AnActionSheetOnAPhoneNeedsNoAnchor) {
    showRoot();
    EXPECT_EQ(
        displayer.displayAlertMessage("T", "M", nullptr, nullptr, nullptr, AlertControllerStyle::actionSheet),
        std::nullopt);
    EXPECT_TRUE(shownBy(root));
}

TEST_F(Alerts, TheMessageIsAnnouncedTwoSecondsAfterTheAlertLoadsEvenOnceDismissed) {
    showRoot();
    displayer.displayAlertMessage("Never spoken", "Saved to your list");
    auto alert = shownBy(root);
    ASSERT_TRUE(alert);
    // Presenting has already loaded the view, so the 2 second delay is running from here on.
    ASSERT_TRUE(alert->isViewLoaded());
    runUntilIdle();
    // Dismissing the alert before the delay is over shows that the pending announcement does not
    // depend on the alert still being on screen.
    alert->tapAction("OK");
    // 1.9 seconds is just short of the delay and must give silence; the further 0.1 reaches 2.0
    // and must give exactly one post.
    advance(1.9);
    EXPECT_TRUE(AccessibilityBus::shared().announcements().empty());
    advance(0.1);
    const auto posts =
        AccessibilityBus::shared().posts(platform::ui::AccessibilityNotification::announcement);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, std::optional<std::string>("Saved to your list"));
    // The post is marked to wait behind speech in progress instead of cutting it off.
    EXPECT_TRUE(posts[0].queuesBehindSpeech);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Alerts, AnAlertWithoutMessageAnnouncesAnEmptyText) {
    showRoot();
    displayer.displayAlertMessage("Title only", std::nullopt);
    advance(2.0);
    // A missing message still leads to one announcement, of an empty string; the title is not
    // spoken in its place.
    EXPECT_EQ(AccessibilityBus::shared().announcements(), std::vector<std::string>{""});
}

TEST_F(Alerts, NothingIsAnnouncedBeforeTheViewLoads) {
    // Created directly and not presented, so nothing has loaded its view. Five seconds pass in
    // silence, and only loadViewIfNeeded starts the 2 second delay.
    auto alert = UIAlertControllerA11Y::create("T", "M", AlertControllerStyle::alert);
    advance(5);
    EXPECT_TRUE(AccessibilityBus::shared().announcements().empty());
    alert->loadViewIfNeeded();
    advance(2);
    EXPECT_EQ(AccessibilityBus::shared().announcements(), std::vector<std::string>{"M"});
}

namespace {

// The preferred texts are what the caller passes, where std::nullopt leaves the choice to the
// error; title and message are what the alert must then show.
struct ErrorCase {
    const char* name;
    platform::Error error;
    std::optional<std::string> preferredTitle, preferredMessage;
    std::string title, message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds an error whose description is the given text, stored under the localized description key.
// An error made without it falls back to the generic sentence with domain and code, as the
// GenericDescription case shows.
platform::Error described(std::string domain, std::int64_t code, std::string description) {
    platform::AnyMap info;
    info.set(platform::kLocalizedDescriptionKey, std::move(description));
    return platform::Error::make(std::move(domain), code, info);
}

class ErrorAlerts : public Alerts, public ::testing::WithParamInterface<ErrorCase> {};

} // namespace

TEST_P(ErrorAlerts, ShowTheirTexts) {
    showRoot();
    const auto& c = GetParam();
    displayer.displayErrorMessage(c.error, c.preferredTitle, c.preferredMessage);
    auto alert = shownBy(root);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::optional<std::string>(c.title));
    EXPECT_EQ(alert->message, std::optional<std::string>(c.message));
    EXPECT_EQ(alert->preferredStyle(), AlertControllerStyle::alert);
    EXPECT_EQ(titles(*alert), std::vector<std::string>{"OK"});
}

// Code -1009 selects the network texts whatever the domain, while -1001 in the same URL domain
// gets the title "Error" and its own description. Title and message are chosen separately: a
// preferred title of "Offline" still leaves the network message in place. A description that is
// present but empty is shown empty, not replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorAlerts,
    ::testing::Values(
        ErrorCase{"OfflineURLError",
                  described("NSURLErrorDomain", -1009, "The Internet connection appears to be offline."),
                  std::nullopt, std::nullopt, "Network unavailable",
                  "Please check your internet connection and try again."},
        ErrorCase{"OfflineCodeOfAnotherDomain", platform::Error::make("tovix.Other", -1009), std::nullopt,
                  std::nullopt, "Network unavailable",
                  "Please check your internet connection and try again."},
        ErrorCase{"PreferredTitleKeepsTheNetworkMessage", platform::Error::make("NSURLErrorDomain", -1009),
                  "Offline", std::nullopt, "Offline", "Please check your internet connection and try again."},
        ErrorCase{"OtherError", described("NSURLErrorDomain", -1001, "The request timed out."), std::nullopt,
                  std::nullopt, "Error", "The request timed out."},
        ErrorCase{"GenericDescription", platform::Error::make("tovix.Loader", 3), std::nullopt, std::nullopt,
                  "Error", "The operation couldn’t be completed. (tovix.Loader error 3.)"},
        ErrorCase{"EmptyDescription", described("tovix.Loader", 4, ""), std::nullopt, std::nullopt, "Error",
                  ""},
        ErrorCase{"PreferredTextsWin", platform::Error::make("NSURLErrorDomain", -1009), "Sorry", "Try later",
                  "Sorry", "Try later"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Alerts, AnErrorAlertGivesItsActionsAndSwallowsAMissingPresenter) {
    showRoot();
    // Given actions take the place of the default OK, as they do for a plain message.
    displayer.displayErrorMessage(
        platform::Error::make("d", 1), std::nullopt, std::nullopt, nullptr,
        std::vector<std::shared_ptr<AlertAction>>{AlertAction::create("Retry", AlertActionStyle::default_)});
    ASSERT_TRUE(shownBy(root));
    EXPECT_EQ(titles(*shownBy(root)), std::vector<std::string>{"Retry"});
    // Taking the window from the delegate removes the default presenter. displayErrorMessage is
    // then observed only through the line on stderr.
    delegate->window_ = nullptr;
    ::testing::internal::CaptureStderr();
    displayer.displayErrorMessage(platform::Error::make("d", 1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "error - iOS no viewcontroller found to present alert vc\n");
}

TEST(VelkAlertDisplayableErrorTest, IsAnErrorValueComparedAndHashedByCase) {
    // The enum value converts implicitly to platform::Error; domain and code come from its type
    // and case, and the original value can be taken out again with as.
    platform::Error e = VelkAlertDisplayableError::noPresentingViewControllerFound;
    EXPECT_EQ(e.domain(), "tovix.VelkAlertDisplayableError");
    EXPECT_EQ(e.code(), 0);
    ASSERT_TRUE(e.is<VelkAlertDisplayableError>());
    EXPECT_EQ(*e.as<VelkAlertDisplayableError>(), VelkAlertDisplayableError::noPresentingViewControllerFound);
    // The same value goes in twice and must collapse to one entry, which needs std::hash and == to
    // agree.
    std::unordered_set<VelkAlertDisplayableError> set{
        VelkAlertDisplayableError::noPresentingViewControllerFound,
        VelkAlertDisplayableError::noPresentingViewControllerFound};
    EXPECT_EQ(set.size(), 1u);
}

// ---- content classification

namespace {

// raw serves three purposes: the text to look up, the failure output and the test name, so it must
// be unique and made of characters GoogleTest accepts.
struct ClassificationCase {
    tovix::VelkClassificationType type;
    std::string raw, spoken;
    tovix::VelkImageAsset badge;
    std::string badgeName;
};

void PrintTo(const ClassificationCase& c, std::ostream* os) {
    *os << c.raw;
}

class Classification : public ::testing::TestWithParam<ClassificationCase> {};

} // namespace

TEST_P(Classification, HasItsTextSpokenTextAndBadge) {
    const auto& c = GetParam();
    EXPECT_EQ(platform::rawValue(c.type), c.raw);
    // The lookup runs in both directions, so a raw text that was changed or shared by two cases
    // would fail here.
    EXPECT_EQ(platform::fromRawValue<tovix::VelkClassificationType>(c.raw), c.type);
    EXPECT_EQ(tovix::accessibilityText(c.type), c.spoken);
    EXPECT_EQ(tovix::iconImageAsset(c.type), c.badge);
    EXPECT_EQ(platform::rawValue(tovix::iconImageAsset(c.type)), c.badgeName);
}

using CT = tovix::VelkClassificationType;
using IA = tovix::VelkImageAsset;
// MA and MA15 share their spoken text but differ in raw text and badge. Spoken texts are compared
// exactly, including the trailing space after "general".
INSTANTIATE_TEST_SUITE_P(
    Cases, Classification,
    ::testing::Values(
        ClassificationCase{CT::G, "G", "g for general ", IA::classificationG, "classification_g"},
        ClassificationCase{CT::PG, "PG", "p g for Parental Guidance for people aged under 15 years",
                           IA::classificationPG, "classification_pg"},
        ClassificationCase{CT::M, "M", "m recommended for people aged 15 years and older",
                           IA::classificationM, "classification_m"},
        ClassificationCase{CT::MA, "MA", "m a 15 plus, not suitable for people aged under 15 years",
                           IA::classificationMA, "classification_ma"},
        ClassificationCase{CT::MA15, "MA15", "m a 15 plus, not suitable for people aged under 15 years",
                           IA::classificationMA15, "classification_ma15"},
        ClassificationCase{CT::R, "R", "r for Restricted to 18 years and older", IA::classificationR,
                           "classification_r"}),
    [](const auto& info) { return info.param.raw; });

TEST(ClassificationLookUp, IsExactAndInOrder) {
    // Nothing is trimmed, case-folded or matched by prefix: "ma15", " G", "R " and "PG13" all find
    // no case.
    for (std::string other : {"ma15", "g", "", " G", "MA 15", "PG13", "R "})
        EXPECT_FALSE(platform::fromRawValue<CT>(other)) << other;
    EXPECT_EQ(platform::allCases<CT>(), (std::array<CT, 6>{CT::G, CT::PG, CT::M, CT::MA, CT::MA15, CT::R}));
}
