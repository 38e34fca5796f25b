// Once installed, every reader gets the all-zero advertising identifier and the tracker answers
// the vendor identifier (or the all-zero UUID); installing again changes nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Environment.hpp"
#include "platform/vendor/adsupport/AdvertisingIdentifier.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"
#include "src/shared/AnalyticsCompliance/TrackerIdentifierOverrides.hpp"
#include "testing/ProcessWide.hpp"

namespace {

struct VendorCase {
    const char* name;
    std::optional<std::string> vendor;
    std::string uuid;
};
void PrintTo(const VendorCase& c, std::ostream* os) { *os << c.name; }

class TrackerOverridesTest : public ::testing::TestWithParam<VendorCase> {};

TEST_P(TrackerOverridesTest, EveryReaderGetsTheOverriddenIdentifiers) {
    tovix::installTrackerIdentifierOverrides();
    auto facts = platform::DeviceFacts::current();
    facts.vendorIdentifier = GetParam().vendor;
    facts.advertisingIdentifier = "6F9619FF-8B86-D011-B42D-00C04FC964FF"; // the viewer allowed tracking
    auto installed = testing::scopedDeviceFacts(facts);
    EXPECT_EQ(platform::tracker::VelkTracker::getUserUUID(), GetParam().uuid);
    EXPECT_EQ(platform::adsupport::AdvertisingIdentifierManager::shared().advertisingIdentifier(), tovix::kZeroUUID);
}

INSTANTIATE_TEST_SUITE_P(
    Overrides, TrackerOverridesTest,
    ::testing::Values(VendorCase{"VendorIdentifierAsThePlatformFormatsIt", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                                 "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
                      VendorCase{"NoVendorIdentifier", std::nullopt, "00000000-0000-0000-0000-000000000000"},
                      VendorCase{"EmptyVendorIdentifier", "", "00000000-0000-0000-0000-000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackerOverrides, InstallingAgainChangesNothing) {
    tovix::installTrackerIdentifierOverrides();
    tovix::installTrackerIdentifierOverrides();
    EXPECT_TRUE(tovix::trackerIdentifierOverridesInstalled());
    EXPECT_EQ(platform::adsupport::AdvertisingIdentifierManager::shared().advertisingIdentifier(), tovix::kZeroUUID);
}

} // namespace
