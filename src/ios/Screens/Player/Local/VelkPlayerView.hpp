#pragma once
// The player controls overlay: the video surface, the playback controls, the titles, the
// time labels, the spinner, the lower warning text, legacy captions, the preroll notice, the
// next-episode countdown, the key art shown while the video plays elsewhere, and the
// classification notice. Loaded from the layout file "VelkPlayerView"
// (registerVelkPlayerViewLayout(), which also registers the countdown's and the key art's).
//
// The local player screen owns it: configures it once (configureUI, configureFullScreenButton,
// configureProgressSliderDelegate), pushes state into it and receives every intent as one of
// its own target-action pairs; the overlay keeps no copy of a pair and never plays or seeks
// by itself.
//
// Visibility: the controls fade as one group (controlsContainer's opacity, with the two
// constraint lists swapped in the same 0.3 s animation, 0 s unanimated). showControls with
// autoHide schedules a one-shot 7.0 s main-run-loop timer (it holds the overlay until fired
// or invalidated); when it fires the controls hide only while shouldAutoHide holds, and no
// new timer follows. While AirPlay is active hideControls only cancels the timer.
//
// Classification notice: hideControls brings it when one is owed (didShowClassification
// false); the previous notice's view and hosting controller are removed first, so only one
// notice is ever in the player container. showControls hides it (not removed).
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Protocols/ButtonItem.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Player/Autoplay/VelkAutoPlayView.hpp"
#include "src/ios/Screens/Player/Local/Classification/VelkClassificationInfoViewModel.hpp"
#include "src/ios/Screens/Player/Local/VelkAvPlayerView.hpp"
#include "src/ios/Screens/Player/Local/VelkVideoProgressSlider.hpp"
#include "src/ios/Screens/Player/PlayingInfoView/VelkPlayingInfoView.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

