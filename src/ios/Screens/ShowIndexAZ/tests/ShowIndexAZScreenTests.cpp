// The A–Z screen as a viewer uses it: the selection sequence from a recording delegate, the
// loading state and its end, the table's rows, headers and index, taps on rows, the banner
// (shown on the clock, dismissed, dismissed elsewhere), the list selector with and without
// audio descriptions, and the three cells.
#include "src/ios/Screens/ShowIndexAZ/tests/ShowIndexAZTestSupport.hpp"

#include <nlohmann/json.hpp>

#include "platform/json/Decoder.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/core/Text.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/tests/ScopedSizeMeasurer.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCell.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace show_index_az_screen_tests {
namespace {

using namespace tovix;
namespace ui = platform::ui;
using ui::IndexPath;
using Type = VelkShowIndexAZType;

// Every intent with what the screen showed at that moment.
class RecordingDelegate final : public VelkShowIndexAZViewControllerDelegate {
public:
    // Held weakly, so the recorder does not keep the controller alive. The callback below locks it
    // without a null check, so open must have stored the screen and the controller must still
    // exist when a selection is reported.
    std::weak_ptr<VelkShowIndexAZViewController> screen;
    // One entry per intent, in arrival order: "load …" for a list selection, "navigate <path>" for
    // a link, "help" for the information row. Tests compare the whole vector, so a missing, extra
    // or reordered call fails.
    std::vector<std::string> calls;
    std::vector<VelkLink> links;

    // Reads the screen while the callback is still running, so the entry shows which steps the
    // controller had finished before it asked for the list. The parts are the list type as its
    // enum number, the section count, the spinner and the table's accessibility label, with "-"
    // for an absent label.
    void didChangeListSelection() override {
        auto vc = screen.lock();
        calls.push_back("load " + std::to_string(static_cast<int>(vc->showIndexType())) + " sections " +
                        std::to_string(vc->viewModel()->sections()) +
                        (vc->activityIndicatorView()->isAnimating() ? " spinning" : " still") + " label " +
                        vc->tableView()->accessibilityLabel().value_or("-"));
    }
    void didSelectNavigationLink(const VelkLink& link) override {
        calls.push_back("navigate " + link.path);
        links.push_back(link);
    }
    void didSelectAudioDescriptionFAQ() override { calls.push_back("help"); }
};

// Writes the groups as JSON and runs them through the decoder instead of building the model
// objects by hand. A title doubles as the end of its deep link, so "Big Night" gets "/show/Big
// Night", the path the row-tap cases expect.
restkit::ShowsIndex indexOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
    // Starts as an explicit array because a default json value is null: with no groups the body
    // then holds "items": [] and not "items": null.
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [name, titles] : groups) {
        nlohmann::json shows = nlohmann::json::array();
        for (const auto& t : titles)
            shows.push_back({{"_entity", "show"}, {"title", t}, {"_links", {{"deeplink", {{"href", "/show/" + t}}}}}});
        items.push_back({{"name", name}, {"items", shows}});
    }
    // The string made by dump() lives until the end of this full expression, so the view into it
    // stays valid while decode reads it.
    return platform::json::decode<restkit::ShowsIndex>(std::string_view(nlohmann::json{{"items", items}}.dump())).value();
}

// The id "7" is what the dismissal tests look for in local storage and in the notification; the
// title is what the banner must show.
restkit::ProductAlert alert7() {
    return restkit::ProductAlert("7", "Harbour Lights returns", "Series 2, every Sunday.", std::nullopt, std::nullopt);
}

