// Now and next: the description and the strict slot reader with its tolerant keys.
#include <gtest/gtest.h>

#include "restkit/src/tovix/NowNext/NowNext.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;
using EventType = NowNextContainer::EventType;

// A valid slot with one key replaced (or removed when the value is empty).
std::string slot(const std::string& key = "", const std::string& value = "") {
    // Values are raw JSON text, so strings carry their own quotes while numbers and booleans do
    // not. The keys are written out in this order, and every key listed here is one the base slot
    // supplies to a successful read.
    std::vector<std::pair<std::string, std::string>> keys = {{"houseNumber", R"("ZW1")"},
                                                             {"displayTitle", R"("Title")"},
                                                             {"displaySubtitle", R"("Sub")"},
                                                             {"start", "100"},
                                                             {"end", "200"},
                                                             {"duration", "100"},
                                                             {"playable", "true"},
                                                             {"captions", "false"},
                                                             {"eventType", R"("ONAIR")"},
                                                             {"_entity", R"("Event")"}};
    bool replaced = false;
    // Replacing in place keeps the key at its usual position. An empty value only marks the entry
    // here; the writing loop below drops it.
    for (auto& kv : keys)
        if (kv.first == key) {
            kv.second = value;
            replaced = true;
        }
    // A key the base slot lacks, such as "showId" or "description", goes at the end. The default
    // empty key is kept out, so slot() gives the base slot unchanged.
    if (!key.empty() && !replaced)
        keys.emplace_back(key, value);
    std::string out = "{";
    for (const auto& [k, v] : keys) {
        if (v.empty())
            continue;
        // The test is on the text written so far and not on the position in the list, so removing
        // the first key leaves no stray comma: without "houseNumber" the text starts
        // {"displayTitle":"Title".
        if (out.size() > 1)
            out += ",";
        out += "\"" + k + "\":" + v;
    }
    return out + "}";
}

// The value is pasted in as raw JSON, and "next" is left out, so any fault found in such an answer
// must lie under "now".
std::string answer(const std::string& now) {
    return R"({"now":)" + now + "}";
}

// A seek time is optional, and zero is a real value: 0 gives seekTime=0, while nullopt gives no
// query item at all. Negative values pass through with their sign.
TEST(NowNextURITest, PathAndSeekTime) {
    EXPECT_EQ(NowNextURI("ZW1", std::nullopt).path(), "v2/nownext/ZW1");
    EXPECT_TRUE(NowNextURI("ZW1", std::nullopt).queryItems().empty());
    EXPECT_EQ(NowNextURI("ZW1", 0).queryItems(), (std::vector<URLQueryItem>{{"seekTime", "0"}}));
    EXPECT_EQ(NowNextURI("ZW1", -42).queryItems(), (std::vector<URLQueryItem>{{"seekTime", "-42"}}));
    // This value does not fit in 32 bits, so a narrower type anywhere between the constructor and
    // the query text would change the digits.
    EXPECT_EQ(NowNextURI("ZW1", 1700000000123).queryItems().front().value, "1700000000123");
    // An empty house number is not rejected; the path simply ends in its slash.
    EXPECT_EQ(NowNextURI("", std::nullopt).path(), "v2/nownext/");
    EXPECT_EQ(NowNextURI("ZW1", std::nullopt).httpMethod(), std::nullopt);
}

// The house number is percent-encoded as one path segment. An unescaped slash would split it, and
// an unescaped "?" or "#" would start the query or the fragment.
TEST(NowNextURITest, HouseNumberCannotLeaveItsSegment) {
    EXPECT_EQ(NowNextURI("../video/x", std::nullopt).path(), "v2/nownext/..%2Fvideo%2Fx");
    // Dots need no escaping as characters, but a segment that is just ".." means the parent
    // folder, so here they are encoded. In "../video/x" the escaped slashes already make the whole
    // text one ordinary segment, and its dots stay.
    EXPECT_EQ(NowNextURI("..", std::nullopt).path(), "v2/nownext/%2E%2E");
    EXPECT_EQ(NowNextURI("a?b#c", std::nullopt).path(), "v2/nownext/a%3Fb%23c");
}

TEST(NowNextTest, EmptyAndNullSlots) {
    // An absent key, a null and an unknown key all leave both slots empty without failing the
    // read, unlike a slot that is present but broken.
    for (const char* json : {"{}", R"({"now":null,"next":null})", R"({"other":1})"}) {
        const auto nn = read<NowNext>(json);
        ASSERT_TRUE(nn) << json;
        EXPECT_FALSE(nn->now);
        EXPECT_FALSE(nn->next);
    }
    EXPECT_FALSE(read<NowNext>("[]"));
}

TEST(NowNextTest, ReadsEveryFieldOfASlot) {
    // "description" and "showId" are not in the base slot, so the helper appends them, each to a
    // different slot. That lets the checks below show that one slot's optional keys do not leak
    // into the other.
    const auto nn = read<NowNext>(R"({"now":)" + slot("description", R"("D")") + R"(,"next":)" +
                                  slot("showId", "77") + "}");
    ASSERT_TRUE(nn);
    // Both slots are dereferenced below, so the test has to stop here if either is absent.
    ASSERT_TRUE(nn->now && nn->next);
    const auto& now = *nn->now;
    EXPECT_EQ(now.houseNumber, "ZW1");
    EXPECT_EQ(now.displayTitle, "Title");
    EXPECT_EQ(now.displaySubtitle, "Sub");
    EXPECT_EQ(now.description, "D");
    EXPECT_EQ(now.start, 100u);
    EXPECT_EQ(now.end, 200u);
    EXPECT_EQ(now.duration, 100u);
    EXPECT_TRUE(now.playable);
    EXPECT_FALSE(now.captions);
    // The JSON has no "classification", and the field stays absent instead of failing the slot.
    EXPECT_EQ(now.classification, std::nullopt);
    EXPECT_EQ(now.eventType, EventType::ONAIR);
    EXPECT_EQ(now.entity, "Event");
    // The key is not in the JSON either; a missing "isLiveRewind" reads as true.
    EXPECT_TRUE(now.isLiveRewind);
    EXPECT_EQ(now.showId, std::nullopt);
    EXPECT_EQ(nn->next->showId, 77u);
}

