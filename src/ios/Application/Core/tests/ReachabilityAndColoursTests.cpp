// Whether the connection counts as Wi-Fi, and channel accent colours from the remote table.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/core/Data.hpp"
#include "platform/net/tests/ScopedNetworkConditions.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Application/Core/VelkStyles.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace {

using platform::net::ConnectionKind;

// Two independent groups of cases live here. The reachability cases script the connection through
// network_, build the service on top of it, and read isUsingWiFi before and after the main queue
// is drained. The colour cases put a JSON table into the remote client's defaults and read it back
// through VelkStyles, which reaches that client by way of config_. Both fixtures run CoreTest's
// SetUp first and its TearDown last, so whatever they install is gone before the base cleans up.
class ReachabilityTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        network_.emplace();
    }
    void TearDown() override {
        network_.reset();
        CoreTest::TearDown();
    }
    std::optional<platform::net::tests::ScopedNetworkConditions> network_;
};

TEST_F(ReachabilityTest, StartingOnWiFiIsTrueAtOnce) {
    network_->setConnection(ConnectionKind::wifi);
    auto service = tovix::VelkReachability::make();
    EXPECT_TRUE(service->isUsingWiFi());
    EXPECT_TRUE(service->reachability()->isNotifierRunning());
}

struct ChangeCase {
    const char* name;
    ConnectionKind from;
    ConnectionKind to;
    bool atOnce;    // before the main queue runs
    bool afterMain; // after it ran
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
class ReachabilityChangeTest : public ReachabilityTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ReachabilityChangeTest, FollowsTheMonitor) {
    const auto& c = GetParam();
    network_->setConnection(c.from);
    auto service = tovix::VelkReachability::make();
    // Drains whatever making the service queued, so the next check sees only the effect of the
    // second setConnection.
    runUntilIdle();
    network_->setConnection(c.to);
    // The change reaches the service through the main queue. In WiFiToCellular the old answer,
    // true, still stands here and turns false only after the second runUntilIdle.
    EXPECT_EQ(service->isUsingWiFi(), c.atOnce);
    runUntilIdle();
    EXPECT_EQ(service->isUsingWiFi(), c.afterMain);
}

INSTANTIATE_TEST_SUITE_P(
    Reachability, ReachabilityChangeTest,
    ::testing::Values(ChangeCase{"WiFiToCellular", ConnectionKind::wifi, ConnectionKind::cellular, true, false},
                      ChangeCase{"CellularToWiFi", ConnectionKind::cellular, ConnectionKind::wifi, false, true},
                      ChangeCase{"WiFiLost", ConnectionKind::wifi, ConnectionKind::unavailable, true, false},
                      ChangeCase{"WiFiLostOlderKind", ConnectionKind::wifi, ConnectionKind::none, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReachabilityTest, WithoutAMonitorNeverWiFi) {
    network_->setMonitorCreationFails(true);
    auto service = tovix::VelkReachability::make();
    // With no monitor the service is still made, but it holds no reachability object and answers
    // false.
    EXPECT_FALSE(service->reachability());
    EXPECT_FALSE(service->isUsingWiFi());
}

TEST_F(ReachabilityTest, AMonitorThatCannotStartKeepsItsFirstReading) {
    network_->setMonitorStartFails(true);
    auto service = tovix::VelkReachability::make();
    // No connection was set, so the scripted network starts out as Wi-Fi. The service takes this
    // first reading even though the monitor fails to start.
    EXPECT_TRUE(service->isUsingWiFi());
    network_->setConnection(ConnectionKind::cellular);
    runUntilIdle();
    // Nothing delivers the change to cellular, so the first reading stays even after the queue is
    // drained.
    EXPECT_TRUE(service->isUsingWiFi());
}

class ChannelColourTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        coretest::setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = "colours";
        client_ = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        config_ = config();
        // VelkStyles is given only config_, so the remote client has to be attached to it before a
        // table can be seen.
        config_->setVelkRemoteConfigurable(tovix::VelkFirebaseRemoteConfig::create(config_, client_));
    }
    void TearDown() override {
        // Detached while the base fixture is still up, because config_ comes from config() and is
        // not built by this fixture.
        config_->setVelkRemoteConfigurable(nullptr);
        CoreTest::TearDown();
    }
    // Stores the JSON as bytes under one key in the client's defaults, so no fetch is involved. A
    // second call replaces the table of the first.
    void table(const std::string& json) {
        platform::AnyMap map;
        map.set("channelColours", platform::AnyValue::box(platform::Data::fromString(json)));
        client_->setDefaults(map);
    }
    std::shared_ptr<platform::remoteconfig::RemoteConfig> client_;
    std::shared_ptr<tovix::VelkConfig> config_;
};

struct ColourCase {
    const char* name;
    const char* channel;
    // No value means the channel is not in the table; an empty string means it is there with empty
    // text. Both end in the transparent colour.
    std::optional<std::string> hex;
    std::string colour; // hexString of the colour, "clear" for the transparent one
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
class ChannelColourTableTest : public ChannelColourTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ChannelColourTableTest, LooksTheChannelUp) {
    table(R"({"channelAccentColours":{"velk1":"#FF0000","velk2":"00FF00","velk3":""}})");
    tovix::VelkStyles styles(config_);
    const auto& c = GetParam();
    // The look-up returns the text exactly as the table has it. For velk1 that is "#FF0000" with
    // its hash, while the colour made from it prints as "FF0000".
    EXPECT_EQ(styles.channelHexColor(c.channel), c.hex);
    auto colour = styles.channelColor(c.channel);
    if (c.colour == "clear") {
        EXPECT_EQ(colour, platform::ui::Color::clear());
    } else {
        EXPECT_EQ(colour.hexString(), c.colour);
        // The expected hex text has six digits and carries no opacity, so opacity is checked
        // separately.
        EXPECT_EQ(colour.alpha, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, ChannelColourTableTest,
                         ::testing::Values(ColourCase{"WithHash", "velk1", "#FF0000", "FF0000"},
                                           ColourCase{"WithoutHash", "velk2", "00FF00", "00FF00"},
                                           ColourCase{"EmptyText", "velk3", "", "clear"},
                                           ColourCase{"Missing", "velk9", std::nullopt, "clear"},
                                           ColourCase{"KeyIsExact", "VELK1", std::nullopt, "clear"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelColourTest, ANewRemoteValueIsSeenAtTheNextCall) {
    // Built before the first table is set and kept across both, so a value cached at construction
    // or at the first look-up would fail here.
    tovix::VelkStyles styles(config_);
    table(R"({"channelAccentColours":{"velk1":"#FF0000"}})");
    EXPECT_EQ(styles.channelHexColor("velk1"), "#FF0000");
    table(R"({"channelAccentColours":{"velk1":"#0000FF"}})");
    EXPECT_EQ(styles.channelHexColor("velk1"), "#0000FF");
}

TEST_F(ChannelColourTest, ColourGoesThroughTheOverridableLookUp) {
    struct Fixed final : tovix::VelkStyles {
        using VelkStyles::VelkStyles;
        std::optional<std::string> channelHexColor(const std::string&) const override { return "#123456"; }
    };
    Fixed styles(config_);
    // No table is set in this case, so "123456" can only come from the override, which
    // channelColor must call instead of reading the table itself.
    EXPECT_EQ(styles.channelColor("any").hexString(), "123456");
}

} // namespace
