// The login prompt screen as a viewer meets it: texts, the layout of each device preset,
// the gradient and the picture (size, centre, request, alpha), a layout that comes to rest,
// layout switches, taps and their analytics, and the screen view of each appearance.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftViewController.hpp"
#include "src/ios/Screens/LoginUplift/tests/PromptTestSupport.hpp"

namespace {

using namespace tovix;
namespace ui = platform::ui;
using Layout = VelkLoginUpliftViewController::Layout;
using plume::PlumeBreakPoint;
using plume::PlumeTextStyleName;
using prompttest::PromptTest;

// For failure messages, where the bare enum value would say little.
const char* name(Layout l) {
    return l == Layout::portrait ? "portrait" : l == Layout::landscape ? "landscape" : "unknown";
}

// The active builder constraint of the view with that attribute and relation; null when none.
std::shared_ptr<ui::LayoutConstraint> rule(const ui::View& view, ui::LayoutAttribute attribute,
                                           ui::LayoutRelation relation = ui::LayoutRelation::equal) {
    // The first match wins, and inequalities are found only when asked for: the login button's
    // minimum width needs greaterThanOrEqual, while the logo's fixed 130 is found by the default.
    for (const auto& c : view.builderConstraints())
        if (c->isActive() && c->firstAttribute() == attribute && c->relation() == relation)
            return c;
    return nullptr;
}

// NaN stands for a missing constraint. It equals nothing, itself included, so a comparison with
// any expected constant fails, where a 0 could pass for a real value in a test that expects 0.
double constantOf(const ui::View& view, ui::LayoutAttribute attribute,
                  ui::LayoutRelation relation = ui::LayoutRelation::equal) {
    auto c = rule(view, attribute, relation);
    return c ? c->constant() : NAN;
}

// A snapshot of every builder constraint of the screen's views: identity and values.
std::string constraintsOf(const VelkLoginUpliftViewController& s) {
    // The address of each constraint is written along with its values, so removing constraints and
    // making equal ones again normally changes the text too.
    std::ostringstream out;
    for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
             s.backgroundImageView(), s.gradientView(), s.scrollView(), s.contentContainer(),
             s.logoImageView(), s.titleLabel(), s.descLabel(), s.getStartedButton(),
             s.learnVelkAccountButton(), s.privacyButton()})
        for (const auto& c : v->builderConstraints())
            out << c.get() << " " << c->describe() << " " << c->isActive() << "\n";
    return out.str();
}

// Counts the view itself and everything below it, so a scroll view left behind at any depth is
// found.
std::size_t scrollViewsIn(const ui::View& view) {
    std::size_t n = dynamic_cast<const ui::ScrollView*>(&view) ? 1 : 0;
    for (const auto& sub : view.subviews())
        n += scrollViewsIn(*sub);
    return n;
}

// Builds a device state in points. A window narrower than the screen stands for split view. The
// horizontal class is regular only on a pad from 700 up: a pad window of 800 is regular, one of
// 600 compact, and a phone 844 wide stays compact.
ui::EnvironmentMetrics metrics(double screenW, double screenH, double windowW, ui::UserInterfaceIdiom idiom,
                               ui::InterfaceOrientation orientation) {
    ui::EnvironmentMetrics m;
    m.screenBounds = {0, 0, screenW, screenH};
    // Two pixels per point: a picture described as 804 wide is requested at 804 * 2 = 1608.
    m.scale = 2;
    m.windowFrame = {0, 0, windowW, screenH};
    m.orientation = orientation;
    m.idiom = idiom;
    m.horizontalSizeClass = windowW >= 700 && idiom == ui::UserInterfaceIdiom::pad
                                ? ui::UserInterfaceSizeClass::regular
                                : ui::UserInterfaceSizeClass::compact;
    return m;
}

// The same phone upright and, below, turned; the tests that switch between layouts use the pair.
const ui::EnvironmentMetrics kPhonePortrait =
    metrics(390, 844, 390, ui::UserInterfaceIdiom::phone, ui::InterfaceOrientation::portrait);
const ui::EnvironmentMetrics kPhoneLandscape =
    metrics(844, 390, 844, ui::UserInterfaceIdiom::phone, ui::InterfaceOrientation::landscapeRight);

