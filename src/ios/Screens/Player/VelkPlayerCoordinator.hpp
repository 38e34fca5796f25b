#pragma once
// Turns one player screen type into a playing video: when the player screen is about to
// appear it checks the network, signs a playback token, loads the video, works out where
// the programme starts (the link's or cast position, an earlier run's start, the viewer's
// resume point, else 0), builds the player view model and hands it to the local player, or
// to the cast manager while a cast session is connected. Every failure is one alert whose
// "OK" closes the player.
//
// Threads: everything here runs on the main queue. The signer, the video loader and the
// user-data facade answer on their own queues; their answers reach main through the reply
// helper (platform/dispatch/Reply.hpp) before anything is read or written. Every step of a run
// of the road is the latest request of the run's Reply: a run superseded by a newer one (a
// second appearance, autoplay, a cast hand-over) drops its late answers at whichever step
// they arrive, and a released coordinator drops them all. A token refresh is no run: none
// supersedes it, and it always ends with one value or one failure (a failure when the
// coordinator is gone).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/cast/SessionManager.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/ui/AlertController.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/ios/Screens/Player/VelkLocalPlayerViewControllerDelegate.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Crypto/TovixAuth.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

class SubprofilesManager;

// The failure of every step after the token.
class VelkPlayerError final : public platform::ErrorBase {
public:
    enum class Case { viewModelCouldNotLoad };
    static VelkPlayerError viewModelCouldNotLoad() { return VelkPlayerError(); }
    Case value() const { return Case::viewModelCouldNotLoad; }
    // "viewModelCouldNotLoad".
    static constexpr const char* caseName = "viewModelCouldNotLoad";
    std::string domain() const override { return "tovix.VelkPlayerError"; }
    std::int64_t code() const override { return 0; }
    platform::AnyMap userInfo() const override { return {}; }
    std::string localizedDescription() const override;
    bool operator==(const VelkPlayerError&) const { return true; }

private:
    VelkPlayerError() = default;
};

