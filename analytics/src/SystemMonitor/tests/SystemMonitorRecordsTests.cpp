#include <gtest/gtest.h>

#include <vector>

#include "analytics/src/SystemMonitor/BundleReadouts.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorAccessibilityInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorApplicationInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorBatteryInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorDeviceInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorEventInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"
#include "analytics/src/SystemMonitor/tests/support/SystemMonitorScopes.hpp"
#include "platform/json/JsonError.hpp"

namespace analytics {
namespace {

using platform::json::OrderedJson;
using test_support::DeviceScope;
using test_support::MainBundleScope;

std::vector<std::string> keysOf(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(SystemMonitorBatteryInfo, LevelAndStateTexts) {
    struct Case {
        float level;
        platform::BatteryState state;
        const char* levelText;
        const char* stateText;
    };
    const Case cases[] = {
        {-1.0f, platform::BatteryState::unknown, "-100.0", "Unknown, Monitoring disabled"},
        {1.0f, platform::BatteryState::full, "100.0", "Full"},
        {0.5f, platform::BatteryState::unplugged, "50.0", "Unplugged"},
        {0.85f, platform::BatteryState::charging, "85.0", "Charging"},
        {0.0f, platform::BatteryState::unplugged, "0.0", "Unplugged"},
        // Not rounded to whole percent.
        {0.123f, platform::BatteryState::charging, "12.3", "Charging"},
    };
    for (const auto& c : cases) {
        auto facts = test_support::sampleDevice();
        facts.batteryLevel = c.level;
        facts.batteryState = c.state;
        DeviceScope device(facts);
        const SystemMonitorBatteryInfo info;
        EXPECT_EQ(info.battery_level(), c.levelText) << c.level;
        EXPECT_EQ(info.battery_state(), c.stateText) << c.level;
        EXPECT_EQ(platform::json::toJson(info),
                  (OrderedJson{{"battery_level", c.levelText}, {"battery_state", c.stateText}}));
    }
}

TEST(SystemMonitorBatteryInfo, AStateOutsideTheKnownOnesHasItsOwnText) {
    EXPECT_EQ(batteryStateText(static_cast<platform::BatteryState>(7)), "@unknown default");
}

TEST(SystemMonitorAccessibilityInfo, EachSwitchIsItsOwnText) {
    auto facts = test_support::sampleDevice();
    DeviceScope device(facts);
    const SystemMonitorAccessibilityInfo off;
    EXPECT_EQ(platform::json::toJson(off), (OrderedJson{{"voiceover_running", "false"},
                                                        {"assistive_touch_running", "false"},
                                                        {"bold_text_enabled", "false"},
                                                        {"guided_access_enabled", "false"}}));
    // One switch on at a time shows under its own key only.
    using Status = platform::AccessibilityStatus;
    const std::pair<bool Status::*, const char*> switches[] = {
        {&Status::voiceOverRunning, "voiceover_running"},
        {&Status::assistiveTouchRunning, "assistive_touch_running"},
        {&Status::boldTextEnabled, "bold_text_enabled"},
        {&Status::guidedAccessEnabled, "guided_access_enabled"},
    };
    for (const auto& [field, key] : switches) {
        SCOPED_TRACE(key);
        auto one = test_support::sampleDevice();
        one.accessibility.*field = true;
        device.set(one);
        const auto written = platform::json::toJson(SystemMonitorAccessibilityInfo());
        for (const auto& [other, otherKey] : switches)
            EXPECT_EQ(written[otherKey], std::string(otherKey) == key ? "true" : "false") << otherKey;
    }
}

TEST(SystemMonitorDeviceInfo, TakesTheDeviceFactsAndTheLanguageCodeAlone) {
    DeviceScope device;
    const SystemMonitorDeviceInfo info;
    EXPECT_EQ(platform::json::toJson(info), (OrderedJson{{"device_model", "iPhone"},
                                                         {"device_name", "Kim's phone"},
                                                         {"device_os_name", "iOS"},
                                                         {"device_os_version", "17.4.1"},
                                                         {"device_locale", "en"}}));
}

TEST(SystemMonitorDeviceInfo, LocaleTexts) {
    const std::pair<const char*, const char*> cases[] = {{"en_CA", "en"},      {"fr-CA", "fr"},
                                                         {"zh_Hant_TW", "zh"}, {"de", "de"},
                                                         {"", "Unknown"},      {"_GB", "Unknown"}};
    for (const auto& [identifier, text] : cases)
        EXPECT_EQ(deviceLocaleText(identifier), text) << identifier;
}

TEST(SystemMonitorDeviceInfo, ReadsBackOnlyWhenEveryKeyHoldsText) {
    const auto full =
        OrderedJson{{"device_model", "iPad"},      {"device_name", "n"},    {"device_os_name", "iPadOS"},
                    {"device_os_version", "17.0"}, {"device_locale", "en"}, {"extra", 5}};
    auto read = platform::json::decode<SystemMonitorDeviceInfo>(platform::json::Json(full));
    ASSERT_TRUE(read) << read.error().localizedDescription();
    EXPECT_EQ(read.value().device_model(), "iPad");
    EXPECT_EQ(read.value().device_locale(), "en");

    auto missing = full;
    missing.erase("device_locale");
    auto noLocale = platform::json::decode<SystemMonitorDeviceInfo>(platform::json::Json(missing));
    ASSERT_FALSE(noLocale);
    ASSERT_TRUE(noLocale.error().is<platform::json::DecodingError>());
    EXPECT_EQ(noLocale.error().as<platform::json::DecodingError>()->kind(),
              platform::json::DecodingError::Kind::keyNotFound);

    auto number = full;
    number["device_name"] = 3;
    auto wrong = platform::json::decode<SystemMonitorDeviceInfo>(platform::json::Json(number));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().as<platform::json::DecodingError>()->kind(),
              platform::json::DecodingError::Kind::typeMismatch);

    auto upper = full;
    upper.erase("device_model");
    upper["Device_Model"] = "iPad";
    EXPECT_FALSE(platform::json::decode<SystemMonitorDeviceInfo>(platform::json::Json(upper)));
}

TEST(SystemMonitorRecords, BatteryAccessibilityAndEventRecordsReadBackWhatTheyWrite) {
    DeviceScope device;
    const SystemMonitorBatteryInfo battery;
    auto b = platform::json::decode<SystemMonitorBatteryInfo>(
        platform::json::Json(platform::json::toJson(battery)));
    ASSERT_TRUE(b);
    EXPECT_EQ(b.value().battery_level(), "85.0");
    EXPECT_EQ(b.value().battery_state(), "Charging");

    const SystemMonitorAccessibilityInfo accessibility;
    EXPECT_TRUE(platform::json::decode<SystemMonitorAccessibilityInfo>(
        platform::json::Json(platform::json::toJson(accessibility))));

    const SystemMonitorEventInfo event("", "", "");
    const auto written = platform::json::toJson(event);
    EXPECT_EQ(written, (OrderedJson{{"event_name", ""}, {"event_source", ""}, {"event_description", ""}}));
    auto e = platform::json::decode<SystemMonitorEventInfo>(platform::json::Json(written));
    ASSERT_TRUE(e);
    EXPECT_EQ(e.value().event_source(), "");

    EXPECT_FALSE(platform::json::decode<SystemMonitorBatteryInfo>(
        platform::json::Json(OrderedJson{{"battery_level", "1.0"}, {"battery_state", nullptr}})));
}

TEST(SystemMonitorApplicationInfo, WritesItsFourKeysInOrder) {
    MainBundleScope bundle(test_support::sampleInfo());
    const SystemMonitorApplicationInfo info;
    const auto written = platform::json::toJson(info);
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"version", "build", "dependencies", "appId"}));
    EXPECT_EQ(written, (OrderedJson{{"version", "1.2.3"},
                                    {"build", "456"},
                                    {"dependencies", {{"VelkAnalyticsSDK", "9.3.00"}}},
                                    {"appId", "com.velk.tovix"}}));
}

