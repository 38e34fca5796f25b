/*
 * Turns a path into an image and ties image views to the downloads that fill them. The path-level
 * load settles nil, icon and bundle paths at once and returns a token only for web URLs. The
 * view-level load cancels the view's old token, records the requested address, runs the path-level
 * load and files the new token in a table keyed by the view's address. Cancelling and token lookup
 * read that same table, which has no lock and relies on the main thread.
 */
#include "src/ios/Extensions/UIImageLoading.hpp"

#include <algorithm>
#include <iostream>
#include <map>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

using platform::ui::Image;
using platform::ui::ImageView;

namespace {

LoadImageResult failure(std::string message) {
    return LoadImageResult::failure(VelkImageError::loadImageError(std::move(message)));
}

// Text that does not parse, or parses without a scheme, counts as a local name. The scheme is
// compared exactly as the parser returns it; no case folding happens here.
bool isWebURL(const std::string& path, const VelkConfig& config) {
    const auto url = platform::Url::parse(path);
    if (!url)
        return false;
    const auto scheme = url->scheme();
    if (!scheme)
        return false;
    const auto schemes = config.webSchemes();
    return std::find(schemes.begin(), schemes.end(), *scheme) != schemes.end();
}

// The per-view slot under imageDownloadKey: a strong hold on the view's current token. An entry
// whose view is gone (its address maybe reused) is dropped when the table is next touched.
struct DownloadSlot {
    // Weak, so the table does not keep a view alive; expiry shows that the raw key no longer
    // stands for this view.
    std::weak_ptr<const ImageView> view;
    std::shared_ptr<ImageDownloadToken> token;
};
// Built on first use and shared by every function below.
std::map<const ImageView*, DownloadSlot>& imageDownloadKey() {
    static std::map<const ImageView*, DownloadSlot> slots;
    return slots;
}
void pruneSlots() {
    auto& slots = imageDownloadKey();
    // erase hands back the following entry, so the iterator is stepped only when nothing was
    // removed.
    for (auto it = slots.begin(); it != slots.end();)
        it = it->second.view.expired() ? slots.erase(it) : std::next(it);
}
// A new view can be allocated at a dead view's address and so find its entry; the expiry test
// keeps it from getting that view's token. The pointer holds until the entry is erased.
DownloadSlot* slotOf(const ImageView& view) {
    auto& slots = imageDownloadKey();
    auto it = slots.find(&view);
    if (it == slots.end() || it->second.view.expired())
        return nullptr;
    return &it->second;
}

} // namespace

namespace UIImage {

// Tries web URL, icon and bundle image in that order, so an icon hides a bundle image of the same
// name. The completion must hold a function, as it is called without a test.
std::shared_ptr<ImageDownloadToken> loadImagePath(const std::optional<std::string>& path,
                                                  const std::shared_ptr<const VelkConfig>& velkConfig,
                                                  const LoadImageCompletion& completion) {
    platform::ui::requireMainThread("UIImage", "loadImagePath");
    if (!path) {
        completion(failure(VelkImageError::pathWasNil));
        return nullptr;
    }
    // Settled before isWebURL, which takes the configuration by reference.
    const std::shared_ptr<const VelkConfig> config = velkConfig ? velkConfig : VelkConfig::shared();
    if (isWebURL(*path, *config)) {
        // Dereferenced without a test because isWebURL has just parsed the same text successfully.
        auto url = *platform::Url::parse(*path);
        return platform::imagecache::ImageDownloader::shared()->download(
            url, [completion](std::shared_ptr<Image> image, std::optional<platform::Error> error) {
                if (image)
                    completion(LoadImageResult::success(std::move(image)));
                else if (error)
                    completion(failure(error->localizedDescription()));
            });
    }
    if (auto icon = plume::PlumeImageAsset::getImage(*path).imageOrNil()) {
        completion(LoadImageResult::success(std::move(icon)));
        return nullptr;
    }
    if (auto image = Image::named(*path)) {
        completion(LoadImageResult::success(std::move(image)));
        return nullptr;
    }
    completion(failure(VelkImageError::unableToLoad(*path)));
    return nullptr;
}

std::shared_ptr<ImageDownloadToken> loadImagePath(const std::optional<std::string>& path,
                                                  const LoadImageCompletion& completion) {
    return loadImagePath(path, nullptr, completion);
}

void cancelImageDownload(const std::shared_ptr<ImageDownloadToken>& with) {
    if (with)
        with->cancel();
}

} // namespace UIImage

void loadImagePath(const std::shared_ptr<ImageView>& imageView, const std::string& path,
                   const std::optional<platform::ui::Color>& tintColor, bool animated,
                   const LoadImageCompletion& completion) {
    platform::ui::requireMainThread("UIImageView", "loadImagePath");
    // The old download is cancelled before the new load starts, so that a late result cannot
    // replace the newer image.
    cancelImageLoad(*imageView);
    // What the view is asked to show from now on, while the previous image still shows; a
    // path that is no address (an icon) has none.
    std::optional<platform::Url> address;
    if (isWebURL(path, *VelkConfig::shared()))
        address = platform::Url::parse(path);
    imageView->setRequestedImageURL(std::move(address));
    // For an icon, a bundle image or a failure this callback runs inside the call, before the slot
    // below is written.
    auto token = UIImage::loadImagePath(
        path, VelkConfig::shared(),
        [imageView, tintColor, animated, completion](const LoadImageResult& result) {
            if (result.isFailure()) {
                std::cerr << result.error().localizedDescription() << '\n';
            } else {
                const auto image = result.value();
                if (animated) {
                    platform::ui::ViewAnimation::transition(
                        imageView, 0.3, {platform::ui::AnimationOptions::transitionCrossDissolve},
                        [&] { imageView->setImage(image); });
                } else {
                    imageView->setImage(image);
                }
                if (tintColor)
                    imageView->setTintColor(*tintColor);
            }
            if (completion)
                completion(result);
        });
    // A load without a download leaves the slot empty: the old token is cancelled already.
    pruneSlots();
    // Creates the entry on a view's first load and reuses it afterwards; a null token overwrites
    // the cancelled one.
    auto& slot = imageDownloadKey()[imageView.get()];
    slot.view = imageView;
    slot.token = std::move(token);
}

// The token is cancelled but left in the slot, so imageDownloadToken still returns it.
void cancelImageLoad(const ImageView& imageView) {
    if (auto* slot = slotOf(imageView))
        UIImage::cancelImageDownload(slot->token);
}

std::shared_ptr<ImageDownloadToken> imageDownloadToken(const ImageView& imageView) {
    const auto* slot = slotOf(imageView);
    return slot ? slot->token : nullptr;
}

} // namespace tovix