class AZScreen : public showindexaztest::AZTest {
protected:
    // Sets the recorder's screen and the delegate before the screen is shown, so an intent
    // reported during appearance would be recorded and could be resolved. No model is installed
    // here, which leaves the screen in its loading state until a test calls install.
    void open(Type type) {
        vc = VelkShowIndexAZViewController::create(type);
        delegate->screen = vc;
        vc->setDelegate(delegate);
        nav = show(vc);
    }
    // The default groups give section 0 "B" and section 1 "a", since capitals sort before small
    // letters by code point. On the audio-description list the information section comes first and
    // moves both down by one, so "Big Night" is in section 1 there.
    std::shared_ptr<VelkShowIndexAZViewModel> model(Type type,
                                                    std::vector<std::pair<std::string, std::vector<std::string>>> groups =
                                                        {{"B", {"Big Night"}}, {"a", {"Arc"}}}) {
        return VelkShowIndexAZViewModel::create(indexOf(groups), VelkConfig::shared(), type);
    }
    // Layout and the queue pump follow the assignment so that work the controller defers is done
    // before the test looks at the table, spinner or banner.
    void install(std::shared_ptr<VelkShowIndexAZViewModel> vm) {
        vc->setViewModel(std::move(vm));
        window->layoutIfNeeded();
        runUntilIdle();
    }
    // Finds the selection through the accessibility trait, in tab order. Returning a list rather
    // than one button lets a test tell no selected tab, exactly one, and two left selected by an
    // incomplete repaint apart.
    std::vector<std::shared_ptr<ui::Button>> selectedButtons() const {
        std::vector<std::shared_ptr<ui::Button>> out;
        for (const auto& b : {vc->allProgramsButton(), vc->audioDescriptionButton(), vc->ccButton()})
            if (b->accessibilityTraits().contains(ui::AccessibilityTraits::selected()))
                out.push_back(b);
        return out;
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<VelkShowIndexAZViewController> vc;
    // Kept from show so that a test can cover the screen with another controller and uncover it
    // again.
    std::shared_ptr<ui::NavigationController> nav;
};

// ---- loading, selection and screen views

TEST_F(AZScreen, TheScreenOpensLoadingWithItsTitleAndOneScreenView) {
    // Nothing is installed after this, so the checks below see the screen as it waits for its
    // first list.
    open(Type::allPrograms);
    EXPECT_EQ(vc->titleLabel()->text(), std::optional<std::string>("Programs A-Z"));
    EXPECT_TRUE(vc->activityIndicatorView()->isAnimating());
    EXPECT_EQ(vc->tableView()->accessibilityLabel(), std::optional<std::string>("Loading list"));
    EXPECT_EQ(vc->stackView()->arrangedSubviews().front(), vc->alertView()) << "the banner first in the stack";
    EXPECT_TRUE(vc->alertView()->isHidden()) << "no alert yet";
    EXPECT_EQ(screenViewTitles(), (std::vector<std::string>{"Programs A-Z"}));
    EXPECT_TRUE(delegate->calls.empty()) << "opening is no list selection";
}

TEST_F(AZScreen, EachTabTapRunsTheWholeSelectionSequenceTheTabShownIncluded) {
    open(Type::allPrograms);
    install(model(Type::allPrograms));
    // The spinner has to be off before the taps; otherwise "spinning" in the recorded calls could
    // be left over from opening and would prove nothing about the tap.
    ASSERT_FALSE(vc->activityIndicatorView()->isAnimating());
    ASSERT_TRUE(vc->ccButton()->tap());
    runUntilIdle();
    // The tab is already selected at this point, and the tap must still run the full sequence and
    // not be ignored.
    ASSERT_TRUE(vc->ccButton()->tap());
    runUntilIdle();
    // The installed model had two sections, yet the recorder sees 0 with the spinner on and the
    // loading label set. So the type, an empty model and the loading state are all in place before
    // the delegate is asked to load. The 1 is the enum value of closedCaptions.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"load 1 sections 0 spinning label Loading list",
                                                         "load 1 sections 0 spinning label Loading list"}));
    EXPECT_EQ(selectedButtons(), (std::vector<std::shared_ptr<ui::Button>>{vc->ccButton()}));
    // One title comes from opening and one from each tap, the repeated tap included.
    EXPECT_EQ(screenViewTitles(), (std::vector<std::string>{"Programs A-Z", "Programs A-Z (Closed Captioned)",
                                                            "Programs A-Z (Closed Captioned)"}))
        << "each names the new list before it loads";
}

TEST_F(AZScreen, OneScreenViewPerAppearance) {
    open(Type::audioDescriptions);
    // Covering the screen and popping back makes it appear a second time without a new selection.
    // The queue is pumped after each move so that a queued screen view is posted before the next
    // step. The plain controller on top adds no title to the list.
    nav->pushViewController(ui::ViewController::create(), false);
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(screenViewTitles(), (std::vector<std::string>{"Programs A-Z (Audio Descriptions)",
                                                            "Programs A-Z (Audio Descriptions)"}));
}

