#pragma once
// The A–Z page opened as the app opens it, for the benchmarks that draw it from outside: the
// deployment asks the services at 127.0.0.1:<port> over plain HTTP, the page's coordinator is
// made and started in a navigation controller at the root of a window, the answer comes back
// through the transport's thread to the main queue, which the benchmark's thread pumps. The
// window is the application delegate's, so a failed load presents its alert there as in the app.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/store/UserDefaults.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "testing/MainQueuePump.hpp"

namespace azbench {

// How an open ended: the page's rows, its failure alert, or neither within the bound.
enum class PageOutcome { rows, failed, nothing };

class AZPageApp {
public:
    // `name` names the app's data folder under the temporary folder (removed again).
    AZPageApp(const std::string& name, int port)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          keeper_(std::make_shared<WindowKeeper>()) {
        std::filesystem::create_directories(folder_);
        platform::store::UserDefaults::setDataFolder(folder_ / "app");
        if (!platform::remoteconfig::RemoteConfigApp::isConfigured())
            platform::remoteconfig::RemoteConfigApp::configure({name, std::nullopt});
        tovix::VelkDeploymentSettings settings;
        settings.serviceScheme = "http";
        tovix::VelkDeploymentSettings::setCurrent(settings);
        auto suite = tovix::VelkLocalStorage::shared()->appGroup();
        suite->set(std::optional<std::string>("127.0.0.1:" + std::to_string(port)), "tovix-api-base-url");
        tovix::VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        tovix::registerVelkProductAlertViewLayout();
        tovix::VelkShowIndexAZCoordinator::installMaker();
        window_ = platform::ui::Window::create(platform::ui::Rect{0, 0, 375, 800});
        window_->makeKeyAndVisible();
        window_->setRootViewController(platform::ui::ViewController::create());
        keeper_->window_ = window_;
        platform::ui::Application::shared()->setDelegate(keeper_);
        settle();
    }
    ~AZPageApp() {
        platform::ui::Application::shared()->setDelegate(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    AZPageApp(const AZPageApp&) = delete;
    AZPageApp& operator=(const AZPageApp&) = delete;

    static void settle() { testing::MainQueuePump::runUntilIdle(); }

    // Opens the page in the window and waits, at most `bound`, for its rows or its failure.
    PageOutcome open(std::shared_ptr<tovix::VelkShowIndexAZCoordinator>& page,
                     tovix::VelkShowIndexAZType list = tovix::VelkShowIndexAZType::allPrograms,
                     std::chrono::milliseconds bound = std::chrono::seconds(60)) {
        tovix::VelkShowIndexAZCoordinator::Environment environment;
        environment.parentalFilterChannelId = [] { return std::optional<std::string>(); };
        page = tovix::VelkShowIndexAZCoordinator::create(tovix::VelkScreenType::showIndexAZ(list), environment);
        window_->setRootViewController(platform::ui::NavigationController::create(page->vc()));
        window_->layoutIfNeeded();
        page->start();
        testing::MainQueuePump::runUntil([&] { return rowsShown(*page) > 0 || failureShown(); }, bound);
        const auto outcome =
            rowsShown(*page) > 0 ? PageOutcome::rows : failureShown() ? PageOutcome::failed : PageOutcome::nothing;
        window_->layoutIfNeeded();
        settle();
        return outcome;
    }
    // Leaves the page: the window shows another screen, the page's objects go.
    void close(std::shared_ptr<tovix::VelkShowIndexAZCoordinator>& page) {
        window_->setRootViewController(platform::ui::ViewController::create());
        window_->layoutIfNeeded();
        page.reset();
        settle();
    }

    // The rows the page lists, over all its sections.
    static std::size_t rowsShown(tovix::VelkShowIndexAZCoordinator& page) {
        const auto model = page.vc()->viewModel();
        std::size_t rows = 0;
        for (std::size_t section = 0; model && section < model->sections(); ++section)
            rows += model->rowCount(section);
        return rows;
    }
    // The alert a failed load presents at the window's root ("Something went wrong").
    bool failureShown() const {
        auto root = window_->rootViewController();
        return std::dynamic_pointer_cast<platform::ui::AlertController>(root ? root->presentedViewController()
                                                                              : nullptr) != nullptr;
    }

private:
    class WindowKeeper final : public platform::ui::ApplicationDelegate {
    public:
        std::shared_ptr<platform::ui::Window> window() const override { return window_; }
        std::shared_ptr<platform::ui::Window> window_;
    };

    std::filesystem::path folder_;
    std::shared_ptr<WindowKeeper> keeper_;
    std::shared_ptr<platform::ui::Window> window_;
};

} // namespace azbench
