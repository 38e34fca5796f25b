#pragma once
// Shared pieces of the tag-collector suites: a recording collector, a fixed
// application identity and device, and records as JSON for comparison.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/tests/support/ScopedAppInfo.hpp"
#include "analytics/src/Tealium/TealiumCollector.hpp"
#include "platform/core/Environment.hpp"
#include "platform/json/Json.hpp"
#include "testing/ProcessWide.hpp"

namespace analytics::tealium_test {

inline constexpr const char* kVendorID = "6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B";

// Keeps every record it is handed, in order, from any thread.
class RecordingCollector : public TealiumCollector {
public:
    void collectEvent(const TealiumEventRecord& event) override {
        std::lock_guard lock(mutex_);
        records_.push_back(event);
    }
    std::vector<TealiumEventRecord> records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<TealiumEventRecord> records_;
};

// Plain JSON: member order is not compared.
inline nlohmann::json asJSON(const TealiumEventRecord& record) {
    return nlohmann::json::parse(platform::json::toJson(record).dump());
}

// A fixed application and device for every test, the vendor identifier in lower case
// (the record carries it upper case).
class TealiumEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        appInfo_.emplace(tests::scopedAppInfo(
            {[] { return std::optional<std::string>("com.velk.tovix"); },
             [] {
                 return std::optional<platform::AnyMap>(
                     platform::AnyMap{{"CFBundleShortVersionString", "7.2.0"}, {"CFBundleVersion", "4031"}});
             }}));
        facts_.emplace(testing::scopedDeviceFacts(platform::DeviceFacts::current()));
        setVendorIdentifier("6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b");
    }
    void TearDown() override {
        appInfo_.reset();
        facts_.reset();
    }
    void setVendorIdentifier(std::optional<std::string> id) {
        auto facts = platform::DeviceFacts::current();
        facts.vendorIdentifier = std::move(id);
        facts_->set(facts);
    }
    std::optional<testing::ScopedDeviceFacts> facts_;
    std::optional<tests::ScopedAppInfo> appInfo_;

    // The base record of the sandbox Tovix rows for a context without user or trace.
    static nlohmann::json base(const std::string& visitor = std::string("velk:sandbox:platformid:") +
                                                            kVendorID) {
        return {{"tealium_account", "velk"},
                {"tealium_profile", "sandbox"},
                {"tealium_datasource", "tvx1s8"},
                {"a_brand", "Tovix (Sandbox Environment)"},
                {"a_platform", "ios"},
                {"a_product", "Tovix (Sandbox Environment) iOS"},
                {"u_platformid", kVendorID},
                {"a_generatorname", "com.velk.tovix"},
                {"a_generatorversion", "7.2.0_4031"},
                {"tealium_visitor_id", visitor}};
    }
    static nlohmann::json with(nlohmann::json record, const nlohmann::json& extra) {
        record.update(extra);
        return record;
    }
};

inline platform::AnyValue consent(ConsentStatus status) {
    return platform::AnyValue::box(status);
}

} // namespace analytics::tealium_test
