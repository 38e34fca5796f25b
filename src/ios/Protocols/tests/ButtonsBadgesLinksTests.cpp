/*
 * Configures buttons, badges, bars, play views and link rows through a themed cell and reads the
 * views' properties back. Many tests configure the same view more than once, as a reused cell
 * does, and check what is replaced and what is kept. Taps are counted in a Counter that is the
 * target of the event, so a target registered twice would show as an extra tap. The last tests
 * deal with the link button itself, including its layout for large text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/bundle/Bundle.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Protocols/VelkPaddedButtonUnderline.hpp"
#include "src/ios/Protocols/tests/ProtocolsTestSupport.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"
#include "testing/ProcessWide.hpp"

namespace tovix {
namespace {

namespace ui = platform::ui;
using protocolstest::ProtocolsTest;
using protocolstest::ThemedCell;

// The target of the tap events. Tests hold it by shared pointer and compare taps after each step.
struct Counter {
    int taps = 0;
    void tapped(const Sender&) { ++taps; }
};

// ---- configureButton
struct ButtonCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::optional<ButtonItem> display;
    bool hidden;
    // Compared as a label that is present: "" stands for an empty label, not for a missing one.
    std::string spoken;
    bool styledTitle;
    bool hasImage;
};
// Found by GoogleTest through the argument's type; a failing case is then reported by its name
// instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}
class ConfigureButton : public ProtocolsTest, public ::testing::WithParamInterface<ButtonCase> {};
// Runs once per row of the table, each time with a new button, so the rows do not influence each
// other.
TEST_P(ConfigureButton, ShownTitledAndSpokenAsDescribed) {
    ThemedCell cell;
    auto button = ui::Button::create();
    auto counter = std::make_shared<Counter>();
    cell.configureButton(*button, GetParam().display, TargetEvent::make(counter, "tapped", &Counter::tapped));
    EXPECT_EQ(button->isHidden(), GetParam().hidden);
    EXPECT_EQ(button->accessibilityLabel(), std::optional<std::string>(GetParam().spoken));
    EXPECT_EQ(button->attributedTitle(ui::ControlState::normal()).has_value(), GetParam().styledTitle);
    // The plain title is set only when no styled one is, so it is checked for those rows alone.
    if (!GetParam().styledTitle) {
        EXPECT_EQ(button->title(ui::ControlState::normal()), std::optional<std::string>(""));
    }
    EXPECT_EQ(button->image(ui::ControlState::normal()) != nullptr, GetParam().hasImage);
    EXPECT_EQ(button->titleLabel()->textAlignment(), ui::TextAlignment::center);
    EXPECT_EQ(button->titleLabel()->lineBreakMode(), ui::LineBreakMode::byWordWrapping);
}
// The last three rows cover the icon look-up: a name known nowhere shows the button without image,
// "Search" comes from the app's icons and "play/32" from the Plume library. All three are spoken
// as an empty label, since an icon name is not used as text.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigureButton,
    ::testing::Values(ButtonCase{"none", std::nullopt, true, "", false, false},
                      ButtonCase{"titleOnly", ButtonItem(std::string("Watch"), std::nullopt, std::nullopt), false,
                                 "Watch", true, false},
                      ButtonCase{"titleAndSpokenText",
                                 ButtonItem(std::string("Watch"), std::nullopt, std::string("watch now")), false,
                                 "watch now", true, false},
                      ButtonCase{"unknownIcon", ButtonItem(std::nullopt, std::string("no such icon"), std::nullopt),
                                 false, "", false, false},
                      ButtonCase{"appIcon", ButtonItem(std::nullopt, std::string("Search"), std::nullopt), false, "",
                                 false, true},
                      ButtonCase{"libraryIcon", ButtonItem(std::nullopt, std::string("play/32"), std::nullopt), false,
                                 "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No colours are passed, so both must come from the theme. The light theme is chosen explicitly so
// that the expected colours are fixed by the test.
TEST_F(ProtocolsTest, ConfigureButtonFallsBackToTheThemesColours) {
    ThemedCell cell;
    cell.setPreferredTheme(VelkBrandTheme::light);
    auto button = ui::Button::create();
    // An empty TargetEvent is accepted: the button is configured without anything to call.
    cell.configureButton(*button, ButtonItem(std::string("Watch"), std::string("Search"), std::nullopt), TargetEvent());
    auto title = button->attributedTitle(ui::ControlState::normal());
    // An assertion rather than an expectation, because the next lines read the title's attributes.
    ASSERT_TRUE(title);
    EXPECT_EQ(title->attributes(0).foregroundColor, VelkBrandTheme(VelkBrandTheme::light).primaryTextColor());
    EXPECT_EQ(button->tintColor(), VelkBrandTheme(VelkBrandTheme::light).accentAlternateColor());
    // A later description without icon keeps the tint and removes the image.
    button->setTintColor(ui::Color::white());
    // White was set by hand just before; finding it afterwards shows that the call did not touch
    // the tint.
    cell.configureButton(*button, ButtonItem(std::string("Watch"), std::nullopt, std::nullopt), TargetEvent());
    EXPECT_EQ(button->tintColor(), ui::Color::white());
    EXPECT_EQ(button->image(ui::ControlState::normal()), nullptr);
}

// Guards against targets piling up on a reused button: three calls with the same target must still
// give one call per tap.
TEST_F(ProtocolsTest, OneTapAfterThreeConfigurationsFiresOnce) {
    ThemedCell cell;
    auto button = ui::Button::create();
    auto first = std::make_shared<Counter>();
    for (int i = 0; i < 3; ++i)
        cell.configureButton(*button, ButtonItem(std::string("Watch"), std::nullopt, std::nullopt),
                             TargetEvent::make(first, "tapped", &Counter::tapped));
    button->tap();
    EXPECT_EQ(first->taps, 1);
    // The cell reused for another screen: the new target replaces the old one.
    auto second = std::make_shared<Counter>();
    // If the old target stayed registered, the tap below would raise first to 2.
    cell.configureButton(*button, ButtonItem(std::string("Watch"), std::nullopt, std::nullopt),
                         TargetEvent::make(second, "tapped", &Counter::tapped));
    button->tap();
    EXPECT_EQ(first->taps, 1);
    EXPECT_EQ(second->taps, 1);
}

// The line is looked up as the last subview, which relies on underline adding it after the others.
TEST_F(ProtocolsTest, UnderlinedPaddedButton) {
    auto button = underline("Clear");
    EXPECT_TRUE(button->paddingRule().isNone());
    // Must stop the test on failure, as back() on an empty list is undefined.
    ASSERT_FALSE(button->subviews().empty());
    auto line = button->subviews().back();
    EXPECT_EQ(line->backgroundColor(), UIColor::tovixTovixPrimary());
}

// ---- badges, progress and the play view
TEST_F(ProtocolsTest, ClassificationBadge) {
    ThemedCell cell;
    auto image = ui::ImageView::create();
    // Two views are in place, so index 2 equals their count, the highest index that still inserts.
    auto stack = ui::StackView::create({ui::View::create(), ui::View::create()});
    cell.configureClassificationView(image, ClassificationDescription{"MA15", std::string("mature 15")}, stack, 2);
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(image->accessibilityLabel(), std::optional<std::string>("mature 15"));
    EXPECT_EQ(image->accessibilityTraits(), ui::AccessibilityTraits::staticText());
    EXPECT_EQ(stack->arrangedSubviews().at(2), image);
    // Kept for comparison, since the next call must hide the view without changing its image.
    auto shown = image->image();
    // "XX" is no known classification. Its text "x" must not be spoken either, so the label is
    // expected to be none.
    cell.configureClassificationView(image, ClassificationDescription{"XX", std::string("x")});
    EXPECT_TRUE(image->isHidden());
    EXPECT_EQ(image->accessibilityLabel(), std::nullopt);
    EXPECT_EQ(image->image(), shown); // kept
}

// Covers the three cases of add: an index equal to the count, the front, and one beyond the end.
TEST_F(ProtocolsTest, StackInsertionAtTheCountAndBeyond) {
    ThemedCell cell;
    auto stack = ui::StackView::create({ui::View::create(), ui::View::create()});
    auto atTwo = ui::View::create();
    cell.add(atTwo, *stack, 2);
    EXPECT_EQ(stack->arrangedSubviews().at(2), atTwo);
    auto first = ui::View::create();
    cell.add(first, *stack, 0);
    EXPECT_EQ(stack->arrangedSubviews().front(), first);
    auto beyond = ui::View::create();
    // Four views are in the stack by now, so 9 is out of range and the view is appended.
    cell.add(beyond, *stack, 9);
    EXPECT_EQ(stack->arrangedSubviews().back(), beyond);
}

// Adding a view that is already in the stack must not count it twice, or a reused row would ask
// for a position that no longer exists once the view is taken out.
TEST_F(ProtocolsTest, StackInsertionOfAViewAlreadyLastStaysInPlaceOnReuse) {
    ThemedCell cell;
    auto stack = ui::StackView::create({ui::View::create()});
    auto label = ui::View::create();
    cell.add(label, *stack, 2); // appended: one other view
    EXPECT_EQ(stack->arrangedSubviews().back(), label);
    cell.add(label, *stack, 2); // a reused row adds it again: still one other view, so appended
    ASSERT_EQ(stack->arrangedSubviews().size(), 2u);
    EXPECT_EQ(stack->arrangedSubviews().back(), label);
    auto moved = stack->arrangedSubviews().front();
    // The first of two views moves to index 1. One other view remains, 1 >= 1 holds, and inserting
    // at 1 puts it last.
    cell.add(moved, *stack, 1);
    EXPECT_EQ(stack->arrangedSubviews().back(), moved);
}

// The app's main bundle in a temporary folder, holding the caption badge's image.
class AppBundleWithCaptionBadge {
public:
    // Builds the folder and the image before a test asks for them, and makes the folder the main
    // bundle for as long as this object lives.
    AppBundleWithCaptionBadge() {
        // mkdtemp writes the final name over the X characters, so it needs a buffer of its own
        // that can be changed, not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "velk-protocols-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ / "Resources");
        bundle_.emplace(::testing::scopedMainBundle(folder_));
        // The unusual size of 4 by 2 lets the test recognise this very image after loading.
        auto png = UIImage::withColor(ui::Color::rgb(0, 1, 0), {4, 2})->pngData();
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder_ / "Resources" / "Rating_Closed_Captions.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    ~AppBundleWithCaptionBadge() {
        // Ends the bundle's override first, so the main bundle does not point to a folder that is
        // already gone.
        bundle_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    // Optional for two reasons: it can be made only after the folder exists, and it can be
    // released before the folder is removed.
    std::optional<::testing::ScopedMainBundle> bundle_;
};

// A packaged image is loaded within the call: the expectations follow directly, without waiting
// for a callback.
TEST_F(ProtocolsTest, PackagedCaptionBadgeShowsBeforeTheCallReturns) {
    AppBundleWithCaptionBadge bundle;
    ThemedCell cell;
    auto badge = ui::ImageView::create();
    // Starts hidden, so that finding it visible proves the completion has run.
    badge->setHidden(true);
    auto stack = ui::StackView::create({ui::View::create(), ui::View::create()});
    cell.configureClosedCaptionView(badge, BadgeDescription{"Rating_Closed_Captions", std::string("captions")}, stack, 3);
    EXPECT_FALSE(badge->isHidden());
    ASSERT_NE(badge->image(), nullptr);
    EXPECT_EQ(badge->image()->size(), (ui::Size{4, 2}));
    EXPECT_EQ(badge->tintColor(), cell.theme().primaryTextColor());
    EXPECT_EQ(badge->accessibilityTraits(), ui::AccessibilityTraits::staticText());
    EXPECT_EQ(badge->accessibilityLabel(), std::optional<std::string>("captions"));
    EXPECT_EQ(stack->arrangedSubviews().back(), badge); // index 3 of two: appended
}

// Without a description nothing can be loaded, yet the badge takes its place in the stack, hidden
// and without image or label.
TEST_F(ProtocolsTest, MissingBadgeIsHiddenClearedAndStillPlaced) {
    ThemedCell cell;
    // Starts with an empty but existing image; a null image afterwards therefore shows that it was
    // cleared.
    auto badge = ui::ImageView::create(ui::Image::empty());
    auto stack = ui::StackView::create();
    cell.configureAudioDescriptionView(badge, std::nullopt, stack);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->image(), nullptr);
    EXPECT_EQ(badge->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(stack->arrangedSubviews().size(), 1u);
    EXPECT_EQ(badge->accessibilityLabel(), std::nullopt);
}

TEST_F(ProtocolsTest, ProgressBar) {
    ThemedCell cell;
    auto bar = ui::ProgressView::create();
    // The absent value comes first, so the second call also shows that a hidden bar becomes
    // visible again.
    cell.configureProgressView(*bar, std::nullopt);
    EXPECT_TRUE(bar->isHidden());
    cell.configureProgressView(*bar, 0.25f);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FLOAT_EQ(bar->progress(), 0.25f);
    EXPECT_EQ(bar->progressTintColor(), cell.theme().accentColor());
    EXPECT_EQ(bar->trackTintColor(), ui::Color::clear());
    EXPECT_EQ(bar->progressViewStyle(), ui::ProgressViewStyle::bar);
    EXPECT_FALSE(bar->isAccessibilityElement());
}

// Adds the layout of the play view to the common set-up. The layout is registered before a test
// creates its view.
class PlayView : public ProtocolsTest {
protected:
    void SetUp() override {
        // The base set-up comes first; an override that left it out would drop the common
        // preparation.
        ProtocolsTest::SetUp();
        registerPlumeVideoHeroPlayViewLayout();
    }
};

TEST_F(PlayView, HiddenButWiredAndOneTapAfterThreeConfigurations) {
    ThemedCell cell;
    auto view = PlumeVideoHeroPlayView::create();
    auto counter = std::make_shared<Counter>();
    // A link with a path but no title, so nothing in the description makes the view visible.
    VelkLink untitled("/play/1");
    for (int i = 0; i < 3; ++i)
        cell.configurePlumePlayButton(*view, PlayDescription{untitled, std::nullopt, std::nullopt},
                                      TargetEvent::make(counter, "tapped", &Counter::tapped));
    EXPECT_TRUE(view->isHidden());
    // Asserted first because the next line reads through the value.
    ASSERT_TRUE(userInfo(*view->button()));
    EXPECT_EQ(userInfo(*view->button())->as<VelkLink>(), untitled);
    // Sends the event straight to the inner button, as the surrounding play view is hidden. One
    // count after three configurations shows that the target was not added repeatedly.
    view->button()->sendActions(ui::ControlEvents::touchUpInside());
    EXPECT_EQ(counter->taps, 1);

    // The same view now gets a title and secondary text, either of which would be enough to show
    // it.
    cell.configurePlumePlayButton(
        *view, PlayDescription{VelkLink("/play/1", std::nullopt, std::string("Play"), std::string("play episode 1")),
                               std::string("S1 E1"), 0.5f},
        TargetEvent::make(counter, "tapped", &Counter::tapped));
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->accessibilityValue(), std::optional<std::string>("play episode 1"));
}

// ---- link rows and custom actions
std::vector<VelkLink> links(int n) {
    // links(2) gives the paths /link/0 and /link/1, titled "Link 0" and "Link 1", so a test can
    // tell the rows apart by their index.
    std::vector<VelkLink> out;
    for (int i = 0; i < n; ++i)
        out.push_back(VelkLink::withTitle("/link/" + std::to_string(i), "Link " + std::to_string(i)));
    return out;
}

// Goes from three links to two in the same stack: the buttons are kept, the first takes a new link
// and the third is hidden.
TEST_F(ProtocolsTest, LinkRowsReuseByPositionAndHideExtras) {
    ThemedCell cell;
    auto stack = ui::StackView::create();
    auto first = std::make_shared<Counter>();
    cell.configureVelkLinkButton(links(3), stack, TargetEvent::make(first, "tapped", &Counter::tapped));
    ASSERT_EQ(stack->arrangedSubviews().size(), 3u);
    std::vector<std::shared_ptr<VelkLinkButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(std::dynamic_pointer_cast<VelkLinkButton>(stack->arrangedSubviews()[i]));
        // Stops the test if a row is not a VelkLinkButton, because the following lines dereference
        // it.
        ASSERT_TRUE(buttons.back());
        EXPECT_EQ(buttons.back()->link()->path, "/link/" + std::to_string(i));
        EXPECT_EQ(buttons.back()->plumeTextStyleName(), plume::PlumeTextStyleName::utilityHeading);
        EXPECT_FALSE(buttons.back()->subviews().empty()); // the underline
    }
    buttons[1]->tap();
    EXPECT_EQ(first->taps, 1);
    // Counted after the first configuration, so it includes the underline; a second underline
    // would raise it.
    const auto firstSubviews = buttons[0]->subviews().size();

    auto second = std::make_shared<Counter>();
    auto two = links(2);
    // Changes the first link, so that the reused button has to show that it took the new path.
    two[0] = VelkLink::withTitle("/other", std::string("Other"));
    cell.configureVelkLinkButton(two, stack, TargetEvent::make(second, "tapped", &Counter::tapped));
    ASSERT_EQ(stack->arrangedSubviews().size(), 3u);
    EXPECT_EQ(stack->arrangedSubviews()[0], buttons[0]);
    EXPECT_EQ(buttons[0]->link()->path, "/other");
    EXPECT_FALSE(buttons[0]->isHidden());
    // Two links leave index 2 without one; the button stays in the stack, as the size of 3 above
    // shows.
    EXPECT_TRUE(buttons[2]->isHidden());
    EXPECT_EQ(buttons[0]->subviews().size(), firstSubviews) << "a reused row gets no second underline";
    cell.configureVelkLinkButton(two, stack, TargetEvent::make(second, "tapped", &Counter::tapped));
    EXPECT_EQ(buttons[0]->subviews().size(), firstSubviews);
    buttons[0]->tap(); // keeps the target it was made with
    EXPECT_EQ(first->taps, 2);
    EXPECT_EQ(second->taps, 0);

    // Three buttons are in the stack, but the hidden one is left out, which gives two items.
    auto items = cell.configureVelkLinkButtonAccessibilityItems(*stack, TargetEvent());
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 2u);
}

// Five entries cover a link with text, a link without, a button as source, no item, and an item
// without source. The first three give actions.
TEST_F(ProtocolsTest, CustomActionsNameTheSourceAndCarryIt) {
    ThemedCell cell;
    auto counter = std::make_shared<Counter>();
    auto event = TargetEvent::make(counter, "tapped", &Counter::tapped);
    auto spoken = VelkLink("/a", std::nullopt, std::string("A"), std::string("link a"));
    auto silent = VelkLink("/b");
    auto button = ui::Button::create();
    button->setAccessibilityLabel("share");
    std::vector<AccessibilityItemEntry> entries{
        {ui::View::create(), AccessibilityItem{VelkAccessibility(spoken), event}},
        {ui::View::create(), AccessibilityItem{VelkAccessibility(silent), event}},
        {ui::View::create(), AccessibilityItem{VelkAccessibility(button), event}},
        {ui::View::create(), std::nullopt},
        {ui::View::create(), AccessibilityItem{std::nullopt, event}},
    };
    // Switched on beforehand, so that each false found afterwards was set by
    // configureCustomActions.
    for (auto& entry : entries)
        entry.view->setIsAccessibilityElement(true);
    auto actions = cell.configureCustomActions(entries);
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->size(), 3u);
    EXPECT_EQ((*actions)[0]->name(), "link a");
    // The link "/b" has neither title nor text, so the fallback name appears.
    EXPECT_EQ((*actions)[1]->name(), "custom action name not supplied!");
    EXPECT_EQ((*actions)[2]->name(), "share");
    EXPECT_EQ(userInfo(*(*actions)[0])->as<VelkLink>(), spoken);
    // A button as source is carried as a shared pointer to that very button, so a handler can
    // reach the control itself.
    EXPECT_EQ(userInfo(*(*actions)[2])->as<std::shared_ptr<ui::Button>>(), button);
    for (const auto& entry : entries)
        EXPECT_FALSE(entry.view->isAccessibilityElement());
    // Performing an action calls the entry's target, which shows that the event was passed on and
    // not just the name.
    EXPECT_TRUE((*actions)[1]->perform());
    EXPECT_EQ(counter->taps, 1);

    // With no source at all the result is none, but the view is still taken out of the
    // accessibility elements.
    std::vector<AccessibilityItemEntry> sourceless{{ui::View::create(), std::nullopt}};
    sourceless[0].view->setIsAccessibilityElement(true);
    EXPECT_FALSE(cell.configureCustomActions(sourceless));
    EXPECT_FALSE(sourceless[0].view->isAccessibilityElement());
}

// The collection view has no data source and so no items; both look-ups must answer with nothing
// instead of failing.
TEST_F(ProtocolsTest, AViewOutsideEveryItemHasNoIndexPathNorCell) {
    ThemedCell cell;
    auto collection = ui::CollectionView::create(ui::Rect{0, 0, 100, 100}, std::make_shared<ui::CollectionViewFlowLayout>());
    auto outside = ui::View::create({500, 500, 10, 10});
    // Made a subview so that its corner can be converted into the collection view's coordinates.
    collection->addSubview(outside);
    EXPECT_FALSE(cell.indexPathContaining(outside, *collection));
    EXPECT_EQ(cell.cellContaining(outside, *collection), nullptr);
}

// ---- the link button
TEST_F(ProtocolsTest, LinkButtonCaptionStyleLabelAndImage) {
    // No style is passed, so the default one, button, is expected; the link rows above ask for
    // utilityHeading instead.
    auto made = toButton(VelkLink::withTitle("/a", std::string("A")), VelkBrandTheme::defaultTheme, TargetEvent());
    EXPECT_EQ(made->plumeTextStyleName(), plume::PlumeTextStyleName::button);
    EXPECT_EQ(made->accentLinkText(), "A");
    EXPECT_EQ(made->accessibilityLabel(), std::optional<std::string>("A"));

    auto plain = VelkLinkButton::create();
    EXPECT_EQ(plain->captionDraws(), 0);
    // configure on a button made without toButton sets no style of its own, and a link without
    // title gives an empty caption and no label.
    configure(VelkLink("/b"), plain);
    EXPECT_FALSE(plain->plumeTextStyleName()); // headlineXSmall while none
    EXPECT_EQ(plain->accentLinkText(), "");
    EXPECT_EQ(plain->accessibilityLabel(), std::nullopt);
    // Setting a caption draws it anew even when the text is the same: two equal calls raise the
    // count by two.
    int draws = plain->captionDraws();
    plain->setAccentLinkText("");
    plain->setAccentLinkText("");
    EXPECT_EQ(plain->captionDraws(), draws + 2);

    auto image = ui::Image::empty();
    plain->setImage(image, ui::ControlState::normal());
    // This link brings no image, so the one set by hand must survive the configuration.
    configure(VelkLink::withTitle("/c", std::string("C")), plain);
    EXPECT_EQ(plain->image(ui::ControlState::normal()), image); // no image in the link: kept
}

TEST_F(ProtocolsTest, LinkButtonAccessibilityLayoutFollowsTheTextSizeWhenApplied) {
    // The text size is process-wide and is read when a button is configured, so it has to be set
    // before toButton.
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::accessibilityLarge);
    auto large = toButton(VelkLink::withTitle("/a", std::string("A")), VelkBrandTheme::defaultTheme, TargetEvent());
    EXPECT_EQ(large->titleLabel()->numberOfLines(), 3);
    EXPECT_EQ(large->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::leading);
    EXPECT_EQ(large->imageEdgeInsets(), (ui::EdgeInsets{0, -20, 40, 0}));
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::large);
    // Made after the size went back to large: the new button has one line, while the earlier one
    // keeps its three, as a change of size alone does not lay it out again.
    auto standard = toButton(VelkLink::withTitle("/a", std::string("A")), VelkBrandTheme::defaultTheme, TargetEvent());
    EXPECT_EQ(standard->titleLabel()->numberOfLines(), 1);
    EXPECT_EQ(large->titleLabel()->numberOfLines(), 3); // not redone
}

} // namespace
} // namespace tovix
