#pragma once
// One icon image of the catalogue, by its asset name ("<folder>/<variant>"). The images come
// from the component bundle; a missing bundle stops the program at the first lookup.
#include <memory>
#include <string>

#include "platform/ui/Image.hpp"

namespace plume {

struct PlumeImageAssetType {
    std::string name;

    explicit PlumeImageAssetType(std::string name) : name(std::move(name)) {}

    // The image of that name, in the mode its asset sets; none when the bundle lacks it.
    std::shared_ptr<platform::ui::Image> imageOrNil() const;
    // The image; a missing one stops the program with "Unable to load image named <name>.".
    std::shared_ptr<platform::ui::Image> image() const;
    // The image always drawn in its own colours; stops like image().
    std::shared_ptr<platform::ui::Image> originalImage() const;
};

// The platform image of an asset; none when the bundle lacks it.
std::shared_ptr<platform::ui::Image> imageWithAsset(const PlumeImageAssetType& asset);

} // namespace plume
