/*
 * Checks the JSON decoder from the text of a document to the error a caller sees. Most tests are
 * tables: each row gives a small document, a way to read it and the expected value or error kind
 * and path, and a helper turns the outcome of the read into plain text for comparison. Small
 * record types declared at the top stand in for real models and are shared by the tests on lists,
 * paths and alternatives. The later tests cover the limits of the parser, the dynamic values,
 * enums read from text and readers that go straight to the document. Documents are kept in local
 * variables while decoders read them.
 */
#include "platform/json/Decoder.hpp"

#include <gtest/gtest.h>

#include <functional>

using platform::Error;
using namespace platform::json;
using Kind = DecodingError::Kind;

namespace {

// A text that does not parse is reported without ending the test, and an empty Json is returned so
// that the caller can go on.
Json doc(std::string_view text) {
    auto r = parse(text);
    EXPECT_TRUE(r.isSuccess()) << text;
    return r ? r.value() : Json();
}

// Gives null when the error is of another type, so callers test the pointer before they use it if
// such an error is possible.
const DecodingError* decodingError(const Error& e) {
    return e.as<DecodingError>();
}

// Runs a reader on a document; gives its description, or the error kind and path.
struct Outcome {
    // When ok is false, kind and path are the useful members; value is then empty unless the error
    // was not a decoding error.
    bool ok;
    std::string value; // the value read, as text, when ok
    Kind kind{};
    std::string path;
};

// The reader must return text, not a decoder, because j ends with this function. Platform errors
// are caught here; another exception type passes through and fails the test by itself.
template <typename F> Outcome run(std::string_view text, F&& reader) {
    Json j = doc(text);
    try {
        return {true, reader(Decoder(j)), {}, {}};
    } catch (const Error& e) {
        const auto* d = decodingError(e);
        if (!d)
            return {false, "not a decoding error", {}, {}};
        // The path is flattened by describe, so a table row can state it as "imgs.Index 1".
        return {false, {}, d->kind(), describe(d->codingPath())};
    }
}

// The bool branch comes before the last one because std::to_string(true) would give "1", which
// could not be told from an integer read. Floating-point values use the stream's default six
// digits, hence 1e18 is expected as "1e+18".
template <typename T> std::string show(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream s;
        s << v;
        return s.str();
    } else
        return std::to_string(v);
}
// Being more specialised, this overload is chosen for optionals. It lets one table column hold
// both read values and "absent".
template <typename T> std::string show(const std::optional<T>& v) {
    return v ? show(*v) : "absent";
}

// A small record with a nested list, for coding paths.
struct Title {
    // The title is required, so an object without it fails, which is how the list tests make a bad
    // element.
    std::string title;
    static Title decode(const Decoder& d) { return {d.required<std::string>("title")}; }
};
struct Rail {
    // Strict list: one bad item fails the whole rail, and the error's path runs through the item's
    // index.
    std::vector<Title> items;
    static Rail decode(const Decoder& d) { return {d.list<Title>("items")}; }
};

// A record error of its own, like a reader that checks "_entity".
struct EntityMismatch : platform::ErrorBase {
    std::string entity;
    explicit EntityMismatch(std::string e) : entity(std::move(e)) {}
    std::string domain() const override { return "Sample.EntityMismatch"; }
    std::int64_t code() const override { return 0; }
};

// Accepts an object with no "_entity", or with one that is not text, because the lenient read
// gives nothing in both cases. Only a differing text is refused, so {"title": "no entity"} is read
// as this type.
struct ShowLike {
    std::optional<std::string> title;
    static ShowLike decode(const Decoder& d) {
        if (auto entity = d.lenient<std::string>("_entity"); entity && *entity != "show")
            throw Error(EntityMismatch(*entity));
        return {d.optional<std::string>("title")};
    }
};
// Has the same entity check for "video" but also insists on "_links" being present and an object.
struct VideoLike {
    std::string links;
    static VideoLike decode(const Decoder& d) {
        if (auto entity = d.lenient<std::string>("_entity"); entity && *entity != "video")
            throw Error(EntityMismatch(*entity));
        // The decoded map is discarded; the call is made for the error it throws when "_links" is
        // missing or has another shape.
        d.at("_links").decode<platform::AnyMap>();
        return {"video"};
    }
};
// Makes no entity check, so it would also accept a video that has "_links" and a text "id". This
// is why it stands last among the alternatives in the test that tries several types.
struct SeriesLike {
    std::string id;
    static SeriesLike decode(const Decoder& d) {
        d.at("_links").decode<platform::AnyMap>();
        return {d.required<std::string>("id")};
    }
};

enum class Highlight { thumb, portraitTitled };
// Matching is exact, including case and the hyphen. An empty result is what the decoder reports as
// corrupted data.
std::optional<Highlight> highlightFromRaw(std::string_view s) {
    if (s == "thumb")
        return Highlight::thumb;
    if (s == "portrait-titled")
        return Highlight::portraitTitled;
    return std::nullopt;
}

} // namespace

// This specialization has to come before the first decode of Highlight, or the general template
// would already be instantiated for it. The text passed here is the type name that appears in
// error messages.
template <> struct platform::json::Decoding<Highlight> {
    static Highlight decode(const Decoder& d) {
        return d.rawValue<Highlight>("HighlightImageType", highlightFromRaw);
    }
};

