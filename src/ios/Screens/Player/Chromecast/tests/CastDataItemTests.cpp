// The cast queue data of the player view model: the programme reference with its query items
// in order and only when they apply, the one record with its fixed custom data, the caption
// item of the first playlist item only, and the playlist position of an item type.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"

namespace casttest {
namespace {

using playertest::item;
using playertest::Json;
using playertest::ladder;

class CastDataItems : public playertest::RemoteValuesFixture {
protected:
    // Builds the view model over the fixture's storage, so a test that stores a setting does so
    // before calling this. No user manager is attached, which leaves the stored values and the
    // sub-profile lookup as the inputs a case controls.
    std::shared_ptr<tovix::VelkPlayerViewModel> make(const playertest::VideoSpec& spec) {
        auto vm = tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, kToken, velkConfig);
        vm->localStorage = storage();
        vm->userManager = nullptr;
        return vm;
    }
};

struct PathCase {
    const char* name;
    std::vector<std::string> playlist; // item types, in order
    std::string houseNumber;
    // None is passed on as it is, and the expected reference then has no item part.
    std::optional<ItemType> type;
    std::optional<std::uint64_t> resume;
    std::optional<bool> autoplay; // none: never stored
    // None leaves the sub-profile lookup untouched, and the expected reference has no UID part.
    std::optional<std::string> subprofile;
    std::string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgrammeReference : public CastDataItems, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ProgrammeReference, CarriesItsQueryItemsInOrderAndOnlyWhenTheyApply) {
    const auto& c = GetParam();
    playertest::VideoSpec spec;
    spec.houseNumber = c.houseNumber;
    std::vector<Json> playlist;
    // Each item gets a ladder path named after its type, so the items of one playlist stay
    // distinct.
    for (const auto& type : c.playlist)
        playlist.push_back(item(type, ladder(kCdn + "/" + type)));
    spec.playlist = playlist;
    if (c.autoplay)
        storage()->setIsAutoPlayEnabled(*c.autoplay);
    // The setter is static and the lambda owns a copy of the id, so the installed lookup does not
    // refer back to the case.
    if (c.subprofile)
        tovix::Profiles::setSubprofileIdLookup(
            [uid = *c.subprofile] { return std::optional<std::string>(uid); });
    auto items = make(spec)->castDataItems(c.type, c.resume);
    // Three playlist items still make one record, because the reference names the whole video and
    // the item only by position. The assertion also guards the index below it.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].videoPath, c.expected);
}

// The order matters: preroll is at 0, rating at 1 and program at 2, which is where item=2 in the
// first case comes from.
const std::vector<std::string> kEpisode{"preroll", "rating", "program"};

// Parts appear in the order item, resumeTime, autoplay, UID. The first case finds program at
// position 2 and gives item=2&resumeTime=754. A type the playlist lacks drops the item part, while
// position 0 and resume 0 are kept, so presence counts and not a non-zero value. Autoplay is
// written in every case and reads as true when nothing was stored. In the path, slash, question
// mark and hash are escaped so that the house number stays one segment; in the UID the ampersand
// becomes %26 while the equals sign stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammeReference,
    ::testing::Values(
        PathCase{"everything", kEpisode, "ZW1001A001S00", ItemType::program, 754, true, "sp-42",
                 "tovix://video/ZW1001A001S00?item=2&resumeTime=754&autoplay=true&UID=sp-42"},
        PathCase{"no item type", kEpisode, "ZW1001A001S00", std::nullopt, 754, true, std::nullopt,
                 "tovix://video/ZW1001A001S00?resumeTime=754&autoplay=true"},
        PathCase{"a type the playlist lacks", kEpisode, "ZW1001A001S00", ItemType::trailer, std::nullopt,
                 true, std::nullopt, "tovix://video/ZW1001A001S00?autoplay=true"},
        PathCase{"the item at position 0", kEpisode, "ZW1001A001S00", ItemType::preroll, std::nullopt, true,
                 std::nullopt, "tovix://video/ZW1001A001S00?item=0&autoplay=true"},
        PathCase{"resume 0 is given", kEpisode, "ZW1001A001S00", std::nullopt, 0, true, std::nullopt,
                 "tovix://video/ZW1001A001S00?resumeTime=0&autoplay=true"},
        PathCase{"autoplay off", kEpisode, "ZW1001A001S00", std::nullopt, std::nullopt, false, std::nullopt,
                 "tovix://video/ZW1001A001S00?autoplay=false"},
        PathCase{"autoplay never stored", kEpisode, "ZW1001A001S00", std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, "tovix://video/ZW1001A001S00?autoplay=true"},
        PathCase{"no house number", kEpisode, "", std::nullopt, std::nullopt, true, std::nullopt,
                 "tovix://video/?autoplay=true"},
        PathCase{"a house number that is no plain segment", kEpisode, "ZW1/../x?y#z", std::nullopt,
                 std::nullopt, true, std::nullopt, "tovix://video/ZW1%2F..%2Fx%3Fy%23z?autoplay=true"},
        PathCase{"a sub-profile id that needs encoding", kEpisode, "ZW1001A001S00", std::nullopt,
                 std::nullopt, true, "a&b=c", "tovix://video/ZW1001A001S00?autoplay=true&UID=a%26b=c"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "no item type" becomes
        // no_item_type. Two case names must not become equal after the replacement, as test names
        // have to be unique.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(CastDataItems, TheRecordCarriesTheFixedCustomDataAndNoTitlesOrImage) {
    playertest::VideoSpec spec;
    // The third argument is the caption URL, which has to come back unchanged in the record's
    // caption item.
    spec.playlist = std::vector<Json>{item("program", ladder(kCdn + "/ep"), kCdn + "/ep.vtt")};
    auto items = make(spec)->castDataItems(ItemType::program, 10);
    ASSERT_EQ(items.size(), 1u);
    const auto& record = items[0];
    // Compares the whole map, so an additional key fails the test as much as a missing one.
    EXPECT_EQ(record.customData, (std::map<std::string, std::string>{{"action", "TOGGLE_DEBUG_OVERLAY"}}));
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.subTitle, "");
    EXPECT_FALSE(record.imageItem);
    EXPECT_FALSE(record.isLivestream);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(record.captionItem);
    EXPECT_EQ(*record.captionItem,
              (tovix::VelkCastDataItem::CaptionItem{kCdn + "/ep.vtt", "text/vtt", "Closed Captions", "eng"}));
}

TEST_F(CastDataItems, ALiveStreamIsMarkedLive) {
    playertest::VideoSpec spec;
    // The live shape has no duration as well as a livestream item.
    spec.duration = std::nullopt;
    spec.playlist = std::vector<Json>{item("livestream", ladder(kCdn + "/live"))};
    EXPECT_TRUE(make(spec)->castDataItems(ItemType::livestream, std::nullopt)[0].isLivestream);
}

struct CaptionCase {
    const char* name;
    std::vector<Json> playlist;
    // Whether the record is to carry a caption item at all; its contents are checked in the record
    // test above.
    bool expected;
};
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptionItem : public CastDataItems, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionItem, ComesFromTheFirstPlaylistItemOnly) {
    playertest::VideoSpec spec;
    spec.playlist = GetParam().playlist;
    // The programme is requested in each case, even where it sits at position 1 behind a preroll.
    // Its own captions are then not used, because position 0 decides.
    auto items = make(spec)->castDataItems(ItemType::program, std::nullopt);
    // The empty playlist must still yield one record, since the first element is read here.
    EXPECT_EQ(items[0].captionItem.has_value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionItem,
    ::testing::Values(
        CaptionCase{"FirstItemWithCaptions", {item("program", ladder(kCdn + "/ep"), kCdn + "/ep.vtt")}, true},
        CaptionCase{
            "PrerollWithoutCaptionsFirst",
            {item("preroll", ladder(kCdn + "/pre")), item("program", ladder(kCdn + "/ep"), kCdn + "/ep.vtt")},
            false},
        CaptionCase{"EmptyCaptionUrl", {item("program", ladder(kCdn + "/ep"), std::string())}, false},
        CaptionCase{"NoPlaylistItems", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastDataItems, IndexOfPlaylistFindsTheFirstItemOfAType) {
    playertest::VideoSpec spec;
    spec.playlist =
        std::vector<Json>{item("preroll", ladder(kCdn + "/a")), item("program", ladder(kCdn + "/b")),
                          item("preroll", ladder(kCdn + "/c"))};
    auto vm = make(spec);
    // Preroll is at positions 0 and 2, and the search stops at 0.
    EXPECT_EQ(vm->indexOfPlaylist(ItemType::preroll), 0u);
    EXPECT_EQ(vm->indexOfPlaylist(ItemType::program), 1u);
    EXPECT_EQ(vm->indexOfPlaylist(ItemType::trailer), std::nullopt);
    // The view model above was built from the earlier playlist, so the changed spec needs a new
    // one.
    spec.playlist = std::nullopt;
    EXPECT_EQ(make(spec)->indexOfPlaylist(ItemType::program), std::nullopt) << "no playlist";
}

} // namespace
} // namespace casttest
