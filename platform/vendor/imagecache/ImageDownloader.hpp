#pragma once
// The image download and cache library: a shared downloader whose download(url) returns a
// cancellable token and reports back on the main queue with an image, an error, or neither.
//
// Thread: download() and cancel() are called on the main thread; every completion runs on
// the main queue, in a later turn than the call that started it (a cache hit included).
// A cancelled token never completes; cancelling a finished token does nothing.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Image.hpp"

namespace platform::imagecache {

// Image and error both absent means "neither": nothing to show and nothing went wrong.
using DownloadCompletion = std::function<void(std::shared_ptr<ui::Image> image, std::optional<Error> error)>;

class ImageDownloadToken {
public:
    explicit ImageDownloadToken(Url url, std::function<void()> onCancel = {})
        : url_(std::move(url)), onCancel_(std::move(onCancel)) {}
    const Url& url() const { return url_; }
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // For downloaders: marks the token finished; false when it was cancelled first, and
    // then the completion must not run.
    bool finish();

private:
    Url url_;
    std::function<void()> onCancel_;
    bool cancelled_ = false;
    bool finished_ = false;
};

class ImageDownloader {
public:
    virtual ~ImageDownloader() = default;
    virtual std::shared_ptr<ImageDownloadToken> download(const Url& url, DownloadCompletion completion) = 0;

    // The process-wide downloader: an ImageManager over the shared HTTP session unless a test
    // or the device shell installed another one.
    static std::shared_ptr<ImageDownloader> shared();
    // Null restores the default.
    static void setShared(std::shared_ptr<ImageDownloader> downloader);
    // What setShared installed, or null while the default is used (no default is made).
    static std::shared_ptr<ImageDownloader> installed();
};

} // namespace platform::imagecache
