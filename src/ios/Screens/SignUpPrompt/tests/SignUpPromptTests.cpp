// The sign-up prompt: both variants as a viewer sees and analytics hears them, every exit
// (order, one dismissal call, the page only once the modal is gone), no parent, no user
// manager, no delegate, and the shade that takes only touches on itself.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Screens/LoginUplift/tests/PromptTestSupport.hpp"
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptCoordinator.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace {

using namespace tovix;
namespace ui = platform::ui;
using Log = std::vector<std::string>;
using prompttest::PromptTest;

// Looks at direct subviews only and keeps their order, which Card relies on to tell the parts
// apart by index.
template <class T> std::vector<std::shared_ptr<T>> childrenOf(const std::shared_ptr<ui::View>& root) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& sub : root->subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(sub))
            found.push_back(typed);
    return found;
}

// The card's parts, in the order its layout file adds them.
struct Card {
    std::shared_ptr<plume::PlumeTextStyledLabel> title, message;
    std::shared_ptr<ui::Button> learnMore, signUp, logIn, close;
    explicit Card(const std::shared_ptr<VelkSignUpPromptView>& view) {
        auto labels = childrenOf<plume::PlumeTextStyledLabel>(view);
        auto buttons = childrenOf<ui::Button>(view);
        // A constructor can't use the ASSERT macros, which return from the function, so the
        // failure is recorded by hand. The pointers then stay null, and a test that goes on to use
        // them has to check one first.
        if (labels.size() != 2 || buttons.size() != 4) {
            ADD_FAILURE() << "the card's layout file changed";
            return;
        }
        title = labels[0];
        message = labels[1];
        learnMore = buttons[0];
        signUp = buttons[1];
        logIn = buttons[2];
        close = buttons[3];
    }
};

// Puts an empty root controller in a window, with a recording host coordinator as the prompt's
// parent. Tests present the prompt on that root, tap its parts and read the results from the host,
// the pages and the shared log.
class SignUpPromptTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        // Copies the current settings and changes one field, so the rest keep their values. The
        // learn more link is expected to point at this host.
        auto settings = VelkDeploymentSettings::current();
        settings.helpCentreHost = "help.tovix.test";
        VelkDeploymentSettings::setCurrent(settings);
        // Running this before every test also puts back the real modal layout after the last test
        // has registered one without a container.
        installSignUpPromptCoordinatorMaker();
        // Web page coordinators made by routing are collected here, which lets the learn more test
        // inspect the page without loading it.
        made = prompttest::installWebPageMaker();
        window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    // As routing presents it: parent set, modal over the full screen, kept as a child with the
    // host as its dismissal delegate, started.
    // Sign up, log in and learn more tapped in turn: the prompt stays on screen.
    void tapTheThreeLinks(const std::shared_ptr<VelkSignUpPromptCoordinator>& c, const Card& card) {
        // All three are tapped before the queue runs, so the check below covers them together. It
        // suits only set-ups where none of them may dismiss the prompt, such as no parent or no
        // delegate.
        card.signUp->tap();
        card.logIn->tap();
        card.learnMore->tap();
        runUntilIdle();
        EXPECT_EQ(root->presentedViewController(), c->vc());
    }
    std::shared_ptr<VelkSignUpPromptCoordinator> present(VelkSignUpPromptType type) {
        auto c = VelkSignUpPromptCoordinator::create(VelkScreenType::signUpPrompt(type));
        // Replaces the shared user manager with the recorder. The provider is read at each use, so
        // a test may replace it again after presenting.
        c->accountPages = [this] { return pages; };
        c->setParentCoordinator(host);
        c->vc()->modalPresentationStyle = ui::ModalPresentationStyle::overFullScreen;
        root->present(c->vc(), true);
        host->add(c);
        // Parent and dismissal delegate are separate links: the parent supplies the presenter and
        // the routing, the delegate hears didRequestDismiss. A test can therefore cut one and keep
        // the other.
        host->setAsDismissalDelegate(c);
        c->start();
        // Lets the animated presentation finish, so that taps meet a prompt fully on screen.
        runUntilIdle();
        return c;
    }

    // The host and the pages write to this one log, so the order of calls between the two objects
    // can be compared as a single list. It is declared ahead of them because their initialisers
    // read it, and members are initialised in declaration order.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<ui::ViewController> root = ui::ViewController::create();
    std::shared_ptr<prompttest::HostCoordinator> host =
        std::make_shared<prompttest::HostCoordinator>(root, log);
    std::shared_ptr<prompttest::RecordingPages> pages = [this] {
        auto p = std::make_shared<prompttest::RecordingPages>();
        p->log = log;
        return p;
    }();
    std::shared_ptr<std::vector<std::shared_ptr<prompttest::WebPageCoordinator>>> made;
    std::shared_ptr<ui::Window> window;
};

