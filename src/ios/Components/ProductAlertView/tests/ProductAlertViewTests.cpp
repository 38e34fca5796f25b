/*
 * Checks the alert banner, its table row and the data source over a catalogue alert. The fixture
 * registers the layout, loads a new banner for each test and connects it to a host that counts
 * taps, so a tap can be followed from the button to its counter. Alert answers from public fields,
 * which a test changes before it configures the banner. After each fixture test the registered
 * layouts are reset, so the next one has to register its own.
 */
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"

#include <gtest/gtest.h>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;

// The screen that hosts the banner: counts each tap.
struct Host {
    // One counter for each event, so a tap that reached the wrong handler would show in the wrong
    // counter.
    int links = 0, dismissals = 0, toggles = 0;
    void linkTapped(const Sender&) { ++links; }
    void dismissTapped(const Sender&) { ++dismissals; }
    void toggleTapped(const Sender&) { ++toggles; }
};

// The defaults describe a full alert with title, message and link, so a test names only what it
// changes or takes away.
struct Alert : VelkProductAlertDataSource {
    std::optional<std::string> id = "alert-1";
    std::optional<std::string> title = "Heads up";
    std::optional<std::string> message = "Something changed.";
    std::optional<VelkLink> link = VelkLink::withTitle("/help", std::string("Read more"));
    VelkProductAlertTheme theme = VelkProductAlertTheme::default_;

    std::optional<std::string> productAlertId() const override { return id; }
    std::optional<std::string> productAlertTitle() const override { return title; }
    std::optional<std::string> productAlertMessage() const override { return message; }
    std::optional<VelkLink> productAlertLink() const override { return link; }
    VelkProductAlertTheme productAlertTheme() const override { return theme; }
};

// An absent image and an image without a name both give no value, so two of them would compare
// equal.
std::optional<std::string> imageName(const std::shared_ptr<ui::Image>& image) {
    return image ? image->name() : std::nullopt;
}

// The plain views a button holds besides its own title and image views: its underline bars.
std::size_t bars(const ui::Button& button) {
    std::size_t count = 0;
    for (auto& sub : button.subviews())
        if (sub != button.titleLabel() && sub != button.imageView())
            ++count;
    return count;
}

