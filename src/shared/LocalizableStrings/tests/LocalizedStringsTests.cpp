/*
 * Checks the string lookup against real strings files and the formatter against a table of cases.
 * For the lookup, a temporary folder with two tables stands in as the main bundle, so the results
 * do not depend on the application's own texts. The formatter cases need no bundle and call
 * formatWithArguments directly.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/bundle/Bundle.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"
#include "testing/ProcessWide.hpp"

namespace fs = std::filesystem;
using tovix::FormatArgument;

namespace {

// A main bundle of our own with a default table and a named one.
class LocalizedStringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("tovix-strings-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "Resources");
        write("Localizable.strings", "\"greeting\" = \"Hello, %@\";\n\"count\" = \"%d of %d\";\n");
        // Has the same key as the default table, which shows which table answered, and takes its
        // arguments in swapped order.
        write("Player.strings", "\"greeting\" = \"Playing %2$@ after %1$@\";\n");
        // Installed last, when both tables are already on disk.
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    // The previous main bundle comes back before the files are deleted, so the installed bundle
    // does not point at a removed folder.
    void TearDown() override {
        bundle_.reset();
        fs::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // write returns.
        std::ofstream(folder_ / "Resources" / name) << text;
    }
    fs::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
};

} // namespace

TEST_F(LocalizedStringsTest, TheDefaultTableANamedTableAndAMissingKey) {
    EXPECT_EQ(tovix::localizedString("greeting", std::nullopt), "Hello, %@");
    EXPECT_EQ(tovix::localizedString("greeting", "Player"), "Playing %2$@ after %1$@");
    EXPECT_EQ(tovix::localizedString("missing.key", std::nullopt), "missing.key");
    // "count" exists in the default table alone. Asking the named table for it gives the key, so
    // there is no fallback from one table to another.
    EXPECT_EQ(tovix::localizedString("count", "Player"), "count");
}

TEST_F(LocalizedStringsTest, FormattedStringsFillTheTablesFormat) {
    EXPECT_EQ(tovix::localizedFormattedString("greeting", {std::string("Ana")}, std::nullopt), "Hello, Ana");
    // The LL suffix makes the arguments the signed integer alternative of FormatArgument.
    EXPECT_EQ(tovix::localizedFormattedString("count", {3LL, 10LL}, std::nullopt), "3 of 10");
    // "news" is argument 1 and "sport" argument 2; the table's "%2$@" comes first, so "sport"
    // leads the result.
    EXPECT_EQ(
        tovix::localizedFormattedString("greeting", {std::string("news"), std::string("sport")}, "Player"),
        "Playing sport after news");
}

namespace {

// One row of the table below: a format, its arguments in order and the complete text expected.
struct FormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArgument> arguments;
    std::string expected;
};

// Makes a failing row print as its name instead of a byte dump.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatWithArguments : public ::testing::TestWithParam<FormatCase> {};

} // namespace

TEST_P(FormatWithArguments, WritesAsTheCLibraryWouldWithTypedArguments) {
    EXPECT_EQ(tovix::formatWithArguments(GetParam().format, GetParam().arguments), GetParam().expected);
}

// 2.25 and 12.5 are exact in binary and lie halfway between two results, so they round to the even
// digit: "2.2" and "12". The "Stays" rows and TrailingPercent cover placeholders that must survive
// unchanged. The 300-character text is longer than the formatter's fixed buffer and so takes its
// second, exactly sized pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatWithArguments,
    ::testing::Values(
        FormatCase{"Text", "a %@ b %s", {std::string("x"), std::string("y")}, "a x b y"},
        FormatCase{
            "Integers", "%d|%5d|%-3d|%03d|%lld|%ld", {1LL, 2LL, 3LL, 4LL, -5LL, 6LL}, "1|    2|3  |004|-5|6"},
        FormatCase{"Unsigned", "%u %x %X %#o", {7ULL, 255ULL, 255LL, 8ULL}, "7 ff FF 010"},
        FormatCase{"Floats", "%.1f %f %.0f %g", {2.25, 1.5, 12.5, 0.0001}, "2.2 1.500000 12 0.0001"},
        FormatCase{"IntegerForFloat", "%.2f", {3LL}, "3.00"},
        FormatCase{"NumberForText", "%@ and %@", {4LL, 2.5}, "4 and 2.5"},
        FormatCase{"Percent", "100%% sure", {}, "100% sure"},
        FormatCase{"Positions", "%2$@-%1$@-%2$@", {std::string("a"), std::string("b")}, "b-a-b"},
        FormatCase{"MissingArgumentStays", "%@ and %d", {std::string("one")}, "one and %d"},
        FormatCase{"TextForIntegerStays", "%d left", {std::string("x")}, "%d left"},
        FormatCase{"UnknownConversionStays", "%k %@", {std::string("z")}, "%k z"},
        FormatCase{"TrailingPercent", "50%", {}, "50%"},
        FormatCase{"LongText", "%@", {std::string(300, 'q')}, std::string(300, 'q')},
        FormatCase{"EmptyFormat", "", {1LL}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
