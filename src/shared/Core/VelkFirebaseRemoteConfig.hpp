#pragma once
// The remote-configuration provider: installs the in-app defaults when it is made,
// fetches once two seconds later on the main queue (an hour's cache in production, none
// elsewhere), activates on success and posts "RemoteConfigFetched" after every attempt.
#include <memory>
#include <string>

#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/shared/Core/VelkEnvironmentType.hpp"
#include "src/shared/Core/VelkRemoteConfigurable.hpp"

namespace tovix {

class VelkConfig;

namespace NotificationNames {
// Posted on the default centre, on the main thread, with no object, after every fetch attempt.
inline constexpr const char* RemoteConfigFetched = "RemoteConfigFetched";
} // namespace NotificationNames

class VelkFirebaseRemoteConfig : public VelkRemoteConfigurable,
                                 public std::enable_shared_from_this<VelkFirebaseRemoteConfig> {
public:
    // Configures the client's default application from the options file of the settings
    // store's environment ("<base>-Production.plist", ...). Nothing under the test runner;
    // a missing or unreadable file stops the program.
    static void configFirebaseApp(const std::shared_ptr<VelkConfig>& velkConfig);
    // The options resource name for an environment, without extension.
    static std::string optionsResourceName(VelkEnvironmentType environment);
    // The suffix of the options file for an environment.
    static std::string environmentSuffix(VelkEnvironmentType environment);

    // Installs the defaults from "RemoteConfigDefaults" and schedules the fetch. A null
    // client means the client's shared object.
    static std::shared_ptr<VelkFirebaseRemoteConfig>
    create(std::shared_ptr<VelkConfig> velkConfig,
           std::shared_ptr<platform::remoteconfig::RemoteConfig> remoteConfig = nullptr);

    const std::shared_ptr<platform::remoteconfig::RemoteConfig>& remoteConfig() const {
        return remoteConfig_;
    }

private:
    explicit VelkFirebaseRemoteConfig(std::shared_ptr<platform::remoteconfig::RemoteConfig> remoteConfig)
        : remoteConfig_(std::move(remoteConfig)) {}
    void configureFirebaseRemoteConfig(const std::shared_ptr<VelkConfig>& velkConfig);
    void fetchRemoteConfig(const std::shared_ptr<VelkConfig>& velkConfig);

    std::shared_ptr<platform::remoteconfig::RemoteConfig> remoteConfig_;
};

} // namespace tovix