TEST(SystemMonitorApplicationInfo, FallbacksWhenTheBundleGivesNothing) {
    MainBundleScope bundle(std::nullopt);
    const SystemMonitorApplicationInfo info;
    EXPECT_EQ(info.version(), "Unknown");
    EXPECT_EQ(info.build(), "Unknown");
    EXPECT_EQ(info.appId(), "__ Unable to find Bundle ID");
    EXPECT_EQ(info.dependencies(), (std::map<std::string, std::string>{{"VelkAnalyticsSDK", "9.3.00"}}));
}

TEST(BundleReadouts, VersionBuildAndIdentifier) {
    struct Case {
        const char* info;
        const char* version;
        const char* build;
        const char* tag;
        const char* id;
    };
    const Case cases[] = {
        {"<key>CFBundleIdentifier</key><string>com.velk.tovix</string>"
         "<key>CFBundleShortVersionString</key><string>1.2.3</string><key>CFBundleVersion</key><string>456</"
         "string>",
         "1.2.3", "456", "1.2.3(456)", "com.velk.tovix"},
        {"<key>CFBundleVersion</key><string>77</string>", "Unknown", "77", "Unknown(77)",
         "__ Unable to find Bundle ID"},
        // A number is not text: the build counts as missing.
        {"<key>CFBundleShortVersionString</key><string>2.0</string><key>CFBundleVersion</key><integer>456</"
         "integer>",
         "2.0", "Unknown", "2.0(Unknown)", "__ Unable to find Bundle ID"},
        {"", "Unknown", "Unknown", "Unknown(Unknown)", "__ Unable to find Bundle ID"},
        // Texts are kept as they are, blanks included.
        {"<key>CFBundleShortVersionString</key><string> 3.1 "
         "</string><key>CFBundleVersion</key><string>9</string>",
         " 3.1 ", "9", " 3.1 (9)", "__ Unable to find Bundle ID"},
    };
    for (const auto& c : cases) {
        MainBundleScope scope(std::string(c.info));
        auto main = platform::bundle::Bundle::main();
        ASSERT_TRUE(main);
        EXPECT_EQ(releaseVersionNumber(*main), c.version) << c.info;
        EXPECT_EQ(buildNumber(*main), c.build) << c.info;
        EXPECT_EQ(versionNumberAndBuildForOpsMandatoryTag(*main), c.tag) << c.info;
        EXPECT_EQ(bundleId(*main), c.id) << c.info;
    }
}

