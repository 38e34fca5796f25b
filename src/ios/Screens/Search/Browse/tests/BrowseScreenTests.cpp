// The browse page as a viewer meets it: made from the menu holder, shown in a window, tapped,
// dragged and turned, read back from the tree and from what it asked the image cache for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/AccessibilityTraits.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseCells.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseViewController.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"
#include "src/ios/Screens/Search/Browse/tests/BrowseMenuEntries.hpp"

namespace browse_screen_tests {
namespace {

namespace ui = platform::ui;
using browsetest::entry;
using browsetest::group;
using restkit::NavigationMainMenuItem;
using restkit::NavigationMainMenuItemImage;
using tovix::VelkBrowseCategoryCell;
using tovix::VelkBrowseChannelCell;
using tovix::VelkBrowseHeaderView;
using tovix::VelkBrowseLayout;
using tovix::VelkBrowseViewController;
using ui::IndexPath;

std::vector<NavigationMainMenuItemImage> logo(const std::string& url) {
    return {{"logoUrl", "http://img/menu.png", std::nullopt}, {"logo", url, std::nullopt}};
}

// Each entry carries one case: "home" lies outside both groups, the second "channels" group must
// be passed over, "two" has no image named "logo", "three" has a logo but no path, and "untitled"
// has a path but no title. The index paths in the tables below count on this order: channels are
// section 0, items 0 to 2, and categories section 1, items 0 and 1.
std::vector<NavigationMainMenuItem> sampleMenu() {
    return {entry("home", "Home", "/home"),
            group("channels", {entry("one", "One", "/channel/one", logo("http://img/one.png")),
                               entry("two", "Two", "/channel/two",
                                     std::vector<NavigationMainMenuItemImage>{{"logoUrl", "http://img/two.png", {}}}),
                               entry("three", "Three", std::nullopt, logo("http://img/three.png"))}),
            group("channels", {entry("later", "Later", "/channel/later")}),
            group("categories", {entry("drama", "Drama", "/category/drama"), entry("untitled", std::nullopt, "/x")})};
}

// Both callbacks append to one list, so a test can compare the order between them as well as their
// number.
class RecordingDelegate final : public tovix::VelkBrowseViewControllerDelegate {
public:
    std::vector<std::string> calls;
    void browseViewControllerDidTap(const tovix::VelkLink& link) override { calls.push_back("link " + link.path); }
    void browseViewRequestDismissKeyboard() override { calls.push_back("dismiss keyboard"); }
};

// Holds one screen, its window and the two recorders. A test changes the menu holder first if it
// needs another menu, then calls show(), and only then reads cells, since the screen takes its
// entries when it is created.
class BrowseScreen : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Installed before a test creates its screen, so the logo loads land in images and not in
        // a real downloader.
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(images));
        tovix::VelkMainMenuItemHolder::shared()->items = sampleMenu();
    }
    void TearDown() override {
        // The window and the screen go while the recording downloader is still installed. The menu
        // holder is shared by the whole process, so its entries are cleared or they would carry
        // over into the next test.
        window.reset();
        screen.reset();
        tovix::VelkMainMenuItemHolder::shared()->items.clear();
        imagesScope_.reset();
        UiTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    // The screen as the app's window's root, laid out.
    void show(ui::EnvironmentPreset preset = ui::EnvironmentPreset::phonePortrait, double width = 375) {
        auto metrics = ui::EnvironmentMetrics::of(preset);
        // Just the window's width departs from the preset here; the screen bounds keep the
        // preset's size, whereas resize() changes both.
        metrics.windowFrame.size.width = width;
        ui::Environment::shared()->apply(metrics);
        // A screen the test made earlier is kept, which lets a test change the menu between
        // creation and display.
        if (!screen)
            screen = VelkBrowseViewController::create();
        screen->delegate = delegate;
        window = ui::Window::create(ui::Environment::shared()->windowFrame());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Lets the pending layout and reload work finish, so that the cells exist when the test
        // reads them.
        runUntilIdle();
    }
    void resize(double width) {
        // Starts from the metrics in force, so a width change leaves the preset's other values and
        // an earlier text size alone.
        auto metrics = ui::Environment::shared()->metrics();
        metrics.windowFrame.size.width = width;
        metrics.screenBounds.size.width = width;
        ui::Environment::shared()->apply(metrics);
        runUntilIdle();
    }
    std::shared_ptr<ui::CollectionViewCell> cell(IndexPath path) { return screen->collectionView()->cellForItem(path); }
    std::shared_ptr<VelkBrowseCategoryCell> category(std::size_t item) {
        // Null both when no cell is there and when the cell is of another class, so a test that
        // dereferences the result also relies on the tile's type.
        return std::dynamic_pointer_cast<VelkBrowseCategoryCell>(cell(IndexPath::forItem(item, 1)));
    }
    std::shared_ptr<VelkBrowseChannelCell> channel(std::size_t item) {
        return std::dynamic_pointer_cast<VelkBrowseChannelCell>(cell(IndexPath::forItem(item, 0)));
    }
    // The logo loads still running (a reconfigured tile replaces its own).
    std::vector<std::string> requestedLogos() const {
        // Addresses come in the order they were requested. Cancelled loads are left out, or a tile
        // configured twice would list its logo twice.
        std::vector<std::string> urls;
        for (const auto& r : images->requests())
            if (!r.token->isCancelled())
                urls.push_back(r.token->url().absoluteString());
        return urls;
    }

    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<VelkBrowseViewController> screen;
    std::shared_ptr<ui::Window> window;
};