// Each row decodes a whole document as one scalar type. Nothing is converted between booleans,
// numbers and strings.
TEST(JsonDecoder, ScalarReadsAreStrict) {
    struct Case {
        const char* json;
        std::function<std::string(const Decoder&)> read;
        bool ok;
        std::string value;
        Kind kind;
    };
    // The argument carries only its type: as(int{}) gives a reader that decodes int and shows the
    // result as text.
    auto as = [](auto tag) {
        using T = decltype(tag);
        return [](const Decoder& d) { return show(d.decode<T>()); };
    };
    // Some rows are picked to catch a detour through double. -9223372036854775809 is one below the
    // smallest int64, yet its nearest double is exactly -2^63 and looks in range. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so the ".0" form must keep its last digit, and the
    // ".5" form would round to a whole number and wrongly pass. 3000000000 is above the int limit
    // of 2147483647 but below the uint32 limit of 4294967295. The {} kind in passing rows is a
    // filler that is not compared.
    const std::vector<Case> cases = {
        // integers: whole-valued numbers pass, others and non-numbers fail
        {"2", as(std::int64_t{}), true, "2", {}},
        {"2.0", as(std::int64_t{}), true, "2", {}},
        {"-7.0", as(int{}), true, "-7", {}},
        {"1e2", as(std::int64_t{}), true, "100", {}},
        {"2.5", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"true", as(std::int64_t{}), false, "", Kind::typeMismatch},
        {"false", as(std::uint64_t{}), false, "", Kind::typeMismatch},
        {"\"2\"", as(std::int64_t{}), false, "", Kind::typeMismatch},
        {"null", as(std::int64_t{}), false, "", Kind::valueNotFound},
        {"-1", as(std::uint64_t{}), false, "", Kind::dataCorrupted},
        {"-1.0", as(std::uint64_t{}), false, "", Kind::dataCorrupted},
        {"3000000000", as(int{}), false, "", Kind::dataCorrupted},
        {"3000000000", as(std::uint32_t{}), true, "3000000000", {}},
        {"18446744073709551615", as(std::uint64_t{}), true, "18446744073709551615", {}},
        {"18446744073709551615", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"18446744073709551616", as(std::uint64_t{}), false, "", Kind::dataCorrupted},
        {"-9223372036854775808", as(std::int64_t{}), true, "-9223372036854775808", {}},
        {"1e300", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        // out of range by the text, though the nearest double is in range
        {"-9223372036854775809", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"-9223372036854775809.0", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"-9.223372036854775809e18", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"-9223372036854775808.5", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        {"18446744073709551615.5", as(std::uint64_t{}), false, "", Kind::dataCorrupted},
        {"9007199254740993.5", as(std::int64_t{}), false, "", Kind::dataCorrupted},
        // large whole numbers in other forms keep every digit
        {"-9223372036854775808.0", as(std::int64_t{}), true, "-9223372036854775808", {}},
        {"9007199254740993.0", as(std::int64_t{}), true, "9007199254740993", {}},
        {"1.8446744073709551615e19", as(std::uint64_t{}), true, "18446744073709551615", {}},
        {"1e18", as(std::int64_t{}), true, "1000000000000000000", {}},
        {"1e18", as(double{}), true, "1e+18", {}},
        {"-9223372036854775809", as(double{}), true, "-9.22337e+18", {}},
        // booleans: only true and false
        {"true", as(bool{}), true, "true", {}},
        {"1", as(bool{}), false, "", Kind::typeMismatch},
        {"0", as(bool{}), false, "", Kind::typeMismatch},
        {"\"true\"", as(bool{}), false, "", Kind::typeMismatch},
        {"null", as(bool{}), false, "", Kind::valueNotFound},
        // texts: only strings
        {"\"x\"", as(std::string{}), true, "x", {}},
        {"\"\"", as(std::string{}), true, "", {}},
        {"1", as(std::string{}), false, "", Kind::typeMismatch},
        {"[]", as(std::string{}), false, "", Kind::typeMismatch},
        {"null", as(std::string{}), false, "", Kind::valueNotFound},
        // doubles: any number, never a boolean
        {"3", as(double{}), true, "3", {}},
        {"2.5", as(double{}), true, "2.5", {}},
        {"true", as(double{}), false, "", Kind::typeMismatch},
        {"\"1.5\"", as(double{}), false, "", Kind::typeMismatch},
        {"1e300", as(float{}), false, "", Kind::dataCorrupted},
        {"0.5", as(float{}), true, "0.5", {}},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.json, c.read);
        EXPECT_EQ(o.ok, c.ok) << c.json << " gave " << o.value;
        // The kind is compared only when the read failed as expected; a read that wrongly passed
        // is already reported by the check above.
        if (c.ok) {
            EXPECT_EQ(o.value, c.value) << c.json;
        } else if (!o.ok) {
            EXPECT_EQ(o.kind, c.kind) << c.json;
        }
    }
}

// The required, optional and lenient reads differ in which faults they forgive: none, a missing or
// null member, or each of the faults listed here.
TEST(JsonDecoder, KeyRules) {
    // Each rule against each shape of the member "n" (an integer wanted).
    enum Rule { required, optional, lenient, lenientFallback };
    // Returns a reader bound to one rule. It captures the rule by value because the returned
    // lambda outlives this call.
    auto read = [](Rule r) {
        return [r](const Decoder& d) -> std::string {
            switch (r) {
            case required:
                return show(d.required<int>("n"));
            case optional:
                return show(d.optional<int>("n"));
            case lenient:
                return show(d.lenient<int>("n"));
            case lenientFallback:
                return show(d.lenient<int>("n", -1));
            }
            return "";
        };
    };
    // The path is compared for failing rows only.
    struct Case {
        Rule rule;
        const char* json;
        bool ok;
        std::string value;
        Kind kind;
        std::string path;
    };
    // A missing member has the path of its object, here empty, while a null or wrongly typed
    // member has the path "n". If the document itself is no object, the fault lies at the top and
    // the path is empty again. Lenient reads forgive even that: the document 7 gives "absent". The
    // fallback of -1 differs from the good value 4, so the two cannot be confused.
    const std::vector<Case> cases = {
        {required, R"({"n": 4})", true, "4", {}, ""},
        {required, R"({})", false, "", Kind::keyNotFound, ""},
        {required, R"({"n": null})", false, "", Kind::valueNotFound, "n"},
        {required, R"({"n": "4"})", false, "", Kind::typeMismatch, "n"},
        {required, R"({"n": 4.5})", false, "", Kind::dataCorrupted, "n"},
        {required, R"([])", false, "", Kind::typeMismatch, ""},
        {required, R"(null)", false, "", Kind::valueNotFound, ""},
        {optional, R"({"n": 4})", true, "4", {}, ""},
        {optional, R"({})", true, "absent", {}, ""},
        {optional, R"({"n": null})", true, "absent", {}, ""},
        {optional, R"({"n": "4"})", false, "", Kind::typeMismatch, "n"},
        {optional, R"({"n": true})", false, "", Kind::typeMismatch, "n"},
        {optional, R"("text")", false, "", Kind::typeMismatch, ""},
        {lenient, R"({"n": 4})", true, "4", {}, ""},
        {lenient, R"({})", true, "absent", {}, ""},
        {lenient, R"({"n": null})", true, "absent", {}, ""},
        {lenient, R"({"n": "4"})", true, "absent", {}, ""},
        {lenient, R"({"n": 4.5})", true, "absent", {}, ""},
        {lenient, R"(7)", true, "absent", {}, ""},
        {lenientFallback, R"({"n": 4})", true, "4", {}, ""},
        {lenientFallback, R"({"n": false})", true, "-1", {}, ""},
        {lenientFallback, R"({})", true, "-1", {}, ""},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.json, read(c.rule));
        // The rule is an unscoped enum and prints as its number: 0 for required up to 3 for the
        // lenient read with a fallback.
        EXPECT_EQ(o.ok, c.ok) << "rule " << c.rule << " on " << c.json << " gave " << o.value;
        if (c.ok) {
            EXPECT_EQ(o.value, c.value) << "rule " << c.rule << " on " << c.json;
        } else if (!o.ok) {
            EXPECT_EQ(o.kind, c.kind) << "rule " << c.rule << " on " << c.json;
            EXPECT_EQ(o.path, c.path) << "rule " << c.rule << " on " << c.json;
        }
    }
}

