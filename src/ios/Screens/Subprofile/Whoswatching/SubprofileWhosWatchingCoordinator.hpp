#pragma once
// The who's-watching picker: owns its screen and is its delegate. Every appearance raises the
// cover and loads the account's sub-profiles from the shared sub-profile manager (answers on
// main, a new load cancelling a running one); a failure shows "Uh Oh!" with one "Ok" that
// loads again. The single-profile rule (run at most once per coordinator) may choose the only
// sub-profile at once. A choice outside edit mode reports the switch, fetches the audience
// segments (a later choice cancels an earlier fetch), then on main makes the sub-profile
// active, closes the screen and tells the dismissal delegate once. In edit mode a tap opens
// the edit screen. A picker left without profiles (its alert gone some other way than its
// "Ok") loads again on its next appearance and when the app comes back to the foreground while
// it shows with nothing over it. Main thread only.
#include <memory>
#include <optional>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewController.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

class SubprofileWhosWatchingCoordinator final : public VelkCoordinatorDismissable,
                                                public VelkScreenCoordinator,
                                                public VelkDismissalDelegating,
                                                public SubprofileWhosWatchingViewControllerDelegate,
                                                public SubprofilePrivacyLinkDataSource,
                                                public analytics::ModuleEventEmitter {
public:
    struct LoadSubprofilesError {
        static constexpr const char* title = "Uh Oh!";
        static constexpr const char* message =
            "We are having trouble fetching your Velk tovix account and profiles.\n\nPlease try again later";
    };
    static constexpr const char* childSubprofileTappedLabel = "ue_child_subprofile_tapped";

    // None for a screen type other than subprofileWhosWatching. A null emitter is a new
    // DefaultUnstructuredEventEmitter; a null provider SubprofilesManager::shared().
    static std::shared_ptr<SubprofileWhosWatchingCoordinator>
    create(const VelkScreenType& screenType,
           std::shared_ptr<const ConditionalUnstructuredEventEmitter> unstructuredEventEmitter = nullptr,
           std::shared_ptr<SegmentedSubprofileProviderProtocol> segmentedSubprofileProvider = nullptr);
    // Routing's maker of the subprofileWhosWatching case.
    static void installMaker();

    // ---- coordinator
    ControllerPtr rootViewController() const override { return subprofileWhosWatchingViewController_; }
    ControllerPtr viewController() const override { return subprofileWhosWatchingViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    void start() override {}

    const std::shared_ptr<SubprofileWhosWatchingViewController>&
    subprofileWhosWatchingViewController() const {
        return subprofileWhosWatchingViewController_;
    }
    std::shared_ptr<VelkLocalStorage> localStorage = VelkLocalStorage::shared();

    // ---- screen delegate
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
    void didTapCreateSubprofile() override;
    void didSelectSubprofile(const restkit::Subprofile& subprofile, bool forEditting) override;
    void viewDidAppear() override;
    void viewWillAppear() override;
    void didTapPrivacyButton() override;

    void emitSubprofileSwitchModuleEvent(const restkit::Subprofile& subprofile) const;

    struct Token {};
    SubprofileWhosWatchingCoordinator(Token, VelkScreenType screenType, bool shouldCheck,
                                      std::shared_ptr<const ConditionalUnstructuredEventEmitter> emitter,
                                      std::shared_ptr<SegmentedSubprofileProviderProtocol> provider);

private:
    void loadSubprofiles();
    void observeForeground();
    // On the app's return: loads again when the picker shows no profile and nothing is over it.
    void reloadIfEmpty();
    bool checkForSingleProfileUser(const std::vector<restkit::Subprofile>& subprofiles);
    std::shared_ptr<SubprofileWhosWatchingCoordinator> self();

    VelkScreenType screenType_;
    std::shared_ptr<SubprofileWhosWatchingViewController> subprofileWhosWatchingViewController_;
    bool shouldCheckViewCountSingleProfileUser_;
    std::shared_ptr<const ConditionalUnstructuredEventEmitter> unstructuredEventEmitter_;
    bool didCheckViewCountSingleProfileUser_ = false;
    std::optional<platform::reactive::AnyCancellable> cancellable_;
    // Set once the coordinator has handed itself back: a pop that the choice made is also
    // reported by the navigation controller, and the parent hears of it once.
    bool handedBack_ = false;
    void handBack();
    std::shared_ptr<SegmentedSubprofileProviderProtocol> segmentedSubprofileProvider_;
    std::optional<platform::reactive::AnyCancellable> subprofileCancellable_;
    // Whether a list of profiles reached the picker.
    bool listed_ = false;
    platform::notifications::NotificationToken foregroundObserver_;
};

} // namespace tovix