class LoginUpliftScreenTest : public PromptTest {
protected:
    // Fixed origins let the tests compare whole picture addresses. The base set-up runs first, so
    // it can't overwrite them.
    void SetUp() override {
        PromptTest::SetUp();
        setStaticOrigins("http://127.0.0.1:9/static", "http://127.0.0.1:9/resize");
    }
    // The metrics go in before the window exists, so the first layout pass already sees the
    // device. It returns once the main queue is idle, when the queued passes and the appearance
    // have run.
    void show(const ui::EnvironmentMetrics& m) {
        ui::Environment::shared()->apply(m);
        window = ui::Window::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    // Hands the screen a description directly, in the coordinator's place.
    void giveFallback() {
        screen->setBackgroumdImage(VelkLoginUpliftViewController::BackgroundImage{
            "tv/images/mobile-uplift-background-1.jpg", {804, 720}});
        runUntilIdle();
    }
    // The address of the image view's current request, taken from its load token, or nothing when
    // there is none. It shows what was asked for, whether or not an answer came.
    std::optional<std::string> requestedPicture() const {
        auto token = platform::imagecache::currentToken(*screen->backgroundImageView());
        return token ? std::optional(token->url().absoluteString()) : std::nullopt;
    }

    // Made before its view is loaded, so a test can set the environment or a delegate ahead of the
    // first layout.
    std::shared_ptr<VelkLoginUpliftViewController> screen = VelkLoginUpliftViewController::create();
    // Held by the fixture so that the window outlives the call to show.
    std::shared_ptr<ui::Window> window;
};

// ---- texts and views

TEST_F(LoginUpliftScreenTest, TextsButtonsAndColoursAreTheSystemsOwn) {
    // One preset is enough for these properties. The headline's text style varies with the width
    // and is left to the preset table.
    show(kPhonePortrait);
    EXPECT_EQ(screen->titleLabel()->text(), "Watch Velk tovix for free.\nAnytime, anywhere.");
    EXPECT_EQ(screen->descLabel()->text(),
              "Create profiles, save your favourites and pick up where you left off with an Velk Account.");
    EXPECT_EQ(screen->getStartedButton()->accessibilityLabel(), "LOG IN TO WATCH");
    EXPECT_EQ(screen->learnVelkAccountButton()->accessibilityLabel(), "Tell me more about Velk Accounts");
    EXPECT_EQ(screen->privacyButton()->accessibilityLabel(), "Privacy at the Velk");
    EXPECT_TRUE(screen->titleLabel()->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    EXPECT_EQ(screen->titleLabel()->numberOfLines(), 0);
    EXPECT_EQ(screen->descLabel()->numberOfLines(), 0);
    EXPECT_EQ(screen->descLabel()->plumeTextStyleName(), PlumeTextStyleName::bodyLarge);
    EXPECT_EQ(screen->titleLabel()->textColor(), ui::Color::white());
    EXPECT_EQ(screen->getStartedButton()->backgroundColor(), UIColor::tovixTovixPrimary());
    EXPECT_EQ(screen->getStartedButton()->layer()->cornerRadius(), 4);
    EXPECT_EQ(screen->privacyButton()->titleStyle(), PlumeTextStyleName::utility);
    EXPECT_EQ(screen->learnVelkAccountButton()->titleStyle(), PlumeTextStyleName::utility);
    EXPECT_EQ(screen->getStartedButton()->titleStyle(), PlumeTextStyleName::button);
    for (const auto& button : {screen->privacyButton(), screen->learnVelkAccountButton()}) {
        // asCustom gives null for another kind of padding, so the pointer is asserted before its
        // insets are read.
        const auto* custom = button->paddingRule().asCustom();
        ASSERT_TRUE(custom);
        EXPECT_EQ(custom->insets, (ui::EdgeInsets{8, 0, 8, 0}));
    }
    EXPECT_EQ(screen->privacyButton()->imageTitleSpacing(), 4);
    EXPECT_TRUE(screen->privacyButton()->imageView()->image()) << "the \"Lock On\" image";
    EXPECT_TRUE(screen->learnVelkAccountButton()->imageView()->image()) << "the \"Info\" image";
    EXPECT_TRUE(screen->logoImageView()->image()) << "the colour logo";
    EXPECT_EQ(screen->view()->backgroundColor(), ui::Color::fromHexString("#1E2124"));
    // Both stops share the root's background colour, the first at alpha 0, so the picture fades
    // out into the background.
    EXPECT_EQ(screen->gradientView()->colors(),
              (VelkGradientView::Colors{ui::Color::fromHexString("#1E2124", 0),
                                        ui::Color::fromHexString("#1E2124")}));
    EXPECT_EQ(ui::indicatorStyle(*screen->scrollView()), ui::ScrollIndicatorStyle::white);
    EXPECT_EQ(screen->backgroundImageView()->contentMode(), ui::ContentMode::scaleAspectFill);
    EXPECT_EQ(screen->preferredStatusBarStyle(), ui::StatusBarStyle::lightContent);
    // The picture lies under the gradient, the gradient over the whole root.
    const auto& subs = screen->view()->subviews();
    // Subviews are listed from back to front, so index 0 is the lowest; the size is asserted
    // before the two are read.
    ASSERT_GE(subs.size(), 2u);
    EXPECT_EQ(subs[0], screen->backgroundImageView());
    EXPECT_EQ(subs[1], screen->gradientView());
    EXPECT_EQ(screen->gradientView()->frame(), screen->view()->bounds());
}

// ---- the presets

struct Preset {
    // One device state and what the screen must look like in it. The name ends up in the test's
    // name, so it must be unique and hold only letters, digits and underscores.
    std::string name;
    ui::EnvironmentMetrics metrics;
    PlumeBreakPoint breakpoint;
    Layout layout;
    PlumeTextStyleName titleStyle;
    // The login button's least width: 283 in portrait, 238 in portrait on a full-screen pad, 232
    // in landscape.
    double buttonMinWidth;
    // Gradient points as fractions of the root's size; start is also the picture's centre.
    ui::Point start, end;
    // Whether the picture is drawn at 1.28 times its described size.
    bool enlarged;
};

void PrintTo(const Preset& p, std::ostream* os) {
    *os << p.name;
}

class PresetTable : public LoginUpliftScreenTest, public ::testing::WithParamInterface<Preset> {};

// Shows the screen in one state and holds it against the row, then checks what follows from the
// layout alone: parents, alignment and the number of scroll views. Another device state needs only
// another row.
TEST_P(PresetTable, EachPresetLaysOutAsTabled) {
    const auto& p = GetParam();
    show(p.metrics);
    giveFallback();
    const auto root = screen->view()->frame().size;
    // The root takes the window's width, not the screen's: 320 for a pad of 1024 in a narrow
    // split. The centre expectations below multiply by it, so a wrong width stops the test here.
    ASSERT_EQ(root.width, p.metrics.windowFrame.size.width);

    EXPECT_EQ(screen->breakpoint(), p.breakpoint);
    EXPECT_EQ(screen->layout(), p.layout) << name(screen->layout());
    EXPECT_EQ(screen->titleLabel()->plumeTextStyleName(), p.titleStyle);
    EXPECT_EQ(screen->logoImageView()->layer()->shadowOpacity(), p.layout == Layout::portrait ? 1 : 0);

    // The login button's minima.
    const auto& button = *screen->getStartedButton();
    EXPECT_EQ(constantOf(button, ui::LayoutAttribute::width, ui::LayoutRelation::greaterThanOrEqual),
              p.buttonMinWidth);
    EXPECT_EQ(constantOf(button, ui::LayoutAttribute::height, ui::LayoutRelation::greaterThanOrEqual), 48);

    // The gradient and the picture's centre on it.
    const auto* radial = screen->gradientView()->direction().asRadial();
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->start, p.start);
    EXPECT_EQ(radial->end, p.end);
    const auto& picture = *screen->backgroundImageView();
    // For the phone turned, 844 * 0.791 = 667.604 across and 390 * 0.3763 = 146.757 down.
    EXPECT_DOUBLE_EQ(constantOf(picture, ui::LayoutAttribute::centerX), root.width * p.start.x);
    EXPECT_DOUBLE_EQ(constantOf(picture, ui::LayoutAttribute::centerY), root.height * p.start.y);

    // The description's size (enlarged from medium up), the request at the scale's pixel width.
    const double factor = p.enlarged ? 1.28 : 1;
    // Enlarged, the picture measures 804 * 1.28 = 1029.12 by 720 * 1.28 = 921.6.
    EXPECT_DOUBLE_EQ(constantOf(picture, ui::LayoutAttribute::width), 804 * factor);
    EXPECT_DOUBLE_EQ(constantOf(picture, ui::LayoutAttribute::height), 720 * factor);
    // The request follows the described width, not the enlarged one, so 1608 holds for every row.
    // The width goes into the path between the folder and the file name.
    EXPECT_EQ(requestedPicture(), "http://127.0.0.1:9/resize/tv/images/1608/mobile-uplift-background-1.jpg");
    // No rule ties the picture to the root's size.
    for (const auto& c : picture.builderConstraints())
        EXPECT_TRUE(c->secondItem().isEmpty() || c->secondAttribute() == ui::LayoutAttribute::left ||
                    c->secondAttribute() == ui::LayoutAttribute::top)
            << c->describe();

    // One scroll view in portrait, none in landscape, and each view under its layout's parent.
    EXPECT_EQ(scrollViewsIn(*screen->view()), p.layout == Layout::portrait ? 1u : 0u);
    const auto container = screen->contentContainer();
    const auto expectedAlignment =
        p.layout == Layout::portrait ? ui::TextAlignment::center : ui::TextAlignment::left;
    EXPECT_EQ(screen->titleLabel()->textAlignment(), expectedAlignment);
    EXPECT_EQ(screen->descLabel()->textAlignment(), expectedAlignment);
    // Portrait nests root, scroll view, container and all six content views. Landscape hangs the
    // container, the logo and the two link buttons straight on the root and keeps the scroll view
    // detached but alive.
    if (p.layout == Layout::portrait) {
        EXPECT_EQ(screen->scrollView()->superview(), screen->view());
        EXPECT_EQ(container->superview(), screen->scrollView());
        EXPECT_EQ(screen->scrollView()->frame(), screen->view()->bounds());
        for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
                 screen->titleLabel(), screen->descLabel(), screen->getStartedButton(),
                 screen->learnVelkAccountButton(), screen->logoImageView(), screen->privacyButton()})
            EXPECT_EQ(v->superview(), container) << v->describe();
    } else {
        EXPECT_EQ(container->superview(), screen->view());
        EXPECT_FALSE(screen->scrollView()->superview());
        for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
                 screen->titleLabel(), screen->descLabel(), screen->getStartedButton()})
            EXPECT_EQ(v->superview(), container) << v->describe();
        for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
                 screen->learnVelkAccountButton(), screen->logoImageView(), screen->privacyButton()})
            EXPECT_EQ(v->superview(), screen->view()) << v->describe();
    }
    // Layout contradictions and loops are collected in a list, so it has to be read once the
    // layout is done.
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

