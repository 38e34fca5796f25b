#pragma once
// A recommendations context with plain members, and body comparisons.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/recs/RecsContext.hpp"

namespace recstest {

class TestRecsContext : public restkit::RecsContext {
public:
    explicit TestRecsContext(std::string base, std::string key = "0f8e2a4c-3b1d-4e5f-9a7b-6c5d4e3f2a1b")
        : key(std::move(key)), base_(restkittest::url(base)) {}

    restkit::URL baseURL() const override { return base_; }
    restkit::HTTPHeaders HTTPHeaderFields() const override { return headers; }
    platform::TimeInterval requestTimeout() const override {
        return timeout.value_or(Context::requestTimeout());
    }
    restkit::ErrorLogger logError() const override { return logger; }
    std::string apiKey() const override {
        ++keyReads;
        return key;
    }

    restkit::HTTPHeaders headers;
    std::optional<platform::TimeInterval> timeout;
    restkit::ErrorLogger logger;
    std::string key;
    mutable int keyReads = 0;

private:
    restkit::URL base_;
};

// The body as the exact text written, and as JSON compared without regard to member order.
inline void expectBody(const std::optional<platform::Data>& body, const std::string& expectedText) {
    ASSERT_TRUE(body) << "no body; expected " << expectedText;
    EXPECT_EQ(body->toString(), expectedText);
    auto written = platform::json::parse(*body);
    auto expected = platform::json::parse(expectedText);
    ASSERT_TRUE(written.isSuccess() && expected.isSuccess());
    EXPECT_EQ(written.value(), expected.value());
}

} // namespace recstest
