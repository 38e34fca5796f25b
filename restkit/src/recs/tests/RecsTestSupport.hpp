#pragma once
// A recommendations context with plain members, body comparisons, and the rows of a
// recommendation's rid taken apart.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/recs/RecsContext.hpp"
#include "restkit/src/recs/RecsVocabulary.hpp"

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

// Names a table's rows by their `name`.
struct CaseName {
    template <typename P> std::string operator()(const testing::TestParamInfo<P>& info) const {
        return std::string(info.param.name);
    }
};

// A module answer and whether it reads (whole) or not at all.
struct AnswerCase {
    const char* name;
    std::string json;
    bool reads;
};
inline void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// A rid and the parts a recommendation reads from it.
struct RidCase {
    const char* name;
    std::string rid;
    std::optional<restkit::RecsContentSource> source;
    std::optional<restkit::RecsContentType> type;
    std::optional<std::string> id;
};
inline void PrintTo(const RidCase& c, std::ostream* os) {
    *os << c.name;
}

// A `Recommendation` of the case's rid (recipe "recipe") answers the case's parts.
template <class Recommendation> void expectRidParts(const RidCase& c) {
    Recommendation r(c.rid, "recipe");
    EXPECT_EQ(r.contentSource(), c.source);
    EXPECT_EQ(r.contentType(), c.type);
    EXPECT_EQ(r.contentId(), c.id);
}

} // namespace recstest
