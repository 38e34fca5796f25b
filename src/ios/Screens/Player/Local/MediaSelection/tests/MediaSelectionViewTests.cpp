/*
 * Tests the picker's parts one at a time: the spoken label, a section with its entries, and the
 * close button. The label cases call the label function directly, while the other tests render a
 * view through show() and read colours, sizes, padding and traits from its tree. Taps go through
 * the hosting controller by a button's path and come back through the callback the view was given.
 * One test hosts a section under an observed model to check how a button's own state outlives
 * renders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/CloseButton.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButton.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSection.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/DeclarativeTestSupport.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/PickerFixtures.hpp"

namespace tovix::tests {
namespace {

using namespace platform::declarative;
using platform::ui::AccessibilityTraits;
using State = MediaSelectionButtonViewModel::State;

const platform::ui::Color light = plume::colorWithNetHex(0xFAFAFA);
const platform::ui::Color brand =
    plume::PlumePalette::Brand::Tovix(plume::PlumePalette::Brand::Tovix::primary).color();

// An entry's state and place with the label expected for it. The name becomes the test's name, so
// it must be unique and made of letters and digits.
struct LabelCase {
    std::string name;
    State state;
    std::ptrdiff_t index, total;
    std::string spoken;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class SpokenLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SpokenLabelTest, TellsStateTitleAndPlaceAsGiven) {
    const auto& c = GetParam();
    auto model = MediaSelectionButtonViewModel::create(c.state, c.index, c.total);
    // The second argument says whether the button is muted after a tap. Muted, the label is
    // present but empty, whatever the state.
    EXPECT_EQ(MediaSelectionButton::accessibilityLabel(*model, false).resolved(), c.spoken);
    EXPECT_EQ(MediaSelectionButton::accessibilityLabel(*model, true).resolved(), "");
}

// Serves the parameter list below. Inside SectionViewTest the member of the same name hides it, so
// those tests use their own options.
PickerTracks tracks;

// The label joins state, title and place. The French option speaks its metadata title, and 0 of 0
// shows that the numbers are spoken as given, with no 1 added.
INSTANTIATE_TEST_SUITE_P(
    Labels, SpokenLabelTest,
    ::testing::Values(
        LabelCase{"SelectedEnglish", State::selected(tracks.english, tracks.legible), 2, 3,
                  "Selected, English, 2 of 3"},
        LabelCase{"UnselectedFrenchUsesTheMetadataTitle", State::normal(tracks.french, tracks.legible), 3, 3,
                  "Not Selected, Français, 3 of 3"},
        LabelCase{"OffSelected", State::none("Off", true), 1, 3, "Selected, Off, 1 of 3"},
        LabelCase{"NumbersAsGivenNotShifted", State::none("Off", false), 0, 0, "Not Selected, Off, 0 of 0"}),
    [](const auto& info) { return info.param.name; });

// Hosts one section, or a view around it, and records the state each tap reports. `controller` is
// null until a test shows something.
class SectionViewTest : public DeclarativeTest {
protected:
    void showSection(std::shared_ptr<MediaSelectionSectionViewModel> section) {
        controller = show(
            MediaSelectionSection{std::move(section), [this](const State& state) { taps.push_back(state); }});
    }
    const Node& root() const { return *controller->renderedTree(); }
    // Searches the current tree at each call, so the pointers should be used before the next
    // render and fetched again after it.
    std::vector<const Node*> buttons() const {
        return root().findAll([](const Node& node) { return node.kind == "Button"; });
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto* button : buttons()) {
            // The placeholder keeps a button without a label apart from one whose label is empty,
            // which the muting test relies on.
            out.push_back(button->accessibilityLabel.value_or("<none>"));
        }
        return out;
    }
    // The index counts the entries from 0, so tap(1) hits the second one. An index past the end
    // throws.
    void tap(std::size_t index) { ASSERT_TRUE(controller->tap(buttons().at(index)->path)); }

    PickerTracks tracks;
    std::shared_ptr<HostingController> controller;
    std::vector<State> taps;
};

TEST_F(SectionViewTest, TitleDividerAndOneButtonPerEntry) {
    // (0, 0) selects the first audio and the first caption option, and index 1 is the captions
    // section. Off comes first there, so English is spoken as 2 of 3.
    auto sections = tracks.sections(0, 0);
    showSection(sections[1]);
    const auto* title = root().findKind("PlumeText");
    ASSERT_TRUE(title);
    // The styled text wraps a plain text node: words and style name are on that child, while
    // colour, traits and padding set from outside are on the wrapper.
    EXPECT_EQ(title->children.at(0).text, "Captions");
    EXPECT_EQ(title->children.at(0).styleName, "headingSmall");
    EXPECT_EQ(title->color, light);
    EXPECT_TRUE(title->traits().contains(AccessibilityTraits::header()));
    EXPECT_EQ(padding(*title, Edge::top), 0);
    EXPECT_EQ(padding(*title, Edge::leading), 20);
    EXPECT_EQ(padding(*title, Edge::bottom), 13);
    EXPECT_EQ(padding(*title, Edge::trailing), 24);

    const auto* divider = root().findKind("Rectangle");
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->color, plume::colorWithNetHex(0x828282));
    EXPECT_EQ(number(*divider, "frame", "height"), 1);
    EXPECT_EQ(number(*divider, "frame", "width"), std::nullopt) << "as wide as offered";

    EXPECT_EQ(labels(), (std::vector<std::string>{"Not Selected, Off, 1 of 3", "Selected, English, 2 of 3",
                                                  "Not Selected, Français, 3 of 3"}));
    auto rows = root().findAll([](const Node& node) { return node.kind == "MediaSelectionButton"; });
    ASSERT_EQ(rows.size(), 3u);
    // The id ties a button's own state to its entry model: the same model keeps the state, a new
    // one starts afresh.
    EXPECT_EQ(rows[1]->id, sections[1]->items()[1]->viewId().uuidString()) << "identified by the entry";
}

TEST_F(SectionViewTest, AnEmptySectionKeepsItsTitleDividerAndGap) {
    showSection(MediaSelectionSectionViewModel::create("Audio", {}));
    EXPECT_TRUE(root().findText("Audio"));
    EXPECT_TRUE(root().findKind("Rectangle"));
    EXPECT_TRUE(buttons().empty());
    auto stacks = root().findAll([](const Node& node) { return node.kind == "VStack"; });
    // The outer stack comes first and the one for the entries second. The inner stack stays when
    // it is empty, and so does its 13-point gap.
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_TRUE(stacks[1]->children.empty());
    EXPECT_EQ(padding(*stacks[1], Edge::top), 13);
}

TEST_F(SectionViewTest, SelectedAndUnselectedLooksFollowTheModelOnly) {
    // Two entries that both say selected are both drawn with a tick.
    showSection(MediaSelectionSectionViewModel::create(
        "Captions",
        {MediaSelectionButtonViewModel::create(State::selected(tracks.english, tracks.legible), 1, 3),
         MediaSelectionButtonViewModel::create(State::selected(tracks.french, tracks.legible), 2, 3),
         MediaSelectionButtonViewModel::create(State::none("Off", false), 3, 3)}));
    auto ticks = root().findAll([](const Node& node) { return node.kind == "Image"; });
    // Two ticks for two selected entries: the view draws what each model says and does not enforce
    // a single choice.
    ASSERT_EQ(ticks.size(), 2u);
    for (const auto* tick : ticks) {
        EXPECT_EQ(tick->text, "tick/24");
        EXPECT_EQ(tick->color, brand);
        EXPECT_EQ(number(*tick, "frame", "width"), 17);
        EXPECT_EQ(number(*tick, "frame", "height"), 17);
        // Without the image trait the tick is not announced as a picture; the button's label
        // already tells the selection.
        EXPECT_FALSE(tick->traits().contains(AccessibilityTraits::image()));
    }
    const auto& selectedRow = buttons()[0]->children.at(0);
    EXPECT_EQ(selectedRow.kind, "HStack");
    // The tick is 17 points wide but its column is 44, so most of the column is transparent and
    // needs the content shape to take taps.
    const auto& column = selectedRow.children.at(0);
    EXPECT_EQ(number(column, "frame", "width"), 44);
    EXPECT_EQ(number(column, "frame", "height"), 38);
    ASSERT_TRUE(modifier(column, "contentShape")) << "its transparent part takes taps";
    const auto& selectedTitle = selectedRow.children.at(1);
    EXPECT_EQ(selectedTitle.color, brand);
    EXPECT_EQ(selectedTitle.children.at(0).styleName, "bodyBold");
    EXPECT_EQ(padding(selectedTitle, Edge::leading), 0);
    EXPECT_TRUE(selectedTitle.traits().contains(AccessibilityTraits::staticText()));

    // An unselected button holds its title directly, with no row and no tick column. The leading
    // padding of 44 replaces the column's width, so a title does not shift sideways when its
    // selection changes.
    const auto& plainTitle = buttons()[2]->children.at(0);
    EXPECT_EQ(plainTitle.kind, "PlumeText");
    EXPECT_EQ(plainTitle.children.at(0).text, "Off");
    EXPECT_EQ(plainTitle.children.at(0).styleName, "body");
    EXPECT_EQ(plainTitle.color, light);
    EXPECT_EQ(padding(plainTitle, Edge::leading), 44) << "level with the selected titles";
    EXPECT_TRUE(plainTitle.traits().contains(AccessibilityTraits::staticText()));
    EXPECT_EQ(buttons()[2]->traits(), AccessibilityTraits::button()) << "no selected trait: the label tells";
}

TEST_F(SectionViewTest, ATapReportsTheEntrysStateAlsoWhenSelected) {
    auto sections = tracks.sections(0, 0);
    showSection(sections[1]);
    tap(1);
    tap(1);
    tap(2);
    // Each tap is reported, repeats included, and tapping changes no state: English is still
    // reported as selected the second time.
    EXPECT_EQ(taps, (std::vector{State::selected(tracks.english, tracks.legible),
                                 State::selected(tracks.english, tracks.legible),
                                 State::normal(tracks.french, tracks.legible)}));
}

// A tapped unselected option stays muted until rebuilt models replace it; a tapped selected
// one (which the owner never rebuilds) keeps speaking.
TEST_F(SectionViewTest, TheTapLatchMutesOnlyOptionsThatWillBeRebuilt) {
    auto model = MediaSelectionViewModel::create(tracks.sections(0, 0));
    // Stands in for the picker's root: it observes the model and takes the captions section from
    // it at each render, so the test can force renders with old or with new entry models.
    struct Host {
        std::shared_ptr<MediaSelectionViewModel> model;
        std::string name() const { return "Host"; }
        Node body(Context& context) const {
            context.observe(model);
            return embed(MediaSelectionSection{model->sections.get()[1], [](const State&) {}});
        }
    };
    controller = show(Host{model});
    tap(1); // English, selected
    runUntilIdle();
    // Muting a selected entry would leave it silent for good, since no rebuilt model would come to
    // replace it.
    EXPECT_EQ(labels()[1], "Selected, English, 2 of 3") << "the owner rebuilds nothing for it";
    tap(2); // French, not selected
    runUntilIdle();
    EXPECT_EQ(labels()[2], "");
    model->userAction = MediaSelectionViewModel::UserAction::normal(); // any re-render, same models
    runUntilIdle();
    // The render alone does not bring the French label back, because the entry model, and with it
    // the button's identity, is unchanged.
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Not Selected, Off, 1 of 3", "Selected, English, 2 of 3", ""}));

    // Selects the second caption option. All entries are new models, so the muted French button is
    // replaced and speaks again, now as selected.
    model->sections = tracks.sections(0, 1);
    runUntilIdle();
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Not Selected, Off, 1 of 3", "Not Selected, English, 2 of 3",
                                        "Selected, Français, 3 of 3"}))
        << "rebuilt models start with fresh buttons";
}

using CloseButtonTest = DeclarativeTest;

TEST_F(CloseButtonTest, IsALightCrossInA44PointArea) {
    int closes = 0;
    auto controller = show(CloseButton{[&] { ++closes; }});
    const auto* button = controller->renderedTree()->findKind("Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->accessibilityLabel, "Close");
    const auto& area = button->children.at(0);
    // The tap area is 20 points larger than the 24-point cross in width. The content shape makes
    // that transparent margin take taps.
    EXPECT_EQ(number(area, "frame", "width"), 44);
    EXPECT_EQ(number(area, "frame", "height"), 44);
    EXPECT_TRUE(modifier(area, "contentShape"));
    const auto& cross = area.children.at(0);
    EXPECT_EQ(cross.text, "close/24");
    EXPECT_EQ(cross.color, light);
    EXPECT_EQ(number(cross, "frame", "width"), 24);
    // As with the tick, the picture is not announced by itself; the button's label "Close" speaks
    // for it.
    EXPECT_FALSE(cross.traits().contains(AccessibilityTraits::image()));
    EXPECT_EQ(button->id, std::nullopt);
    ASSERT_TRUE(controller->tap(button->path));
    // One tap runs the callback once, inside the call, with no need to run the queue.
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace tovix::tests
