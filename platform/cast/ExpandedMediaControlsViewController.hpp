#pragma once
// The ready-made full-screen controls of what plays on the receiver: title, device, position
// and play/pause, following the current session's media status (and each session's start and
// end) while loaded. The app presents and dismisses them as any view controller:
// isBeingDismissed holds until the dismissal has finished. With
// hideStreamPositionControlsForLiveContent the position is hidden while live content plays.
// The title is the metadata's "title" (empty without one): never the content id, which is a
// sender's reference and may carry its viewer's ids. While presented and playing, the position
// label moves on with the receiver's clock (a refresh at each whole second of the position).
// Main thread only.
#include <cstdint>
#include <memory>

#include "platform/cast/RemoteMediaClient.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::cast {

class CastContext;

class ExpandedMediaControlsViewController : public ui::ViewController, public RemoteMediaClientListener {
public:
    static std::shared_ptr<ExpandedMediaControlsViewController> create(std::weak_ptr<CastContext> context);
    explicit ExpandedMediaControlsViewController(std::weak_ptr<CastContext> context);

    bool hideStreamPositionControlsForLiveContent() const { return hideLivePosition_; }
    void setHideStreamPositionControlsForLiveContent(bool hide);

    // The parts the viewer sees (loaded with the view).
    const std::shared_ptr<ui::Label>& titleLabel() { return loaded().title_; }
    const std::shared_ptr<ui::Label>& deviceLabel() { return loaded().device_; }
    const std::shared_ptr<ui::Label>& positionLabel() { return loaded().position_; }
    const std::shared_ptr<ui::Button>& playPauseButton() { return loaded().playPause_; }

    // Reads the current session's status again.
    void refresh();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void remoteMediaClientDidUpdateMediaStatus(const std::shared_ptr<RemoteMediaClient>& client,
                                               const std::shared_ptr<const MediaStatus>& status) override;

private:
    ExpandedMediaControlsViewController& loaded();
    std::shared_ptr<RemoteMediaClient> client() const;
    void togglePlayback();
    void scheduleTick(double position);

    std::weak_ptr<CastContext> context_;
    bool hideLivePosition_ = false;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> device_;
    std::shared_ptr<ui::Label> position_;
    std::shared_ptr<ui::Button> playPause_;
    std::uint64_t tickGeneration_ = 0;
};

} // namespace platform::cast
