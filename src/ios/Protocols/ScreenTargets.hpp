#pragma once
// The header bar's default targets, available on every screen: the target events of its menu,
// search and profiles items and the tap handlers behind them, which hand the request to the
// root coordinator or the user manager. The sender is ignored. Without a root coordinator the
// menu and search taps do nothing; without a user manager the profiles tap does nothing.
// Main thread only.
#include <memory>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"

namespace tovix {

// Target: the screen; actions "handleMenuTapWithSender:", "handleSearchTapWithSender:",
// "handleProfilesTapWithSender:".
TargetEvent menuTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen);
TargetEvent searchTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen);
TargetEvent profilesTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen);
HeaderTargetEvents navigationItemTargetEvents(const std::shared_ptr<platform::ui::ViewController>& screen);

void handleMenuTap(platform::ui::ViewController& screen, const Sender& sender);
void handleSearchTap(platform::ui::ViewController& screen, const Sender& sender);
// The user manager's user menu or login over the screen, with the root coordinator (possibly
// none) and skipUserMenu false.
void handleProfilesTap(platform::ui::ViewController& screen, const Sender& sender);

} // namespace tovix
