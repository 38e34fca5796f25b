#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/shared/Core/FilteredCollectionID.hpp"
#include "src/shared/Core/WeakArray.hpp"

using tovix::FilteredCollectionID;
using tovix::WeakArray;

namespace {

struct Item {
    std::string name;
};

std::vector<std::string> names(const WeakArray<Item>& list) {
    std::vector<std::string> out;
    for (const auto& item : list)
        out.push_back(item ? item->name : "<none>");
    return out;
}

TEST(WeakArrayTest, ReleasedObjectsReadAsNoneUntilCompacted) {
    auto a = std::make_shared<Item>(Item{"a"});
    auto b = std::make_shared<Item>(Item{"b"});
    auto c = std::make_shared<Item>(Item{"c"});
    WeakArray<Item> list({a, b, c});
    b.reset();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "<none>", "c"}));
    EXPECT_EQ(list.endIndex(), 3u);
    EXPECT_EQ(list.startIndex(), 0u);
    EXPECT_EQ(list.index(1), 2u);
    EXPECT_EQ(list[1], nullptr);
    list.compact();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.endIndex(), 2u);
    EXPECT_EQ(list[1], c);
}

TEST(WeakArrayTest, NeverKeepsItsObjectsAlive) {
    std::weak_ptr<Item> watch;
    WeakArray<Item> list;
    {
        auto item = std::make_shared<Item>(Item{"x"});
        watch = item;
        list.add(item);
        list.add(item);
        EXPECT_EQ(list[0], item);
        EXPECT_EQ(list[1], item);
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(names(list), (std::vector<std::string>{"<none>", "<none>"}));
    list.compact();
    EXPECT_TRUE(list.empty());
    list.compact();
    EXPECT_TRUE(list.empty());
}

TEST(WeakArrayTest, CopiesShareBoxesButNotAdditions) {
    auto a = std::make_shared<Item>(Item{"a"});
    auto b = std::make_shared<Item>(Item{"b"});
    WeakArray<Item> first({a, b});
    const WeakArray<Item> copy = first;
    auto c = std::make_shared<Item>(Item{"c"});
    first.add(c);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(first.size(), 3u);
    a.reset();
    EXPECT_EQ(names(copy), (std::vector<std::string>{"<none>", "b"}));
    EXPECT_EQ(names(first), (std::vector<std::string>{"<none>", "b", "c"}));
    // Writing none into a shared box clears the element in both copies; compact drops it.
    first.box(1)->setUnbox(nullptr);
    EXPECT_EQ(copy[1], nullptr);
    first.compact();
    EXPECT_EQ(names(first), (std::vector<std::string>{"c"}));
    EXPECT_EQ(copy.size(), 2u);
}

TEST(WeakArrayTest, CompactKeepsLivingObjectsInOrder) {
    auto a = std::make_shared<Item>(Item{"a"});
    auto b = std::make_shared<Item>(Item{"b"});
    WeakArray<Item> list({a, b, a});
    list.compact();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "a"}));
}

TEST(WeakArrayDeathTest, ReadingPastTheEndStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WeakArray<Item> list;
    EXPECT_DEATH((void)list[0], "WeakArray: index out of range");
}

TEST(FilteredCollectionIDTest, DecodingTable) {
    struct Case {
        const char* json;
        std::optional<std::vector<std::string>> ids; // none: a decoding error
    };
    const Case cases[] = {
        {R"({"collectionIds": ["a", "b"], "other": 1})", std::vector<std::string>{"a", "b"}},
        {R"({"collectionIds": []})", std::vector<std::string>{}},
        {R"({})", std::nullopt},
        {R"({"collectionIds": null})", std::nullopt},
        {R"({"collectionIds": "a"})", std::nullopt},
        {R"({"collectionIds": ["a", 1]})", std::nullopt},
        {R"({"CollectionIds": ["a"]})", std::nullopt},
        {R"(["a"])", std::nullopt},
        {R"(null)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = platform::json::decode<FilteredCollectionID>(std::string_view(c.json));
        EXPECT_EQ(decoded.isSuccess(), c.ids.has_value()) << c.json;
        if (decoded && c.ids) {
            EXPECT_EQ(decoded.value(), FilteredCollectionID(*c.ids)) << c.json;
        }
    }
}

} // namespace