// A failing value is located from the outermost step inwards, with array positions counted from
// zero.
TEST(JsonDecoder, CodingPathsNameKeysAndIndices) {
    auto r = decode<Rail>(
        std::string_view(R"({"items": [{"title": "a"}, {"title": "b"}, {"title": "c"}, {"title": 3}]})"));
    ASSERT_TRUE(r.isFailure());
    const auto* e = decodingError(r.error());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind(), Kind::typeMismatch);
    EXPECT_EQ(e->expectedType(), "String");
    // The fourth item holds the number, so the index is 3. Comparing keys checks both the text and
    // the integer of each step.
    const CodingPath expected = {CodingKey::key("items"), CodingKey::index(3), CodingKey::key("title")};
    EXPECT_EQ(e->codingPath(), expected);
    EXPECT_EQ(e->codingPath()[1].intValue, 3);
    EXPECT_EQ(e->debugDescription(), "Expected to decode String but found a number instead.");

    // A missing key: the path is the object's, the key is carried apart.
    auto missing = decode<Rail>(std::string_view(R"({"items": [{"title": "a"}, {}]})"));
    ASSERT_TRUE(missing.isFailure());
    const auto* m = decodingError(missing.error());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind(), Kind::keyNotFound);
    // The empty object is the second item, so the path ends at "Index 1" and "title" is found only
    // in key().
    EXPECT_EQ(describe(m->codingPath()), "items.Index 1");
    ASSERT_TRUE(m->key().has_value());
    EXPECT_EQ(m->key()->stringValue, "title");
    EXPECT_EQ(m->debugDescription(), "No value associated with key \"title\".");
}

