/*
 * Connects the concrete screens to the places that open them, so that routing and start-up code
 * can create screens without including their headers. One function hands over two start-up hooks,
 * a cast manager factory and a settings defaults callback, and between them runs the install
 * functions of the shell, the coordinators and some views. It keeps no state of its own and passes
 * no data between the calls. It has to run before anything asks for one of these screens.
 */
#include "src/ios/Application/Screens/VelkAppScreens.hpp"

#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingCoordinator.hpp"
#include "src/ios/Screens/Category/VelkCategoryCoordinator.hpp"
#include "src/ios/Screens/Channel/VelkChannelCoordinator.hpp"
#include "src/ios/Screens/Collection/VelkCollectionCoordinator.hpp"
#include "src/ios/Screens/Home/VelkHomeCoordinator.hpp"
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftCoordinator.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "src/ios/Screens/Settings/VelkSettingsCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/ios/Screens/Search/VelkSearchCoordinator.hpp"
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptCoordinator.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingCoordinator.hpp"
#include "src/ios/Screens/Your_tovix/VelkWatchCoordinator.hpp"
#include "src/ios/Screens/Subprofile/AvatarList/SubprofileAvatarList.hpp"
#include "src/ios/Screens/Subprofile/ChannelFilter/SubprofileChannelFilterCoordinator.hpp"
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileCoordinator.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryCoordinator.hpp"
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputCoordinator.hpp"
#include "src/ios/Screens/Subprofile/YearOfBirthInput/SubprofileYOBInputCoordinator.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManager.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsBundleHelper.hpp"

namespace tovix {

// Returns nothing and reports no failure. A new screen with its own maker needs both its include
// above and its install call in this list; with the call left out the program still compiles, and
// the gap shows only when something asks for that screen.
void installAppScreens() {
    // The factory captures nothing and asks for a cast manager for the host it is given at the
    // time of the call. The caller gets it back as the VelkCastManaging interface, so it does not
    // depend on the concrete class.
    VelkAppStartupHooks::setCastManagerFactory(
        [](const std::shared_ptr<platform::ui::ViewController>& host) -> std::shared_ptr<VelkCastManaging> {
            return VelkCastManager::create(host);
        });
    installAppShell();
    installLoginUpliftCoordinatorMaker();
    installSignUpPromptCoordinatorMaker();
    SubprofileWhosWatchingCoordinator::installMaker();
    SubprofileNameInputCoordinator::installMaker();
    SubprofileAvatarListCoordinator::installMaker();
    SubprofileYOBInputCoordinator::installMaker();
    SubprofileChannelFilterCoordinator::installMaker();
    EditSubprofileCoordinator::installMaker();
    SubprofileViewingHistoryCoordinator::installMaker();
    VelkPlayerCoordinator::installCoordinatorMaker();
    // AggregationViewController makes its featured rail header only through an installed maker.
    // While none is set it drops the header and shows the table alone, so a missing install here
    // would look like an empty page top, not an error.
    VelkFeaturedRailView::installHeaderMaker();
    VelkHomeCoordinator::installMaker();
    VelkChannelCoordinator::installMaker();
    VelkCategoryCoordinator::installMaker();
    VelkShowIndexAZCoordinator::installMaker();
    VelkCollectionCoordinator::installMaker();
    VelkLocalPlayerViewController::installMaker();
    VelkShowCoordinator::installCoordinatorMaker();
    installVelkShowViewController();
    VelkWatchCoordinator::installMaker();
    VelkContinueWatchingCoordinator::installMaker();
    VelkSettingsCoordinator::installMaker();
    // Handed over as a callback instead of being called directly, which leaves the moment of
    // registration to the start-up hooks.
    VelkAppStartupHooks::setSettingsDefaultsRegistration([] { SettingsBundleHelper::registerDefaults(); });
    VelkSearchCoordinator::installMaker();
}

} // namespace tovix
