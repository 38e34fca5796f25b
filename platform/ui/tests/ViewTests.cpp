#include "platform/ui/View.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform::ui;

class UiTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        Application::resetShared();
        Environment::setShared(nullptr);
        diagnostics::clear();
        diagnostics::setEcho(false);
    }
    void TearDown() override {
        diagnostics::setEcho(true);
        MainQueueTest::TearDown();
    }
};

// Records its tree hooks and layout calls.
class LoggingView : public View {
public:
    explicit LoggingView(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    void willMoveToSuperview(const std::shared_ptr<View>& s) override {
        log_->push_back(name_ + ".willMoveToSuperview(" + (s ? "view" : "null") + ")");
    }
    void didMoveToSuperview() override { log_->push_back(name_ + ".didMoveToSuperview"); }
    void willMoveToWindow(const std::shared_ptr<Window>& w) override {
        log_->push_back(name_ + ".willMoveToWindow(" + (w ? "window" : "null") + ")");
    }
    void didMoveToWindow() override { log_->push_back(name_ + ".didMoveToWindow"); }
    void layoutSubviews() override {
        View::layoutSubviews();
        log_->push_back(name_ + ".layoutSubviews");
        if (relayouts_ > 0) {
            --relayouts_;
            setNeedsLayout();
        }
    }
    int relayouts_ = 0;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

using UiViewTest = UiTest;

TEST_F(UiViewTest, TreeHooksComeInPlatformOrder) {
    std::vector<std::string> log;
    auto window = Window::create();
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    parent->addSubview(child);
    window->addSubview(parent);
    parent->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "child.willMoveToSuperview(view)", "child.didMoveToSuperview",
                       "parent.willMoveToSuperview(view)", "parent.willMoveToWindow(window)",
                       "child.willMoveToWindow(window)", "parent.didMoveToWindow", "child.didMoveToWindow",
                       "parent.didMoveToSuperview", "parent.willMoveToSuperview(null)",
                       "parent.willMoveToWindow(null)", "child.willMoveToWindow(null)",
                       "parent.didMoveToWindow", "child.didMoveToWindow", "parent.didMoveToSuperview"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST_F(UiViewTest, LayoutPassRunsOnceAtTheEndOfTheTurn) {
    std::vector<std::string> log;
    auto view = std::make_shared<LoggingView>("v", &log);
    platform::dispatch::DispatchQueue::main()->async([&] {
        view->setNeedsLayout();
        view->setNeedsLayout();
        log.push_back("turn ends");
    });
    runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"turn ends", "v.layoutSubviews"}));
}

} // namespace
