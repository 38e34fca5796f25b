/*
 * Checks how the prompt cell hosts its declarative view under a parent view controller: what
 * configure() installs the first time, what it reuses the next time, and what remains once the
 * cell is gone. The tests hand a cell a prompt view and a loaded screen, then read both ends of
 * the link, the parent's children and the content view's subviews. Where rendering matters,
 * runUntilIdle() comes before the checks. The last two tests pass no parent, once with the failed
 * check observed and once with it ending the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptCell.hpp"
#include "src/ios/Components/SubprofilePrompt/tests/PromptTestSupport.hpp"
#include "testing/DebugChecks.hpp"

namespace tovix::tests {
namespace {

using platform::ui::ViewController;

class PromptCellTest : public PromptPackageTest {
protected:
    static std::shared_ptr<ViewController> screen() {
        auto controller = std::make_shared<ViewController>();
        controller->loadViewIfNeeded();
        return controller;
    }
    // Counts occurrences instead of testing for presence, so a hosting view installed twice shows
    // up as 2.
    static std::size_t installedHostingViews(const VelkSubprofilePromptCell& cell) {
        const auto& subviews = cell.contentView()->subviews();
        return static_cast<std::size_t>(
            std::count(subviews.begin(), subviews.end(), cell.hostingController()->view()));
    }
    // Compares by pointer, so it counts this very controller and not one like it.
    static std::size_t childCount(const ViewController& parent,
                                  const std::shared_ptr<ViewController>& child) {
        const auto& children = parent.children();
        return static_cast<std::size_t>(std::count(children.begin(), children.end(), child));
    }
};

TEST_F(PromptCellTest, TheReuseIdentifierIsTheTypeNameAndId) {
    EXPECT_EQ(VelkSubprofilePromptCell::reuseIdentifier(), "VelkSubprofilePromptCell_Id");
}

// Both ways of making a cell give an empty content view; the hosting controller exists from the
// start but has no parent and no root until configure().
TEST_F(PromptCellTest, ANewCellShowsNothing) {
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    EXPECT_TRUE(cell->contentView()->subviews().empty());
    EXPECT_FALSE(cell->hostingController()->parent());
    EXPECT_FALSE(cell->hostingController()->rootView());
    auto archived = std::make_shared<VelkSubprofilePromptCell>(platform::ui::Coder{});
    EXPECT_TRUE(archived->contentView()->subviews().empty());
}

// The first configure() does the installing; the second, with the same parent, may replace the
// root view but must leave the child link and the constraints alone.
TEST_F(PromptCellTest, TheSameParentOnlySwapsTheRootView) {
    auto parent = screen();
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    const auto hosting = cell->hostingController();
    cell->configure(VelkSubprofilePromptView(), parent);
    const auto firstRoot = hosting->rootView();
    const auto constraints = hosting->view()->constraints().size();
    cell->configure(VelkSubprofilePromptView(), parent);
    runUntilIdle();

    EXPECT_EQ(childCount(*parent, hosting), 1u);
    EXPECT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(installedHostingViews(*cell), 1u);
    EXPECT_NE(hosting->rootView(), firstRoot);
    // One invalidation for each of the two configure() calls, so swapping the root also has the
    // size worked out again.
    EXPECT_EQ(hosting->intrinsicContentSizeInvalidations(), 2u);
    EXPECT_EQ(hosting->view()->constraints().size(), constraints) << "no constraints rebuilt";
    EXPECT_EQ(hosting->parent(), parent);
    EXPECT_FALSE(hosting->view()->translatesAutoresizingMaskIntoConstraints());
    ASSERT_TRUE(hosting->renderedTree());
    EXPECT_EQ(hosting->renderedTree()->kind, "VelkSubprofilePromptView");
}

TEST_F(PromptCellTest, TheHostingViewIsPinnedToTheContentView) {
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    cell->setFrame({0, 0, 390, 260});
    cell->configure(VelkSubprofilePromptView(), screen());
    // The cell is laid out first and the content view after it, so both levels are settled before
    // the frames are compared.
    cell->layoutIfNeeded();
    cell->contentView()->layoutIfNeeded();
    EXPECT_EQ(cell->hostingController()->view()->frame(), cell->contentView()->bounds());
}

TEST_F(PromptCellTest, AnotherParentTakesTheControllerAndTheViewStaysInstalledOnce) {
    auto first = screen();
    auto second = screen();
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    const auto hosting = cell->hostingController();
    cell->configure(VelkSubprofilePromptView(), first);
    cell->configure(VelkSubprofilePromptView(), second);
    runUntilIdle();

    EXPECT_EQ(childCount(*first, hosting), 0u);
    EXPECT_EQ(childCount(*second, hosting), 1u);
    EXPECT_EQ(hosting->parent(), second);
    // The controller changes parents, yet its view remains in the same content view, with no
    // second copy.
    EXPECT_EQ(installedHostingViews(*cell), 1u);
    EXPECT_EQ(hosting->view()->superview(), cell->contentView());
}

TEST_F(PromptCellTest, ReleasingTheCellDetachesTheController) {
    auto parent = screen();
    // A weak pointer, because a strong one here would itself keep the controller alive and the
    // expiry check could not hold.
    std::weak_ptr<platform::declarative::HostingController> hosting;
    {
        auto cell = std::make_shared<VelkSubprofilePromptCell>();
        hosting = cell->hostingController();
        cell->configure(VelkSubprofilePromptView(), parent);
        ASSERT_EQ(parent->children().size(), 1u);
    }
    // The parent outlives the cell, so its child list shows whether the release undid the link.
    EXPECT_TRUE(parent->children().empty());
    EXPECT_TRUE(hosting.expired());
}

TEST_F(PromptCellTest, ThemesColourTheHostingView) {
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    cell->configure(VelkSubprofilePromptView(), screen());
    // The theme changes twice on one cell, and the expected colours come from the theme values, so
    // no colour is written down here.
    cell->refreshTheme(VelkBrandTheme::light);
    EXPECT_EQ(cell->hostingController()->view()->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).backgroundColor());
    cell->refreshTheme(VelkBrandTheme::defaultTheme);
    EXPECT_EQ(cell->hostingController()->view()->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::defaultTheme).backgroundColor());
}

TEST_F(PromptCellTest, WithoutAParentTheCheckFailsAndTheCellIsUnchanged) {
    // Declared before the observer, whose callback writes to it: locals are destroyed in reverse
    // order, so the list outlives the callback.
    std::vector<std::string> failures;
    ScopedDevelopmentCheckObserver observer(
        [&](std::string_view message) { failures.emplace_back(message); });
    auto cell = std::make_shared<VelkSubprofilePromptCell>();
    cell->configure(VelkSubprofilePromptView(), nullptr);
    // Comparing the whole list also proves that the check fired exactly once.
    EXPECT_EQ(failures, (std::vector<std::string>{"parent viewController is required"}));
    // Nothing was installed and no root was set, so the check has to come before any change to the
    // cell.
    EXPECT_TRUE(cell->contentView()->subviews().empty());
    EXPECT_FALSE(cell->hostingController()->rootView());
}

using PromptCellDeathTest = PromptCellTest;

// No observer is set here, so the failed check ends the process; EXPECT_DEATH runs the block in a
// child process and matches its error output.
TEST_F(PromptCellDeathTest, WithoutAParentADevelopmentBuildStops) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    // This style starts the test binary afresh for the child instead of carrying on from a bare
    // fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto cell = std::make_shared<VelkSubprofilePromptCell>();
            cell->configure(VelkSubprofilePromptView(), nullptr);
        },
        "parent viewController is required");
}

} // namespace
} // namespace tovix::tests