// Written out again here and not taken from the screen's code, so a change to the figures there is
// noticed. Keep them in step with updateGradientEffect.
const ui::Point kPortraitStart{0.5, 0.3079}, kPhoneEnd{1.3892, 0.6626}, kPadEnd{1.1124, 0.7752};
const ui::Point kLandscapeStart{0.791, 0.3763}, kLandscapeEnd{1.251, 1.1241};
using Idiom = ui::UserInterfaceIdiom;
using Orientation = ui::InterfaceOrientation;

// The rows sit on both sides of the decisions. Landscape goes with a medium width or more and a
// landscape orientation together: the phone 700 wide is turned but only small, and the pad of 1024
// is large but upright, so both stay in portrait. A split pad in portrait takes the phone's button
// width and gradient, as the windows of 320 and 600 show, while one of 800 on a turned pad is wide
// enough for landscape.
INSTANTIATE_TEST_SUITE_P(
    Devices, PresetTable,
    ::testing::Values(
        Preset{"Phone390", kPhonePortrait, PlumeBreakPoint::extraSmall, Layout::portrait,
               PlumeTextStyleName::headlineLarge, 283, kPortraitStart, kPhoneEnd, false},
        Preset{"Phone844", kPhoneLandscape, PlumeBreakPoint::medium, Layout::landscape,
               PlumeTextStyleName::headlineXLarge, 232, kLandscapeStart, kLandscapeEnd, true},
        Preset{"PhoneAtTheSmallClass", metrics(700, 390, 700, Idiom::phone, Orientation::landscapeRight),
               PlumeBreakPoint::small, Layout::portrait, PlumeTextStyleName::headlineXLarge, 283,
               kPortraitStart, kPhoneEnd, false},
        Preset{"Pad1024FullScreenPortrait", metrics(1024, 1366, 1024, Idiom::pad, Orientation::portrait),
               PlumeBreakPoint::large, Layout::portrait, PlumeTextStyleName::headlineXLarge, 238,
               kPortraitStart, kPadEnd, true},
        Preset{"PadFullScreenLandscape", metrics(1366, 1024, 1366, Idiom::pad, Orientation::landscapeRight),
               PlumeBreakPoint::extraLarge, Layout::landscape, PlumeTextStyleName::headlineXLarge, 232,
               kLandscapeStart, kLandscapeEnd, true},
        Preset{"Pad1024SplitNarrow", metrics(1024, 1366, 320, Idiom::pad, Orientation::portrait),
               PlumeBreakPoint::extraSmall, Layout::portrait, PlumeTextStyleName::headlineLarge, 283,
               kPortraitStart, kPhoneEnd, false},
        Preset{"Pad1024SplitWide", metrics(1366, 1024, 800, Idiom::pad, Orientation::landscapeRight),
               PlumeBreakPoint::medium, Layout::landscape, PlumeTextStyleName::headlineXLarge, 232,
               kLandscapeStart, kLandscapeEnd, true},
        Preset{"PadSplitPortraitAtTheSmallClass", metrics(1024, 1366, 600, Idiom::pad, Orientation::portrait),
               PlumeBreakPoint::small, Layout::portrait, PlumeTextStyleName::headlineXLarge, 283,
               kPortraitStart, kPhoneEnd, false}),
    [](const ::testing::TestParamInfo<Preset>& info) { return info.param.name; });

