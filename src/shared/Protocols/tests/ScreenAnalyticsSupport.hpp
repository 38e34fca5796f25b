/*
 * Gives each test its own stored configuration and a screen description it can fill field by
 * field. config() reaches folder() first, which points the shared defaults at a temporary folder,
 * then opens two new stores inside it and builds the configuration over them. sharedAccount() goes
 * through config() as well, so asking for the account also installs the data folder. The folder,
 * the counter behind the store names and the account are static and last for the whole process, so
 * what one test changes on the account is still there for the next one.
 */
#pragma once
// What the screen-description suites share: configurations over temporary stores in a
// production or other environment, the account behind the shared sub-profile manager
// (whose consent the tests change), and a description whose answers are plain fields.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/UserDefaults.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/TempFolder.hpp"

namespace screentest {

// The process's data folder for the shared stores, removed when the process ends.
inline const std::filesystem::path& folder() {
    // Both statics are set up on the first call and in this order, because the second reads the
    // path of the first. The comma expression is there to run setDataFolder exactly once; its
    // value is always true and is not used.
    static const testing::TempFolder f("velk-screen");
    static const bool installed = (platform::store::UserDefaults::setDataFolder(f.path()), true);
    (void)installed;
    return f.path();
}

// A configuration whose environment id is the given one (none: nothing stored).
inline std::shared_ptr<tovix::VelkConfig> config(const std::optional<std::string>& environmentId) {
    // The count keeps the stores of two calls apart: the first call opens config-1-standard.sqlite
    // and config-1-group.sqlite, the second config-2-standard.sqlite and config-2-group.sqlite.
    // Without it a later configuration would open the files in which an earlier one stored its
    // environment id.
    static int n = 0;
    ++n;
    auto deployment = tovix::VelkDeploymentSettings{};
    deployment.productWebHost = "www.tovix.test";
    // Repeated on each call, so a test that has put other deployment settings in place loses them
    // at its next config().
    tovix::VelkDeploymentSettings::setCurrent(deployment);
    const auto base = folder() / ("config-" + std::to_string(n));
    auto standard = platform::store::UserDefaults::openFile(base.string() + "-standard.sqlite");
    auto group = platform::store::UserDefaults::openFile(base.string() + "-group.sqlite");
    // Without an id the key is not written at all, which differs from passing an empty string:
    // that one is stored. The id goes to the group store; the standard store starts empty either
    // way.
    if (environmentId)
        group->set(platform::AnyValue(*environmentId), "tovix-environment-id");
    return tovix::VelkConfig::create(tovix::VelkLocalStorage::create(standard, group));
}

// The account of the shared sub-profile manager, installed before the manager is made.
inline std::shared_ptr<subprofiletest::FixedAccount> sharedAccount() {
    // The lambda runs on the first call only, and later calls return the same account. A test must
    // therefore call this before it touches the shared manager, and should set the consent it
    // needs rather than count on the initial one.
    static const auto account = [] {
        auto a = std::make_shared<subprofiletest::FixedAccount>();
        tovix::SubprofilesManager::setSharedDefaults(a, config(std::nullopt));
        return a;
    }();
    return account;
}

// The overrides return the fields as they stand, so a test sets a field and the next call of its
// method gives that value. Nothing is derived from another field.
struct Description : tovix::AnalyticsGTM {
    // Only contentSource_ has a starting value, since the initialiser belongs to that one name;
    // the other fields in this declaration start without a value.
    std::optional<std::string> id_, contentSource_ = "tovix", contentType_, gTitle_, canonicalUrl_, uri_,
                                    programId_, programName_, href_, renderContextId_,
                                    audioDescriptionAvailable_, screenType_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    std::optional<analytics::MediaType> renderContextType_;
    std::optional<bool> audioDescriptionEnabled_;
    // Null until a test assigns one, and velkConfig() then returns null too.
    std::shared_ptr<const tovix::VelkConfig> config_;

    std::optional<std::string> id() const override { return id_; }
    std::optional<std::string> contentSource() const override { return contentSource_; }
    std::optional<std::string> contentType() const override { return contentType_; }
    std::optional<std::string> gTitle() const override { return gTitle_; }
    std::optional<std::string> canonicalUrl() const override { return canonicalUrl_; }
    std::optional<std::string> uri() const override { return uri_; }
    std::optional<std::string> programId() const override { return programId_; }
    std::optional<std::string> programName() const override { return programName_; }
    std::optional<std::string> href() const override { return href_; }
    std::shared_ptr<const tovix::VelkConfig> velkConfig() const override { return config_; }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return linkReferrer_; }
    std::optional<analytics::MediaType> renderContextType() const override { return renderContextType_; }
    std::optional<std::string> renderContextId() const override { return renderContextId_; }
    std::optional<std::string> audioDescriptionAvailable() const override {
        return audioDescriptionAvailable_;
    }
    std::optional<bool> audioDescriptionEnabled() const override { return audioDescriptionEnabled_; }
    std::optional<std::string> screenType() const override { return screenType_; }
};

} // namespace screentest
