/*
 * Keeps one replaceable factory for show screens, so make() can build a screen without naming its
 * concrete class; both entry points check for the main thread before touching the factory, which
 * has no lock.
 */
#include "src/ios/Screens/Show/VelkShowViewControlling.hpp"

#include "platform/ui/MainThread.hpp"

namespace tovix {

namespace {
VelkShowViewControlling::Maker& installedMaker() {
    static VelkShowViewControlling::Maker maker;
    return maker;
}
} // namespace

void VelkShowViewControlling::installMaker(Maker maker) {
    platform::ui::requireMainThread("VelkShowViewControlling", "installMaker");
    installedMaker() = std::move(maker);
}

std::shared_ptr<VelkShowViewControlling> VelkShowViewControlling::make() {
    platform::ui::requireMainThread("VelkShowViewControlling", "make");
    const auto& maker = installedMaker();
    return maker ? maker() : nullptr;
}

} // namespace tovix