class VelkPlayerView : public platform::ui::View,
                       public VelkThemeable,
                       public VelkDeviceAccessible,
                       public VelkUIConfigurable {
public:
    static constexpr double controlsAnimationDuration = 0.3;
    static constexpr double autoHideInterval = 7.0;

    // The layout file's first object; "Could not load view with type VelkPlayerView" when none.
    static std::shared_ptr<VelkPlayerView> create();
    explicit VelkPlayerView(platform::ui::Rect frame = {});
    ~VelkPlayerView() override;
    const char* kindName() const override { return "VelkPlayerView"; }

    // ---- configuration, once, in this order
    void configureUI(const TargetEvent& playPauseEvent, const TargetEvent& closeEvent,
                     const TargetEvent& rewindEvent, const TargetEvent& forwardEvent,
                     const TargetEvent& progressValueSelectedEvent,
                     const TargetEvent& progressValueScrubbingEvent);
    void configureFullScreenButton(const TargetEvent& fullScreenEvent);
    void updateFullScreenButton(bool isFullScreen);
    void configureProgressSliderDelegate(
        const std::weak_ptr<VelkVideoProgressSliderAccessibilityDelegate>& delegate);

    // ---- texts: every assignment runs its update, the same value too
    const std::optional<std::string>& titleText() const { return titleText_; }
    void setTitleText(std::optional<std::string> text);
    const std::optional<std::string>& subTitleText() const { return subTitleText_; }
    void setSubTitleText(std::optional<std::string> text);
    const std::optional<std::string>& lowerOverlayText() const { return lowerOverlayText_; }
    void setLowerOverlayText(std::optional<std::string> text);
    const std::optional<std::string>& legacyCaptionText() const { return legacyCaptionText_; }
    void setLegacyCaptionText(std::optional<std::string> text);

    // ---- progress: each value taken only when finite and not negative
    void updatePlayProgress(float currentPlaybackTime, float videoDuration);
    void updatePlayProgressForResumePlayback(std::int64_t startTime, std::int64_t duration);

    // ---- play, pause and skip
    void refreshPausePlayButton(bool isHidden, bool isPlaying);
    bool isRewindButtonHidden() const;
    void setRewindButtonHidden(bool hidden);
    bool isForwardButtonHidden() const;
    void setForwardButtonHidden(bool hidden);

    // ---- audio and captions
    void refreshMediaSelectionButton(const std::optional<ButtonItem>& item, const TargetEvent& ccEvent);
    void focusOnMediaSelectionButton();

    // ---- spinner, slider, preroll
    void showSpinner(bool show = true);
    void showProgressSlider(bool show);
    void enableProgressSlider(bool enabled = true);
    void configurePrerollText(bool show);

    // ---- classification
    const std::optional<VelkClassificationInfoViewModel>& classificationInfoViewModel() const {
        return classificationInfoViewModel_;
    }
    void setClassificationInfoViewModel(std::optional<VelkClassificationInfoViewModel> model);
    std::shared_ptr<platform::declarative::HostingController> classificationInfoViewViewController;
    bool didShowClassification = true;
    void showClassificationAdvice();

    // ---- owner's state
    bool isSeeking = false;
    std::shared_ptr<VelkLocalStorage> localStorage;
    std::shared_ptr<VelkConfig> velkConfig;

    // ---- visibility and auto-hide
    void showControls(bool animated = true, bool autoHide = true);
    void hideControls(bool animated = true);
    void clearTimers();
    bool isControlsHidden() const;
    bool shouldAutoHide() const;

    // ---- surface and external playback
    const platform::media::QueuePlayerPtr& player() const { return player_; }
    const std::shared_ptr<VelkAutoPlayView>& autoPlayView() const { return autoPlayView_; }
    const std::shared_ptr<VelkPlayingInfoView>& infoView() const { return infoView_; }
    void play(const std::optional<std::vector<platform::media::PlayerItemPtr>>& items,
              std::optional<std::int64_t> startTime);
    bool isPlaying() const;
    std::optional<double> currentPlaybackTime() const;
    double videoDuration() const;
    std::shared_ptr<platform::media::PlayerLayer> playerLayer() const;
    bool isPlayerHidden() const;
    bool isAirPlayActive() const;
    bool isExternalScreenPresent() const;
    bool isExternalScreenPresentCableOnly() const;
    bool isNonLocalPlaybackActive() const;
    void showPlayer();
    void showMediaInfo();
    void refreshControlsForAirPlay();

    // The elements, read by the owner's tests as a viewer would find them.
    struct Elements;
    const Elements& elementsForTesting() const { return *elements_; }
    const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>&
    activeConstraintsWhenControlsVisible() const;
    const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>&
    activeConstraintsWhenControlsHidden() const;
    bool hasAutoHideTimerForTesting() const { return controlsVisibleTimer_ != nullptr; }

private:
    friend struct VelkPlayerViewLayout;
    void handleToggleControlsTap();
    void hideControlsWithAnimation();
    void hideControlsWithTimer();
    void clearControlsVisibleTimer();
    void updateControlsVisibility(bool show, bool animated);
    void updateClassification();
    void updateProgress(float current, float duration);

    std::unique_ptr<Elements> elements_;
    std::optional<VelkClassificationInfoViewModel> classificationInfoViewModel_;
    platform::media::QueuePlayerPtr player_;
    std::shared_ptr<VelkAutoPlayView> autoPlayView_;
    std::shared_ptr<VelkPlayingInfoView> infoView_;
    std::shared_ptr<VelkAvPlayerView> avPlayerView_;
    std::shared_ptr<platform::dispatch::Timer> controlsVisibleTimer_;
    bool wasControlsAutoHidden_ = false;
    std::optional<std::string> titleText_, subTitleText_, lowerOverlayText_, legacyCaptionText_;
};

// The layout file's outlets; each one the code names is required.
struct VelkPlayerView::Elements {
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel, subTitleLabel;
    std::shared_ptr<platform::ui::Button> closeButton;
    std::shared_ptr<platform::ui::View> airplayerContainer, chromecastContainer, controlsContainer;
    std::shared_ptr<platform::ui::Button> rewindButton, forwardButton, mediaSelectionButton, playButton;
    std::shared_ptr<plume::PlumeTextStyledLabel> currentTimeLabel, endDurationLabel;
    std::shared_ptr<VelkVideoProgressSlider> progressSlider;
    std::shared_ptr<platform::ui::Button> fullScreenButton;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicator;
    std::shared_ptr<platform::ui::Button> showControlsButton, hideControlsButton;
    std::shared_ptr<platform::ui::View> infoContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> airplayTitleLabel;
    std::shared_ptr<platform::ui::View> playerContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> lowerTextOverlayLabel;
    std::shared_ptr<platform::ui::View> legacyCaptionContainer;
    std::shared_ptr<platform::ui::Label> legacyCaptionLabel;
    std::shared_ptr<platform::ui::View> prerollLabelContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> prerollLabel;
    std::weak_ptr<platform::ui::View> classificationViewForAccessibility;
    std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> activeConstraintsWhenControlsVisible;
    std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> activeConstraintsWhenControlsHidden;
};

void registerVelkPlayerViewLayout();

} // namespace tovix
