// Reading a text event by event keeps parse()'s rules: the same refusals with the same texts,
// the nesting limit, and large whole numbers arriving as integers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/EventReader.hpp"

namespace event_reader_tests {
namespace {

using namespace platform::json;

// Writes every event down, numbers by their kind.
struct Recorder {
    std::string events;
    bool null() { return add("null"); }
    bool boolean(bool v) { return add(v ? "true" : "false"); }
    bool number_integer(std::int64_t v) { return add("i" + std::to_string(v)); }
    bool number_unsigned(std::uint64_t v) { return add("u" + std::to_string(v)); }
    bool number_float(double v, const std::string&) { return add("f" + std::to_string(v)); }
    bool string(std::string& v) { return add("s" + v); }
    bool binary(Json::binary_t&) { return add("binary"); }
    bool start_object(std::size_t) { return add("{"); }
    bool key(std::string& k) { return add("k" + k); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    // Returning true tells the reader to go on; false from a handler ends the read.
    bool add(const std::string& e) {
        events += events.empty() ? e : " " + e;
        return true;
    }
};

// Turns a result into text so that both readers can be compared: "read" for no error, the debug
// description for a DecodingError, the localized description for others.
std::string outcome(const std::optional<platform::Error>& e) {
    if (!e)
        return "read";
    const auto* d = e->as<DecodingError>();
    return d ? d->debugDescription() : e->localizedDescription();
}

struct TextCase {
    const char* name;
    std::string text;
};
// googletest finds this by argument-dependent lookup and prints the name in place of the raw text,
// which may be invalid UTF-8 or over a thousand brackets.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class EventReaderRefusals : public testing::TestWithParam<TextCase> {};

TEST_P(EventReaderRefusals, AsParseDoes) {
    Recorder recorder;
    const auto parsed = parse(GetParam().text);
    EXPECT_EQ(outcome(readEvents(GetParam().text, recorder)), parsed ? "read" : outcome(parsed.error()));
}

// The last case has a fault ahead of the deep nesting, so both readers must agree on which one is
// reported. Case names hold only letters and digits because they become part of googletest's test
// names.
INSTANTIATE_TEST_SUITE_P(
    Texts, EventReaderRefusals,
    testing::Values(TextCase{"Fine", R"({"a":[1,2.5,"x",null,true]})"}, TextCase{"Empty", ""},
                    TextCase{"Unclosed", "[1,"}, TextCase{"Trailing", "{} 1"}, TextCase{"Beyond", "[1e400]"},
                    TextCase{"BadUtf8", "[\"\xC3\x28\"]"}, TextCase{"LoneSurrogate", R"(["\udc00"])"},
                    TextCase{"TooDeep", std::string(513, '[') + std::string(513, ']')},
                    TextCase{"AtTheLimit", std::string(512, '[') + std::string(512, ']')},
                    TextCase{"TooDeepAfterAFault", "[,]" + std::string(600, '[')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventReader, HandsLargeWholeNumbersOverAsIntegers) {
    Recorder recorder;
    // 1e19 exceeds the signed maximum of 9223372036854775807 but fits unsigned, and -9.2e18 fits
    // signed. 9007199254740993 is 2^53 + 1, which a double cannot hold. 1e300 fits neither integer
    // type and -0.0 would lose its sign as an integer, so both stay floats.
    ASSERT_FALSE(readEvents("[1e19,-9.2e18,9007199254740993,2.5,1e300,-0.0]", recorder));
    EXPECT_EQ(recorder.events, "[ u10000000000000000000 i-9200000000000000000 u9007199254740993 f2.500000 f" +
                                   std::to_string(1e300) + " f-0.000000 ]");
}

TEST(EventReader, AHandlerThatStopsEndsTheReadWithoutAFault) {
    struct StopAtFirstKey : Recorder {
        // Hides Recorder's key rather than overriding it, since that one is not virtual, so it
        // takes effect only when the handler is called by its own type.
        bool key(std::string&) { return false; }
    } stopping;
    // Reading stops at the key, so the stray text after the object goes unreported.
    EXPECT_FALSE(readEvents(R"({"a":1} trailing)", stopping));
    EXPECT_EQ(stopping.events, "{");
}

} // namespace
} // namespace event_reader_tests
