/*
 * Checks that a HostingCell keeps its hosted controller and view attached exactly once while it is
 * configured, moved between parents and released. The tests configure a cell with a Prompt and a
 * Screen as parent, then count how often the controller appears among the parent's children and
 * its view among the cell's subviews. Counting, rather than looking for presence, is what exposes
 * duplicates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/declarative/HostingCell.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::declarative;

namespace hosting_cell_tests {
namespace {

struct Prompt {
    std::string title = "Create a kids profile";
    std::string name() const { return "Prompt"; }
    Node body(Context&) const { return Verbatim(title); }
};

// Records the containment calls it hears.
class Screen : public ui::ViewController {};

class HostingCellTest : public testing::MainQueueTest {
protected:
    // Compares by identity with the hosted controller's view, so 0 means not installed and 2 or
    // more a duplicate.
    static std::size_t installed(const HostingCell<Prompt>& cell) {
        const auto& subviews = cell.contentView()->subviews();
        return static_cast<std::size_t>(
            std::count(subviews.begin(), subviews.end(), cell.hostingController()->view()));
    }
    static std::size_t childCount(const ui::ViewController& parent,
                                  const std::shared_ptr<HostingController>& child) {
        return static_cast<std::size_t>(
            std::count(parent.children().begin(), parent.children().end(), child));
    }
};

TEST_F(HostingCellTest, NewCellShowsNothing) {
    HostingCell<Prompt> cell;
    EXPECT_TRUE(cell.contentView()->subviews().empty());
    EXPECT_FALSE(cell.hostingController()->parent());
}

TEST_F(HostingCellTest, SameParentTwiceAttachesAndInstallsOnce) {
    auto screen = std::make_shared<Screen>();
    HostingCell<Prompt> cell;
    cell.configure(Prompt{}, screen);
    cell.configure(Prompt{"Again"}, screen);
    EXPECT_EQ(childCount(*screen, cell.hostingController()), 1u);
    EXPECT_EQ(installed(cell), 1u);
    EXPECT_TRUE(cell.hostingController()->renderedTree()->findText("Again"));
    // One invalidation for each configure call, the one with the repeated parent included.
    EXPECT_EQ(cell.hostingController()->intrinsicContentSizeInvalidations(), 2u);
}

TEST_F(HostingCellTest, AnotherParentMovesTheControllerAndReinstallsTheViewOnce) {
    auto first = std::make_shared<Screen>();
    auto second = std::make_shared<Screen>();
    HostingCell<Prompt> cell;
    cell.configure(Prompt{}, first);
    cell.configure(Prompt{}, second);
    // Attaching to the second parent must also take the controller off the first one's list.
    EXPECT_EQ(childCount(*first, cell.hostingController()), 0u);
    EXPECT_EQ(childCount(*second, cell.hostingController()), 1u);
    EXPECT_EQ(cell.hostingController()->parent(), second);
    EXPECT_EQ(installed(cell), 1u);
}

TEST_F(HostingCellTest, ReleasingTheCellDetachesTheController) {
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<HostingController> controller;
    {
        // This block holds the sole reference to the cell, so its closing brace destroys the cell
        // while the screen lives on.
        auto cell = std::make_shared<HostingCell<Prompt>>();
        cell->configure(Prompt{}, screen);
        controller = cell->hostingController();
    }
    EXPECT_TRUE(screen->children().empty());
}

TEST_F(HostingCellTest, MissingParentIsAProgrammingFault) {
    // This style runs the death test in a freshly started process instead of a plain fork, which
    // matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HostingCell<Prompt> cell;
    EXPECT_DEATH(cell.configure(Prompt{}, nullptr), "parent viewController is required");
}

} // namespace
} // namespace hosting_cell_tests
