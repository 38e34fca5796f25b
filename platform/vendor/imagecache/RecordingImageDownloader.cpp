/*
 * Stands in for a real downloader by storing each request with its token and completion, indexed
 * in call order. Nothing is fetched; complete() posts the given result to the main queue.
 */
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::imagecache {

std::shared_ptr<RecordingImageDownloader> RecordingImageDownloader::create() {
    return std::make_shared<RecordingImageDownloader>();
}

std::shared_ptr<ImageDownloadToken> RecordingImageDownloader::download(const Url& url,
                                                                       DownloadCompletion completion) {
    ui::requireMainThread("RecordingImageDownloader", "download");
    auto token = std::make_shared<ImageDownloadToken>(url);
    requests_.push_back({token, std::move(completion)});
    return token;
}

void RecordingImageDownloader::complete(std::size_t index, std::shared_ptr<ui::Image> image,
                                        std::optional<Error> error) {
    ui::requireMainThread("RecordingImageDownloader", "complete");
    // An index that was never requested is a mistake in the test and stops the program.
    if (index >= requests_.size()) {
        fatal("RecordingImageDownloader.complete: no such request");
    }
    // A copy, since requests_ may grow and move its elements before the posted block runs.
    auto request = requests_[index];
    dispatch::DispatchQueue::main()->async([request, image, error] {
        // Checked when the block runs, so a cancel made after complete() still counts, and a
        // second complete() for the same request does nothing.
        if (request.token->finish() && request.completion) {
            request.completion(image, error);
        }
    });
}

} // namespace platform::imagecache
