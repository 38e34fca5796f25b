/*
 * Table tests for three helpers that prepare collection items for display. The first picks one
 * image address per slot from an item's image list, matching by type or by name. The second
 * replaces the "/i/" segments of an image path with a pixel size taken from the requested size and
 * the screen scale. The third sorts items by a list of house numbers. The same small item class
 * feeds the first and the last, and its title serves as a tag by which a test can tell items
 * apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"

using restkit::ImageInfo;
using tovix::CollectionItemV3Image;

namespace {

// An item with an image list and a house number, nothing else.
class Item : public restkittest::BlankCollectionItem {
public:
    Item(std::optional<std::vector<ImageInfo>> images, std::optional<std::string> houseNumber = {},
         std::string tag = {})
        : images_(std::move(images)), houseNumber_(std::move(houseNumber)), tag_(std::move(tag)) {}
    // The tag is returned even when it is empty, so titles() can dereference the result without a
    // check.
    std::optional<std::string> title() const override { return tag_; }
    std::optional<std::vector<ImageInfo>> images() const override { return images_; }
    std::optional<std::string> houseNumber() const override { return houseNumber_; }

private:
    std::optional<std::vector<ImageInfo>> images_;
    std::optional<std::string> houseNumber_;
    std::string tag_;
};

// Sets just the three fields the picks depend on, address, name and type, and leaves the other
// four empty.
ImageInfo image(std::optional<std::string> url, std::optional<std::string> name, std::string type) {
    return ImageInfo(std::move(url), std::move(name), std::move(type), {}, {}, {}, {});
}

struct V3Case {
    const char* name;
    std::optional<std::vector<ImageInfo>> images;
    CollectionItemV3Image expected;
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const V3Case& c, std::ostream* os) {
    *os << c.name;
}

// Starts from an empty value, so each slot the lambda does not set is expected to be empty. A pick
// that lands in the wrong slot therefore fails the comparison.
CollectionItemV3Image picks(std::function<void(CollectionItemV3Image&)> fill) {
    CollectionItemV3Image v;
    fill(v);
    return v;
}

class V3ImagePicks : public ::testing::TestWithParam<V3Case> {};

// Checks the constructor and the v3Image function against the same expectation, so the two have to
// stay in step.
TEST_P(V3ImagePicks, FirstMatchingEntryCounts) {
    const auto& c = GetParam();
    const Item item(c.images);
    EXPECT_EQ(CollectionItemV3Image(item), c.expected);
    EXPECT_EQ(tovix::v3Image(item), c.expected);
}

// The first entry that matches a slot is final, even if it has no address. A first "square-one"
// entry without one leaves that slot empty although a later entry has "later". Matching is exact,
// including case and hyphens. The names also become test names, so they must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, V3ImagePicks,
    ::testing::Values(
        V3Case{"noList", std::nullopt, {}}, V3Case{"emptyList", std::vector<ImageInfo>{}, {}},
        V3Case{"everyField",
               std::vector<ImageInfo>{
                   image("p", {}, "portrait-titled"), image("logo", "fullColorContentLogo", "x"),
                   image("ep", "episodeThumbnail", "thumb"), image("se", "seriesThumbnail", "thumb"),
                   image("tt", {}, "thumb-titled"), image("s1", {}, "square-one"),
                   image("s2", {}, "square-two"), image("tr", {}, "titleTreatment")},
               picks([](auto& v) {
                   v.portraitTitledThumbnail = "p";
                   v.fullColorContentLogo = "logo";
                   v.thumbnail = "ep";
                   v.seriesThumbnail = "se";
                   v.titledThumbnail = "tt";
                   v.squareOneThumbnail = "s1";
                   v.squareTwoThumbnail = "s2";
                   v.titleTreatment = "tr";
               })},
        V3Case{"seriesThumbnailStandsInForThumbnail",
               std::vector<ImageInfo>{image("se", "seriesThumbnail", "thumb")}, picks([](auto& v) {
                   // The list has no episode entry, so the series image fills the thumbnail slot
                   // as well as its own.
                   v.thumbnail = "se";
                   v.seriesThumbnail = "se";
               })},
        V3Case{"episodeEntryWithoutURLFallsBack",
               std::vector<ImageInfo>{image({}, "episodeThumbnail", "thumb"),
                                      image("ep2", "episodeThumbnail", "t"),
                                      image("se", "seriesThumbnail", "thumb")},
               picks([](auto& v) {
                   // The first episode entry has no address, and "ep2" is not tried in its place.
                   // The thumbnail goes straight to the series image "se".
                   v.thumbnail = "se";
                   v.seriesThumbnail = "se";
               })},
        V3Case{"firstSquareOneWithoutURLWins",
               std::vector<ImageInfo>{image({}, {}, "square-one"), image("later", {}, "square-one")},
               {}},
        V3Case{"typesAreExact",
               std::vector<ImageInfo>{image("a", {}, "Portrait-Titled"), image("b", {}, "portrait_titled"),
                                      image("c", {}, "portraittitled"), image("d", {}, "Square-One")},
               {}},
        V3Case{"namesAreExactAndNeedAName",
               std::vector<ImageInfo>{image("a", {}, "episodeThumbnail"), image("b", "EpisodeThumbnail", "x"),
                                      image("c", "fullcolorcontentlogo", "x")},
               {}},
        V3Case{"typeAndNameAreDifferentTests",
               std::vector<ImageInfo>{image("a", "square-one", "seriesThumbnail")},
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A phone screen at a chosen scale per case.
class ResizedPaths : public ::testing::Test {
protected:
    // A new environment for each test, so a scale set by one, such as the NaN below, does not
    // reach the next.
    void SetUp() override { platform::ui::Environment::setShared(platform::ui::Environment::create()); }
    void TearDown() override { platform::ui::Environment::setShared(nullptr); }
    void scale(double s) { platform::ui::Screen::main()->setScale(s); }
};

TEST_F(ResizedPaths, WidthTable) {
    struct Case {
        const char* name;
        double scale;
        std::string path;
        int width;
        bool multiply;
        std::string expected;
    };
    const Case cases[] = {
        {"scale2", 2, "images/i/show.jpg", 300, true, "images/600/show.jpg"},
        {"scale3", 3, "https://img.test/i/a.png", 100, true, "https://img.test/300/a.png"},
        {"fractionalScaleTruncates", 1.5, "/i/x", 101, true, "/151/x"},
        {"noMultiplyIgnoresScale", 3, "/i/x", 120, false, "/120/x"},
        {"twoSegmentsBothReplaced", 2, "a/i/b/i/c", 10, true, "a/20/b/20/c"},
        {"overlapScannedLeftToRight", 1, "/i/i/", 5, true, "/5/i/"},
        {"upperCaseNotReplaced", 2, "a/I/b", 10, true, "a/I/b"},
        {"noSegmentUnchanged", 2, "images/show.jpg", 10, true, "images/show.jpg"},
        {"zeroWidth", 2, "/i/", 0, true, "/0/"},
    };
    for (const auto& c : cases) {
        scale(c.scale);
        EXPECT_EQ(tovix::resizedImagePath(c.path, c.width, c.multiply), c.expected) << c.name;
    }
}

// Each side is scaled first and truncated afterwards: 100.5 at scale 3 is 301.5 and gives 301,
// where truncating first would give 300. Without scaling, 100.9 by 50.2 becomes 100x50.
TEST_F(ResizedPaths, SizeTable) {
    struct Case {
        const char* name;
        double scale;
        platform::ui::Size size;
        bool multiply;
        std::string expected;
    };
    const Case cases[] = {
        {"scale3", 3, {100.5, 50}, true, "a/301x150/b"},
        {"noMultiply", 3, {100.9, 50.2}, false, "a/100x50/b"},
        {"scale2", 2, {16, 9}, true, "a/32x18/b"},
    };
    for (const auto& c : cases) {
        scale(c.scale);
        EXPECT_EQ(tovix::resizedImagePath("a/i/b", c.size, c.multiply), c.expected) << c.name;
    }
    scale(2);
    // Leaving out the last argument means scaling is on: 1 by 2 at scale 2 becomes 2x4, in both
    // segments.
    EXPECT_EQ(tovix::resizedImagePath("a/i/b/i/", platform::ui::Size{1, 2}), "a/2x4/b/2x4/");
}

// Scaled sizes that do not convert to an integer leave the path as it is.
TEST_F(ResizedPaths, NonFiniteOrHugeSizesKeepThePath) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    scale(2);
    // One bad side is enough to keep the path. 1e300 is finite, but far too large for any integer
    // type.
    for (auto size : {platform::ui::Size{inf, 10}, platform::ui::Size{10, nan}, platform::ui::Size{1e300, 1},
                      platform::ui::Size{-inf, 1}})
        for (bool multiply : {true, false})
            EXPECT_EQ(tovix::resizedImagePath("a/i/b", size, multiply), "a/i/b")
                << size.width << "x" << size.height << (multiply ? " scaled" : "");
    scale(nan);
    EXPECT_EQ(tovix::resizedImagePath("a/i/b", 100), "a/i/b");
    // With scaling off the screen's scale is not used, so even a NaN scale does no harm and 100
    // goes in as given.
    EXPECT_EQ(tovix::resizedImagePath("a/i/b", 100, false), "a/100/b");
    scale(inf);
    EXPECT_EQ(tovix::resizedImagePath("a/i/b", 100), "a/i/b");
    // Infinity times zero is NaN, so a width of 0 is no exception here, unlike at a finite scale,
    // where it gives "/0/".
    EXPECT_EQ(tovix::resizedImagePath("a/i/b", 0), "a/i/b");
}

using Items = std::vector<std::shared_ptr<const restkit::CollectionItem>>;

// Dereferences each title unchecked, so it is only for items that have one, as those made by
// items() do.
std::vector<std::string> titles(const Items& items) {
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(*i->title());
    return out;
}

// Each row is a house number, which may be missing, followed by the tag that titles() reads back.
// The items get no image list.
Items items(std::initializer_list<std::pair<std::optional<std::string>, std::string>> rows) {
    Items out;
    for (const auto& [house, tag] : rows)
        out.push_back(std::make_shared<Item>(std::nullopt, house, tag));
    return out;
}

// Listed items come first, in the order of the list, and the rest follow in input order: a, x, b,
// none with the order B, A gives b, a, x, none. Items that share a house number keep their input
// order, and an entry repeated in the list has no further effect. Upper and lower case differ.
TEST(ReorderStreams, Table) {
    struct Case {
        const char* name;
        Items input;
        std::vector<std::string> order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"emptyOrderKeepsInput", items({{"A", "a"}, {"B", "b"}}), {}, {"a", "b"}},
        {"listedFirstRestAfter",
         items({{"A", "a"}, {"X", "x"}, {"B", "b"}, {std::nullopt, "none"}}),
         {"B", "A"},
         {"b", "a", "x", "none"}},
        {"sameKeyKeepsInputOrder",
         items({{"A", "a1"}, {"B", "b"}, {"A", "a2"}}),
         {"B", "A"},
         {"b", "a1", "a2"}},
        {"firstOccurrenceCounts", items({{"A", "a"}, {"B", "b"}}), {"B", "A", "B"}, {"b", "a"}},
        {"emptyTextListsItemsWithoutNumber",
         items({{"A", "a"}, {std::nullopt, "none"}, {"X", "x"}}),
         {"", "A"},
         {"none", "a", "x"}},
        {"emptyHouseNumberIsEmptyKey", items({{"", "blank"}, {"A", "a"}}), {"A", ""}, {"a", "blank"}},
        {"caseSensitive", items({{"a", "lower"}, {"A", "upper"}}), {"A"}, {"upper", "lower"}},
        {"noItems", items({}), {"A"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(tovix::reorderStreams(c.input, c.order)), c.expected) << c.name;
}

} // namespace
