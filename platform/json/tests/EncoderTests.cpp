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

TEST(JsonEncoder, Placeholder) {
    EXPECT_EQ(write(OrderedJson::object()).value(), "{}");
}
