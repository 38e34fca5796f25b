#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterView.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewHostingController.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace {

using platform::declarative::Node;
using platform::ui::AccessibilityTraits;
using tovix::SearchFilterType;
using State = tovix::VelkSearchFilterButtonViewModel::State;
using Action = tovix::VelkSearchFilterViewModel::UserAction;

// Answers as the landed manager does: at registration and at every show and hide, 0 while the
// mini controller is hidden, its minimum height + 16 while it shows.
class MiniControllerManager final : public tovix::VelkCastManaging {
public:
    bool hidden = true;
    double minHeight = 64;
    // Weak, so being registered does not keep a model alive; once the model is gone, report()
    // finds nothing to lock and does nothing.
    std::weak_ptr<tovix::VelkEmbbededChromeCastMiniplayer> host;
    void setHomeScreenTableView(const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>&) override {}
    void setMenuTableView(const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>&) override {}
    void setSearchFilterEmbeddedChromeCastMiniplayer(
        const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>& h) override {
        // Stored before reporting, so the newly registered host is the one that receives the
        // current inset.
        host = h;
        report();
    }
    void show(bool shown) {
        hidden = !shown;
        report();
    }
    // Gives the host 0 while hidden, otherwise the minimum height plus 16: with the default 64
    // that is 80.
    void report() {
        if (auto h = host.lock())
            h->activateConstraintForTableView(hidden ? 0 : minHeight + 16);
    }
    bool isMiniMediaControlsContainerHidden() const override { return hidden; }
    double miniMediaControlsMinHeight() const override { return minHeight; }
    bool isCasting() const override { return false; }
    void play(const std::shared_ptr<tovix::VelkPlayerViewModel>&, std::optional<restkit::PlaylistItem::ItemType>,
              std::uint64_t) override {}
};

// The configuration as the test runner reads it: audio description on.
class FilterSheet : public coretest::CoreTest {
protected:
    // What a case installs goes back with the scope.
    void SetUp() override {
        CoreTest::SetUp();
        // Opened after the base setup and closed before the base teardown, so a manager installed
        // by a test stays inside the base fixture's lifetime.
        cast_.emplace(casttest::scopedCastManager(nullptr));
    }
    void TearDown() override {
        cast_.reset();
        CoreTest::TearDown();
    }
    std::optional<casttest::ScopedCastManager> cast_;
    // Audio description comes first and captions second, which fixes the rows at button indexes 1
    // and 2 in the tests; the flag changes the captions row alone.
    std::shared_ptr<tovix::VelkSearchFilterViewModel> model(bool captionsSelected) {
        return tovix::VelkSearchFilterViewModel::create(
            {tovix::VelkSearchFilterButtonViewModel::create(State::normal(SearchFilterType::audioDescription)),
             tovix::VelkSearchFilterButtonViewModel::create(captionsSelected
                                                               ? State::selected(SearchFilterType::closedCaptions)
                                                               : State::normal(SearchFilterType::closedCaptions))});
    }
    // Draining the queue lets pending drawing finish before the tree is read. The result is a
    // reference, not a copy, so callers keep the controller in a local while they use it.
    const Node& render(const std::shared_ptr<tovix::VelkSearchFilterViewHostingController>& controller) {
        controller->loadViewIfNeeded();
        runUntilIdle();
        return *controller->renderedTree();
    }
};

// Collected in tree order: back, the filter rows, then apply. With two rows the indexes run from 0
// to 3.
std::vector<const Node*> buttons(const Node& tree) {
    return tree.findAll([](const Node& n) { return n.kind == "Button"; });
}

TEST_F(FilterSheet, ShowsBackTitleRowsAndApplyInOrderWithTheirLabelsAndTraits) {
    auto sheetModel = model(true);
    auto controller = tovix::VelkSearchFilterViewHostingController::create(sheetModel);
    const auto& tree = render(controller);
    auto texts = tree.texts();
    std::vector<std::string> expected{"Filter by", "Audio Description", "Closed Captions", "APPLY FILTERS"};
    EXPECT_EQ(texts, expected) << tree.outline();
    auto all = buttons(tree);
    // A fatal check, because the lines below index up to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(all.size(), 4u) << tree.outline();
    EXPECT_EQ(all[0]->accessibilityLabel, "Back");
    // The label joins the selection state, the title and the position; the position counts to 2
    // because the fixture has audio description on.
    EXPECT_EQ(all[1]->accessibilityLabel, "Not Selected, Audio Description, 1 of 2");
    EXPECT_EQ(all[2]->accessibilityLabel, "Selected, Closed Captions, 2 of 2");
    EXPECT_EQ(all[3]->accessibilityLabel, "Apply Filters");
    for (const auto* row : {all[1], all[2]}) {
        EXPECT_TRUE(row->traits().contains(AccessibilityTraits::button())) << "rows stay buttons";
        EXPECT_TRUE(row->traits().contains(AccessibilityTraits::startsMediaSession()));
    }
    const auto* heading = tree.find([](const Node& n) {
        return n.traits().contains(AccessibilityTraits::header());
    });
    ASSERT_TRUE(heading) << "a header";
    EXPECT_EQ(heading->texts(), std::vector<std::string>{"Filter by"});
    // Each row is identified by its row's identifier, so a new list rebuilds every row.
    for (const auto& row : sheetModel->filterTypes.get()) {
        const auto id = row->viewId.uuidString();
        EXPECT_TRUE(tree.find([&](const Node& n) { return n.id == id; })) << id << "\n" << tree.outline();
    }
}