// ---- the picture

TEST_F(LoginUpliftScreenTest, NoDescriptionNoRequestAtAnyPass) {
    // Turning the phone brings a second layout, which must not ask for a picture either. The width
    // constraint exists already with the constant 0; had it been missing, constantOf would give
    // NaN and the last check would fail.
    show(kPhonePortrait);
    ui::Environment::shared()->apply(kPhoneLandscape);
    runUntilIdle();
    EXPECT_FALSE(requestedPicture());
    EXPECT_EQ(constantOf(*screen->backgroundImageView(), ui::LayoutAttribute::width), 0);
}

// The view is loaded with no window, so no pass has set the width class yet and the picture keeps
// its described 804. Showing the screen raises the class to medium, which resizes the picture and
// requests it again.
TEST_F(LoginUpliftScreenTest, ADescriptionBeforeTheFirstPassIsRequestedAtOnceThenForTheRealWidthClass) {
    ui::Environment::shared()->apply(kPhoneLandscape);
    screen->loadViewIfNeeded();
    screen->setBackgroumdImage(VelkLoginUpliftViewController::BackgroundImage{"tv/images/a.jpg", {804, 720}});
    auto first = platform::imagecache::currentToken(*screen->backgroundImageView());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->url().absoluteString(), "http://127.0.0.1:9/resize/tv/images/1608/a.jpg");
    EXPECT_EQ(constantOf(*screen->backgroundImageView(), ui::LayoutAttribute::width),
              804); // still extra small

    show(kPhoneLandscape);
    auto second = platform::imagecache::currentToken(*screen->backgroundImageView());
    ASSERT_TRUE(second);
    // The address is the same both times, so only a different token proves that a second request
    // was made.
    EXPECT_NE(second, first);
    EXPECT_DOUBLE_EQ(constantOf(*screen->backgroundImageView(), ui::LayoutAttribute::width), 1029.12);
    EXPECT_DOUBLE_EQ(constantOf(*screen->backgroundImageView(), ui::LayoutAttribute::height), 921.6);
    EXPECT_EQ(second->url().absoluteString(), "http://127.0.0.1:9/resize/tv/images/1608/a.jpg");
}

