/*
 * Loads images by asset name from the component module's bundle. A caller picks how a missing
 * image is handled: imageOrNil() returns an empty pointer, while image() stops the program, and so
 * does originalImage(), which builds on it.
 */
#include "design-components/src/common/Assests/PlumeImageAssetType.hpp"

#include "design-components/src/common/Assests/PlumeComponentsBundle.hpp"
#include "platform/core/Fatal.hpp"

namespace plume {

namespace {
std::shared_ptr<platform::bundle::Bundle> componentsBundle() {
    return PlumeComponentsBundle::module();
}
} // namespace

std::shared_ptr<platform::ui::Image> PlumeImageAssetType::imageOrNil() const {
    return platform::ui::Image::named(name, componentsBundle());
}

std::shared_ptr<platform::ui::Image> PlumeImageAssetType::image() const {
    auto found = imageOrNil();
    if (!found)
        platform::fatal("Unable to load image named " + name + ".");
    return found;
}

std::shared_ptr<platform::ui::Image> PlumeImageAssetType::originalImage() const {
    // The result needs no null check, because image() does not return an empty pointer.
    return image()->withRenderingMode(platform::ui::ImageRenderingMode::alwaysOriginal);
}

// The same lookup as imageOrNil(), so a missing image does not stop the program here.
std::shared_ptr<platform::ui::Image> imageWithAsset(const PlumeImageAssetType& asset) {
    return platform::ui::Image::named(asset.name, componentsBundle());
}

} // namespace plume
