#include "src/ios/Screens/Player/Local/Classification/ClassificationBadge.hpp"

#include "platform/bundle/Bundle.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

namespace {
// The app package's image of the asset in its own colours, as a new image of its bitmap; none
// when the package has no such image or it has no bitmap.
std::shared_ptr<platform::ui::Image> packageImage(VelkImageAsset asset) {
    auto found =
        platform::ui::Image::named(std::string(platform::rawValue(asset)), platform::bundle::Bundle::main());
    if (!found || !found->bitmap()) {
        return nullptr;
    }
    return platform::ui::Image::create(*found->bitmap(), found->scale(),
                                       platform::ui::ImageRenderingMode::alwaysOriginal);
}
} // namespace

std::optional<ClassificationBadge> classificationBadge(const std::string& code) {
    auto type = platform::fromRawValue<VelkClassificationType>(code);
    if (!type) {
        return std::nullopt;
    }
    auto asset = iconImageAsset(*type);
    auto image = packageImage(asset);
    if (!image) {
        return std::nullopt;
    }
    return ClassificationBadge{std::string(platform::rawValue(asset)), std::move(image)};
}

} // namespace tovix