class VelkPlayerCoordinator : public VelkScreenCoordinator,
                              public VelkCoordinatorDismissable,
                              public VelkDismissalDelegating,
                              public VelkLocalPlayerViewControllerDelegate,
                              public ConditionalUnstructuredEventEmitter {
public:
    using ViewModelResult = platform::Result<std::shared_ptr<VelkPlayerViewModel>, VelkPlayerError>;
    using ViewModelCompletion = std::function<void(ViewModelResult)>;
    using EventName = UnstructuredEventContextConstants::EventName;

    // None unless the screen type is a player one; none too without a player screen (none
    // given and no maker installed). The screen's delegate becomes the coordinator.
    static std::shared_ptr<VelkPlayerCoordinator>
    create(const VelkScreenType& screenType, std::shared_ptr<VelkLocalPlayerViewControlling> localPlayerVC = nullptr);
    ~VelkPlayerCoordinator() override = default;

    // Installs the maker of the player screen type with routing.
    static void installCoordinatorMaker();

    // The one cast manager of the process (VelkCastManaging::shared()); none until installed.
    static std::shared_ptr<VelkCastManaging> castManager();
    // Playback category, default mode, no options; then activation. Errors are written to
    // the console and otherwise ignored.
    static void activateSystemAudioPlaybackSession();

    // ---- settable collaborators (the process-wide ones by default)
    std::shared_ptr<VelkReachability> reachability;
    std::shared_ptr<VelkLocalStorage> localStorage;
    // None: VelkUserManager::shared() at each use. A present null means no user manager.
    std::optional<std::shared_ptr<VelkQuilloInteractable>> userManager;
    // None: SubprofilesManager::shared() at each play event.
    std::optional<std::shared_ptr<SubprofilesManager>> subprofilesManager;
    // Run once after the player has been dismissed.
    std::function<void()> deferredUpliftBlock;

    // ---- coordinator
    ControllerPtr rootViewController() const override { return localPlayerVC_->asViewController(); }
    ControllerPtr viewController() const override { return localPlayerVC_->asViewController(); }
    VelkScreenType screenType() const override { return screenType_; }
    // Nothing: the road starts from the player's viewWillAppear.
    void start() override {}

    const std::shared_ptr<VelkLocalPlayerViewControlling>& localPlayerVC() const { return localPlayerVC_; }
    const std::string& houseNumber() const { return houseNumber_; }
    std::optional<std::int64_t> startTime() const { return startTime_; }
    const std::optional<analytics::LinkReferrer>& linkReferrer() const { return linkReferrer_; }
    const std::optional<restkit::Resource<restkit::Video>>& videoLoader() const { return videoLoader_; }

    // ---- the main road
    // Only a player screen type is taken (false otherwise, nothing changed). The start is the
    // preferred one, else the link's resume time (below 0 counts as 0), else none.
    bool updateHouseNumberAndStartTime(const VelkScreenType& screenType,
                                       std::optional<std::int64_t> preferredStartTime);
    bool isNetworkConnectionEligibleToPlay() const;
    void fetchTokenViewModelAndThenPlay(bool triggeredByAutoplay = false);
    // The completion runs on the main queue (also when the coordinator is gone: a failure).
    void fetchVideoPlaylistThenStartTime(const std::string& token, ViewModelCompletion completion);
    void fetchStartTime(const restkit::Video& model, const std::string& token, ViewModelCompletion completion);
    void commenceVideoPlayback(const std::shared_ptr<VelkPlayerViewModel>& viewModel);
    void playChromeCastVideo(const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                             std::optional<restkit::PlaylistItem::ItemType> playlistItemType);
    // The connected-session check reads it; none while the app has no cast context.
    virtual std::shared_ptr<platform::cast::SessionManager> chromecastSession() const;
    // A new "OK" action that closes the player, animated.
    std::shared_ptr<platform::ui::AlertAction> okDismissAction();

    // ---- side roads
    void presentCellularDataUsageAlert();
    // The emitter's own form stays reachable beside the play event's.
    using ConditionalUnstructuredEventEmitter::emitUnstructuredEvent;
    void emitUnstructuredEvent(EventName event, const std::shared_ptr<VelkPlayerViewModel>& viewModel,
                               const std::shared_ptr<SubprofilesManager>& subprofilesManager);
    std::string showSlug(const std::shared_ptr<VelkPlayerViewModel>& viewModel) const;

    // ---- the player screen's delegate
    void didSelectAutoPlayNextLink(const VelkLink& link, bool userInitiated) override;
    void didConnectToCast(std::int64_t startTime) override;
    void viewWillAppear() override;
    platform::reactive::AnyPublisher<SessionAttributes, platform::Error> refreshTokenAndStartTime() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // House numbers that may enter a signed query, a catalogue path or a cast reference:
    // 1 to 64 of A-Z, a-z, 0-9, "_" and "-".
    static bool isAcceptableHouseNumber(const std::string& houseNumber);

    static constexpr const char* authenticationErrorTitle = "Authentication error";
    static constexpr const char* apiErrorTitle = "API error";
    static constexpr const char* tokenErrorMessage = "Unable to retrieve token";
    static constexpr const char* videoIdErrorMessage = "Error retrieving video id\n ";
    static constexpr const char* autoPlayErrorTitle = "Auto play error";
    static constexpr const char* autoPlayErrorMessage = "Could not play video link\n ";
    static constexpr const char* cellularTitle = "Warning";
    static constexpr const char* cellularMessage =
        "You are about to watch video over your mobile data connection. Data charges may apply.\n"
        "Would you like to continue watching this program?";

protected:
    VelkPlayerCoordinator(VelkScreenType screenType, std::shared_ptr<VelkLocalPlayerViewControlling> localPlayerVC);

private:
    std::shared_ptr<VelkPlayerCoordinator> self();
    std::weak_ptr<VelkPlayerCoordinator> weakSelf();
    std::shared_ptr<VelkQuilloInteractable> currentUserManager() const;
    std::string baseUrlText() const;
    void showAlert(const std::string& title, const std::string& message);
    // A child whose video lies outside its channels: no error text, the player goes and the
    // child lands on its landing screen (the children's channel page).
    void turnChildBack();
    // How a step's answer reaches main: a run's only while the run is the latest, a token
    // refresh's always (as the failure when the coordinator is gone).
    enum class Answers { whileLatestRun, always };
    template <typename Value, typename Handler>
    std::function<void(Value)> stepAnswer(Answers answers, const ViewModelCompletion& completion, Handler handler);
    void fetchVideo(const std::string& token, ViewModelCompletion completion, Answers answers);
    void startTimeStep(restkit::Video model, std::string token, ViewModelCompletion completion, Answers answers);

    VelkScreenType screenType_;
    const std::shared_ptr<VelkLocalPlayerViewControlling> localPlayerVC_;
    std::string houseNumber_;
    const std::string secret_;
    std::optional<std::int64_t> startTime_;
    std::optional<restkit::Resource<restkit::Video>> videoLoader_;
    const std::shared_ptr<TovixAuth> tovixAuth_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    // The runs of the road.
    platform::dispatch::Reply reply_;
};

} // namespace tovix
