#pragma once
// The app shell's hooks installed for a scope: the main menu's factory, the cast manager's
// factory and the settings defaults' registration (empty: none); the hook from before comes
// back afterwards.
#include <memory>
#include <utility>

#include "profile-component/ProfilesService.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/shared/Core/tests/ScopedShownChannels.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "testing/ScopedValue.hpp"

namespace apptest {

using ScopedMainMenuFactory = ::testing::ScopedValue<tovix::VelkMainMenuCoordinating::Factory>;

inline ScopedMainMenuFactory scopedMainMenuFactory(tovix::VelkMainMenuCoordinating::Factory factory) {
    return {tovix::VelkMainMenuCoordinating::factory, tovix::VelkMainMenuCoordinating::setFactory,
            std::move(factory)};
}

using ScopedCastManagerFactory = ::testing::ScopedValue<tovix::VelkAppStartupHooks::CastManagerFactory>;

inline ScopedCastManagerFactory scopedCastManagerFactory(tovix::VelkAppStartupHooks::CastManagerFactory factory) {
    return {tovix::VelkAppStartupHooks::castManagerFactory, tovix::VelkAppStartupHooks::setCastManagerFactory,
            std::move(factory)};
}

using ScopedSettingsDefaultsRegistration =
    ::testing::ScopedValue<tovix::VelkAppStartupHooks::SettingsDefaultsRegistration>;

inline ScopedSettingsDefaultsRegistration
scopedSettingsDefaultsRegistration(tovix::VelkAppStartupHooks::SettingsDefaultsRegistration registration) {
    return {tovix::VelkAppStartupHooks::settingsDefaultsRegistration,
            tovix::VelkAppStartupHooks::setSettingsDefaultsRegistration, std::move(registration)};
}

// The process-lifetime user and sub-profile managers the real delegate makes (and the account
// component's shared instance under them) for a scope: none when it begins, so a delegate made
// inside makes its own, and none again when it ends, with every face their making installs (the
// user-state refresh, the service messages' and the header bar's user manager, the search's
// channel source, the identity look-ups, the segments loader) put back as it was. Without it
// the managers of an earlier case stay subscribed to the account notifications and answer the
// next case's log-out with a login prompt of their own.
class ScopedSharedManagers {
public:
    ScopedSharedManagers()
        : userState_(coretest::scopedUserState(tovix::VelkUserStateUpdating::shared())),
          messages_(testing::scopedShared<tovix::MessageDisplayUserManager>(tovix::MessageDisplayUserManager::shared())),
          headerBar_(tovix::VelkUserManagerInterface::shared,
                     [](std::shared_ptr<tovix::VelkUserManagerInterface> m) {
                         tovix::VelkUserManagerInterface::installShared(std::move(m));
                     },
                     tovix::VelkUserManagerInterface::shared()),
          channels_(coretest::scopedShownChannels(tovix::ShownChannelsSource::installed())),
          userId_(coretest::scopedUserIdLookup(tovix::Profiles::userIdLookup())),
          subprofileId_(coretest::scopedSubprofileIdLookup(tovix::Profiles::subprofileIdLookup())) {
        drop();
    }
    ~ScopedSharedManagers() {
        drop();
        tovix::SegmentedSubprofileProviderProtocol::setSegmentsLoader({});
    }
    ScopedSharedManagers(const ScopedSharedManagers&) = delete;
    ScopedSharedManagers& operator=(const ScopedSharedManagers&) = delete;

private:
    static void drop() {
        tovix::VelkUserManager::resetShared();
        tovix::SubprofilesManager::resetShared();
        profiles::ProfilesService::resetSharedInstance();
    }

    coretest::ScopedUserState userState_;
    testing::ScopedValue<std::shared_ptr<tovix::MessageDisplayUserManager>> messages_;
    testing::ScopedValue<std::shared_ptr<tovix::VelkUserManagerInterface>> headerBar_;
    coretest::ScopedShownChannels channels_;
    coretest::ScopedLookup userId_, subprofileId_;
};

} // namespace apptest
