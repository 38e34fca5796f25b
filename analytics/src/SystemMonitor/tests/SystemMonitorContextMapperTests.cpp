#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorContextMapper.hpp"
#include "analytics/src/SystemMonitor/tests/support/SystemMonitorScopes.hpp"
#include "platform/vendor/remotelog/RemoteLogRecorder.hpp"

namespace analytics {
namespace {

using platform::AnyMap;
using platform::AnyValue;
using platform::json::OrderedJson;
using platform::remotelog::RecordedCall;

const SystemMonitorContextMapper mapper{SystemMonitorApp::tovix, SystemMonitorEnvironment::debug};

OrderedJson errorInfo(const char* code, const char* description, const char* domain) {
    return OrderedJson{{"description", description}, {"domain", domain}, {"error_code", code}};
}

struct MapperCase {
    const char* name;
    ContextDictionary context;
    std::string message;
    OrderedJson errorInfo;
    OrderedJson eventInfo;
    std::optional<OrderedJson> additionalTags;
    std::optional<std::string> errorType;
};

TEST(SystemMonitorContextMapper, EntryPartsFromContexts) {
    const OrderedJson unknownEvent{{"event_name", "Unknown Error code"},
                                   {"event_source", "iOS"},
                                   {"event_description", "Unknown description"}};
    const MapperCase cases[] = {
        {"empty",
         {},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         std::nullopt,
         std::nullopt},
        {"code only",
         {{"ErrorCode", "42"}},
         "42",
         errorInfo("42", "Unknown description", "Unknown domain"),
         OrderedJson{
             {"event_name", "42"}, {"event_source", "iOS"}, {"event_description", "Unknown description"}},
         std::nullopt,
         std::nullopt},
        {"description only",
         {{"Description", "It broke"}},
         "It broke",
         errorInfo("Unknown Error code", "It broke", "Unknown domain"),
         OrderedJson{{"event_name", "Unknown Error code"},
                     {"event_source", "iOS"},
                     {"event_description", "It broke"}},
         std::nullopt,
         std::nullopt},
        {"code before description",
         {{"Description", "It broke"}, {"ErrorCode", "42"}},
         "42",
         errorInfo("42", "It broke", "Unknown domain"),
         OrderedJson{{"event_name", "42"}, {"event_source", "iOS"}, {"event_description", "It broke"}},
         std::nullopt,
         std::nullopt},
        {"empty message counts",
         {{"ErrorMessage", ""}, {"ErrorCode", "42"}},
         "",
         errorInfo("42", "Unknown description", "Unknown domain"),
         OrderedJson{
             {"event_name", "42"}, {"event_source", "iOS"}, {"event_description", "Unknown description"}},
         std::nullopt,
         std::nullopt},
        {"number code is absent",
         {{"ErrorCode", 42}, {"ErrorType", "generic"}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         std::nullopt,
         "generic"},
        {"info merged, info wins",
         {{"Domain", "NSURLErrorDomain"},
          {"Info", AnyMap{{"domain", "from info"}, {"NSErrorFailingURLKey", "https://x.example"}}},
          {"ErrorType", "network"}},
         "Unknown Application Error",
         OrderedJson{{"NSErrorFailingURLKey", "https://x.example"},
                     {"description", "Unknown description"},
                     {"domain", "from info"},
                     {"error_code", "Unknown Error code"}},
         unknownEvent,
         std::nullopt,
         "network"},
        {"info with a number is absent",
         {{"Domain", "D"}, {"Info", AnyMap{{"domain", "x"}, {"count", 3}}}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "D"),
         unknownEvent,
         std::nullopt,
         std::nullopt},
        {"empty tags left out",
         {{"AdditionalTags", AnyMap{}}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         std::nullopt,
         std::nullopt},
        {"one tag",
         {{"AdditionalTags", AnyMap{{"event", "Player"}}}, {"ErrorType", ""}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         OrderedJson{{"event", "Player"}},
         ""},
        {"tags not a map",
         {{"AdditionalTags", "event=Player"}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         std::nullopt,
         std::nullopt},
        {"full",
         {{"EventFamilyNameKey", "SystemLog"},
          {"ErrorMessage", "Logout: validate user call returned error"},
          {"ErrorCode", "-1"},
          {"Description", "Error Domain=Velk Code=-1 \"x\""},
          {"Domain", "Velk"},
          {"Info", AnyMap{}},
          {"AdditionalTags", AnyMap{{"event", "Logout"}, {"user_logged_out", "true"}}},
          {"ErrorType", "profile"}},
         "Logout: validate user call returned error",
         errorInfo("-1", "Error Domain=Velk Code=-1 \"x\"", "Velk"),
         OrderedJson{{"event_name", "-1"},
                     {"event_source", "iOS"},
                     {"event_description", "Error Domain=Velk Code=-1 \"x\""}},
         OrderedJson{{"event", "Logout"}, {"user_logged_out", "true"}},
         "profile"},
        {"error type not text",
         {{"ErrorType", AnyValue::box(SystemLogErrorType::PreDefined::generic)}},
         "Unknown Application Error",
         errorInfo("Unknown Error code", "Unknown description", "Unknown domain"),
         unknownEvent,
         std::nullopt,
         std::nullopt},
    };
    test_support::DeviceScope device;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mapper.generateLogwellInfoOrErrorMessage(c.context), c.message);
        EXPECT_EQ(mapper.errorType(c.context), c.errorType);
        EXPECT_EQ(platform::json::toJson(mapper.generateErrorInfo(c.context)), c.errorInfo);
        EXPECT_EQ(platform::json::toJson(mapper.generateEventInfo(c.context)), c.eventInfo);

        const auto attributes = mapper.generateLogwellAttributes(c.context);
        std::vector<std::string> keys;
        for (const auto& [k, v] : attributes)
            keys.push_back(k);
        std::vector<std::string> expected{"accessibility_info", "battery_info", "error_info", "event_info"};
        if (c.additionalTags)
            expected.push_back("additional_tags");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(attributes.at("error_info"), c.errorInfo);
        EXPECT_EQ(attributes.at("event_info"), c.eventInfo);
        if (c.additionalTags) {
            EXPECT_EQ(attributes.at("additional_tags"), *c.additionalTags);
        }
        EXPECT_EQ(attributes.at("battery_info"),
                  (OrderedJson{{"battery_level", "85.0"}, {"battery_state", "Charging"}}));
    }
}

TEST(SystemMonitorContextMapper, CommonAttributesAreReadAnewEachTime) {
    test_support::DeviceScope device;
    const auto first = mapper.commonAttributes();
    auto facts = test_support::sampleDevice();
    facts.batteryLevel = 0.5f;
    facts.batteryState = platform::BatteryState::unplugged;
    facts.accessibility.boldTextEnabled = true;
    device.set(facts);
    const auto second = mapper.commonAttributes();
    EXPECT_EQ(first.at("battery_info")["battery_level"], "85.0");
    EXPECT_EQ(second.at("battery_info")["battery_level"], "50.0");
    EXPECT_EQ(second.at("battery_info")["battery_state"], "Unplugged");
    EXPECT_EQ(first.at("accessibility_info")["bold_text_enabled"], "false");
    EXPECT_EQ(second.at("accessibility_info")["bold_text_enabled"], "true");
}

TEST(SystemMonitorContextMapper, MandatoryTagsAndLoggerSetUp) {
    test_support::DeviceScope device;
    test_support::MainBundleScope bundle(test_support::sampleInfo());
    const SystemMonitorContextMapper staging{SystemMonitorApp::Kestra, SystemMonitorEnvironment::staging};
    const TextMap tags{{"product", "mobile-apps"},
                       {"application", "Kestra"},
                       {"owner", "mobile-apps"},
                       {"environment", "staging"},
                       {"build", "1.2.3(456)"}};
    EXPECT_EQ(staging.globalOpsMandatoryTags(), tags);

    platform::remotelog::RemoteLogRecorder recorder;
    auto logger = recorder.buildLogger({});
    staging.setupCommonAttributes(*logger);
    staging.setupGlobalTags(*logger);
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u + 2u + 5u);
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::addAttribute);
    EXPECT_EQ(calls[1].key, "device_info");
    EXPECT_EQ(calls[1].value["device_locale"], "en");
    EXPECT_EQ(calls[2].key, "application_info");
    EXPECT_EQ(calls[2].value["appId"], "com.velk.tovix");
    TextMap added;
    for (std::size_t i = 3; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, RecordedCall::Kind::addTag);
        added[calls[i].key] = calls[i].value.get<std::string>();
    }
    EXPECT_EQ(added, tags);
}

} // namespace
} // namespace analytics