TEST(JsonDecoder, CodingPathsDeeperThanTheInlineSteps) {
    // Twenty-two levels of nesting, the last holding a wrong value.
    std::string text = R"({"title": 1})";
    // Wraps from the inside out, with an object on even i and an array on odd i. The last round is
    // i = 20, so the outermost level is an object; 11 "k" steps, 10 "Index 0" steps and the final
    // "title" make a path of 22 steps.
    for (int i = 0; i < 21; ++i)
        text = i % 2 ? "[" + text + "]" : R"({"k": )" + text + "}";
    // Follows the nesting by looking at the shape of each level, and ends by reading the number 1
    // as a string. That read throws, so the return is not reached for this text.
    struct Deep {
        static Deep decode(const Decoder& d) {
            if (d.isArray())
                d.element(0).decode<Deep>();
            else if (d.contains("k"))
                d.required<Deep>("k");
            else
                d.required<std::string>("title");
            return {};
        }
    };
    auto r = decode<Deep>(std::string_view(text));
    ASSERT_TRUE(r.isFailure());
    const auto* e = decodingError(r.error());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(describe(e->codingPath()), "k.Index 0.k.Index 0.k.Index 0.k.Index 0.k.Index 0.k.Index 0.k.Index "
                                         "0.k.Index 0.k.Index 0.k.Index 0.k.title");
}

// A decoder kept beyond the read that made it (copied out of a member walk, made from a
// temporary, assigned over the decoder it came from) still names its whole path.
struct KeptDecoder {
    // Used as the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Gets a decoder on the document and returns one that must stay usable after the decoders in
    // between have gone.
    std::function<Decoder(const Decoder& root)> keep;
    const char* path;
};

class KeptDecoders : public ::testing::TestWithParam<KeptDecoder> {};

// The document and root live to the end of the test, so what has gone by the time of the checks is
// only the chain of decoders made inside keep.
TEST_P(KeptDecoders, NameTheirWholePath) {
    const Json j = doc(R"({"a": {"b": [{"c": {"d": 1}}]}})");
    const Decoder root(j);
    const Decoder kept = GetParam().keep(root);
    EXPECT_EQ(describe(kept.codingPath()), GetParam().path);
    // An error made from the kept decoder must carry the same full path, not just the last step.
    EXPECT_EQ(describe(kept.typeMismatchError("String").codingPath()), GetParam().path);
}

// Each walk passes its decoder by reference for the length of the callback, so assigning c to out
// makes a copy that has to hold the steps of b and the element itself. The last member visited
// wins, and the document has exactly one. Dereferencing out needs at least one visit.
Decoder copiedFromTheWalk(const Decoder& root) {
    std::optional<Decoder> out;
    root.at("a").forEachMember([&](const std::string&, const Decoder& b) {
        b.forEach([&](const Decoder& element) {
            element.forEachMember([&](const std::string&, const Decoder& c) { out = c; });
        });
    });
    return *out;
}

// Three ways for a decoder to lose its parent: the end of a walk, the end of a full expression,
// and being assigned over. The last argument turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Paths, KeptDecoders,
    ::testing::Values(KeptDecoder{"CopiedOutOfNestedWalks", copiedFromTheWalk, "a.b.Index 0.c"},
                      KeptDecoder{"MadeFromTemporaries",
                                  [](const Decoder& r) { return r.at("a").at("b").element(0).at("c").at("d"); },
                                  "a.b.Index 0.c.d"},
                      KeptDecoder{"AssignedOverItsParent",
                                  [](const Decoder& r) {
                                      // Both later assignments replace cur by something derived
                                      // from cur itself, so the new path must be complete before
                                      // the old one is given up. The steps go from "a" to "a.b"
                                      // and then to "a.b.Index 0".
                                      Decoder cur = r.at("a");
                                      // The decoder being walked is overwritten inside its own
                                      // walk. The object "a" has a single member, so the callback
                                      // runs once.
                                      cur.forEachMember([&](const std::string&, const Decoder& b) { cur = b; });
                                      cur = cur.element(0);
                                      return cur;
                                  },
                                  "a.b.Index 0"}),
    [](const ::testing::TestParamInfo<KeptDecoder>& info) { return std::string(info.param.name); });

// The list reads treat a bad element or a list of the wrong shape in three ways: throw, give an
// empty list, or give no list.
TEST(JsonDecoder, ListRules) {
    // "imgs" read as a list of records by the three list rules.
    enum Rule { whole, orEmpty, orAbsent };
    // Reduces each result to its element count, so the table can tell an empty list, "0", from no
    // list, "absent".
    auto read = [](Rule r, const Decoder& d) -> std::string {
        auto count = [](const std::vector<Title>& v) { return std::to_string(v.size()); };
        switch (r) {
        case whole:
            return count(d.list<Title>("imgs"));
        case orEmpty:
            return count(d.listOrEmpty<Title>("imgs"));
        case orAbsent: {
            auto v = d.listOrAbsent<Title>("imgs");
            return v ? count(*v) : "absent";
        }
        }
        return "";
    };
    struct Case {
        Rule rule;
        const char* json;
        bool ok;
        std::string value;
        std::string path;
    };
    // One bad element spoils the whole list and is not skipped: with one good and one bad image,
    // the second rule gives 0, not 1. An object without "title" fails at its own path, "imgs.Index
    // 1". Under the third rule a valid empty list still counts as present and gives 0, whereas a
    // missing member gives "absent".
    const std::vector<Case> cases = {
        {whole, R"({"imgs": [{"title": "a"}, {"title": "b"}]})", true, "2", ""},
        {whole, R"({"imgs": [{"title": "a"}, {"url": "b"}]})", false, "", "imgs.Index 1"},
        {whole, R"({"imgs": []})", true, "0", ""},
        {whole, R"({"imgs": {}})", false, "", "imgs"},
        {orEmpty, R"({"imgs": [{"title": "a"}, {"title": "b"}]})", true, "2", ""},
        {orEmpty, R"({"imgs": [{"title": "a"}, {"url": "b"}]})", true, "0", ""},
        {orEmpty, R"({"imgs": null})", true, "0", ""},
        {orEmpty, R"({"imgs": "x"})", true, "0", ""},
        {orAbsent, R"({"imgs": [{"title": "a"}]})", true, "1", ""},
        {orAbsent, R"({"imgs": [{"title": "a"}, 5]})", true, "absent", ""},
        {orAbsent, R"({"imgs": []})", true, "0", ""},
        {orAbsent, R"({})", true, "absent", ""},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.json, [&](const Decoder& d) { return read(c.rule, d); });
        EXPECT_EQ(o.ok, c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(o.value, c.value) << "rule " << c.rule << " on " << c.json;
        } else if (!o.ok) {
            EXPECT_EQ(o.path, c.path) << c.json;
        }
    }
}

