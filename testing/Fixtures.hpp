#pragma once
// The text of a test fixture file; a missing file is a test failure and reads as empty.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace testing {

inline std::string fixtureText(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace testing
