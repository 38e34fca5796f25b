// The filter sheet beside the app's own cast manager: its bottom stays clear of the docked mini
// controller, 0 while it is hidden and its minimum height + 16 while it shows, on every show and
// hide, read from the sheet as drawn.
#include <gtest/gtest.h>

#include <optional>

#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"

namespace search_filter_cast_tests {
namespace {

using platform::declarative::Edge;
using platform::declarative::Node;
using State = tovix::VelkSearchFilterButtonViewModel::State;

// The bottom padding of the sheet's outermost stack.
std::optional<double> bottomPadding(const Node& tree) {
    const Node* stack = tree.find([](const Node& n) { return n.kind == "VStack"; });
    if (!stack)
        return std::nullopt;
    for (const auto& m : stack->modifiers)
        if (m.name == "padding" && m.values["edges"].asInt() == static_cast<std::int64_t>(Edge::bottom))
            return m.values["length"].asDouble();
    return std::nullopt;
}

class FilterSheetBesideTheCastManager : public casttest::CastManagerTest {
protected:
    void SetUp() override {
        CastManagerTest::SetUp();
        // The rows' labels read the shared configuration, as the test runner knows it.
        coretest::setRunningTests(true);
        cast_.emplace(casttest::scopedCastManager(nullptr));
    }
    void TearDown() override {
        cast_.reset();
        CastManagerTest::TearDown();
    }
    std::optional<casttest::ScopedCastManager> cast_;
    std::shared_ptr<tovix::VelkSearchFilterViewHostingController> sheet() {
        auto model = tovix::VelkSearchFilterViewModel::create(
            {tovix::VelkSearchFilterButtonViewModel::create(State::normal(tovix::SearchFilterType::closedCaptions))});
        auto controller = tovix::VelkSearchFilterViewHostingController::create(model);
        controller->loadViewIfNeeded();
        runUntilIdle();
        return controller;
    }
};

TEST_F(FilterSheetBesideTheCastManager, TheBottomFollowsTheMiniControllerOnEveryShowAndHide) {
    make();
    tovix::VelkCastManaging::setShared(manager);
    connect();
    manager->showMiniControls(true);
    ASSERT_FALSE(manager->isMiniMediaControlsContainerHidden());
    const double shown = manager->miniMediaControlsMinHeight() + 16;

    auto controller = sheet();
    EXPECT_EQ(controller->viewModel->bottomInset.get(), shown) << "answered at registration";
    EXPECT_EQ(bottomPadding(*controller->renderedTree()), shown);

    manager->showMiniControls(false);
    runUntilIdle();
    EXPECT_EQ(bottomPadding(*controller->renderedTree()), 0);

    manager->showMiniControls(true);
    runUntilIdle();
    EXPECT_EQ(bottomPadding(*controller->renderedTree()), shown);
}

TEST_F(FilterSheetBesideTheCastManager, AHiddenMiniControllerReservesNothing) {
    make();
    tovix::VelkCastManaging::setShared(manager);
    auto controller = sheet();
    EXPECT_TRUE(manager->isMiniMediaControlsContainerHidden());
    EXPECT_EQ(bottomPadding(*controller->renderedTree()), 0);
}

} // namespace
} // namespace search_filter_cast_tests
