/*
 * Builds the surroundings the popover tests run in. SetUp registers the layouts that the selector
 * and row cell are loaded from, so a selector can be created only after it. A test then assigns
 * selector and calls showWindow, which puts it on screen. Choices flow back through the recording
 * delegate once the test has set it on the selector.
 */
#pragma once
// The selector in a headless app: a key window kept by the application delegate, holding a
// root screen whose view carries the selector, and a delegate that records each choice.
#include <memory>
#include <vector>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverRowTableViewCell.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"

namespace tovix::tests {

class KeptWindowDelegate final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::Window> window_;
};

struct Choice {
    std::ptrdiff_t index;
    // A copy, so it can still be compared after the callback's reference has gone.
    VelkLink link;
};

class RecordingDelegate final : public VelkPopoverViewDelegate {
public:
    void popoverDidSelect(VelkPopoverView&, std::ptrdiff_t atIndex, const VelkLink& link) override {
        choices.push_back({atIndex, link});
    }
    std::vector<Choice> choices;
};

// Titles and paths count from 1 while indexes count from 0: seriesLinks(3)[2] is "Series 3" at
// "/series/3".
inline std::vector<VelkLink> seriesLinks(std::size_t count) {
    std::vector<VelkLink> links;
    for (std::size_t i = 0; i < count; ++i)
        links.push_back(VelkLink::withTitle("/series/" + std::to_string(i + 1), "Series " + std::to_string(i + 1)));
    return links;
}

class PopoverTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerVelkPopoverViewLayout();
        registerVelkPopoverRowTableViewCellLayout();
        platform::ui::Application::shared()->setDelegate(appDelegate);
    }
    void TearDown() override {
        // Clears the registered layouts so that none carries over into the next test; SetUp
        // registers them anew.
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // A window of the environment's screen with the selector at frame inside the root view.
    void showWindow(platform::ui::Rect selectorFrame = {16, 100, 200, 44}) {
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Set before the selector is added, so code that asks the application delegate for its
        // window finds this one.
        appDelegate->window_ = window;
        runUntilIdle();
        // Without a selector the window is shown empty.
        if (selector) {
            root->view()->addSubview(selector);
            selector->setFrame(selectorFrame);
            window->layoutIfNeeded();
        }
    }

    std::shared_ptr<KeptWindowDelegate> appDelegate = std::make_shared<KeptWindowDelegate>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<VelkPopoverView> selector;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

} // namespace tovix::tests
