#pragma once
// Loading a remote image into an image view. The image download and cache library is not part
// of this system yet: this is the least of it the component module needs, an interface the
// program installs once; with none installed a request does nothing. Main thread only.
#include <memory>

#include "platform/core/Url.hpp"
#include "platform/ui/ImageView.hpp"

namespace plume {

class RemoteImageLoading {
public:
    virtual ~RemoteImageLoading() = default;
    // Loads url into imageView, with no placeholder and no completion; loading, caching and
    // failures are the loader's.
    virtual void loadImage(const platform::Url& url,
                           const std::shared_ptr<platform::ui::ImageView>& imageView) = 0;
};

void setRemoteImageLoading(std::shared_ptr<RemoteImageLoading> loader);

// The image at url into imageView, through the installed loader.
void setImage(const std::shared_ptr<platform::ui::ImageView>& imageView, const platform::Url& from);

} // namespace plume
