#pragma once
// Shared set-up of the measurement-protocol suites: a temporary mapping bundle
// installed in place of the module's, fixed application and device facts.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/tests/support/ScopedAppInfo.hpp"
#include "analytics/src/GA/GACoreBundle.hpp"
#include "platform/core/Environment.hpp"
#include "testing/ProcessWide.hpp"

namespace analytics::gatest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "velk-ga-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data()))
            path_ = p;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A one-target mapping file: "GA" with the given parameter elements (JSON text).
inline std::string gaMapping(const std::string& parameters, const std::string& tool = "GA") {
    return R"({"event_name":"test","Definition":"test","targets":[{"toolName":")" + tool +
           R"(","parameters":[)" + parameters + "]}]}";
}

inline std::string param(const std::string& name, const std::string& friendlyName) {
    return R"({"name":")" + name + R"(","friendlyName":")" + friendlyName +
           R"(","type":"string","mandatory":false})";
}

inline platform::DeviceFacts testDevice() {
    platform::DeviceFacts facts;
    facts.model = "x86_64";
    facts.systemName = "Linux";
    facts.systemVersion = "6.1.0";
    facts.vendorIdentifier = "0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D";
    return facts;
}

// The bundle the mapping files are read from for a scope (a null bundle: none at all; none:
// the library's own); the override from before comes back afterwards.
using ScopedSpecBundle = testing::ScopedValue<std::optional<std::shared_ptr<platform::bundle::Bundle>>>;

inline ScopedSpecBundle scopedSpecBundle(std::optional<std::shared_ptr<platform::bundle::Bundle>> bundle) {
    return {GACore::Bundle::currentSpecOverride, GACore::Bundle::setSpecOverride, std::move(bundle)};
}

// Installs a temporary mapping bundle, application facts and device facts; restores
// the process-wide state afterwards.
class MappingBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bundleFolder());
        spec_.emplace(scopedSpecBundle(platform::bundle::Bundle::open(bundleFolder())));
        appInfo_.emplace(tests::scopedAppInfo(
            {[] { return std::optional<std::string>("com.velk.tovix"); },
             [] {
                 return std::optional<platform::AnyMap>(
                     platform::AnyMap{{"CFBundleShortVersionString", "4.12"}, {"CFBundleVersion", "2087"}});
             }}));
        facts_.emplace(testing::scopedDeviceFacts(testDevice()));
    }
    void TearDown() override {
        spec_.reset();
        appInfo_.reset();
        facts_.reset();
    }
    std::optional<ScopedSpecBundle> spec_;
    std::optional<testing::ScopedDeviceFacts> facts_;
    std::optional<tests::ScopedAppInfo> appInfo_;
    fs::path bundleFolder() const { return tmp.path() / "VelkAnalytics_GACore.bundle"; }
    void plant(const std::string& resource, const std::string& text) {
        writeFile(bundleFolder() / (resource + ".json"), text);
    }

    TempFolder tmp;
};

} // namespace analytics::gatest