// Even an equal description is requested anew, and the earlier request must not be left running
// beside the new one.
TEST_F(LoginUpliftScreenTest, EveryAssignmentRequestsThePictureAgain) {
    show(kPhonePortrait);
    giveFallback();
    auto first = platform::imagecache::currentToken(*screen->backgroundImageView());
    giveFallback();
    auto second = platform::imagecache::currentToken(*screen->backgroundImageView());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isCancelled() || first->isFinished());
}

// The alpha must follow each change at once, so the queue is not run between setting and checking.
// The run at the end shows that a later pass leaves it alone.
TEST_F(LoginUpliftScreenTest, ThePictureIsHalfTransparentAboveTheDefaultTextSize) {
    show(kPhonePortrait);
    auto env = ui::Environment::shared();
    EXPECT_EQ(screen->backgroundImageView()->alpha(), 1.0);
    env->setPreferredContentSizeCategory(ui::ContentSizeCategory::extraLarge);
    EXPECT_EQ(screen->backgroundImageView()->alpha(), 0.5);
    env->setPreferredContentSizeCategory(ui::ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    EXPECT_EQ(screen->backgroundImageView()->alpha(), 0.5);
    env->setPreferredContentSizeCategory(ui::ContentSizeCategory::large);
    EXPECT_EQ(screen->backgroundImageView()->alpha(), 1.0);
    runUntilIdle();
    EXPECT_EQ(screen->backgroundImageView()->alpha(), 1.0);
}

// ---- coming to rest and switching

TEST_F(LoginUpliftScreenTest, APassWithNothingChangedChangesNoConstraint) {
    // The picture's token is compared as well as the constraints: a pass that merely requested the
    // picture again would change no constraint and otherwise go unnoticed.
    show(kPhonePortrait);
    giveFallback();
    const auto before = constraintsOf(*screen);
    const auto token = platform::imagecache::currentToken(*screen->backgroundImageView());
    // Marks the layout as due, so that the next call really makes a pass; on a layout already at
    // rest it would have nothing to do.
    screen->view()->setNeedsLayout();
    screen->view()->layoutIfNeeded();
    runUntilIdle();
    EXPECT_EQ(constraintsOf(*screen), before);
    EXPECT_EQ(platform::imagecache::currentToken(*screen->backgroundImageView()), token);
    EXPECT_TRUE(ui::diagnostics::all().empty()) << "a layout loop or a contradiction";
}

TEST_F(LoginUpliftScreenTest, PortraitLandscapePortraitKeepsOneScrollViewAndEveryViewInPlace) {
    show(kPhonePortrait);
    giveFallback();
    auto env = ui::Environment::shared();
    // Two rounds, because the second starts from views that have already been moved both ways; a
    // leftover constraint or a second scroll view would show up by then.
    for (int round = 0; round < 2; ++round) {
        env->apply(kPhoneLandscape);
        runUntilIdle();
        EXPECT_EQ(screen->layout(), Layout::landscape);
        EXPECT_EQ(scrollViewsIn(*screen->view()), 0u);
        EXPECT_EQ(screen->logoImageView()->superview(), screen->view());
        EXPECT_EQ(constantOf(*screen->logoImageView(), ui::LayoutAttribute::top), 60);
        EXPECT_EQ(constantOf(*screen->privacyButton(), ui::LayoutAttribute::bottom), -48);

        env->apply(kPhonePortrait);
        runUntilIdle();
        EXPECT_EQ(screen->layout(), Layout::portrait);
        EXPECT_EQ(scrollViewsIn(*screen->view()), 1u);
        EXPECT_EQ(screen->view()->subviews().back(), screen->scrollView()) << "the scroll view in front";
        EXPECT_EQ(screen->logoImageView()->superview(), screen->contentContainer());
        // The logo's portrait set is top, centerX, width and height, the four counted below.
        // Active or not, builder constraints left over from landscape would raise that number.
        EXPECT_EQ(constantOf(*screen->logoImageView(), ui::LayoutAttribute::top), 54);
        EXPECT_EQ(constantOf(*screen->privacyButton(), ui::LayoutAttribute::bottom), -22);
        // Exactly the one set per view: nothing of the landscape set is left active.
        EXPECT_EQ(screen->logoImageView()->builderConstraints().size(), 4u);
    }
    EXPECT_TRUE(ui::diagnostics::all().empty());
}

// A width tied to the scroll view at required priority leaves nothing to scroll sideways, while
// the height at 250 may be exceeded by tall content.
TEST_F(LoginUpliftScreenTest, PortraitContentScrollsVerticallyOnly) {
    show(kPhonePortrait);
    const auto& container = *screen->contentContainer();
    auto width = rule(container, ui::LayoutAttribute::width);
    auto height = rule(container, ui::LayoutAttribute::height);
    ASSERT_TRUE(width && height);
    EXPECT_TRUE(width->secondItem().refersTo(*screen->scrollView()));
    EXPECT_EQ(width->priority(), ui::layoutPriorityRequired);
    EXPECT_TRUE(height->secondItem().refersTo(*screen->scrollView()));
    EXPECT_EQ(height->priority(), 250);
    // The headline and description keep 16 from the sides at high priority.
    auto left = rule(*screen->descLabel(), ui::LayoutAttribute::left, ui::LayoutRelation::greaterThanOrEqual);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->constant(), 16);
    EXPECT_EQ(left->priority(), 750);
    EXPECT_EQ(
        constantOf(*screen->descLabel(), ui::LayoutAttribute::width, ui::LayoutRelation::lessThanOrEqual),
        420);
    EXPECT_EQ(
        constantOf(*screen->titleLabel(), ui::LayoutAttribute::width, ui::LayoutRelation::lessThanOrEqual),
        450);
}

