#pragma once
// Loading a URL's image into an image view or a button through the shared downloader.
// Each view (and each button state) has one slot: a new request cancels the pending one,
// so a later request on the same view wins and an old download never writes its image.
// An image view records the URL asked for (ImageView::requestedImageURL), none for an absent
// one. An absent URL cancels the pending request and shows the placeholder. On failure or
// "neither" the view keeps what it shows. Main thread only; completions run on the main
// queue after the image is set.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/vendor/imagecache/ImageDownloader.hpp"

namespace platform::imagecache {

void setImage(const std::shared_ptr<ui::ImageView>& view, std::optional<Url> url,
              std::shared_ptr<ui::Image> placeholder = nullptr, DownloadCompletion completion = {});
void setImage(const std::shared_ptr<ui::Button>& button, std::optional<Url> url, ui::ControlState state,
              std::shared_ptr<ui::Image> placeholder = nullptr, DownloadCompletion completion = {});
// Cancels the view's pending request (every state of a button).
void cancelImageLoad(const ui::View& view);
// The view's current (possibly finished) token; null when none.
std::shared_ptr<ImageDownloadToken> currentToken(const ui::View& view,
                                                 ui::ControlState state = ui::ControlState::normal());

} // namespace platform::imagecache
