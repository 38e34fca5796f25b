/*
 * Implements the token's one-way step from pending to either cancelled or finished, and the slot
 * that holds the process-wide downloader. Whichever of cancel() and finish() comes first wins, and
 * the other then has no effect.
 */
#include "platform/vendor/imagecache/ImageDownloader.hpp"

#include "platform/ui/MainThread.hpp"
#include "platform/vendor/imagecache/ImageManager.hpp"

namespace platform::imagecache {

void ImageDownloadToken::cancel() {
    ui::requireMainThread("ImageDownloadToken", "cancel");
    if (cancelled_ || finished_) {
        return;
    }
    // Set before the hook runs, so a cancel() made from inside the hook returns at the check
    // above.
    cancelled_ = true;
    if (auto onCancel = std::move(onCancel_)) {
        onCancel();
    }
}

bool ImageDownloadToken::finish() {
    if (cancelled_ || finished_) {
        return false;
    }
    finished_ = true;
    // Releases what the hook captured; for ImageManager that is the network task.
    onCancel_ = nullptr;
    return true;
}

namespace {
std::shared_ptr<ImageDownloader>& slot() {
    static std::shared_ptr<ImageDownloader> downloader;
    return downloader;
}
} // namespace

std::shared_ptr<ImageDownloader> ImageDownloader::shared() {
    ui::requireMainThread("ImageDownloader", "shared");
    auto& downloader = slot();
    if (!downloader) {
        // The default is kept in the slot, so later callers share one manager and its cache.
        downloader = ImageManager::create();
    }
    return downloader;
}

void ImageDownloader::setShared(std::shared_ptr<ImageDownloader> downloader) {
    ui::requireMainThread("ImageDownloader", "setShared");
    slot() = std::move(downloader);
}

std::shared_ptr<ImageDownloader> ImageDownloader::installed() {
    ui::requireMainThread("ImageDownloader", "installed");
    return slot();
}

} // namespace platform::imagecache
