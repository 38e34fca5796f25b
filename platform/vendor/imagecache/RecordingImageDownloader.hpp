#pragma once
// A downloader for tests: it records each request and completes it only when the test says
// so, in any order, so that an old request can be completed after a newer one (the stale
// image of a reused cell). Completions still go through the main queue. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vendor/imagecache/ImageDownloader.hpp"

namespace platform::imagecache {

class RecordingImageDownloader : public ImageDownloader {
public:
    struct Request {
        std::shared_ptr<ImageDownloadToken> token;
        DownloadCompletion completion;
    };

    static std::shared_ptr<RecordingImageDownloader> create();
    std::shared_ptr<ImageDownloadToken> download(const Url& url, DownloadCompletion completion) override;

    const std::vector<Request>& requests() const { return requests_; }
    std::size_t requestCount() const { return requests_.size(); }
    // Schedules the completion of request `index` on the main queue; a cancelled (or already
    // completed) request stays silent.
    void complete(std::size_t index, std::shared_ptr<ui::Image> image,
                  std::optional<Error> error = std::nullopt);
    void completeWithImage(std::size_t index, std::shared_ptr<ui::Image> image) {
        complete(index, std::move(image));
    }
    void completeWithError(std::size_t index, Error error) { complete(index, nullptr, std::move(error)); }
    void completeWithNeither(std::size_t index) { complete(index, nullptr); }

private:
    std::vector<Request> requests_;
};

} // namespace platform::imagecache
