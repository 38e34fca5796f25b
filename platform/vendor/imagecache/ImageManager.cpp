/*
 * Downloads images through the HTTP session and hands them over on the main queue. A cache hit
 * skips the network; otherwise the session's answer is turned into an outcome on its delivery
 * queue, then a main-queue block finishes the token, fills the cache and calls the completion. The
 * token decides whether that block does anything, so a cancel before it runs silences the request.
 */
#include "platform/vendor/imagecache/ImageManager.hpp"

#include <utility>

#include <fmt/format.h>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::imagecache {

std::string ImageCacheError::localizedDescription() const {
    if (code_ == undecodable) {
        return "Downloaded image could not be decoded";
    }
    return fmt::format("Download failed with HTTP status {}", code_);
}

std::shared_ptr<ImageManager> ImageManager::create(std::shared_ptr<net::URLSession> session) {
    // The constructor is private, so std::make_shared cannot be used here.
    return std::shared_ptr<ImageManager>(
        new ImageManager(session ? std::move(session) : net::URLSession::shared()));
}

namespace {
struct Outcome {
    std::shared_ptr<ui::Image> image;
    std::optional<Error> error;
};

// Runs on the session's delivery queue: decoding needs no main-thread state.
Outcome interpret(const Url& url, const std::optional<Data>& data,
                  const std::shared_ptr<const net::URLResponse>& response,
                  const std::optional<Error>& error) {
    if (error) {
        return {nullptr, error};
    }
    // A response that is not HTTP has no status and is treated as a success, so its body alone
    // decides.
    int status = 200;
    if (auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response)) {
        status = http->statusCode();
    }
    if (status < 200 || status > 299) {
        return {nullptr, Error(ImageCacheError(status))};
    }
    // Status 204 gives neither image nor error even if data came with it.
    if (status == 204 || !data || data->empty()) {
        return {};
    }
    auto image = ui::Image::withData(*data);
    if (!image) {
        return {nullptr, Error(ImageCacheError(ImageCacheError::undecodable))};
    }
    return {image->withURL(url), std::nullopt};
}
} // namespace

// Two calls for one URL before the first answer start two requests, because the cache is filled
// only when an answer arrives.
std::shared_ptr<ImageDownloadToken> ImageManager::download(const Url& url, DownloadCompletion completion) {
    ui::requireMainThread("ImageManager", "download");
    auto main = dispatch::DispatchQueue::main();
    if (auto cached = cache_.image(url)) {
        auto token = std::make_shared<ImageDownloadToken>(url);
        // Posted instead of called directly, so the caller has its token before the completion
        // runs and can still cancel.
        main->async([token, cached, completion] {
            if (token->finish() && completion) {
                completion(cached, std::nullopt);
            }
        });
        return token;
    }
    // A pending request does not keep the manager alive. If the manager is gone when the answer
    // comes, the completion still runs and only the caching is skipped.
    std::weak_ptr<ImageManager> weakSelf = weak_from_this();
    // Held strongly by the request: a caller may drop its token and still hear back. The
    // token's cancel hook holds the task until the token finishes or is cancelled.
    auto holder = std::make_shared<std::shared_ptr<ImageDownloadToken>>();
    auto task = session_->dataTask(
        url, [url, main, holder, weakSelf, completion](std::optional<Data> data,
                                                       std::shared_ptr<const net::URLResponse> response,
                                                       std::optional<Error> error) {
            auto outcome = std::make_shared<Outcome>(interpret(url, data, response, error));
            main->async([url, holder, weakSelf, completion, outcome] {
                // Empties the holder, which ends the request's own hold on the token.
                auto token = std::exchange(*holder, nullptr);
                if (!token || !token->finish()) {
                    return;
                }
                // Cached before the completion runs, so a completion that asks for the same URL
                // gets a hit.
                if (auto self = weakSelf.lock(); self && outcome->image) {
                    self->cache_.store(url, outcome->image);
                }
                if (completion) {
                    completion(outcome->image, outcome->error);
                }
            });
        });
    auto token = std::make_shared<ImageDownloadToken>(url, [task] { task->cancel(); });
    *holder = token;
    task->resume();
    return token;
}

} // namespace platform::imagecache
