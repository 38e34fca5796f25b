#pragma once
// Shared by the routing suites: a referrer, a video and a resolver over a configuration of
// known deployment values, with its fallback map and remap context in the test's hands.
#include <filesystem>
#include <memory>

#include "platform/store/UserDefaults.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "testing/ScopedValue.hpp"
#include "testing/TempFolder.hpp"

namespace routingtest {

inline analytics::LinkReferrer referrer(std::string id = "garden") {
    return analytics::LinkReferrer(analytics::MediaType::Video, std::move(id),
                                   analytics::ContentSource::tovix, 1, "rail", std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt, 0, std::nullopt);
}

// The deployment settings of the routing tests: the product web host is "www.tovix.test".
inline tovix::VelkDeploymentSettings testSettings() {
    tovix::VelkDeploymentSettings settings;
    settings.productWebHost = "www.tovix.test";
    return settings;
}

// The configuration over the shared stores, made under the test settings; what it reads later
// it reads from the installed ones (a RoutingConfigScope).
inline std::shared_ptr<const tovix::VelkConfig> testConfig() {
    static const std::shared_ptr<const tovix::VelkConfig> config = [] {
        // The process's own folder (a fixed name would be shared by every suite's process).
        static const ::testing::TempFolder folder("velk-routing-tests");
        platform::store::UserDefaults::setDataFolder(folder.path());
        // What the configuration keeps from the settings it is made under (the product host).
        auto settings = ::testing::scopedCurrent(testSettings());
        return std::shared_ptr<const tovix::VelkConfig>(tovix::VelkConfig::create());
    }();
    return config;
}

// A fixture's routing configuration with its deployment settings installed for the scope.
class RoutingConfigScope {
public:
    RoutingConfigScope() : settings_(::testing::scopedCurrent(testSettings())) {}
    std::shared_ptr<const tovix::VelkConfig> config() const { return testConfig(); }

private:
    ::testing::ScopedValue<tovix::VelkDeploymentSettings> settings_;
};

// A catalogue context for a loopback base URL.
class LoopbackContext final : public restkit::Context {
public:
    explicit LoopbackContext(std::string base) : base_(std::move(base)) {}
    restkit::URL baseURL() const override { return *platform::Url::parse(base_); }

private:
    std::string base_;
};

inline std::shared_ptr<tovix::EditedSubprofile> editedSubprofile() {
    static auto manager = tovix::SubprofilesManager::create(nullptr, testConfig());
    return tovix::EditedSubprofile::create(std::nullopt, manager);
}

// Two records with the same uid and another oid are the same sub-profile.
inline restkit::Subprofile subprofile(std::string uid, std::string oid = "o") {
    restkit::DatasetContainer c;
    c.uid = std::move(uid);
    c.oid = std::move(oid);
    c.namespace_ = "profile";
    return *restkit::Subprofile::make(c);
}

// A resolver over the test configuration; its settings are installed while it lives (the
// scope is the first base: it is in place before the resolver's own construction reads them).
class TestResolver : private RoutingConfigScope, public tovix::VelkScreenTypeResolver {
public:
    tovix::StringMap fallback;
    std::string remapBase = "http://127.0.0.1:9"; // nothing listens there
    std::shared_ptr<const tovix::VelkConfig> velkConfig() const override { return config(); }
    tovix::StringMap fallbackDeepLinkPath() const override { return fallback; }
    std::shared_ptr<const restkit::Context> remapContext() const override {
        return std::make_shared<LoopbackContext>(remapBase);
    }
};

} // namespace routingtest
