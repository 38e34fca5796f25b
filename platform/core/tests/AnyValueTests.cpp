/*
 * Checks how a dynamically typed value is read, compared and hashed, and how the string-keyed map
 * built on it behaves. The value tests pin down strict reads without conversion, plus equality
 * that ignores integer signedness but not the difference between integer and floating point. The
 * map tests run one sequence of writes, replacements and erasures at several sizes, comparing the
 * result with a plain vector of keys that records the expected order.
 */
#include "platform/core/AnyValue.hpp"

#include <gtest/gtest.h>

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;

namespace {
enum class Colour { red, green };
struct Record {
    std::string name;
    bool operator==(const Record&) const = default;
};
} // namespace

TEST(AnyValue, TypedReadsAreStrict) {
    struct Case {
        AnyValue value;
        // Expected success of asBool, asInt, asDouble, asNumber and asString, in that order.
        bool b, i, d, n, s;
    };
    const Case cases[] = {
        {AnyValue(true), true, false, false, false, false},
        {AnyValue(3), false, true, false, true, false},
        {AnyValue(3u), false, true, false, true, false},
        {AnyValue(2.5), false, false, true, true, false},
        {AnyValue("x"), false, false, false, false, true},
        {AnyValue(), false, false, false, false, false},
        {AnyValue::box(Colour::red), false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.debugDescription());
        // Only has_value is compared, so a row fixes which reads succeed, not what they return.
        // For 3 both asInt and asNumber succeed while asDouble does not.
        EXPECT_EQ(c.value.asBool().has_value(), c.b);
        EXPECT_EQ(c.value.asInt().has_value(), c.i);
        EXPECT_EQ(c.value.asDouble().has_value(), c.d);
        EXPECT_EQ(c.value.asNumber().has_value(), c.n);
        EXPECT_EQ(c.value.asString().has_value(), c.s);
    }
}

TEST(AnyValue, BoxedValuesReadBackOnlyAsTheirType) {
    AnyValue v = AnyValue::box(Colour::green);
    EXPECT_EQ(v.as<Colour>(), Colour::green);
    EXPECT_FALSE(v.as<int>().has_value());
    EXPECT_FALSE(AnyValue("green").as<Colour>().has_value());
    EXPECT_EQ(AnyValue::box(Record{"a"}), AnyValue::box(Record{"a"}));
    EXPECT_NE(AnyValue::box(Record{"a"}), AnyValue::box(Record{"b"}));
    // Colour::red has the underlying value 0, yet a boxed enum must not equal the plain integer.
    EXPECT_NE(AnyValue::box(Colour::red), AnyValue(0));
}

TEST(AnyValue, EqualityAndHashing) {
    EXPECT_EQ(AnyValue(3), AnyValue(3u));
    // Values that compare equal must hash equal, or lookups in hashed containers would miss them.
    EXPECT_EQ(AnyValue(3).hash(), AnyValue(3u).hash());
    EXPECT_NE(AnyValue(3), AnyValue(3.0));
    // Both sides have the same 64-bit pattern, so comparing raw bits alone would wrongly call them
    // equal.
    EXPECT_NE(AnyValue(-1), AnyValue(static_cast<unsigned long long>(-1)));
    AnyMap a{{"x", 1}, {"y", "two"}};
    AnyMap b{{"y", "two"}, {"x", 1}};
    EXPECT_EQ(a, b);
    // Map equality ignores insertion order, so the hash must not depend on it either; lists,
    // checked next, are ordered.
    EXPECT_EQ(AnyValue(a).hash(), AnyValue(b).hash());
    EXPECT_NE(AnyValue(AnyList{1, 2}), AnyValue(AnyList{2, 1}));
}

// Small maps are scanned, larger ones indexed: every operation reads the same at every size.
class AnyMapSizes : public ::testing::TestWithParam<int> {};

TEST_P(AnyMapSizes, ReadsWritesAndErasesAlike) {
    const int n = GetParam();
    AnyMap m;
    std::vector<std::string> order;
    for (int i = 0; i < n; ++i) {
        m.set("k" + std::to_string(i), i);
        order.push_back("k" + std::to_string(i));
    }
    // Replacing keeps the position.
    for (int i = 0; i < n; i += 3)
        m.set("k" + std::to_string(i), -i);
    // Erasing keeps the order of the others.
    for (int i = 0; i < n; i += 5) {
        EXPECT_TRUE(m.erase("k" + std::to_string(i)));
        // A second erase of the same key reports false, which shows that the first one really
        // removed it.
        EXPECT_FALSE(m.erase("k" + std::to_string(i)));
        std::erase(order, "k" + std::to_string(i));
    }
    EXPECT_EQ(m.keys(), order);
    // With one key, k0 is erased and both sides are empty here.
    ASSERT_EQ(m.size(), order.size());
    for (int i = 0; i < n; ++i) {
        const auto key = "k" + std::to_string(i);
        if (i % 5 == 0) {
            EXPECT_FALSE(m.contains(key)) << key;
            EXPECT_TRUE(m[key].isNull()) << key;
        } else {
            // Multiples of 3 were overwritten with their negative: k3 reads -3 and k4 reads 4. k15
            // is also a multiple of 5, so it is gone and handled above.
            EXPECT_EQ(m[key].asInt(), i % 3 == 0 ? -i : i) << key;
        }
    }
    // Added after erasing: found, and last.
    m.set("late", true);
    EXPECT_EQ(m.keys().back(), "late");
    EXPECT_EQ(m["late"].asBool(), true);

    // Equal whatever the order; a copy changes alone.
    AnyMap reversed;
    auto keys = m.keys();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        reversed.set(*it, m[*it]);
    EXPECT_EQ(reversed, m);
    EXPECT_EQ(reversed.hash(), m.hash());
    AnyMap copy = m;
    copy.set("k1", "changed");
    copy.erase("late");
    // k1 is neither replaced nor erased, so it still holds 1 when n > 1. With n = 1 it never
    // existed in m, and the write to the copy must not make it appear.
    EXPECT_EQ(m["k1"].asInt(), n > 1 ? std::optional<std::int64_t>(1) : std::nullopt);
    EXPECT_TRUE(m.contains("late"));
    EXPECT_FALSE(copy == m);
    // Emptied from the back and filled again.
    auto all = m.keys();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        EXPECT_TRUE(m.erase(*it));
    EXPECT_TRUE(m.empty());
    m.set("again", 1);
    EXPECT_EQ(m.keys(), std::vector<std::string>{"again"});
}

// The function at the end names each run after its size, such as keys17.
INSTANTIATE_TEST_SUITE_P(Sizes, AnyMapSizes, ::testing::Values(1, 3, 16, 17, 18, 40, 5000),
                         [](const auto& info) { return "keys" + std::to_string(info.param); });

TEST(AnyMap, KeepsInsertionOrderAndReplacesInPlace) {
    AnyMap m{{"b", 1}, {"a", 2}};
    m.set("c", 3);
    m.set("b", 9);
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(m["b"].asInt(), 9);
    EXPECT_TRUE(m["missing"].isNull());
    EXPECT_TRUE(m.erase("a"));
    EXPECT_FALSE(m.erase("a"));
    EXPECT_EQ(m.size(), 2u);
}