// create() must refuse other screen types, and the installed maker must return a coordinator
// already joined to its controller.
TEST_F(SignUpPromptTest, OnlyTheSignUpPromptsScreenTypeMakesOne) {
    EXPECT_EQ(VelkSignUpPromptCoordinator::create(VelkScreenType::loginUplift()), nullptr);
    EXPECT_EQ(VelkSignUpPromptCoordinator::create(VelkScreenType::home()), nullptr);
    for (auto type : {VelkSignUpPromptType::onboarding, VelkSignUpPromptType::addToWatchlist}) {
        // The local made hides the fixture's member of the same name within this loop.
        auto made = VelkCoordinatorMakers::maker(VelkScreenType::Case::signUpPrompt)(
            VelkScreenType::signUpPrompt(type));
        auto c = std::dynamic_pointer_cast<VelkSignUpPromptCoordinator>(made);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->vc()->promptType(), type);
        EXPECT_EQ(c->vc()->delegate.lock(), c);
        EXPECT_EQ(c->rootViewController(), c->vc());
        EXPECT_EQ(c->viewController(), c->vc());
    }
}

// Starts from a link, where present() sets things up by hand, so it also shows that the variant
// survives the trip from screen type to link and back.
TEST_F(SignUpPromptTest, RoutingPresentsItOverTheFullScreenAndKeepsItAsAChild) {
    host->performStandardNavigationRouting(
        VelkScreenType::signUpPrompt(VelkSignUpPromptType::addToWatchlist).toLink());
    runUntilIdle();
    ASSERT_EQ(host->childCoordinators().size(), 1u);
    auto c = std::dynamic_pointer_cast<VelkSignUpPromptCoordinator>(host->childCoordinators()[0]);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->vc()->promptType(), VelkSignUpPromptType::addToWatchlist);
    EXPECT_EQ(root->presentedViewController(), c->vc());
    EXPECT_EQ(c->vc()->modalPresentationStyle, ui::ModalPresentationStyle::overFullScreen);
    // The controller sets this style in viewDidLoad, so it holds only once the view has loaded.
    EXPECT_EQ(c->vc()->modalTransitionStyle, ui::ModalTransitionStyle::crossDissolve);
    EXPECT_EQ(c->parentCoordinator(), host);
    EXPECT_EQ(c->delegate.lock(), std::dynamic_pointer_cast<VelkCoordinatorDismissable>(host));
    EXPECT_TRUE(root->view()->isVisible()) << "the presenting screen stays beneath the shade";
}

// ---- the two variants

struct Variant {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    VelkSignUpPromptType type;
    // canonicalPath begins with a slash and is appended to the configured analytics base, while
    // uri and href are compared whole.
    std::string title, gTitle, screenType, uri, canonicalPath, href;
};

// GoogleTest finds this by argument type and prints the name in failure messages in place of the
// struct's raw bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

class VariantTable : public SignUpPromptTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(VariantTable, ShowsAndReportsItsOwnValues) {
    const auto& v = GetParam();
    // Created before the prompt is presented, so the event from its first appearance is heard.
    analytics::events_test::PostedEvents posted;
    auto c = present(v.type);
    Card card(c->vc()->signupPromptComponentView());
    // Stops here if Card found an unexpected layout, since the lines below dereference its parts.
    ASSERT_TRUE(card.title);
    EXPECT_EQ(card.title->text(), v.title);
    EXPECT_EQ(card.message->text(),
              "Create a free Velk account to get access to personalised features and more.");
    EXPECT_EQ(card.title->textAlignment(), ui::TextAlignment::left);
    EXPECT_EQ(card.message->textAlignment(), ui::TextAlignment::justified);
    EXPECT_EQ(c->vc()->signupPromptComponentView()->buttonWidthConstraint()->constant(), 208);
    EXPECT_EQ(card.learnMore->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::left);
    auto learnMoreTitle = card.learnMore->attributedTitle(ui::ControlState::normal());
    ASSERT_TRUE(learnMoreTitle);
    EXPECT_EQ(learnMoreTitle->utf8(), "Learn more");
    EXPECT_FALSE(card.close->isHidden());
    EXPECT_EQ(c->vc()->signupPromptComponentView()->superview(), c->vc()->componentContainer());
    EXPECT_EQ(c->vc()->signupPromptComponentView()->frame().size,
              c->vc()->componentContainer()->frame().size);