// The height constraint is made when a layout is applied, so after each change of image the phone
// is turned to have it remade. This covers both refusals in logoAspectRatio: no image in
// landscape, and an image of zero width in portrait.
TEST_F(LoginUpliftScreenTest, TheLogosHeightFollowsItsImageAndIsLeftOutWithoutOne) {
    show(kPhonePortrait);
    auto height = rule(*screen->logoImageView(), ui::LayoutAttribute::height);
    ASSERT_TRUE(height);
    const auto size = screen->logoImageView()->image()->size();
    // The height refers to the logo's own width, not to a fixed number, so the picture keeps its
    // shape if the 130 is ever changed.
    EXPECT_TRUE(height->secondItem().refersTo(*screen->logoImageView()));
    EXPECT_EQ(height->secondAttribute(), ui::LayoutAttribute::width);
    EXPECT_DOUBLE_EQ(height->multiplier(), size.height / size.width);

    screen->logoImageView()->setImage(nullptr);
    ui::Environment::shared()->apply(kPhoneLandscape);
    runUntilIdle();
    EXPECT_FALSE(rule(*screen->logoImageView(), ui::LayoutAttribute::height));
    EXPECT_EQ(constantOf(*screen->logoImageView(), ui::LayoutAttribute::width), 130);
    screen->logoImageView()->setImage(ui::Image::empty()); // zero width
    ui::Environment::shared()->apply(kPhonePortrait);
    runUntilIdle();
    EXPECT_FALSE(rule(*screen->logoImageView(), ui::LayoutAttribute::height));
}

