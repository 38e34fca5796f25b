/*
 * Gives the root coordinator its main-menu coordinator: one from the installed factory or, failing
 * that, a plain fallback on a bare navigation controller. The fallback is driven by
 * frontViewLink_: an assigned link arrives on the main queue, is routed into the navigation
 * controller, and the resulting screen's type is published through currentFrontView_. It reacts to
 * links only once a shared_ptr owns it and subscribe() has run.
 */
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace tovix {
namespace {

// Function-local, so the slot exists before its first use even when a factory is installed during
// static initialisation.
VelkMainMenuCoordinating::Factory& factorySlot() {
    static VelkMainMenuCoordinating::Factory factory;
    return factory;
}

// Until the app shell installs its coordinator: the front view is a bare navigation controller.
class PlainFrontViewCoordinator final : public VelkMainMenuCoordinating {
public:
    PlainFrontViewCoordinator() : nav_(VelkNavigationController::create()) {}

    // Separate from the constructor because weak_from_this() gives an empty pointer until a
    // shared_ptr owns the object; every link would then be dropped.
    void subscribe() {
        std::weak_ptr<VelkCoordinator> weak = weak_from_this();
        cancellable_ = frontViewLink_.publisher()
                           .receive(platform::dispatch::DispatchQueue::main())
                           .sink([weak](const std::optional<VelkLink>& link) {
                               auto self = std::static_pointer_cast<PlainFrontViewCoordinator>(weak.lock());
                               // The property starts as nullopt and publishes that on
                               // subscription, so an empty link is skipped.
                               if (self && link)
                                   self->show(*link);
                           });
    }

    ControllerPtr rootViewController() const override { return nav_; }
    void start() override { frontViewLink_.set(VelkScreenType::splash().toLink()); }
    platform::reactive::Published<std::optional<VelkLink>>& frontViewLink() override { return frontViewLink_; }
    platform::reactive::Published<VelkFrontViewType>& currentFrontView() override { return currentFrontView_; }
    void showMenu() override {}

private:
    void show(const VelkLink& link) {
        std::weak_ptr<VelkCoordinator> weak = weak_from_this();
        performStandardNavigationRouting(link, true, VelkRoutingPresentType::navReplace(false),
                                         [weak](std::shared_ptr<VelkCoordinator> coordinator) {
                                             auto self = std::static_pointer_cast<PlainFrontViewCoordinator>(weak.lock());
                                             auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(coordinator);
                                             // Only a screen coordinator has a type to publish;
                                             // after any other result currentFrontView_ keeps its
                                             // value.
                                             if (self && screen)
                                                 self->currentFrontView_.set(VelkFrontViewType::screen(screen->screenType()));
                                         });
    }

    std::shared_ptr<VelkNavigationController> nav_;
    platform::reactive::Published<std::optional<VelkLink>> frontViewLink_{std::nullopt};
    platform::reactive::Published<VelkFrontViewType> currentFrontView_{VelkFrontViewType::empty()};
    platform::reactive::AnyCancellable cancellable_;
};

} // namespace

void VelkMainMenuCoordinating::setFactory(Factory factory) { factorySlot() = std::move(factory); }

VelkMainMenuCoordinating::Factory VelkMainMenuCoordinating::factory() { return factorySlot(); }

std::shared_ptr<VelkMainMenuCoordinating> VelkMainMenuCoordinating::make() {
    // An installed factory may still return null; that and an empty slot both lead to the
    // fallback.
    if (auto& factory = factorySlot())
        if (auto made = factory())
            return made;
    auto plain = std::make_shared<PlainFrontViewCoordinator>();
    plain->subscribe();
    return plain;
}

} // namespace tovix
