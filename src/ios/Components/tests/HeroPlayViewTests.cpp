/*
 * Checks a play button view through the tree it builds: brand colours, titles, progress bar,
 * accessibility, and how it stops when its layout cannot be loaded. The fixture registers the
 * layout, a test creates the view, parts() collects the live subviews, and colours are compared by
 * reading one pixel of the button's background images. Since the parts are shared pointers into
 * the view, a test can fetch them once and watch later setter calls through them. Two tables of
 * cases drive the brand colours and the darker() function, and the death tests replace or clear
 * the registered layout before they create a view.
 */
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::Pixel;
using plume::PlumeBrand;

// Every view of type T under root, depth first.
template <class T> std::vector<std::shared_ptr<T>> all(const std::shared_ptr<platform::ui::View>& root) {
    // A match is appended before its own descendants, and root itself is not tested. parts()
    // relies on this order when it takes labels[0] as the primary title and labels[1] as the
    // secondary.
    std::vector<std::shared_ptr<T>> found;
    for (auto& sub : root->subviews()) {
        if (auto typed = std::dynamic_pointer_cast<T>(sub))
            found.push_back(typed);
        // The walk goes below a match too, so a T nested in another T is also found.
        auto deeper = all<T>(sub);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

// Reads the pixel at (0, 0), which speaks for the whole image as long as it is a solid fill. A
// null image, a missing bitmap or an empty one records a failure and yields a default Pixel, so
// the test goes on without touching null.
Pixel pixel(const std::shared_ptr<platform::ui::Image>& image) {
    if (!image || !image->bitmap() || image->bitmap()->empty()) {
        ADD_FAILURE() << "no bitmap";
        return {};
    }
    return image->bitmap()->at(0, 0);
}
// Splits the number into bytes by shifting and letting the casts drop the higher bits: 0x23DDD9
// gives red 0x23, green 0xDD and blue 0xD9. Alpha is fixed at 255, so a comparison with the result
// also demands an opaque pixel.
Pixel pixelOf(std::uint32_t rgb) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
}

// The parts of a play view as the viewer's tree shows them.
struct Parts {
    std::shared_ptr<platform::ui::View> content;
    std::shared_ptr<platform::ui::Button> button;
    std::shared_ptr<platform::ui::ImageView> icon;
    std::shared_ptr<plume::PlumeTextStyledLabel> primary, secondary;
    std::shared_ptr<platform::ui::ProgressView> progress;
};

// Fixture for the tests that create the view. The layout has to be registered before create(),
// because creating the view without one ends the process.
class HeroPlayView : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerPlumeVideoHeroPlayViewLayout();
    }
    void TearDown() override {
        // Registrations live outside the fixture object, so they are cleared here; otherwise a
        // stub layout from one test would reach the next.
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // Collects the parts and checks the shape of the tree on the way: one content view, one
    // button, two labels, one bar. The checks are EXPECT because gtest's ASSERT macros need a
    // function that returns void.
    static Parts parts(const std::shared_ptr<PlumeVideoHeroPlayView>& view) {
        Parts p;
        EXPECT_EQ(view->subviews().size(), 1u);
        p.content = view->subviews().front();
        auto buttons = all<platform::ui::Button>(view);
        auto icons = all<platform::ui::ImageView>(view);
        auto labels = all<plume::PlumeTextStyledLabel>(view);
        auto bars = all<platform::ui::ProgressView>(view);
        EXPECT_EQ(buttons.size(), 1u);
        EXPECT_EQ(labels.size(), 2u);
        EXPECT_EQ(bars.size(), 1u);
        p.button = buttons.front();
        // Image views are told apart by their parent: the icon sits directly under the content
        // view. If none does, p.icon stays null and the check below reports it.
        for (auto& icon : icons) // the button's own image view is not the icon
            if (icon->superview() == p.content)
                p.icon = icon;
        p.primary = labels[0];
        p.secondary = labels[1];
        p.progress = bars.front();
        // Compares pointers: the button found in the tree must be the same object the view hands
        // to its owner.
        EXPECT_EQ(p.button, view->button());
        EXPECT_TRUE(p.icon);
        return p;
    }
    // Expects each colour channel of the highlighted image at 75% of the base, within 1 to allow
    // for rounding to whole bytes. For 0x23DDD9, the channels 35, 221 and 217 become 26.25, 165.75
    // and 162.75. Alpha must stay full.
    static void expectPressedIsThreeQuarters(const Parts& p, std::uint32_t base) {
        const Pixel pressed = pixel(p.button->backgroundImage(ControlState::highlighted()));
        const Pixel normal = pixelOf(base);
        EXPECT_NEAR(pressed.red, 0.75 * normal.red, 1.0);
        EXPECT_NEAR(pressed.green, 0.75 * normal.green, 1.0);
        EXPECT_NEAR(pressed.blue, 0.75 * normal.blue, 1.0);
        EXPECT_EQ(pressed.alpha, 255);
    }
};