TEST_F(AZScreen, AListWithSectionsStopsTheSpinnerAndClearsTheLabel) {
    open(Type::allPrograms);
    install(model(Type::allPrograms));
    EXPECT_FALSE(vc->activityIndicatorView()->isAnimating());
    EXPECT_TRUE(vc->activityIndicatorView()->isHidden());
    // The label is set to an empty string, not removed, so a comparison with nullopt would fail
    // here.
    EXPECT_EQ(vc->tableView()->accessibilityLabel(), std::optional<std::string>(""));
    EXPECT_TRUE(vc->activityIndicatorView()->accessibilityElementsHidden());
}

// Mended: an empty list that answered no longer spins and reads "Loading list" for ever.
TEST_F(AZScreen, AnEmptyListThatAnsweredEndsTheLoadingState) {
    open(Type::allPrograms);
    // A model with no groups has as many sections as the screen had while loading. The end of
    // loading therefore cannot be read from the section count; installing the model is what counts
    // as the answer.
    install(model(Type::allPrograms, {}));
    EXPECT_EQ(vc->tableView()->numberOfSections(), 0u);
    EXPECT_FALSE(vc->activityIndicatorView()->isAnimating());
    EXPECT_EQ(vc->tableView()->accessibilityLabel(), std::optional<std::string>(""));
    // The checks after this tap run without pumping the queue, so the loading state has to be
    // restored inside the tap itself.
    ASSERT_TRUE(vc->allProgramsButton()->tap());
    EXPECT_TRUE(vc->activityIndicatorView()->isAnimating()) << "a new selection loads again";
    EXPECT_EQ(vc->tableView()->accessibilityLabel(), std::optional<std::string>("Loading list"));
}

TEST_F(AZScreen, AModelSetBeforeTheViewLoadsIsShownWhenItDoes) {
    // Built by hand because open would put the controller on screen at once, and the model has to
    // arrive while there is no view yet.
    vc = VelkShowIndexAZViewController::create(Type::allPrograms);
    vc->setViewModel(model(Type::allPrograms));
    // Setting a model must not force the view to load. The model is kept and applied when show
    // brings the view up.
    EXPECT_FALSE(vc->isViewLoaded());
    nav = show(vc);
    EXPECT_EQ(vc->tableView()->numberOfSections(), 2u);
    EXPECT_FALSE(vc->activityIndicatorView()->isAnimating());
}

// ---- the table

