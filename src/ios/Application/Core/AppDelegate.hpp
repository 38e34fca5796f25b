#pragma once
// The program's entry: owns the window and the root coordinator for the life of the process,
// and turns every incoming URL, universal link and quick action into one pending deep link
// (AppCoordinator::setDeepLinkURL). Resolves nothing to screens itself.
//
// Install before making it: the main menu's factory (VelkMainMenuCoordinating::setFactory), the
// start-up hooks (VelkAppStartupHooks), the dynamic-link table (DynamicLinks::shared()), and the
// tracker identifier overrides (installTrackerIdentifierOverrides, or use `install()`).
// Main thread only, as the platform calls it.
#include <memory>
#include <optional>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Application/Core/AppCoordinator.hpp"
#include "src/shared/Core/VelkRemoteConfigurable.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace tovix {

class AppDelegate final : public platform::ui::ApplicationDelegate,
                          public VelkRootCoordinatorProvider,
                          public std::enable_shared_from_this<AppDelegate> {
public:
    // The process entry: the tracker identifier overrides, then a delegate installed as the
    // shared application's delegate.
    static std::shared_ptr<AppDelegate> install();

    // The layouts, the sub-profile link resolver and channel source, the window, the root
    // coordinator (its whole start-up), then the remote-configuration handle.
    AppDelegate();
    // The same with another account-state provider (tests and previews).
    explicit AppDelegate(std::shared_ptr<UserLoggedInStateProvider> provider);

    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }
    std::shared_ptr<VelkRootCoordinator> coordinator() const override { return coordinator_; }
    const std::shared_ptr<AppCoordinator>& appCoordinator() const { return coordinator_; }
    const std::shared_ptr<VelkRemoteConfigurable>& velkRemoteConfigurable() const { return velkRemoteConfigurable_; }

    bool didFinishLaunching(platform::ui::Application& application,
                            const platform::ui::LaunchOptions& options) override;
    void didBecomeActive(platform::ui::Application& application) override;
    bool open(platform::ui::Application& application, const platform::Url& url,
              const platform::ui::OpenURLOptions& options) override;
    bool continueUserActivity(platform::ui::Application& application, const platform::ui::UserActivity& activity,
                              const std::function<void(const std::vector<std::shared_ptr<void>>&)>&) override;
    void performActionFor(platform::ui::Application& application, const platform::ui::ApplicationShortcutItem& item,
                          const std::function<void(bool)>& completion) override;

    // The launch options as the launch event reads them.
    static platform::AnyMap toAnyMap(const platform::ui::LaunchOptions& options);
    static platform::AnyMap toAnyMap(const platform::ui::OpenURLOptions& options);
    // The quick action's "path" as a URL; none for a missing, non-text, empty or malformed one.
    static std::optional<platform::Url> asURL(const platform::ui::ApplicationShortcutItem& item);

private:
    void setDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> launchOptions);

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<AppCoordinator> coordinator_;
    std::shared_ptr<VelkRemoteConfigurable> velkRemoteConfigurable_;
};

} // namespace tovix
