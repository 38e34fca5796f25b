#pragma once
// The root coordinator. Its construction is the program's start-up: the main menu (made, not
// started), log shipping, the cast manager, settings, appearance, reachability, the
// remote-configuration vendor, analytics, the notification observations and the pipelines
// (landing screen, who's watching, deep links, reconsent). It shows screens only by writing the
// main menu's `frontViewLink`, and learns what is shown from its `currentFrontView`.
//
// Main thread only. Answers and notifications that arrive on other threads hop to the main
// queue before a coordinator, a screen or a published value is touched.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Reactive.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Application/Core/UserLoggedInStateProvider.hpp"
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

class AppCoordinator final : public VelkCoordinator,
                             public VelkCoordinatorDismissable,
                             public VelkRootCoordinator,
                             public ConditionalUnstructuredEventEmitter {
public:
    // None for an argument: its shared default (the provider: a DefaultUserLoggedInStateProvider).
    static std::shared_ptr<AppCoordinator>
    create(std::shared_ptr<VelkLocalStorage> localStorage = nullptr,
           std::shared_ptr<SubprofilesManager> subprofilesManager = nullptr,
           std::shared_ptr<VelkConfig> velkConfig = nullptr,
           std::shared_ptr<UserLoggedInStateProvider> appCoordinatorProvider = nullptr);
    ~AppCoordinator() override;

    // ---- VelkCoordinator
    ControllerPtr rootViewController() const override;
    // Captions and audio description follow the device, then the initial screen.
    void start() override;
    std::shared_ptr<const VelkConfig> velkConfig() const override { return velkConfig_; }

    // ---- VelkRootCoordinator
    void presentPlayer(const VelkLink& link) override;
    // Routed as a screen's own WATCH is: the player, full screen over the front view.
    void presentPlayerOverCurrentScreen(const VelkLink& link) override;
    void presentSubprofileInitialScreen() override;
    bool isSubprofileInitialScreen(const VelkScreenType& screenType) const override;
    void requestShowMenu() override;
    void requestShowSearch() override;

    // ---- called by the application delegate
    // Each activation: the server-time offset, then the reconsent check.
    void fetchServerTime();
    void checkReconsent();
    // A new pending deep link: the options, no last eligible link, the gate closed, then the URL.
    void setDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> launchOptions);

    // ---- state (main thread)
    std::shared_ptr<platform::ui::Window> window;
    std::optional<platform::AnyMap> launchOptions;
    std::optional<VelkLink> lastEligibleDeepLink;
    platform::reactive::Published<std::optional<platform::Url>> deepLinkURL{std::nullopt};
    platform::reactive::Published<bool> didSelectSubprofileForDeepLink{false};
    platform::reactive::Published<bool> isReconsentRequired{false};
    platform::reactive::Published<bool> isReconsentPresentable{false};

    const std::shared_ptr<VelkMainMenuCoordinating>& mainMenuCoordinator() const { return mainMenuCoordinator_; }
    const std::shared_ptr<analytics::EventListener>& analyticsEventListener() const { return analyticsEventListener_; }
    const std::shared_ptr<analytics::SystemMonitorReporter>& systemMonitorReporter() const {
        return systemMonitorReporter_;
    }
    const std::shared_ptr<UserLoggedInStateProvider>& appCoordinatorProvider() const {
        return appCoordinatorProvider_;
    }
    bool isReconsentTimerRunning() const { return timerCancellable_.isActive(); }

    // The older children's campaign source: the first "itm_source" query item is "zinnet".
    bool isZinnetITMSource(const platform::Url& url) const;
    bool isZinnetDeeplink(const platform::Url& url) const;
    bool canSkipWhoWatchingScreen(const std::optional<platform::Url>& url) const;

    AppCoordinator(std::shared_ptr<VelkLocalStorage> localStorage, std::shared_ptr<SubprofilesManager> subprofilesManager,
                   std::shared_ptr<VelkConfig> velkConfig, std::shared_ptr<UserLoggedInStateProvider> provider);

private:
    void finishConstruction();
    void initializeAnalytics();
    void setupNotification();
    void observeRemoteConfigFetch();
    void subscribeMainMenuFetch();
    void subscribeForPresentingWWS();
    void subscribeForPerformingDeepLink();
    void subscribeForReconsentState();
    void subscribeForPresentingReconsent();

    void presentAppInitialScreen();
    void syncWithSystemClosedCaptionSettings();
    void syncWithSystemAudioDescriptionSettings();
    void syncWithSystemClosedCaptioningStatusDidChange();
    void handleAudibleMediaSettingsChangedNotification();
    bool isSystemAudioDescriptionEnabled() const;

    struct PendingLink;
    void performDeepLink(const platform::Url& url);
    void openDeepLink(const std::shared_ptr<PendingLink>& pending);
    // The pending link's opening, resolved once per link (for a URL published without
    // setDeepLinkURL, resolved here and kept); none for a link that resolves to nothing.
    const std::optional<VelkOpening>& pendingOpening(const platform::Url& url);
    void presentShowScreenThenPlayer(const VelkLink& link);
    void emitHomeScreenEvent();
    void dismissCurrentModalPresentation(std::function<void()> completion);
    void setFrontViewLink(const VelkLink& link);
    std::shared_ptr<platform::ui::ViewController> reConsentPresenter() const { return rootViewController(); }

    std::shared_ptr<VelkMainMenuCoordinating> mainMenuCoordinator_;
    std::shared_ptr<analytics::EventListener> analyticsEventListener_;
    std::shared_ptr<analytics::SystemMonitorReporter> systemMonitorReporter_;
    std::shared_ptr<VelkLocalStorage> localStorage_;
    std::shared_ptr<SubprofilesManager> subprofilesManager_;
    std::shared_ptr<VelkConfig> velkConfig_;
    std::shared_ptr<UserLoggedInStateProvider> appCoordinatorProvider_;
    std::vector<platform::reactive::AnyCancellable> cancellables_;
    std::vector<platform::notifications::NotificationToken> observations_;
    platform::reactive::AnyCancellable timerCancellable_;

    // The link last published, kept as its opening: who's watching, the campaign check, the
    // deep link's open and the front view read it instead of resolving the link again. An
    // eligibility answer clears only its own link's state, and the link is not opened again
    // while its answer is pending.
    struct PendingLink {
        VelkLink link;
        std::optional<VelkOpening> opening;
        // The account's links it belongs to: a log-out drops every answer still on its way.
        std::uint64_t account = 0;
        bool checking = false;
    };
    std::shared_ptr<PendingLink> pendingLink_;
    // The link whose resolution is on its way: one that answers after a newer link arrived, or
    // after a log-out, is dropped.
    std::shared_ptr<PendingLink> arriving_;
    std::uint64_t accountLinks_ = 0;
    void applyDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> launchOptions,
                          std::shared_ptr<PendingLink> pending);
    void forgetTheAccountsLinks();
};

} // namespace tovix