// Before show there is no window to compare with the screen, and that must not count as a split.
// Afterwards the window takes 320 of the screen's 1024, which does.
TEST_F(LoginUpliftScreenTest, NoKeyWindowIsNotSplit) {
    EXPECT_FALSE(screen->isSplitOrSlideOver());
    show(metrics(1024, 1366, 320, Idiom::pad, Orientation::portrait));
    EXPECT_TRUE(screen->isSplitOrSlideOver());
}

// ---- taps and analytics

struct RecordingDelegate : VelkLoginUpliftScreenDelegate {
    // Tap names in the order they arrived, so one comparison checks both order and count.
    std::vector<std::string> calls;
    // The controllers passed along with dismissals, kept to check which one was reported.
    std::vector<std::shared_ptr<ui::ViewController>> dismissed;
    void didTapLoginButton() override { calls.push_back("login"); }
    void didTapLearnVelkAccountButton() override { calls.push_back("learn"); }
    void didTapPrivacyButton() override { calls.push_back("privacy"); }
    void didDismissViewController(const std::shared_ptr<ui::ViewController>& controller) override {
        dismissed.push_back(controller);
    }
};

// Adds nothing to the emitter it derives from, so the expected event is made without passing
// through the screen.
struct PlainModuleEmitter : analytics::ModuleEventEmitter {};

// What the login tap must post, built apart from the screen.
analytics::ContextDictionary expectedInteraction() {
    // This recorder lives only inside the function. Tests should call the function before they set
    // up a recorder of their own, or this event could be counted among the screen's.
    analytics::events_test::PostedEvents posted;
    analytics::LinkReferrer referrer(analytics::ModuleType::Screen, "login-prompt",
                                     analytics::ContentSource::app, 0, "Login Prompt",
                                     std::string("login-prompt"), std::string("app://screen/login-prompt"),
                                     std::nullopt, std::nullopt, 0, std::nullopt);
    PlainModuleEmitter().emitModuleEvent(
        analytics::Event::module::interact,
        analytics::ModuleEventContext::interact({
            .interactedElement = analytics::InteractedElement::button("login-accept"),
            .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::screen),
            .contentId = "login-prompt",
            .userConsent = analytics::UserConsent::guest(),
            .screenType = "Login_Prompt",
            .campaignName = "loginuplift",
            .humanReadableTitle = "Login Prompt",
            .linkReferrer = referrer,
        }));
    return posted.single().context;
}

// Showing the screen can post events as well as a tap, so tests count by name and not by the
// length of the whole list.
std::vector<analytics::events_test::Posted> eventsNamed(const analytics::events_test::PostedEvents& posted,
                                                        const std::string& name) {
    std::vector<analytics::events_test::Posted> out;
    for (const auto& p : posted.all())
        if (p.name == name)
            out.push_back(p);
    return out;
}

