/*
 * Checks a heading view by configuring it from model sources and reading back its texts, spacing,
 * axis, margins, button and accessibility. Several tests configure the same heading more than
 * once, because reuse must neither keep stale content nor pile up button targets. Taps are counted
 * by a link handler, which shows whose event ran and how often. The last tests cover the
 * contract's defaults, the table cell that hosts a heading and the stop when no layout is
 * registered.
 */
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"

#include <gtest/gtest.h>

#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/tests/ListComponentsTestSupport.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::LayoutAxis;

// Gives each test a new heading and a new tap counter. The base set-up runs first, because
// creating a heading needs its layout to be registered, as the death test at the end shows.
class HeadingView : public ListComponentsFixture {
protected:
    void SetUp() override {
        ListComponentsFixture::SetUp();
        heading = VelkHeadingView::create();
    }
    std::shared_ptr<VelkHeadingView> heading;
    std::shared_ptr<LinkHandler> handler = std::make_shared<LinkHandler>();

    // The link item carries an event of its own, which the button uses. The model's separate event
    // decides whether an accessibility action is offered, so tests set the two independently.
    HeadingButtonLinkItem seeAll(const std::string& path = "/collections/news") {
        return {VelkLink::withTitle(path, "See all"), plume::PlumeTextStyleName::button,
                handler->event(handler)};
    }
};

// The margins 24, 10 and 5 and the line counts 2 and 3 all differ, so a value applied to the wrong
// place would fail. The one horizontal margin must reach both the leading and the trailing
// constraint.
TEST_F(HeadingView, AFullSourceFillsEveryPart) {
    HeadingModel model;
    model.title = styled("Latest");
    model.description = styled("Fresh today");
    model.titleLines = 2;
    model.descriptionLines = 3;
    model.horizontal = 24;
    model.top = 10;
    model.bottom = 5;
    model.background = Color::rgb(0.1, 0.2, 0.3);
    model.link = seeAll();
    model.event = handler->event(handler);
    heading->configureHeading(&model, "AggregationRailHeader_3");

    EXPECT_EQ(heading->mainStackView()->axis(), LayoutAxis::horizontal);
    EXPECT_EQ(heading->marginLeadingConstraint()->constant(), 24);
    EXPECT_EQ(heading->marginTrailingConstraint()->constant(), 24);
    EXPECT_EQ(heading->marginTopConstraint()->constant(), 10);
    EXPECT_EQ(heading->marginBottomConstraint()->constant(), 5);
    EXPECT_EQ(heading->primaryLabel()->text(), "Latest");
    EXPECT_EQ(heading->secondaryLabel()->text(), "Fresh today");
    // The gap of 8 comes from having a description; the label cases below expect 0 without one.
    EXPECT_EQ(heading->labelsStackView()->spacing(), 8);
    EXPECT_EQ(heading->primaryLabel()->numberOfLines(), 2);
    EXPECT_EQ(heading->secondaryLabel()->numberOfLines(), 3);
    EXPECT_EQ(heading->backgroundColor(), model.background);
    EXPECT_FALSE(heading->button()->isHidden());
    EXPECT_EQ(heading->button()->accentLinkText(), "See all");
    EXPECT_EQ(heading->button()->preferredTheme(), VelkBrandTheme(VelkBrandTheme::defaultTheme));
    EXPECT_EQ(heading->button()->plumeTextStyleName(), plume::PlumeTextStyleName::button);
    EXPECT_EQ(heading->button()->contentHorizontalAlignment(),
              platform::ui::ContentHorizontalAlignment::right);

    EXPECT_TRUE(heading->isAccessibilityElement());
    // Each text is followed by a full stop and a space, the last one too, hence the trailing
    // space.
    EXPECT_EQ(heading->accessibilityLabel(), "Latest. Fresh today. ");
    EXPECT_TRUE(heading->accessibilityTraits().contains(AccessibilityTraits::header()));
    EXPECT_EQ(heading->accessibilityIdentifier(), "AggregationRailHeader_3");
    const auto actions = heading->accessibilityCustomActions();
    // Stops the test here on a wrong count, since the lines below index the first action.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->name(), "See all");
    // The action carries the link in its user info, so the handler can tell where to go without
    // asking the heading.
    const auto info = userInfo(*actions[0]);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->asPtr<VelkLink>());
    EXPECT_EQ(info->asPtr<VelkLink>()->path, "/collections/news");
    // Performing the action must reach the same handler as a tap on the button, so the counter
    // goes from 0 to 1.
    EXPECT_TRUE(actions[0]->perform());
    EXPECT_EQ(handler->taps, 1);
}

