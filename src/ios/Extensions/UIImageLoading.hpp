#pragma once
// Loading an image by path: an absent path fails; an "http" or "https" URL (the
// configuration's web schemes, exact) downloads through the image library; any other path is a
// design-library icon name, then an image of the app's bundle, else it fails.
//
// Threads: main thread only. Every outcome without a download completes before the call
// returns, on the caller's thread; a download completes on the main queue, never when the
// library reports neither image nor error, and never once its token is cancelled.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/vendor/imagecache/ImageDownloader.hpp"
#include "src/ios/Extensions/VelkImageError.hpp"

namespace tovix {

class VelkConfig;

using LoadImageResult = platform::Result<std::shared_ptr<platform::ui::Image>, VelkImageError>;
using LoadImageCompletion = std::function<void(const LoadImageResult&)>;
using ImageDownloadToken = platform::imagecache::ImageDownloadToken;

namespace UIImage {

// The token exists only when a download started. A null configuration is VelkConfig::shared().
std::shared_ptr<ImageDownloadToken> loadImagePath(const std::optional<std::string>& path,
                                                  const std::shared_ptr<const VelkConfig>& velkConfig,
                                                  const LoadImageCompletion& completion);
std::shared_ptr<ImageDownloadToken> loadImagePath(const std::optional<std::string>& path,
                                                  const LoadImageCompletion& completion);
// Cancels the token when there is one.
void cancelImageDownload(const std::shared_ptr<ImageDownloadToken>& with);

} // namespace UIImage

// Cancels the view's current download, then loads the path with VelkConfig::shared(); the view
// records the address asked for (ImageView::requestedImageURL), none for a path that is no web
// URL. A failure is written to the debug console and leaves the view's image as it is; a success
// sets it (in a 0.3 s cross-dissolve when animated), then the tint when one is given. The
// caller's completion then gets the same result. The pending completion keeps the view alive
// until it runs.
void loadImagePath(const std::shared_ptr<platform::ui::ImageView>& imageView, const std::string& path,
                   const std::optional<platform::ui::Color>& tintColor, bool animated = false,
                   const LoadImageCompletion& completion = {});
// Cancels the view's current token (a finished one stays and cancelling it does nothing).
void cancelImageLoad(const platform::ui::ImageView& imageView);
// The token in the view's slot: the last download started through loadImagePath, finished or
// not; null when none was.
std::shared_ptr<ImageDownloadToken> imageDownloadToken(const platform::ui::ImageView& imageView);

} // namespace tovix
