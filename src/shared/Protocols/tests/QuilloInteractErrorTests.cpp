// The facade error's texts, letter for letter, and its equality.
#include <gtest/gtest.h>

#include "src/shared/Protocols/VelkQuilloInteractError.hpp"

namespace {

using tovix::VelkQuilloInteractError;
using E = VelkQuilloInteractError;

// One row of the text table. The name becomes part of the generated test's name, so it has to be
// unique and made of letters, digits and underscores.
struct DescriptionCase {
    const char* name;
    E error;
    std::string description;
};
// googletest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class QuilloInteractErrorText : public ::testing::TestWithParam<DescriptionCase> {};

// Each row is checked twice, directly and after wrapping in platform::Error, so the bridged text
// cannot drift from the facade's own.
TEST_P(QuilloInteractErrorText, ReadsAsTheAppShowsIt) {
    const auto& c = GetParam();
    EXPECT_EQ(c.error.localizedDescription(), c.description);
    EXPECT_EQ(platform::Error(c.error).bridgedDescription(), c.description) << "as a platform error object";
}

// The two tovixError rows give the same sentence, because its text is left out of the description.
// general appends its text and keeps the trailing "- " when that text is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuilloInteractErrorText,
    ::testing::Values(DescriptionCase{"tovixError", E::tovixError("Unknown server error"),
                                      "Failed to retrieve info from tovix"},
                      DescriptionCase{"tovixError_empty", E::tovixError(""), "Failed to retrieve info from tovix"},
                      DescriptionCase{"general", E::general("x"), "user manager general error - x"},
                      DescriptionCase{"general_empty", E::general(""), "user manager general error - "},
                      DescriptionCase{"userNotLoggedIn", E::userNotLoggedIn(), "user not logged in."},
                      DescriptionCase{"quilloTovixModelsNotFound", E::quilloTovixModelsNotFound(),
                                      "Quillo tovix models were not found."},
                      DescriptionCase{"unknown", E::unknown(), "an unknown error occured."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuilloInteractErrorTest, EqualByCaseAndText) {
    EXPECT_EQ(E::general("a"), E::general("a"));
    EXPECT_NE(E::general("a"), E::general("b"));
    // The same text under another case must differ, so equality cannot be a comparison of texts
    // alone.
    EXPECT_NE(E::general("a"), E::tovixError("a"));
    EXPECT_EQ(E::tovixError("a"), E::tovixError("a"));
    EXPECT_NE(E::tovixError("a"), E::tovixError("b")) << "the hidden text still counts";
    EXPECT_EQ(E::unknown(), E::unknown());
    EXPECT_NE(E::unknown(), E::userNotLoggedIn());
}

TEST(QuilloInteractErrorTest, OnlyTheDescriptionIsInTheUserInfo) {
    const auto info = E::general("x").userInfo();
    // The size check fails as soon as a second key is added to the user info.
    EXPECT_EQ(info.size(), 1u);
    EXPECT_EQ(info["NSLocalizedDescription"].asString(), "user manager general error - x");
}

} // namespace