TEST_F(LoginUpliftScreenTest, TheLoginTapEmitsOneInteractionThenTellsTheDelegate) {
    // Built before the test's own recorder exists, so that one sees only what comes from the
    // screen.
    const auto expected = expectedInteraction();
    show(kPhonePortrait);
    auto delegate = std::make_shared<RecordingDelegate>();
    screen->delegate = delegate;
    analytics::events_test::PostedEvents posted;
    // All three buttons are tapped under one recorder: the delegate hears of each, but only the
    // login button may post an interaction.
    screen->getStartedButton()->tap();
    screen->learnVelkAccountButton()->tap();
    screen->privacyButton()->tap();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"login", "learn", "privacy"}));
    auto interactions = eventsNamed(posted, "Module.Interact");
    ASSERT_EQ(interactions.size(), 1u) << "the other two buttons emit nothing";
    EXPECT_EQ(interactions[0].context, expected);
    EXPECT_EQ(analytics::contextString(interactions[0].context, "ScreenType"), "Login_Prompt");
    EXPECT_EQ(analytics::contextString(interactions[0].context, "TitleTitle"), "Login Prompt");
    EXPECT_EQ(analytics::contextString(interactions[0].context, "ContentType"), "screen");
}

TEST_F(LoginUpliftScreenTest, WithoutADelegateTheLoginTapStillEmits) {
    show(kPhonePortrait);
    {
        auto gone = std::make_shared<RecordingDelegate>();
        // The screen's delegate is weak, so leaving the block destroys the object. This tests a
        // delegate that has gone rather than one that was never set, and the event must still be
        // posted.
        screen->delegate = gone;
    }
    analytics::events_test::PostedEvents posted;
    screen->getStartedButton()->tap();
    screen->privacyButton()->tap();
    EXPECT_EQ(eventsNamed(posted, "Module.Interact").size(), 1u);
}

TEST_F(LoginUpliftScreenTest, ADismissalIsReportedWithTheScreenItself) {
    auto delegate = std::make_shared<RecordingDelegate>();
    screen->delegate = delegate;
    auto other = ui::ViewController::create();
    screen->didDismissViewController(other);
    ASSERT_EQ(delegate->dismissed.size(), 1u);
    // The controller passed in differs from the screen on purpose, so merely forwarding it to the
    // delegate would fail here.
    EXPECT_EQ(delegate->dismissed[0], screen);
}

TEST_F(LoginUpliftScreenTest, EachAppearanceEmitsOneScreenViewAfterTheRefresh) {
    // The recorder starts before the screen is shown, or an event posted too early would be
    // missed.
    analytics::events_test::PostedEvents posted;
    show(kPhonePortrait);
    EXPECT_EQ(ui::scrollIndicatorFlashCount(*screen->scrollView()), 1);
    ASSERT_EQ(userState->pending.size(), 1u);
    EXPECT_TRUE(eventsNamed(posted, "Screen.Viewed").empty()) << "not before the refresh";
    // The screen has asked for a refresh of the user state and holds its event back. Answering the
    // pending request by hand lets the test look at both sides of that moment.
    userState->answerAll();
    runUntilIdle();
    auto views = eventsNamed(posted, "Screen.Viewed");
    ASSERT_EQ(views.size(), 1u);
    const auto& c = views[0].context;
    EXPECT_EQ(analytics::contextString(c, "ScreenNameKey"), "Login_Prompt");
    EXPECT_EQ(analytics::contextString(c, "ScreenType"), "Login_Prompt");
    EXPECT_EQ(analytics::contextString(c, "TitleTitle"), "Login Prompt");
    EXPECT_EQ(analytics::contextString(c, "URI"), "app://screen/login-prompt");
    EXPECT_EQ(analytics::contextString(c, "CanonicalUrl"),
              VelkConfig::shared()->analyticsBaseUri + "/login-prompt");

    // Away and back: one more.
    auto cover = ui::ViewController::create();
    // Full screen matters: such a cover takes the screen out of view, so dismissing it makes the
    // screen appear again. A sheet would leave it in place, and no second appearance would come.
    cover->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
    screen->present(cover, false);
    runUntilIdle();
    cover->dismiss(false);
    runUntilIdle();
    // The second appearance waits for a refresh of its own, so that one has to be answered as well
    // before the count can reach 2.
    userState->answerAll();
    runUntilIdle();
    EXPECT_EQ(eventsNamed(posted, "Screen.Viewed").size(), 2u);
    EXPECT_EQ(ui::scrollIndicatorFlashCount(*screen->scrollView()), 2);
}

} // namespace