// ---- content

TEST_F(BrowseScreen, ShowsTheMenuAsItStoodWhenTheScreenWasMade) {
    // Created while the holder still has the sample menu; show() then keeps this screen. Had it
    // read the holder at display time, the sections would count 1 and 0 items instead of 3 and 2.
    screen = VelkBrowseViewController::create();
    tovix::VelkMainMenuItemHolder::shared()->items = {group("channels", {entry("new", "New", "/channel/new")})};
    show();
    auto collection = screen->collectionView();
    EXPECT_EQ(collection->numberOfSections(), 2u);
    EXPECT_EQ(collection->numberOfItems(0), 3u) << "the first \"channels\" entry, as it stood";
    EXPECT_EQ(collection->numberOfItems(1), 2u);
    EXPECT_EQ(requestedLogos(), (std::vector<std::string>{"http://img/one.png", "http://img/three.png"}))
        << "only images named exactly \"logo\"; the tile without one asks for nothing";
    EXPECT_FALSE(channel(1)->imageURL());
}

TEST_F(BrowseScreen, TheHeaderReadsBrowseAsAHeaderAboveTheChannels) {
    show();
    // The cast fails for a missing view as well as for one of another class, so the assertion
    // below covers both.
    auto header = std::dynamic_pointer_cast<VelkBrowseHeaderView>(
        screen->collectionView()->supplementaryView(ui::CollectionView::elementKindSectionHeader, IndexPath::forItem(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), "Browse");
    EXPECT_EQ(header->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::headlineSmall);
    EXPECT_EQ(header->titleLabel()->textColor(), ui::Color::white());
    EXPECT_EQ(header->titleLabel()->accessibilityTraits(), ui::AccessibilityTraits::header());
    EXPECT_EQ(header->frame(), (ui::Rect{0, 0, 375 - 32, 80})) << "the collection's width less its insets, 80 high";
    EXPECT_FALSE(screen->collectionView()->supplementaryView(ui::CollectionView::elementKindSectionHeader,
                                                             IndexPath::forItem(0, 1)))
        << "only section 0 has a header";
    EXPECT_FALSE(screen->collectionView()->supplementaryView(ui::CollectionView::elementKindSectionFooter,
                                                             IndexPath::forItem(0, 0)));
}

TEST_F(BrowseScreen, AnEmptyMenuShowsNoHeader) {
    // A leaf alone gives neither group, so both sections are empty. The replacement has to come
    // before show(), which creates the screen.
    tovix::VelkMainMenuItemHolder::shared()->items = {entry("home", "Home", "/home")};
    show();
    EXPECT_EQ(screen->collectionView()->numberOfItems(0), 0u);
    EXPECT_FALSE(screen->collectionView()->supplementaryView(ui::CollectionView::elementKindSectionHeader,
                                                             IndexPath::forItem(0, 0)));
}

TEST_F(BrowseScreen, SupplementaryKindsGiveTheHeaderViewOrAPlainView) {
    show();
    auto collection = screen->collectionView();
    const auto& model = screen->viewModel();
    // Asks the view model directly, because the layout gives the footer no size and the collection
    // view therefore never shows one. Section 1 is used to show that the kind decides the class,
    // not the section.
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkBrowseHeaderView>(model.viewForSupplimentary(
        *collection, ui::CollectionView::elementKindSectionFooter, IndexPath::forItem(0, 1), VelkBrowseLayout::mobile)))
        << "the footer kind dequeues the header view too";
    // A kind that is neither header nor footer still has to yield a view, just not the header's
    // class.
    auto other = model.viewForSupplimentary(*collection, "other", IndexPath::forItem(0, 0), VelkBrowseLayout::mobile);
    ASSERT_TRUE(other);
    EXPECT_FALSE(std::dynamic_pointer_cast<VelkBrowseHeaderView>(other));
}