// An absent source is not the same as an empty model: texts, background and actions are cleared,
// while axis, margins, label spacing and the button's visibility stay as the former source left
// them.
TEST_F(HeadingView, AnAbsentSourceEmptiesTextsButKeepsLayoutAndButtonState) {
    HeadingModel model;
    model.vertical = true;
    model.horizontal = 16;
    model.description = styled("More");
    model.link = seeAll();
    model.event = handler->event(handler);
    // Set beforehand to show that configuring adds the header trait to the existing ones instead
    // of replacing them.
    heading->setAccessibilityTraits(AccessibilityTraits::staticText());
    heading->configureHeading(&model, "first");

    heading->configureHeading(nullptr, "second");
    EXPECT_EQ(heading->primaryLabel()->text(), "");
    EXPECT_EQ(heading->secondaryLabel()->text(), "");
    EXPECT_EQ(heading->button()->title(ControlState::normal()), "");
    EXPECT_EQ(heading->backgroundColor(), Color::clear());
    EXPECT_EQ(heading->mainStackView()->axis(), LayoutAxis::vertical);
    EXPECT_EQ(heading->marginLeadingConstraint()->constant(), 16);
    // Still 8 from the first source's description, although both labels are now empty.
    EXPECT_EQ(heading->labelsStackView()->spacing(), 8);
    EXPECT_FALSE(heading->button()->isHidden());
    EXPECT_EQ(heading->accessibilityLabel(), "");
    EXPECT_TRUE(heading->accessibilityTraits().contains(AccessibilityTraits::header()));
    EXPECT_TRUE(heading->accessibilityTraits().contains(AccessibilityTraits::staticText())); // others stay
    EXPECT_TRUE(heading->accessibilityCustomActions().empty());
    EXPECT_EQ(heading->accessibilityIdentifier(), "second");

    // Leaving out the identifier clears the former one, so "second" must not survive.
    heading->configureHeading(nullptr);
    EXPECT_EQ(heading->accessibilityIdentifier(), std::nullopt);
}

// One row of the label table. An absent description means that the source has none; the visible
// title and the spoken text are kept apart because they can differ.
struct LabelCase {
    std::string name;
    std::string title;
    std::optional<std::string> description;
    std::string visibleTitle, spoken;
    double spacing;
};
// Lets GoogleTest print the case's name in failure messages instead of the bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadingLabels : public HeadingView, public ::testing::WithParamInterface<LabelCase> {};

// Checks what is shown and what is spoken side by side: rewording for speech must leave the
// visible title untouched.
TEST_P(HeadingLabels, SpeakTheNonEmptyTextsWithWatchListInTwoWords) {
    const auto& c = GetParam();
    HeadingModel model;
    model.title = styled(c.title);
    if (c.description)
        model.description = styled(*c.description);
    heading->configureHeading(&model);
    EXPECT_EQ(heading->primaryLabel()->text(), c.visibleTitle);
    EXPECT_EQ(heading->accessibilityLabel(), c.spoken);
    EXPECT_EQ(heading->labelsStackView()->spacing(), c.spacing);
    // An absent description must give an empty text, not an absent one.
    if (!c.description) {
        EXPECT_EQ(heading->secondaryLabel()->text(), "");
    }
}