// One row of the table: the base slot with a single key changed, and whether the answer still
// reads. When it does not, the same key is also the expected place of the fault.
struct SlotCase {
    const char* name;
    const char* key;
    const char* value; // "" removes the key
    bool reads;
};
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotRead : public testing::TestWithParam<SlotCase> {};

// Each row puts one altered slot under "now" and decodes it. Rows that read check only that the
// answer survives, not what value the altered field ended up with.
TEST_P(SlotRead, RequiredKeysFailTheAnswerTolerantOnesDoNot) {
    const auto& c = GetParam();
    const std::string json = answer(slot(c.key, c.value));
    const auto nn = read<NowNext>(json);
    EXPECT_EQ(nn.has_value(), c.reads) << json;
    if (!c.reads) {
        // One expectation serves wrong values and missing keys alike, because faultAt adds the
        // missing key to the path. Removing "_entity" therefore gives "now._entity", just as a
        // null "captions" gives "now.captions".
        EXPECT_EQ(faultAt<NowNext>(json), std::string("now.") + c.key);
    }
}

// The first seven rows must read: optional keys tolerate a wrong type, "_entity" may be empty, and
// nothing compares the times, so an end of 50 after a start of 100 passes. The others fail because
// a required key is missing, has the wrong type, is negative where an unsigned number is read, or
// holds an event type that does not match exactly, letter case included.
INSTANTIATE_TEST_SUITE_P(Cases, SlotRead,
                         testing::Values(SlotCase{"ShowIdDigitsText", "showId", R"("12")", true},
                                         SlotCase{"ShowIdNegative", "showId", "-1", true},
                                         SlotCase{"ShowIdFraction", "showId", "1.5", true},
                                         SlotCase{"DescriptionNumber", "description", "1", true},
                                         SlotCase{"ClassificationNumber", "classification", "1", true},
                                         SlotCase{"EntityEmpty", "_entity", R"("")", true},
                                         SlotCase{"EndBeforeStart", "end", "50", true},
                                         SlotCase{"EventTypeLowerCase", "eventType", R"("onair")", false},
                                         SlotCase{"EventTypeUnknown", "eventType", R"("LIVE")", false},
                                         SlotCase{"NoEntity", "_entity", "", false},
                                         SlotCase{"StartNegative", "start", "-1", false},
                                         SlotCase{"PlayableNumber", "playable", "1", false},
                                         SlotCase{"CaptionsNull", "captions", "null", false},
                                         SlotCase{"NoHouseNumber", "houseNumber", "", false},
                                         SlotCase{"DurationText", "duration", R"("100")", false},
                                         SlotCase{"SubtitleMissing", "displaySubtitle", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything but the JSON literal false gives true, including the text "false" and the number 0.
// The field defaults to true and never fails the slot.
TEST(NowNextTest, IsLiveRewindIsFalseOnlyForTheLiteralFalse) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"", true}, {"null", true}, {R"("false")", true}, {"0", true}, {"true", true}, {"false", false}};
    for (const auto& [value, expected] : cases) {
        // For the first case the helper appends "isLiveRewind" with an empty value and then skips
        // it, so the key is missing from the JSON.
        const auto nn = read<NowNext>(answer(slot("isLiveRewind", value)));
        ASSERT_TRUE(nn) << value;
        EXPECT_EQ(nn->now->isLiveRewind, expected) << value;
    }
}

// The slots are not isolated from each other: a fault in "next" fails the whole answer, even
// though "now" is valid.
TEST(NowNextTest, ABadNextLosesAGoodNow) {
    const std::string json = R"({"now":)" + slot() + R"(,"next":)" + slot("eventType", R"("Offair")") + "}";
    EXPECT_FALSE(read<NowNext>(json));
    EXPECT_EQ(faultAt<NowNext>(json), "next.eventType");
    const auto all = read<NowNext>(R"({"next":)" + slot("eventType", R"("NOSTREAM")") + "}");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->next->eventType, EventType::NOSTREAM);
    // The exact text is accepted, so "Offair" above fails through its letter case alone.
    EXPECT_EQ(platform::fromRawValue<EventType>("OFFAIR"), EventType::OFFAIR);
}

TEST(NowNextTest, FirstBrokenKeyInReadingOrderIsReported) {
    // "description" is read before "displaySubtitle" but is tolerant; "start" follows.
    EXPECT_EQ(faultAt<NowNext>(R"({"now":{"houseNumber":"h","displayTitle":"t","description":1}})"),
              "now.displaySubtitle");
    // Two keys are broken here, "houseNumber" by absence and "displayTitle" by type. The first one
    // read is reported, whatever the kind of fault.
    EXPECT_EQ(faultAt<NowNext>(R"({"now":{"displayTitle":1}})"), "now.houseNumber");
}

} // namespace