// A row fills either logo or title, according to its section; the test reads the one that fits the
// cell's class.
struct TileRow {
    const char* name;
    IndexPath path;
    std::optional<std::string> label;
    std::string id;
    std::optional<std::string> logo;  // channels
    std::optional<std::string> title; // categories
};

class BrowseTiles : public BrowseScreen, public ::testing::WithParamInterface<TileRow> {};

TEST_P(BrowseTiles, CarryTheirLabelIdButtonTraitAndContent) {
    const auto& row = GetParam();
    show();
    // The generic cell comes first because label, identifier and traits are expected of both kinds
    // of tile; the casts further down handle what differs.
    auto tile = cell(row.path);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->accessibilityLabel(), row.label);
    EXPECT_EQ(tile->accessibilityIdentifier(), row.id);
    EXPECT_TRUE(tile->isAccessibilityElement());
    EXPECT_EQ(tile->accessibilityTraits(), ui::AccessibilityTraits::button()) << "exactly the button trait";
    if (auto channelTile = std::dynamic_pointer_cast<VelkBrowseChannelCell>(tile)) {
        // The address is turned into an optional string, so a channel without a logo compares
        // equal to the row's nullopt rather than being dereferenced.
        EXPECT_EQ(channelTile->imageURL() ? std::optional(channelTile->imageURL()->absoluteString()) : std::nullopt,
                  row.logo);
    } else {
        auto categoryTile = std::dynamic_pointer_cast<VelkBrowseCategoryCell>(tile);
        ASSERT_TRUE(categoryTile);
        EXPECT_EQ(categoryTile->titleLabel()->text(), row.title);
        EXPECT_EQ(categoryTile->titleLabel()->textColor(), ui::Color::white());
    }
}

// Identifiers count from 0 within their section, so "browse_channel_0" and "browse_category_0"
// both occur. The untitled category has no spoken label at all, while its visible title is an
// empty string: the two columns differ on purpose. Channels show a logo but are still spoken by
// their title.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrowseTiles,
    ::testing::Values(TileRow{"FirstChannel", IndexPath::forItem(0, 0), "One", "browse_channel_0", "http://img/one.png", {}},
                      TileRow{"ChannelWithoutLogo", IndexPath::forItem(1, 0), "Two", "browse_channel_1", std::nullopt, {}},
                      TileRow{"ThirdChannel", IndexPath::forItem(2, 0), "Three", "browse_channel_2", "http://img/three.png", {}},
                      TileRow{"FirstCategory", IndexPath::forItem(0, 1), "Drama", "browse_category_0", {}, "Drama"},
                      TileRow{"UntitledCategory", IndexPath::forItem(1, 1), std::nullopt, "browse_category_1", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowseScreen, TilesAreBuiltAsTheirLookWants) {
    show();
    auto logoTile = channel(0);
    ASSERT_TRUE(logoTile);
    auto image = logoTile->imageView();
    EXPECT_EQ(image->superview(), logoTile) << "on the cell itself, not its content view";
    // The frame is compared with the cell's bounds, not its frame, since the image is laid out in
    // the cell's own coordinates.
    EXPECT_EQ(image->frame(), logoTile->bounds());
    EXPECT_EQ(image->contentMode(), ui::ContentMode::scaleAspectFill);
    EXPECT_EQ(image->layer()->cornerRadius(), 3);
    EXPECT_TRUE(image->clipsToBounds());
    EXPECT_TRUE(image->accessibilityIgnoresInvertColors());

    auto nameTile = category(0);
    ASSERT_TRUE(nameTile);
    EXPECT_EQ(nameTile->titleLabel()->numberOfLines(), 0) << "long names wrap";
    auto rule = nameTile->rule();
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->backgroundColor(), plume::PlumePalette(plume::PlumePalette::charcoal).color());
}

// ---- layout

