// The vendor identifier handed to the collectors: a keyed hash of the machine id, never the id
// itself, the same at every launch of one application on one machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Environment.hpp"
#include "platform/core/Uuid.hpp"

namespace vendor_identifier_tests {
namespace {

using platform::vendorIdentifierFor;

struct Derivation {
    const char* name;
    std::string machineId;
    std::string application;
    // Worked out apart (HMAC-SHA256 with the application as key); none for a bad machine id.
    std::optional<std::string> expected;
};
void PrintTo(const Derivation& d, std::ostream* os) {
    *os << d.name;
}

class VendorIdentifierDerivation : public ::testing::TestWithParam<Derivation> {};

TEST_P(VendorIdentifierDerivation, IsTheKeyedHashOfTheMachineId) {
    const auto& row = GetParam();
    EXPECT_EQ(vendorIdentifierFor(row.machineId, row.application), row.expected);
}

const Derivation kDerivations[] = {
    {"TheApp", "0123456789abcdef0123456789abcdef", "Velk_tovix", "EFC51EEB-53C6-46B2-A17A-581153A77A2B"},
    {"UpperCaseMachineIdReadsAlike", "0123456789ABCDEF0123456789ABCDEF", "Velk_tovix",
     "EFC51EEB-53C6-46B2-A17A-581153A77A2B"},
    {"AnotherApp", "0123456789abcdef0123456789abcdef", "tovix_ios_app_tests",
     "CE2E254F-2C09-4157-8E76-C6D55CAEE533"},
    {"AnotherMachine", "fedcba9876543210fedcba9876543210", "Velk_tovix",
     "BEEF92FC-2E2D-47DF-87F1-A6988BC02D2D"},
    {"NoApplicationName", "0123456789abcdef0123456789abcdef", "", "0DC0F3E6-AEC5-437D-9DCC-FD859ACC7B42"},
    {"ShortMachineId", "0123456789abcdef0123456789abcde", "Velk_tovix", std::nullopt},
    {"NotHex", "0123456789abcdef0123456789abcdeg", "Velk_tovix", std::nullopt},
    {"UuidTextIsNoMachineId", "01234567-89ab-cdef-0123-456789abcdef", "Velk_tovix", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, VendorIdentifierDerivation, ::testing::ValuesIn(kDerivations),
                         [](const auto& info) { return std::string(info.param.name); });

// The machine's own id as 32 lower-case hex digits, none without one.
std::optional<std::string> machineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (!(in >> id) || id.size() != 32)
        return std::nullopt;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

std::string hexDigitsOf(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What this program's facts hold on this machine: a UUID of the platform's form that shares no
// run of the machine id's digits, the hash keyed by this program's name, the same at every
// detection. (Two launches of the app with two state folders: tests/e2e/E2eCollectors.cpp.)
TEST(VendorIdentifierOfThisMachine, IsNotTheMachineIdAndStaysTheSame) {
    const auto machine = machineId();
    if (!machine) {
        EXPECT_FALSE(platform::DeviceFacts::detect().vendorIdentifier)
            << "no machine id: no vendor identifier";
        return;
    }
    const auto first = platform::DeviceFacts::detect().vendorIdentifier;
    ASSERT_TRUE(first);
    const auto uuid = platform::Uuid::parse(*first);
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->uuidString(), *first) << "upper-case 8-4-4-4-12";
    const auto digits = hexDigitsOf(*first);
    EXPECT_NE(digits, *machine);
    for (std::size_t at = 0; at + 8 <= machine->size(); ++at)
        EXPECT_EQ(digits.find(machine->substr(at, 8)), std::string::npos)
            << "shares " << machine->substr(at, 8);
    const auto program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_EQ(first, vendorIdentifierFor(*machine, program));

    EXPECT_EQ(platform::DeviceFacts::detect().vendorIdentifier, first);
}

} // namespace
} // namespace vendor_identifier_tests