class ProductAlertBanner : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Has to come before create(), which stops the program when the layout is not registered.
        registerVelkProductAlertViewLayout();
        banner = VelkProductAlertView::create();
    }
    void TearDown() override {
        // The registrations outlive a single test, so they are cleared here to keep them from
        // reaching the next one.
        ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // Makes new TargetEvent objects on each call, so the tests that configure repeatedly show that
    // registrations are matched by target and action, not by object.
    void configure(const Alert& alert, const std::shared_ptr<Host>& to) {
        banner->configureView(alert, TargetEvent::make(to, "linkTapped:", &Host::linkTapped),
                              TargetEvent::make(to, "dismissTapped:", &Host::dismissTapped),
                              TargetEvent::make(to, "toggleTapped:", &Host::toggleTapped));
    }
    std::shared_ptr<VelkProductAlertView> banner;
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

// One row of the state table: the flag that goes in, then the chevron's asset name and the spoken
// label expected to come out.
struct CollapseCase {
    const char* name;
    bool collapsed;
    const char* chevron;
    const char* label;
};
// GoogleTest finds this function by the argument's namespace and prints the case's name on a
// failure instead of its raw bytes.
void PrintTo(const CollapseCase& c, std::ostream* os) {
    *os << c.name;
}

class ProductAlertBannerStates : public ProductAlertBanner, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(ProductAlertBannerStates, ChevronLabelAndLowerAreaFollowTheCollapsedFlag) {
    const auto& c = GetParam();
    // Set before configure(), because the chevron and the label take up the flag only there.
    banner->setIsCollapsed(c.collapsed);
    configure(Alert{}, host);
    EXPECT_EQ(banner->bottomAreaContainer()->isHidden(), c.collapsed);
    EXPECT_EQ(imageName(banner->expandCollapseImageView()->image()), imageName(plume::PlumeImageAssetType(c.chevron).image()));
    EXPECT_EQ(banner->expandCollapseImageView()->tintColor(), UIColor::tovixTovixAccent());
    EXPECT_EQ(banner->expandCollapseButton()->accessibilityLabel(), c.label);
    // "Dismiss" is on screen in both states, so a collapsed alert can be dismissed too.
    bool shown = true;
    // Climbs from "Dismiss" through its superviews, because a hidden ancestor hides the button
    // too. Inside the collapsed lower area the button's own flag would still say visible, and only
    // this walk would notice.
    for (auto view = std::static_pointer_cast<ui::View>(banner->dismissButton()); view;
         view = view->superview())
        shown = shown && !view->isHidden();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(banner->dismissButton()->tap());
    EXPECT_EQ(host->dismissals, 1);
    // The expand control covers the same area as "Dismiss", so the zero shows that the tap did not
    // count as a toggle as well.
    EXPECT_EQ(host->toggles, 0);
}

// The last argument names each instance after its case, so the test names end in "collapsed" and
// "expanded" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Table, ProductAlertBannerStates,
                         ::testing::Values(CollapseCase{"collapsed", true, "chevron_down/24", "More details"},
                                           CollapseCase{"expanded", false, "chevron_up/24", "Hide details"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductAlertBanner, TheCollapsedFlagHidesTheLowerAreaAtOnceAndTheChevronFollowsLater) {
    configure(Alert{}, host);
    banner->setIsCollapsed(true);
    EXPECT_TRUE(banner->bottomAreaContainer()->isHidden());
    // Still the label of the open banner: the flag starts as false, and the setter changes the
    // lower area but not the control.
    EXPECT_EQ(banner->expandCollapseButton()->accessibilityLabel(), "Hide details");
    configure(Alert{}, host);
    EXPECT_EQ(banner->expandCollapseButton()->accessibilityLabel(), "More details");
    banner->setTopPadding(24);
    EXPECT_EQ(banner->topConstraint()->constant(), 24);
}

TEST_F(ProductAlertBanner, TextsInTheThemeStylesWithTheHeaderTrait) {
    // Both themes go through the same banner, so the second pass also shows that the first theme's
    // styles are replaced.
    for (auto theme : {VelkProductAlertTheme::default_, VelkProductAlertTheme::dark}) {
        Alert alert;
        alert.theme = theme;
        configure(alert, host);
        SCOPED_TRACE(::testing::PrintToString(VelkProductAlertTheme(theme)));
        EXPECT_EQ(banner->titleLabel()->text(), "Heads up");
        EXPECT_EQ(banner->titleLabel()->plumeTextStyleName(), VelkProductAlertTheme(theme).titleTextStyle());
        EXPECT_EQ(banner->messageLabel()->plumeTextStyleName(), VelkProductAlertTheme(theme).messageTextStyle());
        // The colour here and the button styles below are fixed values, not read from the theme:
        // both themes have to give the same ones.
        EXPECT_EQ(banner->messageLabel()->textColor(), UIColor::tovixWhite());
        EXPECT_EQ(banner->linkButton()->plumeTextStyleName(), PlumeTextStyleName::utilityHeading);
        EXPECT_EQ(banner->dismissButton()->plumeTextStyleName(), PlumeTextStyleName::utilityHeading);
        EXPECT_TRUE(banner->titleLabel()->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    }
}

TEST_F(ProductAlertBanner, AbsentTitleAndMessageHideTheirLabelsAndKeepTheFormerTexts) {
    // This first pass provides the former texts; without it there would be nothing for the labels
    // to keep.
    configure(Alert{}, host);
    Alert empty;
    empty.title.reset();
    empty.message.reset();
    configure(empty, host);
    EXPECT_TRUE(banner->titleLabel()->isHidden());
    EXPECT_EQ(banner->titleLabel()->text(), "Heads up");
    // configureTitle() adds the trait with or without a title, so the hidden label has it too.
    EXPECT_TRUE(banner->titleLabel()->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    EXPECT_TRUE(banner->messageLabel()->isHidden());
    EXPECT_EQ(banner->messageLabel()->text(), "Something changed.");
}

TEST_F(ProductAlertBanner, ALinkShowsBothButtonsAndEveryElementIncludingDismiss) {
    configure(Alert{}, host);
    EXPECT_FALSE(banner->linkButton()->isHidden());
    EXPECT_FALSE(banner->dismissButton()->isHidden());
    EXPECT_EQ(banner->linkButton()->link(), VelkLink::withTitle("/help", std::string("Read more")));
    EXPECT_EQ(banner->linkButton()->accessibilityLabel(), "Read more");
    EXPECT_EQ(banner->dismissButton()->accessibilityLabel(), "Dismiss");
    EXPECT_EQ(banner->dismissButton()->accentLinkText(), "Dismiss");
    auto elements = banner->accessibilityElements();
    ASSERT_TRUE(elements);
    // Comparing the vectors also compares the order, so this pins the reading order with "Dismiss"
    // at the end.
    std::vector<std::shared_ptr<ui::AccessibilityElement>> expected{
        banner->titleLabel(), banner->expandCollapseButton(), banner->messageLabel(), banner->linkButton(),
        banner->dismissButton()};
    EXPECT_EQ(*elements, expected);
}

TEST_F(ProductAlertBanner, WithoutALinkTheLinkHidesAndDismissStaysWithOnlyItsEvent) {
    Alert alert;
    alert.link.reset();
    configure(alert, host);
    EXPECT_TRUE(banner->linkButton()->isHidden());
    EXPECT_FALSE(banner->dismissButton()->isHidden());
    // The fallback tells a title set to empty from one that was never set; configureLink() sets an
    // empty one.
    EXPECT_EQ(banner->linkButton()->title(ui::ControlState::normal()).value_or("<none>"), "");
    // The banner is new in this test, so no earlier configuration with a link can have registered
    // an action here.
    EXPECT_TRUE(banner->linkButton()->targetActions().empty());
    EXPECT_EQ(banner->dismissButton()->targetActions().size(), 1u);
    auto elements = banner->accessibilityElements();
    ASSERT_TRUE(elements);
    // The link button is expected in the list although it is hidden; the list is the same as for
    // an alert with a link.
    std::vector<std::shared_ptr<ui::AccessibilityElement>> expected{banner->titleLabel(), banner->expandCollapseButton(),
                                                                    banner->messageLabel(), banner->linkButton(),
                                                                    banner->dismissButton()};
    EXPECT_EQ(*elements, expected);
}

TEST_F(ProductAlertBanner, ThreeConfigurationsLeaveOneUnderlineAndOneCallPerTap) {
    // Underlines or target events that piled up would give 3 in the counts below instead of 1.
    for (int i = 0; i < 3; ++i)
        configure(Alert{}, host);
    EXPECT_EQ(bars(*banner->linkButton()), 1u);
    EXPECT_EQ(bars(*banner->dismissButton()), 1u);
    for (auto& button : {banner->linkButton(), banner->dismissButton()})
        for (auto& sub : button->subviews()) {
            // The same condition as in bars(): it leaves out the button's own title and image
            // views, so only the underline's colour is compared.
            if (sub != button->titleLabel() && sub != button->imageView()) {
                EXPECT_EQ(sub->backgroundColor(), UIColor::tovixTovixAccent());
            }
        }

    EXPECT_TRUE(banner->linkButton()->tap());
    EXPECT_TRUE(banner->dismissButton()->tap());
    EXPECT_TRUE(banner->expandCollapseButton()->tap());
    EXPECT_EQ(host->links, 1);
    EXPECT_EQ(host->dismissals, 1);
    EXPECT_EQ(host->toggles, 1);
    EXPECT_FALSE(banner->isCollapsed()); // the banner never flips itself
}

TEST_F(ProductAlertBanner, ANewHostReplacesTheEarlierOne) {
    configure(Alert{}, host);
    // The fixture keeps the first host alive, so its count of 0 comes from being replaced and not
    // from a target that is gone.
    auto next = std::make_shared<Host>();
    configure(Alert{}, next);
    banner->dismissButton()->tap();
    EXPECT_EQ(host->dismissals, 0);
    EXPECT_EQ(next->dismissals, 1);
}

// A plain test without the fixture, whose SetUp() would register the layout. EXPECT_DEATH runs the
// call in a child process, so the stop does not end the whole test run.
TEST(ProductAlertBannerDeathTest, AMissingLayoutFileStopsTheProgram) {
    ui::LayoutFactories::reset();
    EXPECT_DEATH(VelkProductAlertView::create(), "Could not load view with type VelkProductAlertView");
}

// ---- the table row

TEST_F(ProductAlertBanner, TheRowHostsOneBannerPinnedToItsContent) {
    auto cell = std::make_shared<VelkProductAlertTableCell>();
    EXPECT_EQ(VelkProductAlertTableCell::reuseIdentifier(), "VelkProductAlertTableCell_Id");
    ASSERT_TRUE(cell->alertView());
    EXPECT_EQ(cell->alertView()->superview(), cell->contentView());
    EXPECT_EQ(cell->selectionStyle, ui::TableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(cell->contentView()->backgroundColor(), UIColor::tovixAaAccessibleGrey());
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
    auto elements = cell->accessibilityElements();
    ASSERT_TRUE(elements);
    EXPECT_EQ(*elements, std::vector<std::shared_ptr<ui::AccessibilityElement>>{cell->alertView()});
    // Differs from the layout's own 375 by 160, so a match shows that the banner's size comes from
    // the edge constraints and not from its first frame.
    cell->setFrame(ui::Rect{0, 0, 320, 150});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->alertView()->frame().size, (ui::Size{320, 150}));
}

// ---- the catalogue data source

TEST(StandardProductAlertDataSource, AnswersFromTheModelAndALinkOnlyWithATitle) {
    // No model gives a null pointer rather than a data source with empty answers.
    EXPECT_FALSE(VelkStandardProductAlertDataSource::create(std::nullopt));
    restkit::ProductAlert model("a1", "T", "M", std::string("live"), restkit::Link(std::nullopt, "Go", "/go", {}));
    auto source = VelkStandardProductAlertDataSource::create(model, VelkProductAlertTheme::dark);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->productAlertId(), "a1");
    EXPECT_EQ(source->productAlertTitle(), "T");
    EXPECT_EQ(source->productAlertMessage(), "M");
    EXPECT_EQ(source->productAlertTheme(), VelkProductAlertTheme::dark);
    ASSERT_TRUE(source->productAlertLink());
    EXPECT_EQ(source->productAlertLink()->path, "/go");
    EXPECT_EQ(source->productAlertLink()->title, "Go");
    // No spoken text was passed in; the link takes it from its title.
    EXPECT_EQ(source->productAlertLink()->accessibilityText, "Go");

    // The same path as before but no title, so a path alone is not enough for a link. Leaving out
    // the theme also checks the default one.
    restkit::ProductAlert untitled("a2", "T", "M", std::nullopt, restkit::Link(std::nullopt, std::nullopt, "/go", {}));
    auto second = VelkStandardProductAlertDataSource::create(untitled);
    EXPECT_FALSE(second->productAlertLink());
    EXPECT_EQ(second->productAlertTheme(), VelkProductAlertTheme::default_);
}

} // namespace
} // namespace tovix::tests
