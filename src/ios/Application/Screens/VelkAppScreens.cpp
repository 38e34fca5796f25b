#include "src/ios/Application/Screens/VelkAppScreens.hpp"

#include "src/ios/Screens/LoginUplift/VelkLoginUpliftCoordinator.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptCoordinator.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingCoordinator.hpp"

namespace tovix {

void installAppScreens() {
    installAppShell();
    installLoginUpliftCoordinatorMaker();
    installSignUpPromptCoordinatorMaker();
    SubprofileWhosWatchingCoordinator::installMaker();
    VelkPlayerCoordinator::installCoordinatorMaker();
    VelkShowCoordinator::installCoordinatorMaker();
    installVelkShowViewController();
}

} // namespace tovix