TEST(SystemMonitorReporterBreadCrumb, StoresItsTwoTexts) {
    const SystemMonitorReporter::BreadCrumb crumb{"Screen.Viewed", "__"};
    EXPECT_EQ(crumb.eventName, "Screen.Viewed");
    EXPECT_EQ(crumb.eventInfo, "__");
}

TEST(SystemMonitorRows, AppAndEnvironmentRawValues) {
    EXPECT_EQ(allRawValues<SystemMonitorReporter::App>(),
              (std::vector<std::string>{"brelo", "tovix", "Kestra", "Tumbo", "Zinnet", "demoApp"}));
    EXPECT_EQ(allRawValues<SystemMonitorReporter::Environment>(),
              (std::vector<std::string>{"production", "staging", "debug"}));
    EXPECT_EQ(serviceName(SystemMonitorReporter::App::Kestra), "Kestra");
    EXPECT_EQ(name(SystemMonitorReporter::Environment::staging), "staging");
    EXPECT_FALSE(fromRawValue<SystemMonitorReporter::App>("kestra"));
    EXPECT_FALSE(fromRawValue<SystemMonitorReporter::App>("Tovix"));
    EXPECT_FALSE(fromRawValue<SystemMonitorReporter::Environment>("Debug"));
    EXPECT_EQ(fromRawValue<SystemMonitorReporter::App>("demoApp"), SystemMonitorReporter::App::demoApp);
}

} // namespace
} // namespace analytics
