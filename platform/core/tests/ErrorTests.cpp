/*
 * Checks that an error gives a usable description with or without text of its own, and that a
 * Result carries either a value or such an error.
 */
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"

#include <gtest/gtest.h>

namespace {
// Supplies only a domain and a code, so its description must be the generic sentence built from
// those two.
struct SampleError : platform::ErrorBase {
    std::string domain() const override { return "Sample.SampleError"; }
    std::int64_t code() const override { return 2; }
};
} // namespace

TEST(Error, GenericDescriptionWhenUserInfoHasNone) {
    platform::Error e{SampleError{}};
    EXPECT_EQ(e.localizedDescription(), "The operation couldn\u2019t be completed. (Sample.SampleError error 2.)");
    EXPECT_TRUE(e.is<SampleError>());
    auto withText = platform::Error::make("D", 7, {{platform::kLocalizedDescriptionKey, "Boom"}});
    EXPECT_EQ(withText.localizedDescription(), "Boom");
    EXPECT_EQ(withText.bridgedDescription(), "Boom");
    EXPECT_FALSE(withText.is<SampleError>());
}

TEST(Result, CarriesValueOrError) {
    auto ok = platform::Result<int>::success(4);
    auto bad = platform::Result<int>::failure(platform::Error{SampleError{}});
    EXPECT_TRUE(ok.isSuccess());
    // map() applies the function to the value inside the success, 4 to 8, and returns a new
    // Result.
    EXPECT_EQ(ok.map([](int v) { return v * 2; }).value(), 8);
    EXPECT_TRUE(bad.isFailure());
    EXPECT_EQ(bad.error().code(), 2);
}
