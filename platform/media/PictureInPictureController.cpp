/*
 * Runs picture in picture as an active flag that start and stop change and report to a weakly held
 * delegate. Support is one process-wide switch read on creation, while each controller has its own
 * possible value, which gates starting but does not end a running session.
 */
#include "platform/media/PictureInPictureController.hpp"

#include <atomic>

#include "platform/media/MainThread.hpp"

namespace platform::media {

namespace {
std::atomic<bool> gSupported{true};
}

bool PictureInPictureController::isPictureInPictureSupported() {
    return gSupported.load();
}

void PictureInPictureController::setPictureInPictureSupported(bool supported) {
    gSupported.store(supported);
}

std::shared_ptr<PictureInPictureController>
PictureInPictureController::create(std::shared_ptr<PlayerLayer> layer) {
    detail::requireMainThread("PictureInPictureController");
    if (!layer || !isPictureInPictureSupported())
        return nullptr;
    return std::make_shared<PictureInPictureController>(std::move(layer));
}

void PictureInPictureController::startPictureInPicture() {
    detail::requireMainThread("PictureInPictureController::startPictureInPicture");
    if (active_ || !possible_.get())
        return;
    // Set before the delegate is told, so a start called from the callback returns early.
    active_ = true;
    if (auto d = delegate())
        d->pictureInPictureControllerDidStartPictureInPicture(*this);
}

void PictureInPictureController::stopPictureInPicture(bool restoreUserInterface) {
    detail::requireMainThread("PictureInPictureController::stopPictureInPicture");
    if (!active_)
        return;
    // The completion may run late or twice: the weak pointer covers a controller already gone, and
    // the flag test lets only the first call report. Its argument is ignored, so a failed restore
    // still stops.
    auto finish = [weak = weak_from_this()](bool) {
        auto self = weak.lock();
        if (!self || !self->active_)
            return;
        self->active_ = false;
        if (auto d = self->delegate())
            d->pictureInPictureControllerDidStopPictureInPicture(*self);
    };
    auto d = delegate();
    if (restoreUserInterface && d)
        d->restoreUserInterfaceForPictureInPictureStop(*this, finish);
    else
        finish(true);
}

void PictureInPictureController::setPictureInPicturePossible(bool possible) {
    detail::requireMainThread("PictureInPictureController::setPictureInPicturePossible");
    if (possible != possible_.get())
        possible_ = possible;
}

} // namespace platform::media
