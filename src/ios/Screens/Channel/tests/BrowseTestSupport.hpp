#pragma once
// The browse pages' fixture: the rails fixture with the local services in-process (every
// request they serve recorded by path), the sample viewer's user manager, the app's window
// (alerts without a presenter go to its root) and a loopback server for answers the services
// never give.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
#include "src/ios/Screens/Home/tests/HomeServicesSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace browsetest {

class WindowKeeper final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::Window> window_;
};

class BrowseTest : public tovix::aggtest::AggregationTest {
protected:
    void SetUp() override {
        AggregationTest::SetUp();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        // The log line, not the timing hook: it is written before the answer goes out, so a
        // test that has its answer finds the request noted ("GET <path> <status>").
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            paths_.push_back(line);
        };
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        hometest::pointAppAt(*local, coretest::testSettings());
        window = keyWindow(375);
        window->setRootViewController(platform::ui::ViewController::create());
        auto keeper = std::make_shared<WindowKeeper>();
        keeper->window_ = window;
        platform::ui::Application::shared()->setDelegate(keeper);
    }
    void TearDown() override {
        runUntilIdle();
        loopback.releaseDelayed();
        local.reset();
        hometest::forgetApp();
        AggregationTest::TearDown();
    }
    // The paths the services served that contain the text, in order.
    std::vector<std::string> served(const std::string& part) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& p : paths_)
            if (p.find(part) != std::string::npos)
                out.push_back(p);
        return out;
    }
    // The catalogue host becomes the loopback server.
    void catalogueOnLoopback() {
        tovix::VelkLocalStorage::shared()->appGroup()->set(
            std::optional<std::string>("127.0.0.1:" + std::to_string(loopback.port())), "tovix-api-base-url");
    }
    std::shared_ptr<platform::ui::AlertController> shownAlert(const std::shared_ptr<platform::ui::ViewController>& on) const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(on->presentedViewController());
    }

    testing::LoopbackServer loopback;
    std::unique_ptr<services::Services> local;
    std::shared_ptr<hometest::ViewerManager> manager = std::make_shared<hometest::ViewerManager>();
    std::shared_ptr<platform::ui::Window> window;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

// The headings of a rails view model, in order.
inline std::vector<std::string> headingTitles(const tovix::VelkAggregationViewModelProvider& vm,
                                              const tovix::VelkHeadingViewModelProvider& headings) {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < vm.sectionsCount(); ++s)
        if (auto title = headings.headingViewTitle(s))
            out.push_back(*title);
    return out;
}

} // namespace browsetest
