/*
 * Runs the registration functions of twelve views back to back, so that loading one of those
 * layouts by name finds its factory. It keeps no state of its own; what is registered lives with
 * the views' own code.
 */
#include "src/ios/Application/Core/AppLayouts.hpp"

#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverRowTableViewCell.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/ios/Screens/Player/Autoplay/VelkAutoPlayView.hpp"
#include "src/ios/Screens/Player/Local/VelkPlayerView.hpp"
#include "src/ios/Screens/Player/PlayingInfoView/VelkPlayingInfoView.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix {

// Reports nothing back, so a layout left off this list gives no sign here. A new view loaded by
// name needs both its include above and its call below, and the call has to run before the first
// screen that uses it is made.
void registerAppLayouts() {
    registerPlumeVideoHeroPlayViewLayout();
    registerVelkProductAlertViewLayout();
    registerVelkSignUpPromptViewLayout();
    registerVelkPopoverViewLayout();
    registerVelkPopoverRowTableViewCellLayout();
    registerVelkCardViewLayout();
    registerVelkHeadingViewLayout();
    registerPosterViewLayout();
    registerViewAllCardViewLayout();
    registerVelkPlayerViewLayout();
    registerVelkPlayingInfoViewLayout();
    registerVelkAutoPlayViewLayout();
}

} // namespace tovix
