/*
 * Turns a code into a badge in two steps that can fail, code to enum case and asset to image;
 * either failure ends in nullopt, so a returned badge comes with a loaded image.
 */
#include "src/ios/Screens/Player/Local/Classification/ClassificationBadge.hpp"

#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

std::optional<ClassificationBadge> classificationBadge(const std::string& code) {
    auto type = platform::fromRawValue<VelkClassificationType>(code);
    if (!type) {
        return std::nullopt;
    }
    auto asset = iconImageAsset(*type);
    // The image's own colours: the default rendering mode.
    auto image = UIImage::withAsset(asset);
    if (!image) {
        return std::nullopt;
    }
    return ClassificationBadge{std::string(platform::rawValue(asset)), std::move(image)};
}

} // namespace tovix
