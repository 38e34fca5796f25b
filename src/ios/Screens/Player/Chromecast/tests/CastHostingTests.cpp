/*
 * Drives the inset function through the process-wide slot with a stub manager, from no manager
 * through a hidden and a shown container to the slot's removal. The stub answers the two container
 * queries from plain fields that the test changes, and its other overrides do nothing.
 */
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"

#include <gtest/gtest.h>

namespace tovix::tests {
namespace {

struct StubManager : VelkCastManaging {
    bool hidden = true;
    double minHeight = 64;
    void setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    void setSearchFilterEmbeddedChromeCastMiniplayer(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    bool isMiniMediaControlsContainerHidden() const override { return hidden; }
    double miniMediaControlsMinHeight() const override { return minHeight; }
    bool isCasting() const override { return false; }
    void play(const std::shared_ptr<VelkPlayerViewModel>&, std::optional<restkit::PlaylistItem::ItemType>,
              std::uint64_t) override {}
};

TEST(CastHosting, TheFirstInsetIsTheMiniControlsHeightOnlyWhileShown) {
    // Starts from an empty slot, whatever was installed before; the returned object is kept until
    // the test ends.
    auto installed = casttest::scopedCastManager(nullptr);
    EXPECT_EQ(currentCastMiniControlsInset(), 0) << "no manager";
    auto manager = std::make_shared<StubManager>();
    VelkCastManaging::setShared(manager);
    EXPECT_EQ(currentCastMiniControlsInset(), 0) << "container hidden";
    // The slot holds this same object, so the change shows without installing it again.
    manager->hidden = false;
    EXPECT_EQ(currentCastMiniControlsInset(), 64);
    VelkCastManaging::setShared(nullptr);
    EXPECT_EQ(VelkCastManaging::shared(), nullptr);
}

} // namespace
} // namespace tovix::tests
