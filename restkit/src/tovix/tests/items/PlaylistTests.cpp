// Playlist items, their stream formats and the choice of a rendition address.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

namespace {

using namespace restkit;
using itemstest::fault;
using itemstest::read;
using Text = std::optional<std::string>;
using ItemType = PlaylistItem::ItemType;
using Level = StreamInfo::StreamLevel;

// The smallest "streams" value used by the cases that are about some other member: "hls" is the
// one required format, so with it in place a failure can come only from the member under test. It
// is a bare member without braces or comma, so callers add the comma before it and wrap the result
// in item().
constexpr const char* kHls = R"("streams":{"hls":{"sd":"h"}})";

// Adds the outer braces and nothing else. Commas and quotes between members are up to the caller,
// so a wrong join shows up as unparsable JSON rather than as the fault a case expects.
std::string item(const std::string& members) {
    return "{" + members + "}";
}

// One row of the table. When a fault is given, the test compares that text and returns, so the
// expected values after it are left at their defaults and have no effect.
struct ItemCase {
    const char* name;
    std::string json;
    std::optional<const char*> fault{}; // absent: the item reads
    ItemType type = ItemType::program;
    // Left out of a row, these three texts expect an absent value. That is how TitleNumber,
    // CaptionsText and WarningList assert that a mistyped member was dropped: they name no
    // expected text at all.
    Text title{};
    Text captions{};
    Text warning{};
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Failure output then shows the case name instead of a dump of the
// object's bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaylistItemRead : public testing::TestWithParam<ItemCase> {};

// Runs the same JSON through one of two routes: fault() for rows that must not decode, read() for
// rows that must. The expected fault is the error kind followed by " at " and the dotted key path,
// for example "keyNotFound at streams.hls".
TEST_P(PlaylistItemRead, ReadsOrFailsAsAWhole) {
    const auto& c = GetParam();
    if (c.fault) {
        // The left side is an optional text, and an empty optional equals no string, so a record
        // that unexpectedly reads fails here too.
        EXPECT_EQ(fault<PlaylistItem>(c.json), std::string(*c.fault));
        return;
    }
    const auto i = read<PlaylistItem>(c.json);
    // Has to be an ASSERT because the lines below dereference the result. On failure the decoder's
    // own fault text is appended, which tells which key broke the read.
    ASSERT_TRUE(i) << fault<PlaylistItem>(c.json).value_or("");
    EXPECT_EQ(i->type, c.type);
    EXPECT_EQ(i->title, c.title);
    EXPECT_EQ(i->captionsSrcVtt, c.captions);
    EXPECT_EQ(i->warning, c.warning);
}

// Contrasts two kinds of member. A mistyped title, captions or warning leaves the item readable
// with that field absent, while a bad type or format fails the whole item. An optional format
// still has to be an object when it is present: "mpegdash":"x" fails although "hls" is fine. NoHls
// shows that "mpegdash" and "hls-latest" do not stand in for "hls". In NotAnObject the path after
// "at " is empty because the fault lies at the root. The last argument turns names into test
// names, so they must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistItemRead,
    testing::Values(
        ItemCase{"Program", item(R"("type":"program",)" + std::string(kHls)), {}, ItemType::program},
        ItemCase{"ViewerAdviceIsVa", item(R"("type":"va",)" + std::string(kHls)), {}, ItemType::viewerAdvice},
        ItemCase{"Rating",
                 item(R"("type":"rating","warning":"Strong language",)" + std::string(kHls)),
                 {},
                 ItemType::rating,
                 {},
                 {},
                 "Strong language"},
        ItemCase{"Preroll",
                 item(R"("type":"preroll","title":"Coming up",)" + std::string(kHls)),
                 {},
                 ItemType::preroll,
                 "Coming up"},
        ItemCase{"Livestream", item(R"("type":"livestream",)" + std::string(kHls)), {}, ItemType::livestream},
        ItemCase{"Trailer", item(R"("type":"trailer",)" + std::string(kHls)), {}, ItemType::trailer},
        ItemCase{"Captions",
                 item(R"("type":"program","captions":{"src-vtt":"c.vtt"},)" + std::string(kHls)),
                 {},
                 ItemType::program,
                 {},
                 "c.vtt"},
        // Tolerant members never fail the item.
        ItemCase{"CaptionsEmptyObject", item(R"("type":"program","captions":{},)" + std::string(kHls))},
        ItemCase{"CaptionsText", item(R"("type":"program","captions":"x",)" + std::string(kHls))},
        ItemCase{"CaptionsSrcNumber",
                 item(R"("type":"program","captions":{"src-vtt":5},)" + std::string(kHls))},
        ItemCase{"TitleNumber", item(R"("type":"program","title":42,)" + std::string(kHls))},
        ItemCase{"WarningList", item(R"("type":"program","warning":[],)" + std::string(kHls))},
        ItemCase{"EmptyTitleKept",
                 item(R"("type":"program","title":"",)" + std::string(kHls)),
                 {},
                 ItemType::program,
                 ""},
        // The type is exact and required.
        ItemCase{"TypeUpperVa", item(R"("type":"VA",)" + std::string(kHls)), "dataCorrupted at type"},
        ItemCase{"TypeCaseName", item(R"("type":"viewerAdvice",)" + std::string(kHls)),
                 "dataCorrupted at type"},
        ItemCase{"TypeCapitalised", item(R"("type":"Program",)" + std::string(kHls)),
                 "dataCorrupted at type"},
        ItemCase{"TypeMissing", item(kHls), "keyNotFound at type"},
        ItemCase{"TypeNull", item(R"("type":null,)" + std::string(kHls)), "valueNotFound at type"},
        ItemCase{"TypeNumber", item(R"("type":1,)" + std::string(kHls)), "typeMismatch at type"},
        // The formats are strict.
        ItemCase{"StreamsMissing", item(R"("type":"program")"), "keyNotFound at streams"},
        ItemCase{"StreamsNull", item(R"("type":"program","streams":null)"), "valueNotFound at streams"},
        ItemCase{"StreamsText", item(R"("type":"program","streams":"x")"), "typeMismatch at streams"},
        ItemCase{"NoHls", item(R"("type":"program","streams":{"mpegdash":{},"hls-latest":{}})"),
                 "keyNotFound at streams.hls"},
        ItemCase{"HlsNull", item(R"("type":"program","streams":{"hls":null})"),
                 "valueNotFound at streams.hls"},
        ItemCase{"HlsText", item(R"("type":"program","streams":{"hls":"x"})"), "typeMismatch at streams.hls"},
        ItemCase{"MpegdashText", item(R"("type":"program","streams":{"hls":{},"mpegdash":"x"})"),
                 "typeMismatch at streams.mpegdash"},
        ItemCase{"FairplayNumber", item(R"("type":"program","streams":{"hls":{},"fairplay":3})"),
                 "typeMismatch at streams.fairplay"},
        ItemCase{"HlsLatestList", item(R"("type":"program","streams":{"hls":{},"hls-latest":[]})"),
                 "typeMismatch at streams.hls-latest"},
        ItemCase{"NotAnObject", "[]", "typeMismatch at "}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(StreamsRead, OptionalFormatsAreAbsentOnlyWhenMissingOrNull) {
    // Covers three states in one object: "mpegdash" is null, while "fairplay" and "hls-latest"
    // hold one address each, under different keys, so a mix-up between the two formats would be
    // noticed.
    const auto s =
        read<Streams>(R"({"hls":{},"mpegdash":null,"fairplay":{"sd":"f"},"hls-latest":{"720":"v4"}})");
    ASSERT_TRUE(s);
    // Null counts as not sent for an optional format, unlike "hls", where the HlsNull row expects
    // valueNotFound.
    EXPECT_FALSE(s->mpegdash);
    ASSERT_TRUE(s->fairplay);
    EXPECT_EQ(s->fairplay->sd, "f");
    ASSERT_TRUE(s->hlsV4);
    EXPECT_EQ(s->hlsV4->hd720, "v4");
    // An empty "hls" is a format with every address absent.
    EXPECT_FALSE(s->hls.protected_);
    // Tests that there is no address at all; an optional holding an empty text would be true here.
    EXPECT_FALSE(s->hls.url(true));
    // "hls-latest" is the key of hlsV4; a key named like the field is ignored.
    const auto named = read<Streams>(R"({"hls":{},"hlsV4":{"sd":"x"}})");
    ASSERT_TRUE(named);
    EXPECT_FALSE(named->hlsV4);
}

// The four texts are listed in the order sd, sd-low, 720, 1080, the order in which the rows fill
// them by position. Two neighbours swapped in a row would still compile, as they share one type.
struct InfoCase {
    const char* name;
    const char* json;
    bool protected_;
    Text sd, sdLow, hd720, hd1080;
};
void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamInfoRead : public testing::TestWithParam<InfoCase> {};

// Every row must decode, so there is no fault column: a member of the wrong kind is expected as an
// absent address or as false for the flag.
TEST_P(StreamInfoRead, NeverFailsOnItsMembers) {
    const auto& c = GetParam();
    const auto s = read<StreamInfo>(c.json);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->protected_, c.protected_);
    EXPECT_EQ(s->sd, c.sd);
    EXPECT_EQ(s->sdLow, c.sdLow);
    EXPECT_EQ(s->hd720, c.hd720);
    EXPECT_EQ(s->hd1080, c.hd1080);
}

// Only JSON true sets the flag; the number 1 and the text "true" both leave it false.
// MistypedAddresses tries a different wrong kind on each key: number, null, list and object.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamInfoRead,
    testing::Values(
        InfoCase{"Empty", "{}", false, {}, {}, {}, {}},
        InfoCase{"All", R"({"sd":"a","sd-low":"b","720":"c","1080":"d","protected":true})", true, "a", "b",
                 "c", "d"},
        InfoCase{"ProtectedOne", R"({"protected":1})", false, {}, {}, {}, {}},
        InfoCase{"ProtectedText", R"({"protected":"true"})", false, {}, {}, {}, {}},
        InfoCase{"ProtectedFalse", R"({"protected":false})", false, {}, {}, {}, {}},
        InfoCase{"MistypedAddresses", R"({"sd":1,"sd-low":null,"720":[],"1080":{}})", false, {}, {}, {}, {}},
        // Addresses are kept exactly: not trimmed, not checked.
        InfoCase{"KeptAsSent", R"({"sd":" not a url ","1080":""})", false, " not a url ", {}, {}, ""}),
    [](const testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised fixture above but takes no parameter. There is no
// clash, because the parameterised tests are registered under the prefix "Cases/".
TEST(StreamInfoRead, FailsOnlyWhenNotAnObject) {
    for (const char* json : {R"("x")", "1", "[]", "true"})
        EXPECT_EQ(fault<StreamInfo>(json), "typeMismatch at ") << json;
}

// Holds a StreamInfo built directly through its constructor, so these rows test the choice of
// address independently of decoding.
struct PickCase {
    const char* name;
    StreamInfo info;
    Text highest;
    Text lowest;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamInfoPick : public testing::TestWithParam<PickCase> {};

// url(true) tries the levels from best to worst and url(false) from worst to best; both return the
// first address that is present. With a single address the two therefore agree, as in SdOnly and
// HdOnly.
TEST_P(StreamInfoPick, WalksTheLevelsInQualityOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(c.info.url(true), c.highest);
    EXPECT_EQ(c.info.url(false), c.lowest);
}

// The constructor takes the protected flag, then sd, sd-low, 720 and 1080. In SdLowAnd720 the
// downward walk finds 1080 absent and stops at "720", while the upward walk stops at once at
// "low". In Empty1080Wins the upward walk passes sd-low and sd, both absent, and stops at "720"
// before it reaches the empty 1080.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamInfoPick,
    testing::Values(PickCase{"All", StreamInfo(false, "sd", "low", "720", "1080"), "1080", "low"},
                    PickCase{"SdLowAnd720", StreamInfo(false, {}, "low", "720", {}), "720", "low"},
                    // sd ranks above sd-low, whatever the declaration order says.
                    PickCase{"SdAndSdLow", StreamInfo(false, "sd", "low", {}, {}), "sd", "low"},
                    PickCase{"SdOnly", StreamInfo(false, "sd", {}, {}, {}), "sd", "sd"},
                    PickCase{"HdOnly", StreamInfo(true, {}, {}, {}, "1080"), "1080", "1080"},
                    // An empty text is an address: it ends the walk.
                    PickCase{"Empty1080Wins", StreamInfo(false, {}, {}, "720", ""), "", "720"},
                    PickCase{"None", StreamInfo(false, {}, {}, {}, {}), {}, {}}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(StreamLevels, OrdersAndFields) {
    // The two lists are spelled out in full rather than compared as reverses of each other, so a
    // level missing from both would still be caught.
    EXPECT_EQ(StreamInfo::highToLow(),
              (std::vector<Level>{Level::hd1080, Level::hd720, Level::sd, Level::sdLow}));
    EXPECT_EQ(StreamInfo::lowToHigh(),
              (std::vector<Level>{Level::sdLow, Level::sd, Level::hd720, Level::hd1080}));
    // Each call gives a fresh list.
    auto first = StreamInfo::highToLow();
    // Empties the caller's list; if both calls shared one list, the size below would be 0 instead
    // of 4.
    first.clear();
    EXPECT_EQ(StreamInfo::highToLow().size(), 4u);

    // Gives three levels distinct texts and leaves 1080 absent. Asking for one level must return
    // that field alone, with no fallback to a neighbour: 1080 yields nothing even though 720 is
    // set.
    const StreamInfo s(false, "a", "b", "c", {});
    EXPECT_EQ(s.url(Level::sd), "a");
    EXPECT_EQ(s.url(Level::sdLow), "b");
    EXPECT_EQ(s.url(Level::hd720), "c");
    EXPECT_EQ(s.url(Level::hd1080), std::nullopt);
}

TEST(PlaylistVocabulary, RawValuesRoundTripExactly) {
    const std::vector<std::pair<ItemType, std::string_view>> types{
        {ItemType::program, "program"}, {ItemType::rating, "rating"},         {ItemType::viewerAdvice, "va"},
        {ItemType::preroll, "preroll"}, {ItemType::livestream, "livestream"}, {ItemType::trailer, "trailer"}};
    // Checks both directions for each pair, so a spelling that can be written but not read back,
    // or the reverse, is caught.
    for (const auto& [type, text] : types) {
        EXPECT_EQ(platform::rawValue(type), text);
        EXPECT_EQ(platform::fromRawValue<ItemType>(text), type);
    }
    const std::vector<std::pair<Level, std::string_view>> levels{
        {Level::sd, "sd"}, {Level::sdLow, "sd-low"}, {Level::hd720, "720"}, {Level::hd1080, "1080"}};
    for (const auto& [level, text] : levels) {
        EXPECT_EQ(platform::rawValue(level), text);
        EXPECT_EQ(platform::fromRawValue<Level>(text), level);
    }
    // The raw text is the sole spelling accepted: enumerator names, other letter cases and the
    // empty text give no value. The same holds for "hd720" below, whose raw text is "720".
    for (const char* text : {"VA", "viewerAdvice", "Program", ""})
        EXPECT_EQ(platform::fromRawValue<ItemType>(text), std::nullopt) << text;
    EXPECT_EQ(platform::fromRawValue<Level>("hd720"), std::nullopt);
    // Decodes a level from a bare JSON string. With no enclosing key, the fault on the next line
    // ends in an empty path.
    EXPECT_EQ(read<Level>(R"("sd-low")"), Level::sdLow);
    EXPECT_EQ(fault<Level>(R"("SD")"), "dataCorrupted at ");
}

} // namespace
