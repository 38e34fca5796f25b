/*
 * Holds one loader slot for the whole program and forwards image requests to whatever sits in it.
 */
#include "design-components/src/common/RemoteImageLoading.hpp"

#include "platform/ui/MainThread.hpp"

namespace plume {

namespace {
std::shared_ptr<RemoteImageLoading>& installed() {
    static std::shared_ptr<RemoteImageLoading> loader;
    return loader;
}
} // namespace

void setRemoteImageLoading(std::shared_ptr<RemoteImageLoading> loader) {
    platform::ui::requireMainThread("RemoteImageLoading", "setRemoteImageLoading");
    installed() = std::move(loader);
}

void setImage(const std::shared_ptr<platform::ui::ImageView>& imageView, const platform::Url& from) {
    platform::ui::requireMainThread("ImageView", "setImage(from:)");
    // The local copy keeps the loader alive through the call, even if loadImage() installs another
    // one meanwhile.
    if (auto loader = installed())
        loader->loadImage(from, imageView);
}

} // namespace plume
