#pragma once
// Fresh stores in a temporary folder per test, known deployment settings, and the
// process environment of the test runner (or not) for the configuration's flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "platform/store/UserDefaults.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/ScopedValue.hpp"
#include "testing/TempFolder.hpp"

namespace coretest {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velk-core-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data()))
            path_ = p;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& contents) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::filesystem::path path_;
};

inline tovix::VelkDeploymentSettings testSettings() {
    tovix::VelkDeploymentSettings s;
    s.catalogueHost = "catalogue.test";
    s.imageDeliveryHost = "images.test";
    s.chromecastProdAppId = "ABCDEF12";
    s.productWebHost = "www.tovix.test";
    s.helpCentreHost = "help.tovix.test";
    s.quilloStagingHost = "quillo-staging.test";
    s.quilloTestHost = "quillo-test.test";
    s.quilloProductionHost = "quillo.test";
    return s;
}

// The process environment under the test host (or as the app's when false), with the suite's
// own data and state folders, so a store first opened under it is the suite's.
inline std::shared_ptr<const platform::ProcessEnvironment> runningTestsEnvironment(bool running) {
    std::map<std::string, std::string> vars;
    if (running)
        vars[tovix::kRunningTestsVariable] = "";
    return testing::suiteEnvironment(std::move(vars));
}

// Runs the test as under the test host (or as the app when false), inside a fixture's ScopedCore
// or CoreTest, which put the environment back.
inline void setRunningTests(bool running) {
    platform::ProcessEnvironment::setShared(runningTestsEnvironment(running));
}

// The deployment settings, the process environment (the test settings, under the test host
// unless told otherwise) and the signed-in identity's look-ups (none) a fixture runs its cases
// under; what was there before, and whatever a case set of them, goes back when the scope ends.
class ScopedCore {
public:
    explicit ScopedCore(tovix::VelkDeploymentSettings settings = testSettings(), bool runningTests = true)
        : settings_(testing::scopedCurrent(std::move(settings))),
          environment_(testing::scopedProcessEnvironment(runningTestsEnvironment(runningTests))),
          userId_(scopedUserIdLookup()), subprofileId_(scopedSubprofileIdLookup()) {}
    void useSettings(tovix::VelkDeploymentSettings settings) { settings_.set(std::move(settings)); }
    void runAsTests(bool running) { environment_.set(runningTestsEnvironment(running)); }

private:
    testing::ScopedValue<tovix::VelkDeploymentSettings> settings_;
    testing::ScopedProcessEnvironment environment_;
    ScopedLookup userId_, subprofileId_;
};

// The shared stores (VelkLocalStorage::shared and VelkConfig::shared) live in one
// temporary data folder for the whole run, never in the user's own; it goes with the process.
inline const std::filesystem::path& sharedDataFolder() {
    static const testing::TempFolder folder("velk-core-shared");
    static const bool installed = (platform::store::UserDefaults::setDataFolder(folder.path()), true);
    (void)installed;
    return folder.path();
}

// The shared stores (VelkLocalStorage::shared's standard and app-group defaults) as a scope
// found them: what a case wrote there (a dismissed alert, a count, a stamp) is put back when it
// ends, so the next case (or pass of a repeated run) does not read it. Only the keys that
// changed are written back.
class ScopedSharedStores {
public:
    ScopedSharedStores() {
        auto shared = tovix::VelkLocalStorage::shared();
        for (const auto& store : {shared->standard(), shared->appGroup()})
            stores_.push_back({store, store->dictionaryRepresentation()});
    }
    ~ScopedSharedStores() {
        for (const auto& [store, before] : stores_) {
            const auto now = store->dictionaryRepresentation();
            for (const auto& [key, value] : now)
                if (!before.contains(key))
                    store->removeObject(key);
            for (const auto& [key, value] : before)
                if (const auto* current = now.find(key); !current || !(*current == value))
                    store->set(value, key);
        }
    }
    ScopedSharedStores(const ScopedSharedStores&) = delete;
    ScopedSharedStores& operator=(const ScopedSharedStores&) = delete;

private:
    std::vector<std::pair<std::shared_ptr<platform::store::UserDefaults>, platform::AnyMap>> stores_;
};

// The process environment a case runs under (setRunningTests), put back as it was after.
using ScopedEnvironment = testing::ScopedProcessEnvironment;

class CoreTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        sharedDataFolder();
        // What a case sets of these (setRunningTests, setCurrent) goes back with them.
        settings_.emplace(testing::scopedCurrent(testSettings()));
        environment_.emplace(testing::scopedProcessEnvironment(runningTestsEnvironment(true)));
        // No one is signed in; what a case installs goes back when it ends.
        userId_.emplace(scopedUserIdLookup());
        subprofileId_.emplace(scopedSubprofileIdLookup());
        standard_ = platform::store::UserDefaults::openFile(folder_.path() / "standard.sqlite");
        group_ = platform::store::UserDefaults::openFile(folder_.path() / "group.sqlite");
    }
    void TearDown() override {
        bundle_.reset();
        subprofileId_.reset();
        userId_.reset();
        environment_.reset();
        settings_.reset();
        MainQueueTest::TearDown();
    }

    // The main bundle over `folder` (none: the executable's folder) until the case ends.
    void useMainBundle(std::optional<std::filesystem::path> folder) {
        if (bundle_)
            bundle_->set(std::move(folder));
        else
            bundle_.emplace(testing::scopedMainBundle(std::move(folder)));
    }

    // A store over the test's two files, its defaults from a configuration over other stores.
    std::shared_ptr<tovix::VelkLocalStorage> storage() {
        if (!config_)
            config_ = tovix::VelkConfig::create(tovix::VelkLocalStorage::create(
                platform::store::UserDefaults::openFile(folder_.path() / "config-standard.sqlite"),
                platform::store::UserDefaults::openFile(folder_.path() / "config-group.sqlite")));
        return tovix::VelkLocalStorage::create(standard_, group_, std::nullopt, config_);
    }
    // A configuration over the test's two files.
    std::shared_ptr<tovix::VelkConfig> config() {
        return tovix::VelkConfig::create(tovix::VelkLocalStorage::create(standard_, group_));
    }

    std::optional<testing::ScopedValue<tovix::VelkDeploymentSettings>> settings_;
    std::optional<ScopedEnvironment> environment_;
    std::optional<testing::ScopedMainBundle> bundle_;
    std::optional<ScopedLookup> userId_, subprofileId_;
    TempFolder folder_;
    std::shared_ptr<platform::store::UserDefaults> standard_;
    std::shared_ptr<platform::store::UserDefaults> group_;
    std::shared_ptr<tovix::VelkConfig> config_;
};

} // namespace coretest
