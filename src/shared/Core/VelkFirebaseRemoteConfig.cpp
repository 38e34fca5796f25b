/*
 * Sets up remote configuration in two separate steps. configFirebaseApp reads the environment from
 * the settings store, turns it into an options file name and configures the client application
 * with that file's content. create wraps a client object in a provider, installs the defaults and
 * schedules a single fetch. The completion of that fetch activates the new values where it can and
 * then posts a notification, so observers learn that an attempt has ended.
 */
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"

#include <iostream>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

using platform::remoteconfig::RemoteConfig;
using platform::remoteconfig::RemoteConfigFetchStatus;
using platform::remoteconfig::RemoteConfigOptions;

std::string VelkFirebaseRemoteConfig::environmentSuffix(VelkEnvironmentType environment) {
    switch (environment) {
    case VelkEnvironmentType::production:
        return "-Production";
    case VelkEnvironmentType::staging:
        return "-Staging";
    case VelkEnvironmentType::uat:
        return "-UAT";
    case VelkEnvironmentType::test:
        return "-Test";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "-Production";
}

std::string VelkFirebaseRemoteConfig::optionsResourceName(VelkEnvironmentType environment) {
    // With a base name of "Options" and the uat environment this gives "Options-UAT"; the
    // extension is passed separately at the bundle lookup.
    return VelkDeploymentSettings::current().remoteConfigOptionsBaseName + environmentSuffix(environment);
}

void VelkFirebaseRemoteConfig::configFirebaseApp(const std::shared_ptr<VelkConfig>& velkConfig) {
    if (isRunningTests())
        return;
    const std::string name = optionsResourceName(velkConfig->localStorage->environment());
    std::optional<RemoteConfigOptions> options;
    if (auto bundle = platform::bundle::Bundle::main())
        if (auto path = bundle->path(name, "plist"))
            options = RemoteConfigOptions::fromFile(*path);
    // No main bundle, no such resource and a failed read all leave options empty, so this one
    // check covers them. It must precede the code below, which dereferences options.
    if (!options)
        platform::fatal("Couldn't load firebase config file: " + name + ".plist");
    // The local services and tests point the client elsewhere without new options files.
    if (auto url = VelkDeploymentSettings::current().remoteConfigFetchURL)
        options->fetchURL = platform::Url::parse(*url);
    platform::remoteconfig::RemoteConfigApp::configure(std::move(*options));
}

std::shared_ptr<VelkFirebaseRemoteConfig>
VelkFirebaseRemoteConfig::create(std::shared_ptr<VelkConfig> velkConfig,
                                 std::shared_ptr<RemoteConfig> remoteConfig) {
    if (!remoteConfig)
        remoteConfig = RemoteConfig::remoteConfig();
    // The constructor is private, so std::make_shared cannot call it. The shared owner must exist
    // before fetchRemoteConfig runs, because that method relies on weak_from_this.
    auto provider =
        std::shared_ptr<VelkFirebaseRemoteConfig>(new VelkFirebaseRemoteConfig(std::move(remoteConfig)));
    provider->configureFirebaseRemoteConfig(velkConfig);
    // The scheduled fetch holds the provider weakly and the configuration strongly.
    std::weak_ptr<VelkFirebaseRemoteConfig> weak = provider;
    // If the last owner lets go of the provider within the two seconds, the lock fails and neither
    // a fetch nor a notification follows.
    delay(2.0, [weak, velkConfig] {
        if (auto self = weak.lock())
            self->fetchRemoteConfig(velkConfig);
    });
    return provider;
}

void VelkFirebaseRemoteConfig::configureFirebaseRemoteConfig(const std::shared_ptr<VelkConfig>&) {
    remoteConfig_->setDefaultsFromResource("RemoteConfigDefaults");
    // The client's own fetch time-out and minimum interval stay in force.
    remoteConfig_->setConfigSettings(platform::remoteconfig::RemoteConfigSettings{});
}

void VelkFirebaseRemoteConfig::fetchRemoteConfig(const std::shared_ptr<VelkConfig>& velkConfig) {
    std::weak_ptr<VelkFirebaseRemoteConfig> weak = weak_from_this();
    remoteConfig_->fetch(velkConfig->firebaseCacheDuration(),
                         [weak](RemoteConfigFetchStatus status, std::optional<platform::Error> error) {
                             auto self = weak.lock();
                             // A successful fetch whose provider is gone is not activated, yet the
                             // notification below is still posted. Observers therefore cannot take
                             // it as proof of new values.
                             if (status == RemoteConfigFetchStatus::success && self)
                                 self->remoteConfig_->activate();
                             if (status != RemoteConfigFetchStatus::success && error)
                                 std::cerr << "Error: " << error->localizedDescription() << std::endl;
                             platform::notifications::NotificationCenter::defaultCenter()->post(
                                 NotificationNames::RemoteConfigFetched);
                         });
}

} // namespace tovix
