#pragma once
// The downloader over the platform HTTP session, with a memory cache.
// A 2xx answer whose body is a PNG gives the image (recording its URL) and is cached; a 204
// answer or an empty 2xx body gives neither; any other status gives an ImageCacheError
// with that status as code; bytes that are no PNG give ImageCacheError::undecodable;
// a transport failure gives the session's error. Cancelling a token stops its request.
#include <memory>

#include "platform/net/URLSession.hpp"
#include "platform/vendor/imagecache/ImageCache.hpp"
#include "platform/vendor/imagecache/ImageDownloader.hpp"

namespace platform::imagecache {

class ImageCacheError : public ErrorBase {
public:
    static constexpr std::int64_t undecodable = -1;
    explicit ImageCacheError(std::int64_t code) : code_(code) {}
    std::string domain() const override { return "platform.imagecache"; }
    std::int64_t code() const override { return code_; }
    // "Downloaded image could not be decoded" or "Download failed with HTTP status <code>".
    std::string localizedDescription() const override;

private:
    std::int64_t code_;
};

class ImageManager : public ImageDownloader, public std::enable_shared_from_this<ImageManager> {
public:
    // Without a session the shared HTTP session is used.
    static std::shared_ptr<ImageManager> create(std::shared_ptr<net::URLSession> session = nullptr);
    std::shared_ptr<ImageDownloadToken> download(const Url& url, DownloadCompletion completion) override;
    ImageCache& cache() { return cache_; }

private:
    explicit ImageManager(std::shared_ptr<net::URLSession> session) : session_(std::move(session)) {}
    std::shared_ptr<net::URLSession> session_;
    ImageCache cache_;
};

} // namespace platform::imagecache
