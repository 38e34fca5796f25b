#pragma once
// Reading the records of shows and series in tests: a named JSON case with its check, and
// the fixtures folder.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace showstest {

using pagestest::failure;
using pagestest::faultAt;
using pagestest::read;

// One row of a record table: the JSON, and what the record read from it must hold.
template <typename T> struct ReadCase {
    const char* name;
    const char* json;
    std::function<void(const T&)> check;
};

template <typename T> std::ostream& operator<<(std::ostream& os, const ReadCase<T>& c) {
    return os << c.name;
}

// One row of a fault table: the JSON, and the coding path the read fails at ("" for the top).
struct FaultCase {
    const char* name;
    const char* json;
    const char* faultAt;
};
inline void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

struct CaseName {
    template <typename P> std::string operator()(const testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// Runs a row: the JSON must read, then the check runs on the record.
template <typename T> void runReadCase(const ReadCase<T>& c) {
    auto r = platform::json::decode<T>(std::string_view(c.json));
    ASSERT_TRUE(r) << r.error().localizedDescription();
    c.check(r.value());
}

// The text of a file under the fixtures folder ("shows-show.json").
std::string fixture(const std::string& name);

} // namespace showstest
