/*
 * Checks the JSON encoder against literal texts and expected refusals. Dynamic values, records
 * with an encode method, enums and standard containers go in, mostly through encodeString, and a
 * refused value is checked by the coding path and description its error carries. Some tests read
 * the written text back, which holds writer and reader to the same document. Each test builds its
 * own values, so none depends on another having run.
 */
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
using platform::Error;
using namespace platform::json;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Has no encoding of its own, so once boxed in an AnyValue it is content the encoder must refuse.
struct Opaque {
    int v = 0;
    bool operator==(const Opaque&) const = default;
};

// An absent optional leaves its key out, while an empty vector is still written as []. The chained
// calls in encode fix the key order of the output.
struct Banner {
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<double> score;
    std::vector<std::int64_t> ids;
    void encode(ObjectEncoder& e) const {
        e.encode("title", title).encode("subtitle", subtitle).encode("score", score).encode("ids", ids);
    }
};

enum class EncodedKind { a, b };

} // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses the primary template.
template <> struct platform::json::Encoding<EncodedKind> {
    static OrderedJson toJson(EncodedKind k) { return k == EncodedKind::a ? "a" : "b"; }
};

TEST(JsonEncoder, NumbersAreWrittenInTheirShortestForm) {
    struct Case {
        AnyValue value;
        const char* text;
    };
    // The integer limits show that whole numbers do not pass through a double: the unsigned
    // maximum would round up to 18446744073709551616. Doubles with no fraction lose their point,
    // so 2.0 gives 2, and an exponent appears for 1e300 but not for 123456789012.
    const std::vector<Case> cases = {
        {AnyValue(2.0), "2"},
        {AnyValue(-3.0), "-3"},
        {AnyValue(0.0), "0"},
        {AnyValue(2.5), "2.5"},
        {AnyValue(0.1), "0.1"},
        {AnyValue(1e300), "1e+300"},
        {AnyValue(123456789012.0), "123456789012"},
        {AnyValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {AnyValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {AnyValue(true), "true"},
        {AnyValue(false), "false"},
        {AnyValue(nullptr), "null"},
    };
    for (const auto& c : cases) {
        auto r = encodeString(c.value);
        ASSERT_TRUE(r.isSuccess()) << c.text;
        EXPECT_EQ(r.value(), c.text);
    }
}

TEST(JsonEncoder, RefusesWhatJsonCannotHold) {
    struct Case {
        const char* name;
        AnyValue value;
        std::string path;
        std::string description;
    };
    // The path names the steps from the root to the refused value: empty for the root itself, b
    // for a key, and Index 1.x for key x of the map in the list's second slot. A refused key ends
    // the path with its own raw bytes. In the text cases, C3 announces a continuation byte that
    // the parenthesis is not, and ED A0 80 would spell a surrogate, which UTF-8 forbids.
    const std::vector<Case> cases = {
        {"NaN", AnyValue(kNaN), "", "Unable to encode Double.nan directly in JSON."},
        {"infinity", AnyValue(AnyMap{{"a", 1}, {"b", kInf}}), "b",
         "Unable to encode Double.infinity directly in JSON."},
        {"minus infinity", AnyValue(AnyList{1, AnyMap{{"x", -kInf}}}), "Index 1.x",
         "Unable to encode -Double.infinity directly in JSON."},
        {"boxed", AnyValue(AnyMap{{"ctx", AnyValue::box(Opaque{})}}), "ctx",
         "Unable to encode a value that has no JSON form."},
        {"bad UTF-8 text", AnyValue(AnyList{"ok", "\xC3("}), "Index 1",
         "Unable to encode a string that is not valid UTF-8."},
        {"surrogate in UTF-8", AnyValue("\xED\xA0\x80"), "",
         "Unable to encode a string that is not valid UTF-8."},
        {"bad UTF-8 key", AnyValue(AnyMap{{"\xFF", 1}}), "\xFF",
         "Unable to encode a key that is not valid UTF-8."},
    };
    for (const auto& c : cases) {
        auto r = encodeString(c.value);
        // The streamed message is evaluated only when the assertion fails, that is when encoding
        // succeeded, so value() is there to be read.
        ASSERT_TRUE(r.isFailure()) << c.name << " was written as " << r.value();
        const auto* e = r.error().as<EncodingError>();
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(describe(e->codingPath()), c.path) << c.name;
        EXPECT_EQ(e->debugDescription(), c.description) << c.name;
        EXPECT_EQ(r.error().code(), 4866);
        EXPECT_EQ(r.error().localizedDescription(),
                  "The data couldn\u2019t be written because it isn\u2019t in the correct format.");
        EXPECT_FALSE(jsonString(c.value).has_value()) << c.name;
        EXPECT_FALSE(jsonValue(c.value).has_value()) << c.name;
    }
    // A record field holding NaN is refused at its key, never written as null.
    auto rec = encodeString(Banner{"t", std::nullopt, kNaN, {}});
    ASSERT_TRUE(rec.isFailure());
    EXPECT_EQ(describe(rec.error().as<EncodingError>()->codingPath()), "score");
}

TEST(JsonEncoder, ReplacingInvalidUTF8WritesEachBadByteAsReplacementCharacter) {
    WriteOptions replacing;
    replacing.replacingInvalidUTF8 = true;
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        AnyValue value;
        std::string text;
    };
    // Replacement goes byte by byte: the three surrogate bytes give three marks, while after the
    // lone C3 the parenthesis is kept. The first literal is split in two because a hex escape
    // takes in every hex digit that follows, and b is one.
    const std::vector<Case> cases = {
        {"bad byte",
         AnyValue("a\xFF"
                  "b"),
         "\"a" + fffd + "b\""},
        {"cut sequence", AnyValue(AnyList{"ok", "\xC3("}), "[\"ok\",\"" + fffd + "(\"]"},
        {"surrogate", AnyValue("\xED\xA0\x80"), "\"" + fffd + fffd + fffd + "\""},
        {"bad key", AnyValue(AnyMap{{"\xFF", 1}}), "{\"" + fffd + "\":1}"},
        {"valid text untouched", AnyValue("Caf\xC3\xA9"), "\"Caf\xC3\xA9\""},
    };
    for (const auto& c : cases) {
        auto r = encodeString(c.value, replacing);
        ASSERT_TRUE(r.isSuccess()) << c.name;
        EXPECT_EQ(r.value(), c.text) << c.name;
    }
    // Only text is mended: what has no JSON form is still refused.
    EXPECT_TRUE(encodeString(AnyValue(kNaN), replacing).isFailure());
}

TEST(JsonEncoder, RecordsKeepOrderAndLeaveOutAbsentOptionals) {
    EXPECT_EQ(encodeString(Banner{"T", std::nullopt, std::nullopt, {3, 1}}).value(),
              R"({"title":"T","ids":[3,1]})");
    EXPECT_EQ(encodeString(Banner{"T", "S", 1.5, {}}).value(),
              R"({"title":"T","subtitle":"S","score":1.5,"ids":[]})");

    ObjectEncoder e;
    // Encoding z a second time replaces its value but keeps its first place, so z stays ahead of n
    // with 2. encodeNull writes an explicit null, unlike an absent optional, which leaves no key.
    e.encode("z", 1).encodeNull("n").encode("a", EncodedKind::b).encode("z", 2);
    EXPECT_EQ(write(e.json()).value(), R"({"z":2,"n":null,"a":"b"})");
    EXPECT_EQ(write(e.json(), {.sortedKeys = true}).value(), R"({"a":"b","n":null,"z":2})");

    // An absent optional outside an object is null.
    EXPECT_EQ(encodeString(std::vector<std::optional<int>>{1, std::nullopt}).value(), "[1,null]");
    auto data = encode(std::map<std::string, EncodedKind>{{"k", EncodedKind::a}});
    EXPECT_EQ(data.value(), platform::Data::fromString(R"({"k":"a"})"));
}

TEST(JsonEncoder, DynamicMapsKeepOrderAndIntegralDoubles) {
    AnyMap m{{"isChild", false}, {"age", 7.0}, {"ratio", 0.25}, {"name", "Zoë"}, {"n", 3}};
    EXPECT_EQ(jsonString(m), R"({"isChild":false,"age":7,"ratio":0.25,"name":"Zoë","n":3})");
    EXPECT_EQ(jsonString(AnyMap{}), "{}");

    // Read back: the integral double comes back as an integer, the fraction as a double.
    auto back = parseAnyValue(*jsonString(m));
    ASSERT_TRUE(back.isSuccess());
    const AnyMap& b = *back.value().mapPtr();
    EXPECT_EQ(b["age"].asInt(), 7);
    EXPECT_EQ(b["ratio"].asDouble(), 0.25);
    EXPECT_EQ(b["isChild"].asBool(), false);
    // Holds only if the key order survives both writing and parsing.
    EXPECT_EQ(b.keys(), m.keys());

    auto j = jsonValue(AnyValue(AnyMap{{"l", AnyList{1, "x", nullptr}}}));
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ((*j)["l"][1], "x");
}

TEST(JsonEncoder, EscapesOnlyWhatJsonNeeds) {
    // The slash and the non-ASCII characters go out as they are; byte 01 has no short escape in
    // JSON and takes the four-digit form.
    EXPECT_EQ(encodeString(std::string("a\"b\\c/d\n\t\x01 é ’")).value(),
              "\"a\\\"b\\\\c/d\\n\\t\\u0001 é ’\"");
    // Escaped text reads back unchanged.
    const std::string tricky = "q\"\\\b\f\r\x1f/\xF0\x9F\x98\x80";
    // The view points into a temporary string that lives until the end of this statement, which is
    // enough because decode gives back a std::string of its own.
    auto back = decode<std::string>(std::string_view(encodeString(tricky).value()));
    EXPECT_EQ(back.value(), tricky);
}

TEST(JsonEncoder, PrettyOutput) {
    AnyMap m{{"timeStamp", "12"},
             {"eventEntries", AnyList{AnyMap{{"toolname", "Tealium"}, {"parameters", AnyMap{}}}, AnyList{}}},
             {"n", 1.0}};
    const char* expected = "{\n"
                           "  \"timeStamp\" : \"12\",\n"
                           "  \"eventEntries\" : [\n"
                           "    {\n"
                           "      \"toolname\" : \"Tealium\",\n"
                           "      \"parameters\" : {}\n"
                           "    },\n"
                           "    []\n"
                           "  ],\n"
                           "  \"n\" : 1\n"
                           "}";
    EXPECT_EQ(jsonString(m, {.prettyPrinted = true}), expected);
    EXPECT_EQ(jsonString(AnyMap{}, {.prettyPrinted = true}), "{}");
    // Pretty text is valid JSON with the same content (the integral double comes back an integer).
    AnyMap back = m;
    back.set("n", 1);
    EXPECT_EQ(parseAnyValue(*jsonString(m, {.prettyPrinted = true})).value(), AnyValue(back));
}

TEST(JsonEncoder, WritesParsedDocuments) {
    auto parsed = parse(std::string_view(R"({"b": [1, 2.0, 2.5], "a": null})"));
    ASSERT_TRUE(parsed.isSuccess());
    // The unordered document writes its members in key order.
    EXPECT_EQ(write(parsed.value()).value(), R"({"a":null,"b":[1,2,2.5]})");
}

namespace sample {
enum class Source { news, tovix };
// Gives each enumerator its text, which the encoder uses without an Encoding specialization like
// the one for EncodedKind.
VELK_RAW_VALUES(Source, {Source::news, "news"}, {Source::tovix, "tovix"});
} // namespace sample

TEST(JsonEncoder, RawValueEnumsWriteTheirText) {
    ObjectEncoder e;
    e.encode("source", sample::Source::tovix).encode("none", std::optional<sample::Source>{});
    EXPECT_EQ(write(e.json()).value(), R"({"source":"tovix"})");
}

TEST(JsonEncoder, SharedObjectsAndFloats) {
    struct Holder {
        std::shared_ptr<const Banner> banner;
        float ratio;
        void encode(ObjectEncoder& e) const { e.encode("banner", banner).encode("ratio", ratio); }
    };
    // A null shared pointer leaves its key out as an absent optional does. The float must be
    // shortened at its own precision: widened to a double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(encodeString(Holder{nullptr, 0.1f}).value(), R"({"ratio":0.1})");
    auto b = std::make_shared<const Banner>(Banner{"T", std::nullopt, std::nullopt, {}});
    EXPECT_EQ(encodeString(Holder{b, 2.0f}).value(), R"({"banner":{"title":"T","ids":[]},"ratio":2})");
    EXPECT_TRUE(encodeString(Holder{nullptr, std::numeric_limits<float>::quiet_NaN()}).isFailure());
}