TEST_F(FilterSheet, EachTapMakesExactlyOneCallOnTheModel) {
    auto sheetModel = model(false);
    auto controller = tovix::VelkSearchFilterViewHostingController::create(sheetModel);
    std::vector<Action> actions;
    // Subscribed before the taps, so the list opens with the current value, `normal`: four taps
    // give five entries.
    auto sub = sheetModel->userAction.publisher().sink([&](const Action& a) { actions.push_back(a); });
    const auto& tree = render(controller);
    auto all = buttons(tree);
    ASSERT_EQ(all.size(), 4u);
    all[0]->tap();
    all[2]->tap();
    // The same row again. Nothing here replaces the rows after a tap, so both taps report the
    // state `normal`, and the repeat shows that an equal intent is still published.
    all[2]->tap();
    all[3]->tap();
    EXPECT_EQ(actions, (std::vector<Action>{Action::normal(), Action::back(),
                                             Action::didSelectFilter(State::normal(SearchFilterType::closedCaptions)),
                                             Action::didSelectFilter(State::normal(SearchFilterType::closedCaptions)),
                                             Action::applyFilters()}));
}

TEST_F(FilterSheet, AnEmptyListLeavesTheHeaderAndTheApplyButton) {
    auto controller = tovix::VelkSearchFilterViewHostingController::create(
        tovix::VelkSearchFilterViewModel::create({}));
    const auto& tree = render(controller);
    EXPECT_EQ(tree.texts(), (std::vector<std::string>{"Filter by", "APPLY FILTERS"}));
}

TEST_F(FilterSheet, TheBottomInsetFollowsTheMiniController) {
    {
        auto sheetModel = model(false);
        auto controller = tovix::VelkSearchFilterViewHostingController::create(sheetModel);
        // The scope ends this first sheet before a manager exists, so its inset stays at the
        // initial 0.
        EXPECT_EQ(sheetModel->bottomInset.get(), 0) << "no cast manager";
    }
    auto manager = std::make_shared<MiniControllerManager>();
    // Installed before the next sheet is made, because registration happens at creation; the inset
    // is checked before any rendering.
    tovix::VelkCastManaging::setShared(manager);
    // Set directly rather than through show(), as no host is registered yet to be told.
    manager->hidden = false;
    auto sheetModel = model(false);
    auto controller = tovix::VelkSearchFilterViewHostingController::create(sheetModel);
    EXPECT_EQ(sheetModel->bottomInset.get(), 80) << "registered at creation, answered at once";
    render(controller);
    manager->show(false);
    EXPECT_EQ(sheetModel->bottomInset.get(), 0);
    manager->show(true);
    EXPECT_EQ(sheetModel->bottomInset.get(), 80);
    runUntilIdle();
    // A lower bound, not an exact count: the first drawing plus at least one more. The hide and
    // the show both happen before the queue is drained, so they may share a drawing.
    EXPECT_GE(controller->renderCount(), 2) << "the sheet draws again with each inset";
}

TEST_F(FilterSheet, EveryLayoutPassHidesTheBarAndPaintsTheBackground) {
    auto inside = tovix::VelkSearchFilterViewHostingController::create(model(false));
    auto nav = platform::ui::NavigationController::create(platform::ui::ViewController::create());
    nav->pushViewController(inside, false);
    runUntilIdle();
    // Shows the bar again after the push has settled, so the hidden bar checked below must come
    // from the layout pass forced next.
    nav->setNavigationBarHidden(false, false);
    inside->view()->setNeedsLayout();
    inside->view()->layoutIfNeeded();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    const auto dark = plume::PlumePalette(plume::PlumePalette::darkCharcoal).color();
    EXPECT_EQ(inside->view()->backgroundColor(), dark);

    // Without a navigation controller the bar step is skipped, and the pass must still paint the
    // background.
    auto outside = tovix::VelkSearchFilterViewHostingController::create(model(false));
    outside->view()->setNeedsLayout();
    outside->view()->layoutIfNeeded();
    EXPECT_EQ(outside->view()->backgroundColor(), dark);
}

TEST(FilterSheetDeathTest, CannotBeMadeFromAnArchive) {
    // The fatal call ends the process, so the check runs it in a child process. The pattern is a
    // regular expression, hence the escaped parentheses.
    EXPECT_DEATH(tovix::VelkSearchFilterViewHostingController::create(platform::ui::Coder{}),
                 "init\\(coder:\\) has not been implemented");
}

} // namespace
