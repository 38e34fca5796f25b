#pragma once
// Test names for table rows named in words: each character a test name cannot hold (spaces,
// punctuation) becomes '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing {

inline std::string caseName(std::string name) {
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Names each row of a table by its `name`, made a test name.
struct RowName {
    template <typename P> std::string operator()(const TestParamInfo<P>& info) const {
        return caseName(info.param.name);
    }
};

} // namespace testing
