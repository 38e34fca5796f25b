/*
 * Puts a main-thread check in front of each lookup and change of the image map, which therefore
 * needs no lock; entries stay until they are removed, as nothing here evicts them.
 */
#include "platform/vendor/imagecache/ImageCache.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::imagecache {

std::shared_ptr<ui::Image> ImageCache::image(const Url& url) const {
    ui::requireMainThread("ImageCache", "image");
    auto found = images_.find(url.absoluteString());
    return found == images_.end() ? nullptr : found->second;
}

void ImageCache::store(const Url& url, std::shared_ptr<ui::Image> image) {
    ui::requireMainThread("ImageCache", "store");
    // A null image is ignored and leaves an earlier entry in place, so a null from image() means a
    // miss.
    if (image) {
        images_[url.absoluteString()] = std::move(image);
    }
}

void ImageCache::remove(const Url& url) {
    ui::requireMainThread("ImageCache", "remove");
    images_.erase(url.absoluteString());
}

void ImageCache::removeAll() {
    ui::requireMainThread("ImageCache", "removeAll");
    images_.clear();
}

} // namespace platform::imagecache
