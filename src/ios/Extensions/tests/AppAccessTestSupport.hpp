#pragma once
// The headless application the app-access suites share: the toolkit's fixture (manual
// clock, main-queue pump, fresh application and environment) plus an application delegate
// whose window can be given, as the app's own delegate keeps its main window.
#include <memory>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace apptest {

class WindowDelegate final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::Window> window_;
};

class AppAccessTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::ui::Application::shared()->setDelegate(delegate);
    }
    // A key, visible window with a root screen, kept by the delegate when asked.
    std::shared_ptr<platform::ui::ViewController> showRoot(bool delegateKeepsWindow = true) {
        window = platform::ui::Window::create();
        root = platform::ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        if (delegateKeepsWindow)
            delegate->window_ = window;
        runUntilIdle();
        return root;
    }

    std::shared_ptr<WindowDelegate> delegate = std::make_shared<WindowDelegate>();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;
};

} // namespace apptest
