/*
 * Builds the header's three target events and carries out their taps. Each event is made by one
 * shared builder that ties a plain handler function to the screen; when the event fires, the
 * wrapper casts the target back to a view controller and calls the handler. A handler checks the
 * main thread first, then looks up the coordinator or user manager at tap time, so an event may be
 * built before either exists.
 */
#include "src/ios/Protocols/ScreenTargets.hpp"

#include "platform/ui/MainThread.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace tovix {
namespace {

using Handler = void (*)(platform::ui::ViewController&, const Sender&);

// Only the function pointer is captured and the screen goes in as the target, so the event does
// not keep the screen alive. The cast back from void is valid because the pointer was erased from
// exactly this type.
TargetEvent screenEvent(const std::shared_ptr<platform::ui::ViewController>& screen, std::string action,
                        Handler handler) {
    return TargetEvent::make(std::static_pointer_cast<void>(screen), std::move(action),
                             [handler](const std::shared_ptr<void>& target, const Sender& sender) {
                                 // An event made with a null screen has hasTarget false, so fire
                                 // still calls through with a null target.
                                 if (target)
                                     handler(*static_cast<platform::ui::ViewController*>(target.get()), sender);
                             });
}

} // namespace

TargetEvent menuTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return screenEvent(screen, "handleMenuTapWithSender:", &handleMenuTap);
}
TargetEvent searchTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return screenEvent(screen, "handleSearchTapWithSender:", &handleSearchTap);
}
TargetEvent profilesTargetEvent(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return screenEvent(screen, "handleProfilesTapWithSender:", &handleProfilesTap);
}
HeaderTargetEvents navigationItemTargetEvents(const std::shared_ptr<platform::ui::ViewController>& screen) {
    return {menuTargetEvent(screen), searchTargetEvent(screen), profilesTargetEvent(screen)};
}

void handleMenuTap(platform::ui::ViewController&, const Sender&) {
    platform::ui::requireMainThread("ViewController", "handleMenuTap");
    if (auto coordinator = appCoordinator())
        coordinator->requestShowMenu();
}

void handleSearchTap(platform::ui::ViewController&, const Sender&) {
    platform::ui::requireMainThread("ViewController", "handleSearchTap");
    if (auto coordinator = appCoordinator())
        coordinator->requestShowSearch();
}

void handleProfilesTap(platform::ui::ViewController& screen, const Sender&) {
    platform::ui::requireMainThread("ViewController", "handleProfilesTap");
    // shared_from_this needs the screen to be owned by a shared_ptr already.
    if (auto manager = VelkUserManagerInterface::shared())
        manager->presentUserMenuOrLogin(screen.shared_from_this(), appCoordinator(), false);
}

} // namespace tovix