TEST_F(HeroPlayView, AFreshViewIsTheTovixSurfaceWithABlackIconAndNoBar) {
    auto view = PlumeVideoHeroPlayView::create();
    const auto p = parts(view);
    EXPECT_EQ(view->brand(), PlumeBrand::tovix);
    EXPECT_EQ(view->frame(), platform::ui::Rect{});
    EXPECT_EQ(view->backgroundColor(), Color::clear());
    auto normal = p.button->backgroundImage(ControlState::normal());
    // ASSERT ends the test on a null image, since the next line dereferences it.
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->size(), (platform::ui::Size{1, 1}));
    EXPECT_EQ(pixel(normal), pixelOf(0x23DDD9));
    expectPressedIsThreeQuarters(p, 0x23DDD9);
    EXPECT_EQ(p.icon->tintColor(), Color::black());
    ASSERT_TRUE(p.icon->image());
    EXPECT_EQ(p.icon->image()->name(), "play_filled/32");
    EXPECT_TRUE(p.progress->isHidden());
    EXPECT_EQ(view->primaryText(), "");
    // Absent progress is nullopt and not 0, because 0 is a value of its own that shows an empty
    // bar.
    EXPECT_EQ(view->progressPercent(), std::nullopt);
    // The content is pinned to the view: it takes the view's size at layout.
    auto holder = platform::ui::View::create(platform::ui::Rect{0, 0, 390, 100});
    holder->addSubview(view);
    // The origin 16, 8 is a place in the holder, while the content's frame is in the view's own
    // coordinates, so it is expected at 0, 0 with the same 358 by 56. Layout is deferred until
    // runUntilIdle() runs the pass.
    view->setFrame(platform::ui::Rect{16, 8, 358, 56});
    runUntilIdle();
    EXPECT_EQ(p.content->frame(), (platform::ui::Rect{0, 0, 358, 56}));
    // With translation on, the content's old frame would be turned into constraints that can
    // conflict with the pinning.
    EXPECT_FALSE(p.content->translatesAutoresizingMaskIntoConstraints());
}

TEST_F(HeroPlayView, OneAccessibilityElementWithExactlyTheButtonTrait) {
    auto view = PlumeVideoHeroPlayView::create();
    const auto p = parts(view);
    EXPECT_TRUE(view->isAccessibilityElement());
    // Tested by equality, so an extra trait fails as surely as a missing one.
    EXPECT_EQ(view->accessibilityTraits(), AccessibilityTraits::button());
    EXPECT_EQ(view->accessibilityLabel(), std::nullopt); // the owner supplies value and identifier
    // The casts give the list a single element type, and p keeps the raw pointers valid during the
    // loop. Parts that were elements themselves would break up the single element that the view
    // presents.
    for (platform::ui::View* part : {static_cast<platform::ui::View*>(p.button.get()),
                                     static_cast<platform::ui::View*>(p.primary.get()),
                                     static_cast<platform::ui::View*>(p.secondary.get()),
                                     static_cast<platform::ui::View*>(p.icon.get()),
                                     static_cast<platform::ui::View*>(p.progress.get())})
        EXPECT_FALSE(part->isAccessibilityElement()) << part->describe();
}

