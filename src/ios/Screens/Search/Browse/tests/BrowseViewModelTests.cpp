/*
 * Checks the browse page's view model on its own, with menu entries built in memory and no window
 * or cells. Width, layout and text size are passed in as arguments, so each expected value depends
 * on the call alone. Single tests cover which entries are picked, their logos and links, the
 * header and the spacings, while two tables drive the tile sizes and the choice of layout from a
 * width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/ios/Screens/Search/Browse/VelkBrowseViewModel.hpp"
#include "src/ios/Screens/Search/Browse/tests/BrowseMenuEntries.hpp"

namespace {

using browsetest::entry;
using browsetest::group;
using platform::ui::ContentSizeCategory;
using platform::ui::IndexPath;
using restkit::NavigationMainMenuItem;
using restkit::NavigationMainMenuItemImage;
using tovix::VelkBrowseLayout;
using tovix::VelkBrowseViewModel;

// "one" has a decoy "logoUrl" image ahead of two images named "logo", which tests both the exact
// name and the choice of the first match. "three" lacks title, path and images together. The
// second "channels" group must have no effect.
std::vector<NavigationMainMenuItem> sampleMenu() {
    return {entry("home", "Home", "/home"),
            group("channels",
                  {entry("one", "One", "/channel/one",
                         std::vector<NavigationMainMenuItemImage>{{"logoUrl", "http://img/wrong.png", std::nullopt},
                                                                  {"logo", "http://img/one.png", std::nullopt},
                                                                  {"logo", "http://img/second.png", std::nullopt}}),
                   entry("two", "Two", "/channel/two",
                         std::vector<NavigationMainMenuItemImage>{{"logoUrl", "http://img/two.png", std::nullopt}}),
                   entry("three", std::nullopt, std::nullopt)}),
            group("channels", {entry("later", "Later", "/channel/later")}),
            group("categories", {entry("drama", "Drama", "/category/drama"), entry("untitled", std::nullopt, "/x")})};
}

TEST(BrowseViewModel, TakesTheFirstChannelsAndCategoriesEntriesInMenuOrder) {
    VelkBrowseViewModel model(sampleMenu());
    EXPECT_EQ(model.numberOfSection(), 2u);
    EXPECT_EQ(model.numberOfItems(0), 3u) << "only the first \"channels\" entry";
    EXPECT_EQ(model.numberOfItems(1), 2u);
    // There are two sections, 0 and 1; a section beyond them counts as empty rather than failing.
    EXPECT_EQ(model.numberOfItems(2), 0u);
    EXPECT_EQ(model.channelMenuItems[0].id, "one");
    EXPECT_EQ(model.categoryMenuItems[0].id, "drama");
    // Item 3 is one past the last of three channels, the nearest index that must give null; the
    // next check does the same for an unknown section.
    EXPECT_EQ(model.model(IndexPath::forItem(3, 0)), nullptr);
    EXPECT_EQ(model.model(IndexPath::forItem(0, 2)), nullptr);
}

TEST(BrowseViewModel, LogosAreTheFirstImageNamedExactlyLogo) {
    VelkBrowseViewModel model(sampleMenu());
    // The list is searched in order: "logoUrl" is passed over, the first "logo" is taken and
    // second.png is never reached.
    EXPECT_EQ(VelkBrowseViewModel::logoURL(model.channelMenuItems[0]), "http://img/one.png");
    EXPECT_EQ(VelkBrowseViewModel::logoURL(model.channelMenuItems[1]), std::nullopt) << "only a \"logoUrl\" image";
    EXPECT_EQ(VelkBrowseViewModel::logoURL(model.channelMenuItems[2]), std::nullopt) << "no images";
}

TEST(BrowseViewModel, LinksAreTheEntriesPathsAndNoneWithoutAPath) {
    VelkBrowseViewModel model(sampleMenu());
    EXPECT_EQ(model.velkLink(IndexPath::forItem(0, 1))->path, "/category/drama");
    EXPECT_EQ(model.velkLink(IndexPath::forItem(0, 0))->path, "/channel/one");
    EXPECT_FALSE(model.velkLink(IndexPath::forItem(2, 0))) << "an entry without a path";
    // An index outside the section gives no link, just as an entry without a path does, so a
    // caller has one empty case to handle.
    EXPECT_FALSE(model.velkLink(IndexPath::forItem(9, 1)));
}

TEST(BrowseViewModel, TheHeaderHeadsSectionZeroOnlyWhileAnEntryExists) {
    VelkBrowseViewModel full(sampleMenu());
    EXPECT_EQ(full.headerSize(375, 0), (platform::ui::Size{375, 80}));
    // Section 1 gets no width either, unlike section 0 of an empty menu below, which keeps its
    // width and loses just the height.
    EXPECT_EQ(full.headerSize(375, 1), (platform::ui::Size{0, 0}));
    // Categories alone are enough: the header belongs to section 0 but depends on both lists, so
    // it stays although that section has no items.
    VelkBrowseViewModel categoriesOnly({group("categories", {entry("drama", "Drama", "/category/drama")})});
    EXPECT_EQ(categoriesOnly.numberOfItems(0), 0u);
    EXPECT_EQ(categoriesOnly.headerSize(320, 0), (platform::ui::Size{320, 80}));
    VelkBrowseViewModel empty({entry("home", "Home", "/home")});
    EXPECT_EQ(empty.headerSize(320, 0), (platform::ui::Size{320, 0}));
    EXPECT_EQ(empty.footerSize(0, VelkBrowseLayout::mobile), (platform::ui::Size{0, 0}));
}

// The sizes one width, layout and text size must give, for a channel tile and for a category tile.
struct SizeRow {
    const char* name;
    double width;
    VelkBrowseLayout layout;
    ContentSizeCategory category;
    platform::ui::Size channel;
    platform::ui::Size categoryTile;
};

class BrowseSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(BrowseSizes, FollowTheWorkedSizes) {
    const auto& row = GetParam();
    VelkBrowseViewModel model(sampleMenu());
    auto channel = model.cellSize(row.width, row.layout, IndexPath::forItem(0, 0), row.category);
    auto category = model.cellSize(row.width, row.layout, IndexPath::forItem(0, 1), row.category);
    // Widths such as 637 / 3 have no exact binary form, hence the tolerance in place of equality.
    EXPECT_NEAR(channel.width, row.channel.width, 1e-9);
    EXPECT_NEAR(channel.height, row.channel.height, 1e-9);
    EXPECT_NEAR(category.width, row.categoryTile.width, 1e-9);
    EXPECT_NEAR(category.height, row.categoryTile.height, 1e-9);
    // An unknown section gets a zero size in each layout and text size of the table.
    EXPECT_EQ(model.cellSize(row.width, row.layout, IndexPath::forItem(0, 2), row.category), (platform::ui::Size{0, 0}));
}

constexpr auto standard = ContentSizeCategory::large;
// Channel heights are 9 / 16 of the width and ignore the text size. Category heights start at 56
// on mobile and 80 on tablets, then double at accessibilityMedium and accessibilityLarge (112,
// 160) and triple at accessibilityExtraLarge and the largest size (168, 240). Category widths stay
// the same throughout.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrowseSizes,
    ::testing::Values(
        SizeRow{"Mobile375", 375, VelkBrowseLayout::mobile, standard, {166.5, 93.65625}, {342, 56}},
        SizeRow{"Portrait768", 768, VelkBrowseLayout::tabletPortrait, standard, {637.0 / 3, 637.0 / 3 * 0.5625}, {319, 80}},
        SizeRow{"Landscape1024", 1024, VelkBrowseLayout::tabletLandscape, standard, {427.0 / 3, 80.0625},
                {917.0 / 3, 80}},
        SizeRow{"MobileAccessibilityMedium", 375, VelkBrowseLayout::mobile, ContentSizeCategory::accessibilityMedium,
                {166.5, 93.65625}, {342, 112}},
        SizeRow{"PortraitAccessibilityLarge", 768, VelkBrowseLayout::tabletPortrait,
                ContentSizeCategory::accessibilityLarge, {637.0 / 3, 637.0 / 3 * 0.5625}, {319, 160}},
        SizeRow{"MobileAccessibilityXL", 375, VelkBrowseLayout::mobile, ContentSizeCategory::accessibilityExtraLarge,
                {166.5, 93.65625}, {342, 168}},
        SizeRow{"LandscapeAccessibilityXXXL", 1024, VelkBrowseLayout::tabletLandscape,
                ContentSizeCategory::accessibilityExtraExtraExtraLarge, {427.0 / 3, 80.0625}, {917.0 / 3, 240}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowseViewModel, SpacingsFollowTheLayoutAndSection) {
    VelkBrowseViewModel model(sampleMenu());
    EXPECT_EQ(model.lineSpacing(0, VelkBrowseLayout::tabletLandscape), 20);
    // At 768 points three channels take 637 of the 704 between the insets; the 67 left over hold
    // two gaps of 32. A wider gap would push the third tile to the next row.
    EXPECT_EQ(model.itemSpacing(0, VelkBrowseLayout::tabletPortrait), 32);
    EXPECT_EQ(model.lineSpacing(1, VelkBrowseLayout::tabletPortrait), 0);
    // Two categories of 319 take 638 of the same 704, and the remaining 66 hold this one gap.
    EXPECT_EQ(model.itemSpacing(1, VelkBrowseLayout::tabletPortrait), 64);
    EXPECT_EQ(model.itemSpacing(2, VelkBrowseLayout::mobile), 0);
    EXPECT_EQ(tovix::contentInset(VelkBrowseLayout::tabletLandscape), 32);
}

struct WidthRow {
    const char* name;
    double width;
    // Empty where the width gives no layout.
    std::optional<VelkBrowseLayout> layout;
};

class BrowseWidths : public ::testing::TestWithParam<WidthRow> {};

TEST_P(BrowseWidths, ChooseTheLayout) { EXPECT_EQ(tovix::browseLayout(GetParam().width), GetParam().layout); }

// The fraction does not count: 550.9 is still mobile, and the tablet layouts begin at 551. Widths
// that cannot be a whole number of points give no layout, not a default one, so the caller can
// tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrowseWidths,
    ::testing::Values(WidthRow{"Phone", 375, VelkBrowseLayout::mobile},
                      WidthRow{"SmallAt550", 550, VelkBrowseLayout::mobile},
                      WidthRow{"SmallAt550Fraction", 550.9, VelkBrowseLayout::mobile},
                      WidthRow{"SmallAt551", 551, VelkBrowseLayout::tabletPortrait},
                      WidthRow{"Medium", 768, VelkBrowseLayout::tabletPortrait},
                      WidthRow{"Large", 1024, VelkBrowseLayout::tabletLandscape},
                      WidthRow{"ExtraLarge", 1366, VelkBrowseLayout::tabletLandscape},
                      WidthRow{"Negative", -1, std::nullopt},
                      WidthRow{"NotANumber", std::nan(""), std::nullopt},
                      WidthRow{"Infinite", std::numeric_limits<double>::infinity(), std::nullopt},
                      WidthRow{"BeyondTheRange", 1e300, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