    // The getters are checked directly first, then the same values are looked for in the posted
    // event, which separates a wrong value from one lost on the way.
    const auto& vc = *c->vc();
    const auto base = VelkConfig::shared()->analyticsBaseUri;
    EXPECT_EQ(vc.gTitle(), v.gTitle);
    EXPECT_EQ(vc.screenType(), v.screenType);
    EXPECT_EQ(vc.uri(), v.uri);
    EXPECT_EQ(vc.canonicalUrl(), base + v.canonicalPath);
    EXPECT_EQ(vc.href(), v.href);

    // One screen view per appearance, after the refresh.
    ASSERT_EQ(userState->pending.size(), 1u);
    // The screen view waits for the user state. One refresh is pending after the appearance, and
    // answering it lets the event go out.
    userState->answerAll();
    runUntilIdle();
    std::vector<analytics::events_test::Posted> views;
    // Filtered by name so that other events don't disturb the count.
    for (const auto& p : posted.all())
        if (p.name == "Screen.Viewed")
            views.push_back(p);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(analytics::contextString(views[0].context, "ScreenType"), v.screenType);
    EXPECT_EQ(analytics::contextString(views[0].context, "TitleTitle"), v.gTitle);
    EXPECT_EQ(analytics::contextString(views[0].context, "URI"), v.uri);
    EXPECT_EQ(analytics::contextString(views[0].context, "CanonicalUrl"), base + v.canonicalPath);

    // The buttons emit nothing of their own.
    card.close->tap();
    runUntilIdle();
    // Looks through everything posted since the prompt appeared, including what the close tap just
    // caused.
    for (const auto& p : posted.all())
        EXPECT_NE(p.name, "Module.Interact");
}

// Each row holds literal values and derives nothing from the code under test, so a change to a
// title or an analytics string has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Both, VariantTable,
    ::testing::Values(Variant{"Onboarding", VelkSignUpPromptType::onboarding, "Make the most of Velk tovix",
                              "Home Onboarding", "signup_prompt_Onboarding", "app://screen/home/onboarding",
                              "/sign-prompt/onboarding", "/signup-prompt/onboarding"},
                      Variant{"AddToWatchlist", VelkSignUpPromptType::addToWatchlist, "Add to your Watchlist",
                              "Add to Watchlist Onboarding", "signup_prompt_Add_To_Watchlist",
                              "app://screen/show/onboarding", "/sign-prompt/add-to-watchlist",
                              "/signup-prompt/add-to-watchlist"}),
    [](const ::testing::TestParamInfo<Variant>& info) { return info.param.name; });

// decode() ignores its coder, so an empty one is enough.
TEST_F(SignUpPromptTest, AControllerFromAnArchiveIsTheOnboardingPrompt) {
    auto vc = VelkSignUpPromptModalViewController::decode(ui::Coder{});
    EXPECT_EQ(vc->promptType(), VelkSignUpPromptType::onboarding);
    EXPECT_EQ(vc->signUpPromptTitle(), "Make the most of Velk tovix");
    EXPECT_EQ(vc->gTitle(), "Home Onboarding");
}

// ---- the exits

enum class Exit { signUp, logIn, learnMore, close, shade };

// expected is the whole log in order. animated is how the modal itself should have gone away.
struct ExitCase {
    std::string name;
    Exit exit;
    bool animated;
    Log expected;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitTable : public SignUpPromptTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    void take(Exit exit, const std::shared_ptr<VelkSignUpPromptCoordinator>& c) {
        Card card(c->vc()->signupPromptComponentView());
        if (exit == Exit::shade) {
            // The point (4, 4) misses the card at any usual window width: the card leaves at least
            // 16 on each side, so in a window 375 wide it is 343 wide and starts at x = 16. The
            // ASSERT leaves only take(), not the calling test.
            ASSERT_TRUE(c->vc()->shadeTapRecognizer()->tap(ui::Point{4, 4}));
            return;
        }
        const std::map<Exit, std::shared_ptr<ui::Button>> buttons{{Exit::signUp, card.signUp},
                                                                  {Exit::logIn, card.logIn},
                                                                  {Exit::learnMore, card.learnMore},
                                                                  {Exit::close, card.close}};
        buttons.at(exit)->tap();
    }
};