// Several record types are tried on each element in the order given, and the first that decodes
// without an error is taken.
TEST(JsonDecoder, FirstOfSeveralRecordTypes) {
    // The first three elements suit one type each. Of the others, 5 and null are no objects, the
    // next has no "_links", and the last has a number as its "id", so they match nothing.
    Json items = doc(R"([
        {"title": "no entity"},
        {"_entity": "video", "_links": {}},
        {"_entity": "series", "id": "s", "_links": {}},
        5,
        null,
        {"_entity": "video"},
        {"_entity": "series", "id": 3, "_links": {}}
    ])");
    std::vector<std::string> kinds;
    Decoder(items).forEach([&](const Decoder& e) {
        // The index follows the order of the type arguments: 0 for ShowLike, 1 for VideoLike, 2
        // for SeriesLike. An element that suits none of them gives an empty result and leaves no
        // entry in kinds.
        if (auto v = e.firstOf<ShowLike, VideoLike, SeriesLike>())
            kinds.push_back(v->index() == 0 ? "show" : v->index() == 1 ? "video" : "series");
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"show", "video", "series"}));
}

TEST(JsonDecoder, RecordErrorsPassUnchangedAndLenientSwallowsThem) {
    // "Show" is not "video", so the record throws its own error, which must reach the caller with
    // its type and data and not be wrapped in a decoding error.
    auto r = decode<VideoLike>(std::string_view(R"({"_entity": "Show", "_links": {}})"));
    ASSERT_TRUE(r.isFailure());
    ASSERT_TRUE(r.error().is<EntityMismatch>());
    EXPECT_EQ(r.error().as<EntityMismatch>()->entity, "Show");

    Json j = doc(R"({"highlight": {"_entity": "x", "_links": {}}})");
    // The same member read two ways: the lenient read turns the record's own error into an absent
    // value, while the optional read lets it out, since it excuses only a missing or null member.
    EXPECT_FALSE(Decoder(j).lenient<VideoLike>("highlight").has_value());
    EXPECT_THROW(Decoder(j).optional<VideoLike>("highlight"), Error);
}

TEST(JsonDecoder, RawValuesOutsideTheCasesAreDataCorrupted) {
    struct Case {
        const char* json;
        std::optional<Highlight> expected;
        Kind kind;
    };
    // A text that matches no case is corrupted data, even if only a capital or an underscore
    // differs. The number 1 fails earlier, as a type mismatch, because it is not text at all.
    const std::vector<Case> cases = {
        {R"("thumb")", Highlight::thumb, {}},
        {R"("portrait-titled")", Highlight::portraitTitled, {}},
        {R"("Thumb")", std::nullopt, Kind::dataCorrupted},
        {R"("portrait_titled")", std::nullopt, Kind::dataCorrupted},
        {R"(1)", std::nullopt, Kind::typeMismatch},
    };
    for (const auto& c : cases) {
        auto r = decode<Highlight>(std::string_view(c.json));
        if (c.expected) {
            ASSERT_TRUE(r.isSuccess()) << c.json;
            EXPECT_EQ(r.value(), *c.expected);
        } else {
            ASSERT_TRUE(r.isFailure()) << c.json;
            EXPECT_EQ(decodingError(r.error())->kind(), c.kind) << c.json;
        }
    }
    // The message names the type as the decoding function gave it, HighlightImageType, and not by
    // the enum's own name.
    auto bad = decode<Highlight>(std::string_view(R"("Thumb")"));
    EXPECT_EQ(decodingError(bad.error())->debugDescription(),
              "Cannot initialize HighlightImageType from invalid String value Thumb");
}

TEST(JsonDecoder, InvalidJsonIsDataCorrupted) {
    // Among these are a string with a byte that is not valid UTF-8, a second value after a
    // complete one, and numbers such as 1e400 that are too large for a double.
    for (std::string_view text :
         {"", "{", "[1,]", "{\"a\" 1}", "\"\xff\"", "tru", "{} {}", "NaN", "1e400", "{\"x\": [-1e400]}"}) {
        auto r = parse(text);
        ASSERT_TRUE(r.isFailure()) << text;
        const auto* e = decodingError(r.error());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind(), Kind::dataCorrupted) << text;
        // The path is empty because the text is refused before a decoder takes its first step.
        EXPECT_TRUE(e->codingPath().empty());
        EXPECT_EQ(r.error().localizedDescription(),
                  "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
    }
    // The syntax error comes before the question of type: "{" is reported as corrupted data, not
    // as a mismatch with int.
    auto viaData = decode<int>(platform::Data::fromString("{"));
    ASSERT_TRUE(viaData.isFailure());
    EXPECT_EQ(decodingError(viaData.error())->kind(), Kind::dataCorrupted);
}