TEST_F(AZScreen, HeadersAreUpperCasedAndTheIndexAsDelivered) {
    open(Type::allPrograms);
    install(model(Type::allPrograms));
    auto& table = *vc->tableView();
    // The order is by code point, "B" (0x42) before "a" (0x61); an order that ignored case would
    // put "a" first. The index shows the delivered "a", while the header of the same section,
    // checked below, reads "A".
    EXPECT_EQ(table.sectionIndexTitles(), (std::optional<std::vector<std::string>>{{"B", "a"}}));
    auto header = std::dynamic_pointer_cast<VelkShowIndexAZHeaderCell>(table.headerView(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), std::optional<std::string>("A"));
    EXPECT_TRUE(header->titleLabel()->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    auto row = std::dynamic_pointer_cast<VelkShowIndexAZCell>(table.cellForRow(IndexPath::forRow(0, 1)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel()->text(), std::optional<std::string>("Arc"));
    EXPECT_EQ(row->selectionStyle, ui::TableViewCellSelectionStyle::none);
    EXPECT_EQ(table.backgroundColor(), UIColor::tovixGrey());
    EXPECT_EQ(table.sectionIndexColor, VelkBrandTheme(VelkBrandTheme::defaultTheme).accentColor());
}

// One tap: which list is shown, which row is tapped and the exact calls that must follow.
struct RowTapCase {
    // Becomes the last part of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    std::string name;
    Type list;
    // IndexPath::forRow takes the row first and the section second: forRow(0, 1) is the first row
    // of section 1.
    IndexPath row;
    std::vector<std::string> calls;
};
// Found by googletest through the argument's namespace, so it has to stay beside the type.
// Failures then print the case name and not the raw bytes of the struct.
void PrintTo(const RowTapCase& c, std::ostream* os) { *os << c.name; }

class RowTaps : public AZScreen, public ::testing::WithParamInterface<RowTapCase> {};

TEST_P(RowTaps, ARowAsksForWhatItStandsFor) {
    const auto& c = GetParam();
    open(c.list);
    install(model(c.list));
    // Drops whatever opening and installing may have recorded, so the comparison covers the tap
    // alone.
    delegate->calls.clear();
    vc->tableView()->tapRow(c.row);
    EXPECT_EQ(delegate->calls, c.calls);
    EXPECT_FALSE(vc->tableView()->indexPathForSelectedRow()) << "deselected";
}

// The first and third cases tap the same index path. On the audio-description list section 0 is
// the information row and asks for help; on closed captions it is the first group and navigates.
// The second case reaches that same show in section 1, because the information section pushes it
// down.
INSTANTIATE_TEST_SUITE_P(
    ShowIndexAZ, RowTaps,
    ::testing::Values(RowTapCase{"TheInformationRowAsksForTheHelp", Type::audioDescriptions, IndexPath::forRow(0, 0),
                                 {"help"}},
                      RowTapCase{"AnAudioDescriptionProgrammeNavigates", Type::audioDescriptions,
                                 IndexPath::forRow(0, 1), {"navigate /show/Big Night"}},
                      RowTapCase{"TheSameRowOnAnotherListNavigates", Type::closedCaptions, IndexPath::forRow(0, 0),
                                 {"navigate /show/Big Night"}}),
    [](const ::testing::TestParamInfo<RowTapCase>& info) { return info.param.name; });

TEST_F(AZScreen, TheAudioDescriptionListShowsTheInformationRowUnderAnEmptyHeader) {
    open(Type::audioDescriptions);
    install(model(Type::audioDescriptions));
    auto& table = *vc->tableView();
    // The information section contributes an empty title, which keeps the index in step with the
    // sections: three titles for three sections, so "B" still stands for section 1.
    EXPECT_EQ(table.sectionIndexTitles(), (std::optional<std::vector<std::string>>{{"", "B", "a"}}));
    auto info = std::dynamic_pointer_cast<VelkShowIndexAZAudioDescCell>(table.cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->titleLabel()->text(), std::optional<std::string>("Audio Descriptions"));
    auto header = std::dynamic_pointer_cast<VelkShowIndexAZHeaderCell>(table.headerView(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), std::optional<std::string>(""));
}

// ---- the banner

TEST_F(AZScreen, ALoadedAlertShowsTheBannerOnTheClockAndADismissalHidesItAtOnce) {
    open(Type::allPrograms);
    auto vm = model(Type::allPrograms);
    // The alert is put into the model before install, so the banner has to appear as part of
    // taking over the model and not through a separate update.
    vm->updateProductAlert(alert7());
    // Clears animations recorded by opening, so that those read after install belong to showing
    // the banner.
    ui::ViewAnimation::clearRecords();
    install(vm);
    EXPECT_FALSE(vc->alertView()->isHidden()) << "installing a model refreshes the banner";
    // An assertion and not an expectation, because back() on an empty vector below would be
    // undefined.
    ASSERT_FALSE(ui::ViewAnimation::records().empty());
    EXPECT_EQ(ui::ViewAnimation::records().back().duration, 0.25);
    EXPECT_EQ(vc->alertView()->titleLabel()->text(), std::optional<std::string>("Harbour Lights returns"));

    std::vector<std::string> dismissed;
    // The callback writes to dismissed by reference, so that vector has to outlive the
    // observation. It is registered after the banner is up and before the tap, and so collects the
    // posts the dismissal causes.
    auto token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string("DidDismissProductAlert"), [&](const platform::notifications::Notification& n) {
            const auto* id = n.userInfo.find("productAlertId");
            dismissed.push_back(id && id->asString() ? *id->asString() : "<none>");
        });
    ASSERT_TRUE(vc->alertView()->expandCollapseButton()->tap()) << "\"Dismiss\" is in the expanded part";
    // Expanding may leave records of its own. Clearing them here means the empty check below
    // speaks for the dismissal alone.
    ui::ViewAnimation::clearRecords();
    ASSERT_TRUE(vc->alertView()->dismissButton()->tap());
    EXPECT_TRUE(vc->alertView()->isHidden());
    EXPECT_TRUE(ui::ViewAnimation::records().empty()) << "no animation";
    // Hiding the banner is not enough: the id also has to be stored as dismissed and announced, so
    // that other screens showing the same alert can react.
    EXPECT_TRUE(VelkLocalStorage::shared()->hasDismissedAlertId("7"));
    EXPECT_EQ(dismissed, (std::vector<std::string>{"7"})) << "mended: the id-carrying dismissal is posted once";
}

TEST_F(AZScreen, ADismissalElsewhereHidesTheBannerWithTheSameId) {
    open(Type::allPrograms);
    auto vm = model(Type::allPrograms);
    vm->updateProductAlert(alert7());
    install(vm);
    // Posts straight to the centre, without touching this screen's banner, as a dismissal on
    // another screen would arrive. The same map is used twice, with the id replaced in between.
    platform::AnyMap info;
    info.set("productAlertId", platform::AnyValue(std::string("8")));
    platform::notifications::NotificationCenter::defaultCenter()->post("DidDismissProductAlert", nullptr, info);
    // The screen must compare ids: "8" does not match the shown "7", so the banner stays. The
    // second post with "7" hides it, and as the queue is not pumped in between, that has to happen
    // while the post is delivered.
    EXPECT_FALSE(vc->alertView()->isHidden()) << "another alert's dismissal";
    info.set("productAlertId", platform::AnyValue(std::string("7")));
    platform::notifications::NotificationCenter::defaultCenter()->post("DidDismissProductAlert", nullptr, info);
    EXPECT_TRUE(vc->alertView()->isHidden());
}

TEST_F(AZScreen, ExpandingFlipsTheCollapsedStateAndANewModelStartsCollapsed) {
    open(Type::allPrograms);
    auto vm = model(Type::allPrograms);
    vm->updateProductAlert(alert7());
    install(vm);
    EXPECT_TRUE(vc->alertView()->isCollapsed());
    ASSERT_TRUE(vc->alertView()->expandCollapseButton()->tap());
    // The collapsed flag is kept in the view model: the tap flips it there, and the banner follows
    // it. Checking both catches a banner that expands without telling its model.
    EXPECT_FALSE(vm->isProductAlertCollapsed());
    EXPECT_FALSE(vc->alertView()->isCollapsed());
    // This model carries the same alert id as the first. The banner starts collapsed again, so the
    // expanded state goes with the model and is not remembered per alert.
    auto next = model(Type::allPrograms);
    next->updateProductAlert(alert7());
    install(next);
    EXPECT_TRUE(vc->alertView()->isCollapsed());
}

// ---- the list selector

TEST_F(AZScreen, WithAudioDescriptionsThreeTabsReadInOrder) {
    open(Type::allPrograms);
    EXPECT_FALSE(vc->audioDescriptionContainer()->isHidden());
    // Position and count are part of the spoken label, so the labels depend on how many tabs are
    // visible; with the audio-description tab hidden they read "of 2".
    EXPECT_EQ(vc->allProgramsButton()->accessibilityLabel(), std::optional<std::string>("All Programs, tab 1 of 3"));
    EXPECT_EQ(vc->audioDescriptionButton()->accessibilityLabel(),
              std::optional<std::string>("Audio Descriptions, tab 2 of 3"));
    EXPECT_EQ(vc->ccButton()->accessibilityLabel(), std::optional<std::string>("Closed Captions, tab 3 of 3"));
    EXPECT_EQ(selectedButtons(), (std::vector<std::shared_ptr<ui::Button>>{vc->allProgramsButton()}));
    const VelkBrandTheme theme(VelkBrandTheme::defaultTheme);
    // The selected tab is marked twice, by its grey container and by an accent-coloured strip. The
    // others get a half-transparent container and a clear strip, so moving the selection has to
    // repaint the old tab as well as the new one.
    EXPECT_EQ(vc->allProgramsContainer()->backgroundColor(), UIColor::tovixGrey());
    EXPECT_EQ(vc->allProgramsHighlightStripView()->backgroundColor(), theme.accentColor());
    EXPECT_EQ(vc->ccContainer()->backgroundColor(), alpha(UIColor::fromHexString("#2F2F2F"), 0.5));
    EXPECT_EQ(vc->ccHighlightStripView()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(vc->ccButton()->backgroundColor(), ui::Color::clear());
    // No pump follows, so both the selected trait and the strips have to change within the tap.
    ASSERT_TRUE(vc->audioDescriptionButton()->tap());
    EXPECT_EQ(selectedButtons(), (std::vector<std::shared_ptr<ui::Button>>{vc->audioDescriptionButton()}));
    EXPECT_EQ(vc->adHighlightStripView()->backgroundColor(), theme.accentColor());
    EXPECT_EQ(vc->allProgramsHighlightStripView()->backgroundColor(), ui::Color::clear());
}

// The audio-description features off while the view loads.
class AZScreenWithoutAudioDescriptions : public AZScreen {
protected:
    // The switches come after the base SetUp, which creates the core scope, and before a test
    // calls open, so the view is built with the feature already off.
    void SetUp() override {
        AZScreen::SetUp();
        coretest::setRunningTests(false);
        VelkConfig::shared()->setVelkRemoteConfigurable(nullptr);
    }
    void TearDown() override {
        // Turned back on before the base TearDown, which still drains the main queue, so work left
        // over from the test runs under the usual flag.
        coretest::setRunningTests(true);
        AZScreen::TearDown();
    }
};

TEST_F(AZScreenWithoutAudioDescriptions, TheAudioDescriptionTabIsHiddenAndClosedCaptionsIsTwoOfTwo) {
    // States the precondition: if the two switches in SetUp stopped turning the feature off, the
    // test would end here and not in misleading label failures.
    ASSERT_FALSE(VelkConfig::shared()->audioDescriptionEnabled());
    open(Type::allPrograms);
    EXPECT_TRUE(vc->audioDescriptionContainer()->isHidden());
    EXPECT_EQ(vc->allProgramsButton()->accessibilityLabel(), std::optional<std::string>("All Programs, tab 1 of 2"));
    EXPECT_EQ(vc->ccButton()->accessibilityLabel(), std::optional<std::string>("Closed Captions, tab 2 of 2"));
    ASSERT_TRUE(vc->ccButton()->tap());
    EXPECT_EQ(selectedButtons(), (std::vector<std::shared_ptr<ui::Button>>{vc->ccButton()}));
    // A row wider than its view: the list without a tab paints none and scrolls nowhere.
    vc->scrollView()->setContentSize(ui::Size{900, 56});
    // A starting offset other than 0, so that both a scroll to some tab and a reset to the start
    // would be noticed.
    vc->scrollView()->setContentOffset(ui::Point{40, 0});
    // Selects the list whose tab is hidden. The type is still accepted, but there is no visible
    // tab to mark or to bring into view.
    vc->setShowIndexType(Type::audioDescriptions);
    EXPECT_TRUE(selectedButtons().empty());
    EXPECT_EQ(vc->scrollView()->contentOffset().x, 40);
}

TEST_F(AZScreen, ARowWiderThanItsViewScrollsTheSelectedTabIntoView) {
    open(Type::allPrograms);
    auto& row = *vc->scrollView();
    const double width = row.bounds().size.width;
    // The content size is set by hand, which makes the row scrollable whatever the real titles
    // measure. The largest offset is content width less view width, here exactly 300, and the last
    // tab has to stop there.
    row.setContentSize(ui::Size{width + 300, 56});
    vc->setShowIndexType(Type::closedCaptions);
    EXPECT_EQ(row.contentOffset().x, 300) << "the far end";
    vc->setShowIndexType(Type::audioDescriptions);
    // The tab starts where the first one ends, and centring it leaves half of the remaining view
    // width on either side. With tabs 150 wide in a 375-point view that would be 150 - (375 - 150)
    // / 2 = 37.5.
    const double expected = vc->allProgramsContainer()->frame().size.width -
                            (width - vc->audioDescriptionContainer()->bounds().size.width) / 2;
    EXPECT_EQ(row.contentOffset().x, expected) << "the middle tab centred";
    vc->setShowIndexType(Type::allPrograms);
    EXPECT_EQ(row.contentOffset().x, 0);
    // Content as wide as the view leaves nothing to scroll, so even the last tab must keep the
    // offset at 0.
    row.setContentSize(ui::Size{width, 56});
    row.setContentOffset(ui::Point{0, 0});
    vc->setShowIndexType(Type::closedCaptions);
    EXPECT_EQ(row.contentOffset().x, 0) << "a row that fits never scrolls";
}

// Labels measure 10 points a character and 20 a line; a button fits its label and 8 more.
class AZScreenMeasured : public AZScreen {
protected:
    void SetUp() override {
        AZScreen::SetUp();
        // Replaces text measurement with fixed numbers, so the expected breaks and heights do not
        // depend on installed fonts. It has to be in place before open, because the tabs are
        // measured when the view is laid out.
        measurer_.emplace(ui::tests::scopedDefaultSizeMeasurer([](const ui::View& view, ui::Size fitting) -> std::optional<ui::Size> {
            if (auto label = dynamic_cast<const ui::Label*>(&view)) {
                // Prefers the attributed text when there is one and falls back to the plain text;
                // a label with neither measures as an empty line, 0 by 20.
                std::string text = label->attributedText() ? platform::fromUtf16(label->attributedText()->string())
                                                           : label->text().value_or("");
                // The width follows the longest line and the height the number of lines. "All
                // Programs" has 12 characters on one line and gives 120 by 20; "All\nPrograms" has
                // 8 in its longest line and gives 80 by 40. The loop counts bytes, which equals
                // characters for these ASCII titles.
                std::size_t lines = 1, longest = 0, run = 0;
                for (char c : text) {
                    if (c == '\n') {
                        ++lines;
                        run = 0;
                    } else
                        longest = std::max(longest, ++run);
                }
                return ui::Size{10.0 * static_cast<double>(longest), 20.0 * static_cast<double>(lines)};
            }
            if (dynamic_cast<const ui::Button*>(&view))
                return ui::Size{fitting.width, fitting.height + 8};
            return std::nullopt;
        }));
    }
    void TearDown() override {
        // Removed before the base TearDown, the reverse of SetUp, so the replacement does not
        // outlast the part of the fixture it was installed over.
        measurer_.reset();
        AZScreen::TearDown();
    }
    // Optional so that it can start after the base SetUp and end before the base TearDown, and not
    // with the fixture object.
    std::optional<ui::tests::ScopedSizeMeasurer> measurer_;
    // Reads the title in either form, attributed first, so the tests do not depend on which one
    // the screen uses. A button without a title gives an empty string.
    std::string titleOf(const std::shared_ptr<ui::Button>& button) const {
        auto text = button->attributedTitle(ui::ControlState::normal());
        return text ? platform::fromUtf16(text->string()) : button->title(ui::ControlState::normal()).value_or("");
    }
    // Looks for the row height among the active constraints of the first tab's button and returns
    // the first height it meets. -1 cannot equal an expected height, so a missing constraint fails
    // the comparison.
    double rowHeightConstant() const {
        for (const auto& c : ui::LayoutConstraint::activeConstraintsOf(*vc->allProgramsButton()))
            if (c->firstAttribute() == ui::LayoutAttribute::height)
                return c->constant();
        return -1;
    }
};

TEST_F(AZScreenMeasured, TitlesThatReachTheirShareBreakAtEverySpaceAndTheRowFitsTheTallest) {
    // 375 points for three tabs: 125 each; "All Programs" is 120 + 20.
    open(Type::allPrograms);
    // 140 is more than the share of 125, so this title breaks. The other two are longer still, 180
    // + 20 and 150 + 20, and break at their space too.
    EXPECT_EQ(titleOf(vc->allProgramsButton()), "All\nPrograms");
    EXPECT_EQ(titleOf(vc->audioDescriptionButton()), "Audio\nDescriptions");
    EXPECT_EQ(titleOf(vc->ccButton()), "Closed\nCaptions");
    EXPECT_EQ(rowHeightConstant(), 40 + 8 + 28) << "two lines, the button's fit, 28 more";
}

TEST_F(AZScreenMeasured, TitlesThatFitKeepOneLine) {
    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    const double width = ui::Environment::shared()->windowFrame().size.width;
    // Each tab's share is a third of this width. At 768 points, for example, it would be 256, well
    // above the 200 that the longest title needs.
    ASSERT_GE(width, 600);
    // The base SetUp made the window 375 points wide, so it needs the tablet's frame before open
    // lays out the tabs; otherwise the titles would break as on a phone.
    window->setFrame(ui::Environment::shared()->windowFrame());
    open(Type::allPrograms);
    EXPECT_EQ(titleOf(vc->audioDescriptionButton()), "Audio Descriptions") << "180 + 20 below a third of " << width;
    // One line of 20, the button's 8 and 28 more make 56, against 76 when the titles take two
    // lines.
    EXPECT_EQ(rowHeightConstant(), 20 + 8 + 28);
}

// ---- cells

TEST_F(AZScreen, TheInformationRowReadsItsThreeTextsAndGrowsItsLogoAtAccessibilitySizes) {
    // The cell is taken straight from the layout factory without opening the screen, so its layout
    // has to be registered first; the base fixture registers those of the banner and the
    // controller.
    registerVelkShowIndexAZCellLayouts();
    auto cell = std::dynamic_pointer_cast<VelkShowIndexAZAudioDescCell>(
        ui::LayoutFactories::firstView("VelkShowIndexAZAudioDescCell", nullptr));
    ASSERT_TRUE(cell);
    cell->refreshCell();
    EXPECT_EQ(cell->descriptionLabel()->text(),
              std::optional<std::string>("Audio Description is an audio track that narrates visual representations on "
                                         "screen. Find out more in"));
    EXPECT_EQ(cell->faqLabel()->text(), std::optional<std::string>("Support & FAQ - Audio Descriptions"));
    EXPECT_EQ(cell->faqLabel()->textColor(), VelkBrandTheme(VelkBrandTheme::defaultTheme).accentColor());
    EXPECT_FALSE(cell->adLogoImageView()->isHidden()) << "our own ADLogo";
    // Grouping stays off and the three labels are listed explicitly, so VoiceOver can stop at each
    // text in reading order: title, description, support link.
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
    auto elements = cell->accessibilityElements();
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 3u);
    // Compares identity, not text. The label is cast to the element base first so that both sides
    // are pointers of the same type.
    EXPECT_EQ((*elements)[0].get(), static_cast<ui::AccessibilityElement*>(cell->titleLabel().get()));
    EXPECT_EQ((*elements)[1].get(), static_cast<ui::AccessibilityElement*>(cell->descriptionLabel().get()));
    EXPECT_EQ((*elements)[2].get(), static_cast<ui::AccessibilityElement*>(cell->faqLabel().get()));
    // The constant from the layout, read before any refresh, is the yardstick for the check that
    // an ordinary text size leaves it alone.
    const double ordinary = cell->audioDescriptionImageViewWidthConstraint()->constant();
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell));
    EXPECT_EQ(cell->audioDescriptionImageViewWidthConstraint()->constant(), ordinary) << "ordinary sizes change nothing";
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::accessibilityExtraLarge);
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell));
    EXPECT_EQ(cell->audioDescriptionImageViewWidthConstraint()->constant(), 50);
    EXPECT_EQ(cell->audioDescriptionImageViewHeightConstraint()->constant(), 50);
    EXPECT_EQ(cell->titleLabel()->numberOfLines(), 2);
    EXPECT_TRUE(cell->titleLabel()->adjustsFontSizeToFitWidth());
    // Going back to an ordinary size leaves the width at 50 and does not restore the value held in
    // ordinary, so this refresh cannot be relied on to reset a cell that was enlarged.
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::large);
    cell->refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(cell));
    EXPECT_EQ(cell->audioDescriptionImageViewWidthConstraint()->constant(), 50) << "not undone";
}