// Follows one exit from tap to end state, checking the order of calls, the single dismissal
// request, the release of the coordinator and what is left on screen.
TEST_P(ExitTable, TheModalGoesThenTheHostLetsGoOnceThenThePageOpensOnTheParent) {
    const auto& e = GetParam();
    auto c = present(VelkSignUpPromptType::onboarding);
    std::weak_ptr<VelkSignUpPromptCoordinator> weak = c;
    // Held separately so that the last transition can be read after the prompt has gone. The
    // controller refers to its coordinator weakly, so this pointer doesn't spoil the expiry check
    // below.
    auto vc = c->vc();
    // Drops the test's own reference. From here the host's child list keeps the coordinator alive,
    // and the pointer locked for take() lasts only for that call.
    c.reset();
    take(e.exit, weak.lock());
    runUntilIdle();
    // The help page's host asks for a remap answer first (none here), without holding main.
    if (e.exit == Exit::learnMore)
        runUntil([&] { return !made->empty(); });

    // Comparing the complete list catches a page opened before the host let go, as well as a call
    // made twice.
    EXPECT_EQ(*log, e.expected);
    EXPECT_EQ(host->dismissRequests, 1);
    // Also fails if a dismissal closure still holds the coordinator after it has run.
    EXPECT_TRUE(weak.expired()) << "the host let go of the coordinator";
    EXPECT_EQ(vc->lastTransitionAnimated(), e.animated);
    if (e.exit == Exit::learnMore) {
        ASSERT_EQ(made->size(), 1u);
        EXPECT_EQ(made->back()->screenType(), VelkScreenType::webExternal(*platform::Url::parse(
                                                  "https://help.tovix.test/articles/sign-up-or-log-in")));
        EXPECT_EQ(root->presentedViewController(), made->back()->rootViewController());
        EXPECT_EQ(made->back()->starts, 1);
        // The web page is the only child, so the prompt was removed and not merely joined by a
        // second coordinator.
        EXPECT_EQ(host->childCoordinators(), (std::vector<std::shared_ptr<VelkCoordinator>>{made->back()}));
    } else {
        EXPECT_TRUE(host->childCoordinators().empty());
        EXPECT_TRUE(made->empty());
        EXPECT_FALSE(root->presentedViewController());
    }
    // Close, shade and learn more record no calls, so this loop checks nothing for them. The log
    // comparison above is what shows that no page opened.
    for (const auto& call : pages->calls)
        EXPECT_EQ(call.over, root) << "pages open on the parent's root view controller";
}