TEST(JsonDecoder, NestingIsBounded) {
    // Gives valid JSON at each depth from 1, so a refusal can only come from the depth.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // 512 levels is the last depth that is accepted.
    EXPECT_TRUE(parse(nested(512)).isSuccess());
    auto r = parse(nested(100000));
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(decodingError(r.error())->kind(), Kind::dataCorrupted);
    // Brackets inside strings do not count.
    EXPECT_TRUE(parse("[\"" + std::string(1000, '[') + "\\\"\"]").isSuccess());
}

namespace {

// Which fault a text too deep and otherwise broken reports: too deep wins wherever it lies.
struct NestingCase {
    const char* name;
    std::string text;
    // Whether the message must be the one about depth; the text is refused in both cases.
    bool tooDeep;
};
// GoogleTest finds this by argument lookup and prints the short name instead of a text with
// hundreds of brackets.
void PrintTo(const NestingCase& c, std::ostream* os) {
    *os << c.name;
}
class JsonNestingFault : public testing::TestWithParam<NestingCase> {};

// Both faults have the same kind and an empty path, so the debug description is the only thing
// that tells them apart.
TEST_P(JsonNestingFault, ReportsTheDepthBeforeOtherFaults) {
    const auto& c = GetParam();
    auto r = parse(c.text);
    ASSERT_TRUE(r.isFailure());
    const auto* e = decodingError(r.error());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind(), Kind::dataCorrupted);
    EXPECT_TRUE(e->codingPath().empty());
    // Compared in full, so a change of the limit or the wording in the parser has to be made here
    // too.
    const bool deep = e->debugDescription() ==
                      "The given data was not valid JSON. (nested deeper than 512 levels)";
    EXPECT_EQ(deep, c.tooDeep) << e->debugDescription();
}

std::string brackets(int depth, char bracket) {
    return std::string(static_cast<std::size_t>(depth), bracket);
}
// For example, a depth of 2 gives {"a":{"a":1}}.
std::string objects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"a\":";
    s += "1";
    return s + std::string(static_cast<std::size_t>(depth), '}');
}

} // namespace

