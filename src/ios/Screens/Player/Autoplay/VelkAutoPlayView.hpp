#pragma once
// The next-episode countdown that slides in over the picture near the end of an episode:
// "Next episode starts in N secs" above the next title, a play-now and a close button.
// Loaded from the layout file "VelkAutoPlayView" (registerVelkAutoPlayViewLayout()).
//
// show(5) reads 6 at once and after 1 s, then counts down once a second (a repeating 1.0 s
// timer on the main run loop, which holds the view until it is invalidated) and, at the
// tick that finds the count at 0 or below, slides out and asks the delegate to play
// (userInitiated false). The play button asks at once (true). The close button slides out,
// asks the delegate to cancel (even when already off screen) and keeps the countdown from
// ever showing again for the life of the view. hide() says nothing to the delegate. An
// animated slide-out (0.4 s) hides the view only when it completes; a show before then is
// ignored. The screen-change post for the countdown line comes in a later main-queue turn.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

class VelkAutoPlayViewDelegate {
public:
    virtual ~VelkAutoPlayViewDelegate() = default;
    virtual void requestAutoPlayback(bool userInitiated) = 0;
    virtual void requestCancelAutoplay() = 0;
};

class VelkAutoPlayView : public platform::ui::View {
public:
    static constexpr const char* titleStaticText = "Next episode starts in";
    static constexpr double animateDuration = 0.4;
    static constexpr double tickInterval = 1.0;

    // The layout file's first object, loaded (so hidden, off screen).
    static std::shared_ptr<VelkAutoPlayView> create();
    explicit VelkAutoPlayView(platform::ui::Rect frame = {}) : View(frame) {}
    ~VelkAutoPlayView() override;
    const char* kindName() const override { return "VelkAutoPlayView"; }

    std::weak_ptr<VelkAutoPlayViewDelegate> delegate;
    bool isOnScreen = true; // made false when the layout file has loaded
    bool isEligbleToShowOnScreen() const { return !isOnScreen && !userCancelledAutoPlay_; }

    void show(const std::string& detailsText, std::int64_t remainingTime);
    void hide(bool animated = true);

    // The layout file's load step.
    void awakeFromNib() override;
    void didMoveToSuperview() override;
    void layoutSubviews() override;

    // Outlets, for the owner's tests.
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailsLabel() const { return detailsLabel_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ui::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& trailingConstraint() const {
        return trailingConstraint_;
    }
    const std::shared_ptr<platform::ui::LayoutConstraint>& compactWidthConstraint() const {
        return compactWidthConstraint_;
    }

private:
    friend struct VelkAutoPlayViewLayout;
    template <class T> T& outlet(const std::shared_ptr<T>& value, const char* name) const;
    void handlePlayButton();
    void handleCancelButton();
    void dismissAndRequestAutoplayback(bool userInitated);
    void startTimer();
    void stopTimer();
    void tick();
    void refreshTitle();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailsLabel_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::Button> playButton_;
    std::shared_ptr<platform::ui::LayoutConstraint> trailingConstraint_;
    std::shared_ptr<platform::ui::LayoutConstraint> compactWidthConstraint_;
    bool userCancelledAutoPlay_ = false;
    std::shared_ptr<platform::dispatch::Timer> timer_;
    std::int64_t remainingTime_ = 0;
    double marginOffset_ = 0;
};

void registerVelkAutoPlayViewLayout();

} // namespace tovix
