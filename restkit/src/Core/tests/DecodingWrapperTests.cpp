#include "restkit/src/Core/FailableCodable.hpp"
#include "restkit/src/Core/KeyPathWrapper.hpp"

#include <gtest/gtest.h>

#include "platform/core/RawValue.hpp"
#include "platform/json/JsonError.hpp"

namespace decoding_wrapper_tests {
namespace {

using platform::json::DecodingError;
using restkit::FailableCodable;
using restkit::Key;
using restkit::KeyPathWrapper;

enum class Shade { light, dark };
VELK_RAW_VALUES(Shade, {Shade::light, "light"}, {Shade::dark, "dark"});

struct Item {
    int id = 0;
    std::optional<std::string> title;
    static Item decode(const platform::json::Decoder& d) {
        return Item{d.required<int>("id"), d.optional<std::string>("title")};
    }
    bool operator==(const Item&) const = default;
};

template <typename T> platform::Result<T, platform::Error> readJSON(std::string_view text) {
    return platform::json::decode<T>(text);
}

// ---- FailableCodable

TEST(FailableCodable, AListKeepsItsGoodElementsAndEmptiesTheBadOnes) {
    auto list = readJSON<std::vector<FailableCodable<Shade>>>(R"(["dark","sepia","light"])");
    ASSERT_TRUE(list.isSuccess());
    ASSERT_EQ(list.value().size(), 3u);
    EXPECT_EQ(list.value()[0].wrappedValue, Shade::dark);
    EXPECT_FALSE(list.value()[1].wrappedValue);
    EXPECT_EQ(list.value()[2].wrappedValue, Shade::light);
}

struct ElementCase {
    const char* name;
    std::string element;
    std::optional<Item> expected;
};
void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << c.name;
}

class FailableElements : public testing::TestWithParam<ElementCase> {};

TEST_P(FailableElements, EveryElementIsVisited) {
    // The element under test sits between two good ones: the reader moves on past it.
    const std::string json = R"([{"id":1},)" + GetParam().element + R"(,{"id":3,"title":"t"}])";
    auto list = readJSON<std::vector<FailableCodable<Item>>>(json);
    ASSERT_TRUE(list.isSuccess()) << json;
    ASSERT_EQ(list.value().size(), 3u);
    EXPECT_EQ(list.value()[0].wrappedValue, (Item{1, std::nullopt}));
    EXPECT_EQ(list.value()[1].wrappedValue, GetParam().expected);
    EXPECT_EQ(list.value()[2].wrappedValue, (Item{3, "t"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailableElements,
    testing::Values(ElementCase{"Valid", R"({"id":2})", Item{2, std::nullopt}},
                    ElementCase{"WrongType", "7", std::nullopt},
                    ElementCase{"MissingRequiredMember", R"({"title":"x"})", std::nullopt},
                    ElementCase{"MistypedMember", R"({"id":2,"title":5})", std::nullopt},
                    ElementCase{"JSONNull", "null", std::nullopt},
                    ElementCase{"NestedArray", "[[]]", std::nullopt}),
    [](const testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.name); });

TEST(FailableCodable, NullHoldsNothingUnlessTheTypeTakesNull) {
    auto plain = readJSON<FailableCodable<int>>("null");
    ASSERT_TRUE(plain.isSuccess());
    EXPECT_FALSE(plain.value().wrappedValue);

    auto nullable = readJSON<FailableCodable<std::optional<int>>>("null");
    ASSERT_TRUE(nullable.isSuccess());
    ASSERT_TRUE(nullable.value().wrappedValue);
    EXPECT_FALSE(*nullable.value().wrappedValue);
}

TEST(FailableCodable, AbsentByDefaultAndWritable) {
    FailableCodable<Shade> w;
    EXPECT_FALSE(w.wrappedValue);
    w.wrappedValue = Shade::dark;
    EXPECT_EQ(w.wrappedValue, Shade::dark);
}

// ---- Key and KeyPathWrapper

TEST(Key, FromTextOrFromPosition) {
    Key text("data");
    EXPECT_EQ(text.stringValue, "data");
    EXPECT_FALSE(text.intValue);
    Key position(12);
    EXPECT_EQ(position.intValue, 12);
    EXPECT_EQ(position.stringValue, "12");
    EXPECT_EQ(Key(-3).stringValue, "-3");
}

struct DataKey {
    static std::optional<Key> keyPath() { return Key("data"); }
};
struct DottedKey {
    static std::optional<Key> keyPath() { return Key("a.b"); }
};
struct NoKey {
    static std::optional<Key> keyPath() { return std::nullopt; }
};
struct PositionKey {
    static std::optional<Key> keyPath() { return Key(0); }
};

template <typename P> using Wrapped = KeyPathWrapper<Item, P>;

TEST(KeyPathWrapper, ReadsTheModelUnderTheMember) {
    auto read = readJSON<Wrapped<DataKey>>(R"({"meta":1,"data":{"id":4,"title":"four"}})");
    ASSERT_TRUE(read.isSuccess());
    EXPECT_EQ(read.value().object(), (Item{4, "four"}));

    auto byPosition = readJSON<Wrapped<PositionKey>>(R"({"0":{"id":5}})");
    ASSERT_TRUE(byPosition.isSuccess());
    EXPECT_EQ(byPosition.value().object().id, 5);
}

TEST(KeyPathWrapper, AKeyWithADotNamesOneMemberLiterally) {
    auto literal = readJSON<Wrapped<DottedKey>>(R"({"a.b":{"id":1},"a":{"b":{"id":2}}})");
    ASSERT_TRUE(literal.isSuccess());
    EXPECT_EQ(literal.value().object().id, 1);

    auto nested = readJSON<Wrapped<DottedKey>>(R"({"a":{"b":{"id":2}}})");
    ASSERT_TRUE(nested.isFailure());
    EXPECT_EQ(nested.error().as<DecodingError>()->kind(), DecodingError::Kind::keyNotFound);
}

struct WrapperFailureCase {
    const char* name;
    std::string json;
    bool withKey;
    DecodingError::Kind kind;
    std::string debugDescription; // checked when not empty
};
void PrintTo(const WrapperFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPathWrapperFailures : public testing::TestWithParam<WrapperFailureCase> {};

TEST_P(KeyPathWrapperFailures, ReachTheCaller) {
    const auto& c = GetParam();
    auto read = c.withKey ? readJSON<Wrapped<DataKey>>(c.json).map([](const auto&) { return 0; })
                          : readJSON<Wrapped<NoKey>>(c.json).map([](const auto&) { return 0; });
    ASSERT_TRUE(read.isFailure());
    const DecodingError* e = read.error().as<DecodingError>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind(), c.kind);
    if (!c.debugDescription.empty()) {
        EXPECT_EQ(e->debugDescription(), c.debugDescription);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPathWrapperFailures,
    testing::Values(WrapperFailureCase{"MemberMissing", R"({"other":{"id":1}})", true,
                                       DecodingError::Kind::keyNotFound, ""},
                    WrapperFailureCase{"MemberNotTheModel", R"({"data":{"id":"x"}})", true,
                                       DecodingError::Kind::typeMismatch, ""},
                    WrapperFailureCase{"MemberNull", R"({"data":null})", true,
                                       DecodingError::Kind::valueNotFound, ""},
                    WrapperFailureCase{"TopLevelNotAnObject", R"([{"id":1}])", true,
                                       DecodingError::Kind::typeMismatch, ""},
                    WrapperFailureCase{"NoKey", R"({"data":{"id":1}})", false,
                                       DecodingError::Kind::dataCorrupted, "Invalid keyPath"},
                    WrapperFailureCase{"NoKeyEvenForANonObject", "3", false,
                                       DecodingError::Kind::dataCorrupted, "Invalid keyPath"}),
    [](const testing::TestParamInfo<WrapperFailureCase>& info) { return std::string(info.param.name); });

struct Outer {
    std::vector<Wrapped<NoKey>> pages;
    static Outer decode(const platform::json::Decoder& d) {
        return Outer{d.required<std::vector<Wrapped<NoKey>>>("pages")};
    }
};

TEST(KeyPathWrapper, InvalidKeyPathCarriesTheCurrentCodingPath) {
    auto read = readJSON<Outer>(R"({"pages":[{"data":{"id":1}}]})");
    ASSERT_TRUE(read.isFailure());
    const DecodingError* e = read.error().as<DecodingError>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->debugDescription(), "Invalid keyPath");
    ASSERT_EQ(e->codingPath().size(), 2u);
    EXPECT_EQ(e->codingPath()[0].stringValue, "pages");
    EXPECT_EQ(e->codingPath()[1].intValue, 0);
}

} // namespace
} // namespace decoding_wrapper_tests