TEST_F(HeroPlayView, ActivationFiresTheButtonsActionsOnce) {
    auto view = PlumeVideoHeroPlayView::create();
    int fired = 0;
    view->button()->addAction("play", platform::ui::ControlEvents::touchUpInside(),
                              [&](platform::ui::Control&) { ++fired; });
    // The return value reports the activation as handled, and the count shows that it ran the
    // button's touchUpInside action once.
    EXPECT_TRUE(view->accessibilityActivate());
    EXPECT_EQ(fired, 1);
    // A tap does the same: the parts over the button do not take it.
    EXPECT_TRUE(view->button()->tap());
    // The count runs on from the activation, so 2 means that the tap added exactly one.
    EXPECT_EQ(fired, 2);
    const auto p = parts(view);
    EXPECT_FALSE(p.icon->receivesTouches());
    EXPECT_FALSE(p.primary->receivesTouches());
}

// One row of the brand table: primary is the surface colour as 0xRRGGBB, and alternate is the
// colour of the icon, the bar and newly written titles.
struct BrandCase {
    PlumeBrand brand;
    std::uint32_t primary;
    Color alternate;
};
// gtest finds this overload by argument type when it prints a case, and the suite's name generator
// calls it too. The array is indexed by the enumerator's integer value, so its order must match
// PlumeBrand and a new brand needs an entry here.
void PrintTo(const BrandCase& c, std::ostream* os) {
    static const char* names[] = {"news", "tovix", "zinnet", "merrow", "brelo", "tumbo"};
    *os << names[static_cast<int>(c.brand)];
}

// Adds a parameter to the existing fixture. The interface base is used because HeroPlayView
// already brings in gtest's Test class.
class HeroPlayViewBrand : public HeroPlayView, public ::testing::WithParamInterface<BrandCase> {};