// The spacing follows the description, not the title: EmptyTitle still expects 8. Empty texts add
// nothing to the speech, so NothingToSay expects an empty string and not ". ". In TwoWatchlists
// the split applies to both texts, and "Watchlist picks" is spoken as "Watch list picks". The
// names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeadingLabels,
                         ::testing::Values(LabelCase{"TitleOnly", "News", std::nullopt, "News", "News. ", 0},
                                           LabelCase{"TitleAndDescription", "News", "Today", "News",
                                                     "News. Today. ", 8},
                                           LabelCase{"EmptyTitle", "", "Today", "", "Today. ", 8},
                                           LabelCase{"Watchlist", "My Watchlist", std::nullopt,
                                                     "My Watchlist", "My Watch list. ", 0},
                                           LabelCase{"TwoWatchlists", "Watchlist", "Watchlist picks",
                                                     "Watchlist", "Watch list. Watch list picks. ", 8},
                                           LabelCase{"NothingToSay", "", std::nullopt, "", "", 0}),
                         [](const auto& info) { return info.param.name; });

// Pairs the model's layout flag with the stack axis and the button alignment it must produce.
struct AxisCase {
    std::string name;
    bool vertical;
    LayoutAxis axis;
    platform::ui::ContentHorizontalAlignment alignment;
};
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadingAxis : public HeadingView, public ::testing::WithParamInterface<AxisCase> {};

// Axis and alignment have to change together: stacked, the button lines up left under the texts;
// side by side, it is pushed to the right end of the row.
TEST_P(HeadingAxis, PlacesTheButtonAtTheEndOfTheRowOrUnderTheTexts) {
    HeadingModel model;
    model.vertical = GetParam().vertical;
    model.link = seeAll();
    heading->configureHeading(&model);
    EXPECT_EQ(heading->mainStackView()->axis(), GetParam().axis);
    EXPECT_EQ(heading->button()->contentHorizontalAlignment(), GetParam().alignment);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingAxis,
                         ::testing::Values(AxisCase{"Vertical", true, LayoutAxis::vertical,
                                                    platform::ui::ContentHorizontalAlignment::left},
                                           AxisCase{"SideBySide", false, LayoutAxis::horizontal,
                                                    platform::ui::ContentHorizontalAlignment::right}),
                         [](const auto& info) { return info.param.name; });

// The model's own event stays unset and just the link item has one. The button must then work,
// with one registered target and a tap count of 1, while the list of accessibility actions stays
// empty.
TEST_F(HeadingView, ALinkWithoutEventIsShownAndRegisteredButOffersNoAction) {
    HeadingModel model;
    model.link = seeAll();
    heading->configureHeading(&model);
    EXPECT_FALSE(heading->button()->isHidden());
    // Guards the index below, and shows that a single configuration registers a single target.
    ASSERT_EQ(heading->button()->targetActions().size(), 1u);
    EXPECT_TRUE(
        heading->button()->targetActions()[0].events.contains(ControlEvents::primaryActionTriggered()));
    EXPECT_TRUE(heading->accessibilityCustomActions().empty());
    heading->button()->sendActions(ControlEvents::primaryActionTriggered());
    EXPECT_EQ(handler->taps, 1);
}

// Configures with a link first, so the hidden state must come from the second pass and not from a
// new heading. Unlike an absent source, a model without a link does hide the button.
TEST_F(HeadingView, NoLinkHidesTheButtonWithAnEmptyTitle) {
    HeadingModel model;
    model.link = seeAll();
    heading->configureHeading(&model);
    model.link.reset();
    heading->configureHeading(&model);
    EXPECT_TRUE(heading->button()->isHidden());
    EXPECT_EQ(heading->button()->title(ControlState::normal()), "");
}

// Targets must not pile up under reuse: had each of the three passes added one, a single tap would
// count 3 instead of 1.
TEST_F(HeadingView, ATapAfterThreeConfigurationsRunsItsHandlerOnce) {
    for (int reuse = 0; reuse < 3; ++reuse) {
        HeadingModel model; // a new model per reuse, the same screen handler
        model.link = seeAll("/collections/" + std::to_string(reuse));
        model.event = handler->event(handler);
        heading->configureHeading(&model);
    }
    EXPECT_EQ(heading->button()->targetActions().size(), 1u);
    heading->button()->sendActions(ControlEvents::primaryActionTriggered());
    EXPECT_EQ(handler->taps, 1);

    // Another screen's handler takes the button over.
    auto other = std::make_shared<LinkHandler>();
    HeadingModel model;
    model.link = HeadingButtonLinkItem{VelkLink::withTitle("/x", "More"), plume::PlumeTextStyleName::button,
                                       other->event(other)};
    heading->configureHeading(&model);
    heading->button()->sendActions(ControlEvents::primaryActionTriggered());
    // The first handler's count stays at 1, which shows that its target was replaced and not
    // joined by the new one.
    EXPECT_EQ(handler->taps, 1);
    EXPECT_EQ(other->taps, 1);
}