TEST_F(BrowseScreen, CategoryNamesFollowTheWidthClassAndATraitChangeReloads) {
    show();
    EXPECT_EQ(category(0)->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::utility);
    // The second category has no title, yet its tile keeps a text style of its own.
    EXPECT_EQ(category(1)->title()->second, plume::PlumeTextStyleName::utility);
    // The preset changes the width class and the window width together, so the new text style and
    // the new layout are both read after the same pass.
    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    runUntilIdle();
    EXPECT_EQ(category(0)->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::bodyBold);
    EXPECT_EQ(screen->layout(), VelkBrowseLayout::tabletPortrait) << "834 points: medium";
}

TEST_F(BrowseScreen, AnAccessibilityTextSizeMakesCategoryTilesTallerAndKeepsChannelsWide) {
    show();
    // Sets the baseline at the standard text size: the 168 expected further down is three times
    // this 56.
    ASSERT_EQ(category(0)->frame().size.height, 56);
    ui::Environment::shared()->setPreferredContentSizeCategory(ui::ContentSizeCategory::accessibilityExtraLarge);
    runUntilIdle();
    EXPECT_EQ(category(0)->frame().size.height, 168);
    // A tile is 166.5 wide at this width, and 166.5 × 9 / 16 = 93.65625, the same as before the
    // text size changed.
    EXPECT_NEAR(channel(0)->frame().size.height, 93.65625, 1e-9) << "16:9 whatever the text size";
}

struct WidthRow {
    const char* name;
    double width;
    VelkBrowseLayout layout;
    double inset;
    std::size_t channelsInFirstRow;
};

class BrowseScreenWidths : public BrowseScreen, public ::testing::WithParamInterface<WidthRow> {};

TEST_P(BrowseScreenWidths, ChooseTheLayoutAtLoadAndOnEveryTransition) {
    const auto& row = GetParam();
    // Seven channels are one more than the longest expected row, so a row of six is seen to wrap
    // instead of merely running out of entries.
    tovix::VelkMainMenuItemHolder::shared()->items = {
        group("channels", {entry("a", "A", "/a"), entry("b", "B", "/b"), entry("c", "C", "/c"), entry("d", "D", "/d"),
                           entry("e", "E", "/e"), entry("f", "F", "/f"), entry("g", "G", "/g")})};
    // Starts at 375 points in the mobile layout, so a tablet layout read after resize() must come
    // from the transition and not from loading.
    show(ui::EnvironmentPreset::tablet, 375);
    ASSERT_EQ(screen->layout(), VelkBrowseLayout::mobile);
    resize(row.width);
    EXPECT_EQ(screen->layout(), row.layout);
    EXPECT_EQ(screen->collectionView()->contentInset(), (ui::EdgeInsets{0, row.inset, 20, row.inset}));
    std::size_t inFirstRow = 0;
    // Tiles share a row when their top edges are equal. A channel whose cell is not on screen is
    // null and is skipped. At 550 points two tiles match the first one's y; at 1024 points six do.
    for (std::size_t i = 0; i < 7; ++i)
        if (auto tile = channel(i); tile && tile->frame().origin.y == channel(0)->frame().origin.y)
            ++inFirstRow;
    EXPECT_EQ(inFirstRow, row.channelsInFirstRow);
}