TEST_F(AZScreen, AProgrammeRowAndAHeaderPaintTheSameGrey) {
    registerVelkShowIndexAZCellLayouts();
    auto row = std::dynamic_pointer_cast<VelkShowIndexAZCell>(ui::LayoutFactories::firstView("VelkShowIndexAZCell", nullptr));
    auto header = std::dynamic_pointer_cast<VelkShowIndexAZHeaderCell>(
        ui::LayoutFactories::firstView("VelkShowIndexAZHeaderCell", nullptr));
    ASSERT_TRUE(row && header);
    row->refreshTitle("Arc");
    header->refreshTitle("A");
    // The two cells paint different views, the row its content view and the header its own
    // background view, so a change of colour has to be made in both places.
    EXPECT_EQ(row->contentView()->backgroundColor(), UIColor::tovixGrey());
    EXPECT_EQ(header->bkgView()->backgroundColor(), UIColor::tovixGrey());
    EXPECT_EQ(row->separatorView()->backgroundColor(), UIColor::tovixWhite15());
    // Only the letter headers carry the header trait. If rows had it too, VoiceOver's heading
    // navigation would stop at the programmes and no longer jump from letter to letter.
    EXPECT_FALSE(row->titleLabel()->accessibilityTraits().contains(ui::AccessibilityTraits::header()));
    // Written out as literals and not derived from the class names, so a changed identifier is
    // noticed here.
    EXPECT_EQ(VelkShowIndexAZCell::reuseIdentifier(), "VelkShowIndexAZCell_Id");
    EXPECT_EQ(VelkShowIndexAZHeaderCell::reuseIdentifier(), "VelkShowIndexAZHeaderCell_Id");
    EXPECT_EQ(VelkShowIndexAZAudioDescCell::reuseIdentifier(), "VelkShowIndexAZAudioDescCell_Id");
}

} // namespace
} // namespace show_index_az_screen_tests