// 513 is the first depth refused, and 512 followed by garbage must report the garbage. In the rows
// with an early fault, such as "[1,,]" or 1e400, the deep part lies after the point where an
// ordinary parse would stop, yet depth is still what is reported. Brackets after a complete "{}"
// count as well, but those inside a string do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNestingFault,
    testing::Values(NestingCase{"arrays513", brackets(513, '[') + brackets(513, ']'), true},
                    NestingCase{"objects513", objects(513), true},
                    NestingCase{"deepThenGarbage", brackets(513, '[') + "x", true},
                    NestingCase{"unclosed513", brackets(513, '['), true},
                    NestingCase{"garbageThenDeep", "[1,,]" + brackets(600, '['), true},
                    NestingCase{"hugeNumberThenDeep", "[1e400," + brackets(600, '['), true},
                    NestingCase{"trailingTextDeep", "{} " + brackets(513, '['), true},
                    NestingCase{"garbageAt512", brackets(512, '[') + "x", false},
                    NestingCase{"unclosed512", brackets(512, '['), false},
                    NestingCase{"bracketsInStringThenGarbage", "[\"" + brackets(600, '[') + "\",,]", false}),
    [](const testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

TEST(JsonDecoder, ErrorsSeenAsPlatformErrors) {
    struct Case {
        const char* json;
        std::int64_t code;
        const char* description;
    };
    const char* missing = "The data couldn\u2019t be read because it is missing.";
    const char* format = "The data couldn\u2019t be read because it isn\u2019t in the correct format.";
    // A missing key and a null value share code and text here, though their kinds differ.
    const std::vector<Case> cases = {
        {R"({})", 4865, missing},              // key not found
        {R"({"title": null})", 4865, missing}, // value not found
        {R"({"title": 1})", 4864, format},     // type mismatch
    };
    for (const auto& c : cases) {
        auto r = decode<Title>(std::string_view(c.json));
        ASSERT_TRUE(r.isFailure());
        EXPECT_EQ(r.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(r.error().code(), c.code) << c.json;
        EXPECT_EQ(r.error().localizedDescription(), c.description) << c.json;
        // The debug text must be in the user info too, where code that knows only platform errors
        // can find it.
        EXPECT_TRUE(r.error().userInfo()[kDebugDescriptionKey].isString());
    }
    // In the user info the path is a list of texts, so the array position appears as "Index 0" and
    // not as the number 0.
    auto nested = decode<Rail>(std::string_view(R"({"items": [{"title": 1}]})"));
    EXPECT_EQ(nested.error().userInfo()[kCodingPathKey],
              platform::AnyValue(platform::AnyList{"items", "Index 0", "title"}));
}

TEST(JsonDecoder, NavigatesNestedObjects) {
    Json j = doc(R"({"_links": {"self": {"href": "/c"}, "alert": {"id": 9}}, "n": null})");
    Decoder d(j);
    // A missing member gives an empty result here, where at() would throw.
    auto links = d.find("_links");
    ASSERT_TRUE(links && links->isObject());
    EXPECT_EQ(links->at("self").required<std::string>("href"), "/c");
    // The id is the number 9, so reading it leniently as text gives nothing.
    EXPECT_FALSE(links->at("alert").lenient<std::string>("id").has_value());
    // The member "n" is null but present, and contains() asks only for presence.
    EXPECT_TRUE(d.contains("n"));
    EXPECT_FALSE(d.contains("m"));
    EXPECT_FALSE(d.find("m").has_value());
    // The error names the object that was searched, "_links", and leaves the missing key out of
    // the path. If nothing is thrown, FAIL ends the test.
    try {
        links->at("missing");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(describe(decodingError(e)->codingPath()), "_links");
        EXPECT_EQ(decodingError(e)->kind(), Kind::keyNotFound);
    }
    // Keys are whole texts, never split at dots.
    Json dotted = doc(R"({"a.b": 1, "a": {"b": 2}})");
    // The nested value is 2, so a reader that split the key at the dot would be noticed.
    EXPECT_EQ(Decoder(dotted).required<int>("a.b"), 1);
}

TEST(JsonDecoder, ContainersAndDynamicValues) {
    Json j = doc(R"({"tags": ["a", null, "b"], "m": {"x": 1, "y": 2.5}, "big": 18446744073709551615})");
    Decoder d(j);
    // Optional elements turn the null in the middle into an empty entry and keep the list's length
    // of 3.
    auto tags = d.required<std::vector<std::optional<std::string>>>("tags");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_FALSE(tags[1].has_value());
    // Without optional elements the same null makes the whole list fail.
    EXPECT_THROW(d.required<std::vector<std::string>>("tags"), Error);
    auto m = d.required<std::map<std::string, double>>("m");
    EXPECT_EQ(m.at("y"), 2.5);
    auto any = d.required<platform::AnyMap>("m");
    EXPECT_EQ(any["x"].asInt(), 1);
    EXPECT_EQ(any["y"].asDouble(), 2.5);
    // The value is 2^64 - 1, beyond int64, so it has to be kept as an unsigned number.
    EXPECT_EQ(d.required<platform::AnyValue>("big").asUInt(), 18446744073709551615ull);
    EXPECT_THROW(d.required<platform::AnyMap>("tags"), Error);
}

TEST(JsonDecoder, ParseAnyValueKeepsDocumentOrderAndKinds) {
    auto r =
        parseAnyValue(std::string_view(R"({"z": 1, "a": true, "m": 2.0, "f": 2.5, "s": "t", "l": [null]})"));
    ASSERT_TRUE(r.isSuccess());
    const auto* m = r.value().mapPtr();
    ASSERT_NE(m, nullptr);
    // Keys come in the order of the text, not sorted, which would put "a" first.
    EXPECT_EQ(m->keys(), (std::vector<std::string>{"z", "a", "m", "f", "s", "l"}));
    EXPECT_EQ((*m)["z"].asInt(), 1);
    EXPECT_EQ((*m)["a"].asBool(), true);
    // A boolean stays a boolean and does not also answer as the integer 1.
    EXPECT_FALSE((*m)["a"].asInt().has_value());
    EXPECT_EQ((*m)["m"].asDouble(), 2.0);
    EXPECT_EQ((*m)["f"].asDouble(), 2.5);
    EXPECT_TRUE((*m)["l"].listPtr()->at(0).isNull());
    EXPECT_TRUE(parseAnyValue(std::string_view("{")).isFailure());
}

TEST(JsonDecoder, ParseAnyValueReadsLargeObjectsWithTheLastOfRepeatedKeys) {
    std::string text = "{";
    // Writes k0 to k19999, each with a comma after it, so the text must go on with another member.
    for (int i = 0; i < 20000; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // A repeated key takes the last value, in the place of its first.
    text += R"("k10": "again", "nested": {"b": [1, {"c": null}], "a": 18446744073709551615}})";
    auto r = parseAnyValue(std::string_view(text));
    ASSERT_TRUE(r.isSuccess()) << r.error().localizedDescription();
    const auto& m = *r.value().mapPtr();
    // 20000 numbered keys and "nested" make 20001; the repeated "k10" adds none.
    ASSERT_EQ(m.size(), 20001u);
    EXPECT_EQ(m.keys()[10], "k10");
    EXPECT_EQ(m["k10"].asString(), "again");
    EXPECT_EQ(m["k19999"].asInt(), 19999);
    EXPECT_EQ(m.keys().back(), "nested");
    const auto& nested = *m["nested"].mapPtr();
    // Document order holds inside nested objects as well, "b" before "a".
    EXPECT_EQ(nested.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(nested["a"].asUInt(), 18446744073709551615ull);
    EXPECT_TRUE((*(*nested["b"].listPtr())[1].mapPtr())["c"].isNull());
}

TEST(JsonDecoder, ParseAnyValueRefusesWhatIsNoJsonWithTheReadersReason) {
    for (const char* bad : {"", "{", R"({"a": 1,})", "[1 2]", "1e400", R"({"a": 1} x)", "nul", R"("\x")"}) {
        auto r = parseAnyValue(std::string_view(bad));
        ASSERT_TRUE(r.isFailure()) << bad;
        // The same reason as the document reader gives.
        auto document = parse(std::string_view(bad));
        ASSERT_TRUE(document.isFailure()) << bad;
        // The user info holds both the path and the debug text, so the two readers must agree on
        // the wording of each fault, not merely on refusing the text.
        EXPECT_EQ(r.error().userInfo(), document.error().userInfo()) << bad;
        EXPECT_EQ(r.error().code(), document.error().code()) << bad;
    }
    // Bare scalars count as whole documents, just as arrays and objects do.
    for (const char* good : {"0", "\"t\"", "null", "[]", "{}", "-1.5e3", R"([{"a": []}])"})
        EXPECT_TRUE(parseAnyValue(std::string_view(good)).isSuccess()) << good;
}

namespace sample {
enum class CollectionKind { standard, movie };
// Ties each case to its text, which lets the decoder read the enum without a decoding function
// written for it.
VELK_RAW_VALUES(CollectionKind, {CollectionKind::standard, "standard"}, {CollectionKind::movie, "movie"});
} // namespace sample

TEST(JsonDecoder, RawValueEnumsReadFromTheirText) {
    using sample::CollectionKind;
    Json j = doc(R"({"a": "movie", "b": "Movie", "c": 1})");
    Decoder d(j);
    EXPECT_EQ(d.required<CollectionKind>("a"), CollectionKind::movie);
    // "Movie" differs from "movie" by its capital and matches no case, so the lenient read takes
    // the fallback.
    EXPECT_EQ(d.lenient<CollectionKind>("b", CollectionKind::standard), CollectionKind::standard);
    try {
        d.required<CollectionKind>("b");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(decodingError(e)->kind(), Kind::dataCorrupted);
        EXPECT_EQ(describe(decodingError(e)->codingPath()), "b");
        EXPECT_EQ(decodingError(e)->debugDescription(),
                  "Cannot initialize CollectionKind from invalid String value Movie");
    }
    // A number is refused too, as raw values are read from text alone.
    EXPECT_THROW(d.required<CollectionKind>("c"), Error);
}

TEST(JsonDecoder, MembersAreVisitedWithTheirPaths) {
    // "b" comes first in the text, but the document visits members in key order, so "a" is read
    // first. Its "x" is text, the read throws, and the error leaves the walk at once, which is why
    // "b" is never seen.
    Json j = doc(R"({"b": {"x": 1}, "a": {"x": "one"}})");
    std::vector<std::string> seen;
    try {
        Decoder(j).forEachMember([&](const std::string& key, const Decoder& v) {
            seen.push_back(key);
            v.required<int>("x");
        });
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(describe(decodingError(e)->codingPath()), "a.x");
    }
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
}

TEST(JsonDecoder, ReadersUsingTheDocumentDirectlyFailCleanly) {
    // Goes past the decoder to the JSON document, whose at() throws the JSON library's own
    // exception when "x" is missing.
    struct Raw {
        int x;
        static Raw decode(const Decoder& d) { return {d.json().at("x").get<int>()}; }
    };
    auto r = decode<Raw>(std::string_view(R"({"y": 1})"));
    ASSERT_TRUE(r.isFailure());
    // The foreign exception reaches the caller as an ordinary decoding error, so callers need to
    // handle one family of errors only.
    EXPECT_EQ(decodingError(r.error())->kind(), Kind::dataCorrupted);
    Json j = doc(R"({"raw": {"y": 1}})");
    // Lenient reads must swallow the foreign exception as well as the platform's errors.
    EXPECT_FALSE(Decoder(j).lenient<Raw>("raw").has_value());
    EXPECT_EQ(decode<Raw>(std::string_view(R"({"x": 3})")).value().x, 3);
}

TEST(JsonDecoder, SharedObjectsReadNullAsNone) {
    Json j = doc(R"({"a": {"title": "x"}, "b": null})");
    Decoder d(j);
    auto a = d.required<std::shared_ptr<Title>>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "x");
    // For a shared pointer null is a value, the null pointer, so even a required read accepts it
    // where a plain Title would fail.
    EXPECT_EQ(d.required<std::shared_ptr<Title>>("b"), nullptr);
    // "c" is missing, and the outer optional says so; this is distinct from a present null.
    EXPECT_EQ(d.optional<std::shared_ptr<Title>>("c"), std::nullopt);
}

TEST(JsonDecoder, LenientPathsThroughNestedObjects) {
    struct Case {
        const char* json;
        std::optional<std::string> href;
    };
    // The path is broken at each level in turn: a wrong type at the end, a text or nothing in the
    // middle, a null or missing first step, and a document that is an array. Each break gives an
    // empty result instead of an error.
    const std::vector<Case> cases = {
        {R"({"_links": {"self": {"href": "/a"}}})", "/a"},
        {R"({"_links": {"self": {"href": 1}}})", std::nullopt},
        {R"({"_links": {"self": "x"}})", std::nullopt},
        {R"({"_links": {}})", std::nullopt},
        {R"({"_links": null})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const auto& c : cases) {
        Json j = doc(c.json);
        EXPECT_EQ(Decoder(j).lenientPath<std::string>({"_links", "self", "href"}), c.href) << c.json;
    }
}
