#pragma once
// The process-wide image downloader installed for a scope; the one from before comes back.
#include <memory>

#include "platform/vendor/imagecache/ImageDownloader.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::imagecache::tests {

using ScopedImageDownloader = ::testing::ScopedValue<std::shared_ptr<ImageDownloader>>;

inline ScopedImageDownloader scopedImageDownloader(std::shared_ptr<ImageDownloader> downloader) {
    return {ImageDownloader::installed, ImageDownloader::setShared, std::move(downloader)};
}

} // namespace platform::imagecache::tests
