// The advertising-identifier manager: the device facts until an override answers instead.
#include <gtest/gtest.h>

#include "platform/core/Environment.hpp"
#include "platform/vendor/adsupport/AdvertisingIdentifier.hpp"
#include "testing/ProcessWide.hpp"

namespace {

using platform::adsupport::AdvertisingIdentifierManager;

class AdvertisingIdentifierTest : public ::testing::Test {
protected:
    void SetUp() override { AdvertisingIdentifierManager::shared().clearReads(); }
    void TearDown() override {
        AdvertisingIdentifierManager::shared().setOverride(nullptr);
    }
};

TEST_F(AdvertisingIdentifierTest, FactsUntilOverridden) {
    auto facts = platform::DeviceFacts::current();
    facts.advertisingIdentifier = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    auto installed = testing::scopedDeviceFacts(facts);
    auto& manager = AdvertisingIdentifierManager::shared();
    EXPECT_EQ(manager.advertisingIdentifier(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    manager.setOverride([] { return std::string("00000000-0000-0000-0000-000000000000"); });
    EXPECT_TRUE(manager.hasOverride());
    EXPECT_EQ(manager.advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(manager.reads(), (std::vector<std::string>{"advertisingIdentifier 6F9619FF-8B86-D011-B42D-00C04FC964FF",
                                                         "advertisingIdentifier 00000000-0000-0000-0000-000000000000"}));
}

TEST_F(AdvertisingIdentifierTest, NoIdentifierInTheFactsReadsAllZeros) {
    auto facts = platform::DeviceFacts::current();
    facts.advertisingIdentifier.reset();
    auto installed = testing::scopedDeviceFacts(facts);
    EXPECT_EQ(AdvertisingIdentifierManager::shared().advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
}

} // namespace
