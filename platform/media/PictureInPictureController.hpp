#pragma once
// Picture in picture over a player layer. Whether the device supports it and whether it is
// possible right now are simulated (tests and the shell switch them); starting and stopping
// tell the delegate as the platform does. Main thread only; "possible" delivers its
// current value on subscription, then every change.
#include <functional>
#include <memory>

#include "platform/media/PlayerLayer.hpp"
#include "platform/reactive/Reactive.hpp"

namespace platform::media {

class PictureInPictureController;

class PictureInPictureControllerDelegate {
public:
    virtual ~PictureInPictureControllerDelegate() = default;
    virtual void pictureInPictureControllerDidStartPictureInPicture(PictureInPictureController&) {}
    virtual void pictureInPictureControllerDidStopPictureInPicture(PictureInPictureController&) {}
    // The default restores at once.
    virtual void restoreUserInterfaceForPictureInPictureStop(PictureInPictureController&,
                                                             std::function<void(bool restored)> completion) {
        completion(true);
    }
};

class PictureInPictureController : public std::enable_shared_from_this<PictureInPictureController> {
public:
    static bool isPictureInPictureSupported();
    static void setPictureInPictureSupported(bool supported);

    // None without a layer or where picture in picture is not supported.
    static std::shared_ptr<PictureInPictureController> create(std::shared_ptr<PlayerLayer> layer);
    explicit PictureInPictureController(std::shared_ptr<PlayerLayer> layer) : layer_(std::move(layer)) {}

    const std::shared_ptr<PlayerLayer>& playerLayer() const { return layer_; }

    bool isPictureInPicturePossible() const { return possible_.get(); }
    reactive::Publisher<bool, reactive::Never> pictureInPicturePossiblePublisher() const {
        return possible_.publisher();
    }
    bool isPictureInPictureActive() const { return active_; }

    std::shared_ptr<PictureInPictureControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PictureInPictureControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Starts when possible; the delegate hears of it.
    void startPictureInPicture();
    // Ends it; the delegate is first asked to restore the interface, when asked for.
    void stopPictureInPicture(bool restoreUserInterface = false);

    // For tests and the shell.
    void setPictureInPicturePossible(bool possible);

private:
    std::shared_ptr<PlayerLayer> layer_;
    reactive::ObservableProperty<bool> possible_{true};
    bool active_ = false;
    std::weak_ptr<PictureInPictureControllerDelegate> delegate_;
};

} // namespace platform::media