// The three exits that lead on to another page leave without animation, so the modal is out of the
// way at once. Close and shade return to the screen beneath and are animated.
INSTANTIATE_TEST_SUITE_P(
    Every, ExitTable,
    ::testing::Values(ExitCase{"SignUp", Exit::signUp, false, {"didRequestDismiss", "page signUp"}},
                      ExitCase{"LogIn", Exit::logIn, false, {"didRequestDismiss", "page logIn"}},
                      ExitCase{"LearnMore", Exit::learnMore, false, {"didRequestDismiss"}},
                      ExitCase{"Close", Exit::close, true, {"didRequestDismiss"}},
                      ExitCase{"Shade", Exit::shade, true, {"didRequestDismiss"}}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// Covers both answers of shouldReceive() on one prompt: refused on the card, accepted beside it.
TEST_F(SignUpPromptTest, ATapOnTheCardIsNotAShadeTap) {
    auto c = present(VelkSignUpPromptType::onboarding);
    auto shade = c->vc()->view();
    const auto card = c->vc()->componentContainer()->frame();
    ASSERT_GT(card.size.width, 0);
    // The centre of the card, worked out from its laid-out frame so that it holds for any window
    // size. The width check above guards against a card that was never laid out.
    const ui::Point onCard{card.origin.x + card.size.width / 2, card.origin.y + card.size.height / 2};
    EXPECT_FALSE(c->vc()->shadeTapRecognizer()->tap(onCard));
    runUntilIdle();
    EXPECT_EQ(root->presentedViewController(), c->vc());
    EXPECT_EQ(host->dismissRequests, 0);
    // Beside the card, the shade itself.
    EXPECT_TRUE(c->vc()->shadeTapRecognizer()->tap(ui::Point{card.origin.x / 2, card.origin.y / 2}));
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(host->dismissRequests, 1);
}

// Sign up and log in find no presenter, and learn more finds nothing to route on, so all three
// return before dismissing.
TEST_F(SignUpPromptTest, WithoutAParentSignUpAndLogInLeaveThePromptOpen) {
    auto c = present(VelkSignUpPromptType::onboarding);
    // Only the parent link is cut. The host is still the dismissal delegate, so zero requests
    // means no dismissal completion ran, not that nobody was listening.
    c->setParentCoordinator(nullptr);
    Card card(c->vc()->signupPromptComponentView());
    tapTheThreeLinks(c, card);
    EXPECT_EQ(host->dismissRequests, 0);
    EXPECT_TRUE(pages->calls.empty());
    EXPECT_TRUE(made->empty());
}

TEST_F(SignUpPromptTest, AParentThatIsNotARoutingCoordinatorTakesNoLearnMore) {
    // Has a root view controller but is not a VelkCoordinatorDismissable, so the coordinator's
    // dynamic cast yields null. That sets this case apart from having no parent at all.
    struct PlainParent : VelkCoordinator {
        std::shared_ptr<ui::ViewController> root;
        ControllerPtr rootViewController() const override { return root; }
        void start() override {}
    };
    auto c = present(VelkSignUpPromptType::onboarding);
    auto plain = std::make_shared<PlainParent>();
    plain->root = root;
    c->setParentCoordinator(plain);
    Card(c->vc()->signupPromptComponentView()).learnMore->tap();
    runUntilIdle();
    EXPECT_EQ(root->presentedViewController(), c->vc());
    EXPECT_EQ(host->dismissRequests, 0);
}

// A missing presenter keeps the prompt open, but missing pages do not: the provider is asked only
// after the dismissal, when the prompt has already closed.
TEST_F(SignUpPromptTest, WithoutAUserManagerThePromptClosesAndNoPageOpens) {
    auto c = present(VelkSignUpPromptType::addToWatchlist);
    // The provider itself is set and returns null, which is the second of the two ways to end up
    // without pages.
    c->accountPages = [] { return std::shared_ptr<VelkAccountPages>(); };
    Card(c->vc()->signupPromptComponentView()).signUp->tap();
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
    // The host is still told, so the coordinator is released although no page follows.
    EXPECT_EQ(*log, (Log{"didRequestDismiss"}));
    EXPECT_TRUE(host->childCoordinators().empty());
}

// The controller dismisses itself for close and shade before it looks for a delegate, while the
// other exits depend on the delegate to dismiss. Close stands in for both here, as they share one
// method.
TEST_F(SignUpPromptTest, WithoutADelegateOnlyCloseAndShadeStillDismiss) {
    auto c = present(VelkSignUpPromptType::onboarding);
    // Cuts the link from controller to coordinator. The coordinator is still alive and still has
    // the host as its own delegate, so the zero at the end comes from this cut alone.
    c->vc()->delegate.reset();
    Card card(c->vc()->signupPromptComponentView());
    tapTheThreeLinks(c, card);
    card.close->tap();
    runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(host->dismissRequests, 0) << "nobody to tell";
}

TEST_F(SignUpPromptTest, ALayoutFileWithoutTheContainerStopsWhenTheViewLoads) {
    // Runs the dying statement in a freshly started process instead of a bare fork, which matters
    // when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Replaces the real layout with a plain view that ignores its owner, so componentContainer_
    // stays null.
    ui::LayoutFactories::registerNib(VelkSignUpPromptModalViewController::layoutFileName, [](void*) {
        return std::vector<std::shared_ptr<ui::View>>{ui::View::create()};
    });
    auto vc = VelkSignUpPromptModalViewController::create(VelkSignUpPromptType::onboarding);
    // The load happens inside the macro, so it is the child process that stops. The text is a
    // pattern searched for in the child's error output, so matching part of the message is enough.
    EXPECT_DEATH(vc->loadViewIfNeeded(), "The layout file 'VelkSignUpPromptModalViewController' left the "
                                         "outlet componentContainer unconnected");
}

} // namespace