TEST_P(HeroPlayViewBrand, ABrandRecoloursSurfaceIconAndBarAtOnce) {
    auto view = PlumeVideoHeroPlayView::create();
    // Progress and title are set before the brand, so the test can tell what setBrand() repaints
    // at once from what waits for the next write.
    view->setProgressPercent(0.5f);
    view->setPrimaryText("Watch S1 E1");
    view->setBrand(GetParam().brand);
    const auto p = parts(view);
    EXPECT_EQ(pixel(p.button->backgroundImage(ControlState::normal())), pixelOf(GetParam().primary));
    expectPressedIsThreeQuarters(p, GetParam().primary);
    EXPECT_EQ(p.icon->tintColor(), GetParam().alternate);
    EXPECT_EQ(p.progress->progressTintColor(), GetParam().alternate);
    // The title keeps the colour of the brand its text was written under.
    EXPECT_EQ(p.primary->textColor(), Color::black());
    // Writing the same string again is enough: the setter applies the current brand's colour even
    // though the text is unchanged. For merrow the title goes from black to white here.
    view->setPrimaryText("Watch S1 E1");
    EXPECT_EQ(p.primary->textColor(), GetParam().alternate);
    EXPECT_EQ(p.secondary->textColor(), Color::black()); // not written yet
    // No style name yet either, which shows that the style comes with the text and not with
    // creation or a brand change.
    EXPECT_EQ(p.secondary->plumeTextStyleName(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroPlayViewBrand,
                         ::testing::Values(BrandCase{PlumeBrand::tovix, 0x23DDD9, Color::black()},
                                           BrandCase{PlumeBrand::merrow, 0x5C0FE9, Color::white()},
                                           BrandCase{PlumeBrand::brelo, 0xEF4135, Color::white()},
                                           BrandCase{PlumeBrand::news, 0x0F1010, Color::black()},
                                           BrandCase{PlumeBrand::zinnet, 0xE6F300, Color::black()},
                                           BrandCase{PlumeBrand::tumbo, 0x007BC1, Color::black()}),
                         [](const auto& info) {
                             // The printed name becomes part of the test name, which gtest
                             // requires to be unique within the suite, so a brand can have only
                             // one row.
                             std::ostringstream os;
                             PrintTo(info.param, &os);
                             return os.str();
                         });

TEST_F(HeroPlayView, TitlesTakeTheButtonStyleAndColourWhenWritten) {
    // merrow is chosen because its titles are white, which differs from the black of an unwritten
    // label.
    auto view = PlumeVideoHeroPlayView::create(PlumeBrand::merrow);
    const auto p = parts(view);
    // An empty string counts as written: it gives the label its style and colour just as real text
    // does.
    view->setPrimaryText("");
    EXPECT_EQ(p.primary->text(), "");
    EXPECT_EQ(p.primary->plumeTextStyleName(), plume::PlumeTextStyleName::button);
    EXPECT_EQ(p.primary->textColor(), Color::white());
    view->setSecondaryText("45 min left");
    EXPECT_EQ(p.secondary->text(), "45 min left");
    EXPECT_EQ(p.secondary->plumeTextStyleName(), plume::PlumeTextStyleName::button);
    EXPECT_EQ(p.secondary->textColor(), Color::white());
    EXPECT_EQ(view->secondaryText(), "45 min left");
    view->setBrand(PlumeBrand::tovix);
    EXPECT_EQ(p.secondary->textColor(), Color::white()); // until written again
}

TEST_F(HeroPlayView, ProgressZeroShowsAnEmptyBarAndAbsentHidesIt) {
    auto view = PlumeVideoHeroPlayView::create();
    const auto p = parts(view);
    // Zero must unhide the bar, so the view has to test whether a value is present and not whether
    // it is above zero.
    view->setProgressPercent(0.0f);
    EXPECT_FALSE(p.progress->isHidden());
    EXPECT_EQ(p.progress->progress(), 0.0f);
    EXPECT_FALSE(p.progress->lastChangeAnimated());
    EXPECT_EQ(p.progress->trackTintColor(), Color::grey(0.0, 0.2));
    EXPECT_EQ(p.progress->progressTintColor(), Color::black());
    EXPECT_EQ(p.progress->progressViewStyle(), platform::ui::ProgressViewStyle::bar);
    view->setProgressPercent(0.75f);
    // 0 and 0.75 are exact in binary floating point, so plain equality holds here.
    EXPECT_EQ(p.progress->progress(), 0.75f);
    view->setProgressPercent(std::nullopt);
    EXPECT_TRUE(p.progress->isHidden());
}

TEST_F(HeroPlayView, TheSecondaryColourAsBase) {
    auto merrow = PlumeVideoHeroPlayView::create(PlumeBrand::merrow);
    // The flag changes the surface at once, and the pressed image has to be derived from the new
    // base. For merrow the base goes from 0x5C0FE9 to 0x00CB99, and back when the flag is cleared.
    merrow->setUseSecondaryColorAsBase(true);
    const auto p = parts(merrow);
    EXPECT_EQ(pixel(p.button->backgroundImage(ControlState::normal())), pixelOf(0x00CB99));
    expectPressedIsThreeQuarters(p, 0x00CB99);
    merrow->setUseSecondaryColorAsBase(false);
    EXPECT_EQ(pixel(p.button->backgroundImage(ControlState::normal())), pixelOf(0x5C0FE9));

    auto tovix = PlumeVideoHeroPlayView::create();
    // For tovix the surface is 0x23DDD9 with the flag on as well, so the flag does not have to
    // change the colour of a brand.
    tovix->setUseSecondaryColorAsBase(true);
    EXPECT_EQ(pixel(parts(tovix).button->backgroundImage(ControlState::normal())), pixelOf(0x23DDD9));
}

TEST_F(HeroPlayView, UserInfoIsTheOwnersAndChangesNothing) {
    auto view = PlumeVideoHeroPlayView::create();
    const auto p = parts(view);
    // Holds the image itself, so the last check compares pointers: an equal image built anew would
    // fail it. That proves the background was not remade.
    const auto before = p.button->backgroundImage(ControlState::normal());
    view->setUserInfo(platform::AnyValue(std::string("link")));
    EXPECT_EQ(view->userInfo(), platform::AnyValue(std::string("link")));
    EXPECT_EQ(p.button->backgroundImage(ControlState::normal()), before);
}

TEST_F(HeroPlayView, ADecodedViewIsLoadedWithTheTovixBrand) {
    // Decoding has to load the layout as create() does, or parts() would find no content view.
    auto view = PlumeVideoHeroPlayView::decode(platform::ui::Coder{});
    EXPECT_EQ(view->brand(), PlumeBrand::tovix);
    EXPECT_EQ(pixel(parts(view).button->backgroundImage(ControlState::normal())), pixelOf(0x23DDD9));
}

struct DarkerCase {
    std::string name;
    Color colour;
    double amount;
    Color expected;
};
void PrintTo(const DarkerCase& c, std::ostream* os) {
    *os << c.name;
}

// darker() works on plain values, so this suite needs neither the toolkit fixture nor a layout.
class HeroPlayViewDarker : public ::testing::TestWithParam<DarkerCase> {};

TEST_P(HeroPlayViewDarker, ScalesBrightnessUnclamped) {
    const auto got = darker(GetParam().colour, GetParam().amount);
    const auto want = GetParam().expected;
    // The scaled channels get a tolerance for floating-point rounding; alpha is passed through
    // unscaled and gets a tighter one.
    EXPECT_NEAR(got.red, want.red, 1e-9);
    EXPECT_NEAR(got.green, want.green, 1e-9);
    EXPECT_NEAR(got.blue, want.blue, 1e-9);
    EXPECT_NEAR(got.alpha, want.alpha, 1e-12);
}

// Each channel is multiplied by 1 - amount. Grey 0.4 with 0.5 gives 0.2 in all three channels, and
// -0.5 gives a factor of 1.5, so 0.8 becomes 1.2 and must stay above 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroPlayViewDarker,
    ::testing::Values(
        DarkerCase{"tovixAccent", Color::fromHex(0x23DDD9), 0.25,
                   Color::rgb(0.75 * 0x23 / 255.0, 0.75 * 0xDD / 255.0, 0.75 * 0xD9 / 255.0)},
        DarkerCase{"alphaKept", Color::fromHex(0xEF4135, 0.5), 0.25,
                   Color::rgb(0.75 * 0xEF / 255.0, 0.75 * 0x41 / 255.0, 0.75 * 0x35 / 255.0, 0.5)},
        DarkerCase{"greyLevel", Color::grey(0.4), 0.5, Color::rgb(0.2, 0.2, 0.2)},
        DarkerCase{"negativeAmountBrightensPastOne", Color::rgb(0.8, 0.4, 0.4), -0.5, Color::rgb(1.2, 0.6, 0.6)}),
    [](const auto& info) { return info.param.name; });

// gtest runs suites whose names end in DeathTest before the others. The inherited SetUp() still
// registers the real layout, which each test here then removes or replaces.
class HeroPlayViewDeathTest : public HeroPlayView {};

TEST_F(HeroPlayViewDeathTest, AMissingLayoutFileStops) {
    platform::ui::LayoutFactories::reset();
    // EXPECT_DEATH runs the statement in a child process and matches its error output against a
    // regular expression, hence the escaped final dot.
    EXPECT_DEATH(PlumeVideoHeroPlayView::create(),
                 "Unable to load content view for 'PlumeVideoHeroPlayView' from nib file\\.");
}

TEST_F(HeroPlayViewDeathTest, ALayoutFileWhoseFirstObjectIsNoViewStops) {
    // The first object is null and the second is a usable view, so a search for any view would
    // succeed. Stopping here shows that only the first object counts.
    platform::ui::LayoutFactories::registerNib("PlumeVideoHeroPlayView", [](void*) {
        return std::vector<std::shared_ptr<platform::ui::View>>{nullptr, platform::ui::View::create()};
    });
    EXPECT_DEATH(PlumeVideoHeroPlayView::create(),
                 "Unable to load content view for 'PlumeVideoHeroPlayView' from nib file\\.");
}

TEST_F(HeroPlayViewDeathTest, ALayoutFileThatLeavesAnOutletUnconnectedStops) {
    // The first object is a real view, so loading gets past the content check and stops at the
    // outlets: this factory ignores its argument and connects none.
    platform::ui::LayoutFactories::registerNib("PlumeVideoHeroPlayView", [](void*) {
        return std::vector<std::shared_ptr<platform::ui::View>>{platform::ui::View::create()};
    });
    EXPECT_DEATH(PlumeVideoHeroPlayView::create(), "left the outlet mainButton unconnected");
}

} // namespace
} // namespace tovix::tests