// The callback gets the stored optional by reference, so assigning to it must change what
// buttonTargetEvent returns afterwards.
TEST_F(HeadingView, TheStoredEventCanBeChangedInPlace) {
    HeadingModel model;
    model.modifyButtonTargetEvent(
        [&](std::optional<TargetEvent>& event) { event = handler->event(handler); });
    ASSERT_TRUE(model.buttonTargetEvent());
    EXPECT_EQ(model.buttonTargetEvent()->action, "didTapLink");
}

// Overrides just the title, axis, theme and event storage, so that everything else read from it is
// the contract's default.
struct TitleOnlyHeading : VelkHeadingViewDataSource {
    std::optional<TargetEvent> stored;
    TovixTextValues primaryTextStyle() const override { return styled("Only"); }
    bool isVerticalLayout() const override { return false; }
    VelkBrandTheme theme() const override { return VelkBrandTheme::light; }
    std::optional<TargetEvent> buttonTargetEvent() const override { return stored; }
    void setButtonTargetEvent(std::optional<TargetEvent> e) override { stored = std::move(e); }
};

// First reads the defaults directly, then configures a heading with them: a line count of 0
// reaches the label, meaning no limit, and the absent link hides the button.
TEST_F(HeadingView, TheDefaultsOfTheContract) {
    TitleOnlyHeading model;
    EXPECT_EQ(model.secondaryTextStyle(), std::nullopt);
    EXPECT_EQ(model.primaryTextLineNumber(), 0);
    EXPECT_EQ(model.secondaryTextLineNumber(), 0);
    EXPECT_FALSE(model.buttonLinkItem());
    EXPECT_EQ(model.backgroundColor(), Color::clear());
    EXPECT_EQ(model.horizontalMargin(), 0);
    EXPECT_EQ(model.topMargin(), 0);
    EXPECT_EQ(model.bottomMargin(), 0);
    EXPECT_EQ(model.headingAllyIdentifier(), std::nullopt);
    heading->configureHeading(&model);
    EXPECT_EQ(heading->primaryLabel()->numberOfLines(), 0);
    EXPECT_TRUE(heading->button()->isHidden());
}

// The heading sits in the cell's content view, and its children are not grouped for accessibility.
// After prepareForReuse the model's default text "Title" is still shown, so new content has to
// come from the next configuration.
TEST_F(HeadingView, TheCellHostsOneHeadingAndKeepsItsChildrenSeparate) {
    auto cell = std::make_shared<VelkHeadingTableCell>();
    EXPECT_EQ(VelkHeadingTableCell::reuseIdentifier(), "VelkHeadingTableCell_Id");
    ASSERT_TRUE(cell->heading());
    EXPECT_EQ(cell->heading()->superview(), cell->contentView());
    EXPECT_EQ(cell->heading()->builderConstraints().size(), 4u);
    EXPECT_EQ(cell->selectionStyle, platform::ui::TableViewCellSelectionStyle::none);
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
    HeadingModel model;
    cell->heading()->configureHeading(&model);
    cell->prepareForReuse(); // nothing happens on reuse
    EXPECT_EQ(cell->heading()->primaryLabel()->text(), "Title");
}

// GoogleTest runs suites whose names end in DeathTest before the others, hence a separate fixture
// name.
class HeadingViewDeathTest : public HeadingView {};

// The fixture has already made its heading when the registrations are cleared, so the create call
// below is the one that fails. EXPECT_DEATH runs it in a child process and matches the text
// against its error output, so the test process itself goes on.
TEST_F(HeadingViewDeathTest, AMissingLayoutFileStops) {
    platform::ui::LayoutFactories::reset();
    EXPECT_DEATH(VelkHeadingView::create(), "Could not load view with type VelkHeadingView");
}

} // namespace
} // namespace tovix::tests
