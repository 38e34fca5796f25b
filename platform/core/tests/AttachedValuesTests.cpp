/*
 * Checks a store of values keyed by address: writing replaces, writing no value removes, and keys
 * do not disturb each other. Weak pointers show when a boxed object is released, either with the
 * store or on replacement.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/AttachedValues.hpp"

using platform::AnyValue;
using platform::AttachedValues;

namespace {
// Two keys with the same text are two keys: only the address counts.
const char keyA[] = "userInfoKey";
// Two named arrays are separate objects with different addresses, whereas equal string literals
// used directly might share one.
const char keyB[] = "userInfoKey";
} // namespace

TEST(AttachedValuesTest, AbsentUntilWrittenReplacedAndRemovedByNone) {
    AttachedValues values;
    EXPECT_FALSE(values.value(keyA));
    values.set(keyA, AnyValue(std::string("one")));
    values.set(keyB, AnyValue(2));
    EXPECT_EQ(values.value(keyA), AnyValue(std::string("one")));
    EXPECT_EQ(values.value(keyB), AnyValue(2));
    values.set(keyA, AnyValue(3));
    EXPECT_EQ(values.value(keyA), AnyValue(3));
    EXPECT_EQ(values.size(), 2u);
    values.set(keyA, std::nullopt);
    EXPECT_FALSE(values.value(keyA));
    EXPECT_EQ(values.value(keyB), AnyValue(2));
    values.set(keyA, std::nullopt); // removing an absent value changes nothing
    EXPECT_EQ(values.size(), 1u);
}

TEST(AttachedValuesTest, HoldsAnObjectStronglyUntilReplacedOrTheHolderGoes) {
    auto object = std::make_shared<int>(7);
    std::weak_ptr<int> watch = object;
    {
        AttachedValues values;
        values.set(keyA, AnyValue::box(object));
        // After this the boxed copy is the sole owner, so the object lives only through the store.
        object.reset();
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(**values.find(keyA)->asPtr<std::shared_ptr<int>>(), 7);
    }
    EXPECT_TRUE(watch.expired());

    auto other = std::make_shared<int>(8);
    std::weak_ptr<int> watchOther = other;
    AttachedValues values;
    // Moving the pointer in leaves no owner outside the store, so the next set must destroy the
    // object.
    values.set(keyA, AnyValue::box(std::move(other)));
    values.set(keyA, AnyValue(1));
    EXPECT_TRUE(watchOther.expired());
}