// 550 and 551 sit on either side of the switch from mobile to tabletPortrait: one more point
// doubles the side inset from 16 to 32 and takes the row from two tiles to three.
INSTANTIATE_TEST_SUITE_P(Rows, BrowseScreenWidths,
                         ::testing::Values(WidthRow{"Small550", 550, VelkBrowseLayout::mobile, 16, 2},
                                           WidthRow{"Small551", 551, VelkBrowseLayout::tabletPortrait, 32, 3},
                                           WidthRow{"Medium768", 768, VelkBrowseLayout::tabletPortrait, 32, 3},
                                           WidthRow{"Large1024", 1024, VelkBrowseLayout::tabletLandscape, 32, 6},
                                           WidthRow{"ExtraLarge1366", 1366, VelkBrowseLayout::tabletLandscape, 32, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowseScreen, ChannelTilesOnALandscapeTabletAreSixToARow) {
    show(ui::EnvironmentPreset::tablet, 1024);
    // Six tiles of 427 / 3 take 854 of the 960 points between the insets, which leaves 106 for the
    // five gaps. The height is 427 / 3 × 9 / 16 = 80.0625.
    EXPECT_NEAR(channel(0)->frame().size.width, 427.0 / 3, 1e-9);
    EXPECT_NEAR(channel(0)->frame().size.height, 80.0625, 1e-9);
}

TEST_F(BrowseScreen, EveryAssignmentReappliesTheInsetsAndReloads) {
    show();
    // Two marks are left for the assignment to wipe out: a text no entry has, and zero insets. The
    // layout assigned next is the one already in force, so a shortcut for equal values would leave
    // both in place.
    category(0)->titleLabel()->setText(std::string("scribbled"));
    screen->collectionView()->setContentInset({});
    screen->setLayout(VelkBrowseLayout::mobile);
    EXPECT_EQ(screen->collectionView()->contentInset(), (ui::EdgeInsets{0, 16, 20, 16})) << "at once";
    // The insets were checked before this call and the text comes after it, because the reload
    // needs a turn of the run loop.
    runUntilIdle();
    EXPECT_EQ(category(0)->titleLabel()->text(), "Drama") << "reloaded, the same layout too";
}

TEST_F(BrowseScreen, AWidthThatIsNoNumberOfPointsKeepsTheLayout) {
    show(ui::EnvironmentPreset::tablet, 1024);
    // With the insets zeroed, even an update that chose the same layout again would show, as it
    // would put back 32 at the sides.
    screen->collectionView()->setContentInset({});
    // One width for each way to fail: negative, not a number, infinite, and finite but far beyond
    // an integer's range.
    for (double width : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
        screen->updateLayout(width);
    EXPECT_EQ(screen->layout(), VelkBrowseLayout::tabletLandscape);
    EXPECT_EQ(screen->collectionView()->contentInset(), (ui::EdgeInsets{})) << "nothing applied";
}

// ---- the viewer's touches

struct TapRow {
    const char* name;
    IndexPath path;
    std::vector<std::string> calls;
};

class BrowseTaps : public BrowseScreen, public ::testing::WithParamInterface<TapRow> {};

TEST_P(BrowseTaps, ReportTheKeyboardRequestThenTheLink) {
    show();
    // Goes through the collection view's own selection, so the path from the tile to the delegate
    // is exercised as a whole.
    screen->collectionView()->tapItem(GetParam().path);
    EXPECT_EQ(delegate->calls, GetParam().calls);
}

// "three" has no path, so its tap ends after the keyboard request; the other two rows fix the
// order, request first and link second.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrowseTaps,
    ::testing::Values(TapRow{"Category", IndexPath::forItem(0, 1), {"dismiss keyboard", "link /category/drama"}},
                      TapRow{"Channel", IndexPath::forItem(0, 0), {"dismiss keyboard", "link /channel/one"}},
                      TapRow{"EntryWithoutPath", IndexPath::forItem(2, 0), {"dismiss keyboard"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowseScreen, ATapBesideTheTilesOnlyAsksForTheKeyboardToGo) {
    show();
    // A recognizer that cancelled touches would swallow the tap meant for a tile, and selecting an
    // entry would stop working.
    EXPECT_FALSE(screen->tapRecognizer()->cancelsTouchesInView());
    // The point lies below the tiles: the header's 80, two channel rows of 93.65625 and two
    // category rows of 56 add up to about 379, plus spacing.
    EXPECT_TRUE(screen->tapRecognizer()->tap(ui::Point{300, 700}));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"dismiss keyboard"}));
}

TEST_F(BrowseScreen, ADragAsksForTheKeyboardToGoOnce) {
    tovix::VelkMainMenuItemHolder::shared()->items = sampleMenu();
    show();
    // One drag in three moves must give a single request, so a report on each scroll step would
    // fail here.
    screen->collectionView()->drag({ui::Point{0, -40}, ui::Point{0, -40}, ui::Point{0, -40}});
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"dismiss keyboard"}));
}

TEST_F(BrowseScreen, WithoutADelegateNothingIsReported) {
    show();
    // The screen's reference and the fixture's are both dropped, so no delegate is left for the
    // tap and the drag to reach.
    screen->delegate.reset();
    delegate.reset();
    screen->collectionView()->tapItem(IndexPath::forItem(0, 1));
    screen->collectionView()->drag({ui::Point{0, -40}});
    // There is no recorder to read any more; getting here without a crash is the result.
    SUCCEED();
}

} // namespace
} // namespace browse_screen_tests
