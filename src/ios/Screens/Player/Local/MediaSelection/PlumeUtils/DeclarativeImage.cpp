/*
 * Makes a resizable image node from a design asset, with a placeholder symbol when the asset has
 * no image.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeImage.hpp"

#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DevelopmentCheck.hpp"

namespace tovix {

using namespace platform::declarative;

Node declarativeImage(const plume::PlumeImageAssetType& asset) {
    Node image;
    if (asset.imageOrNil()) {
        image = Image(asset.name);
    } else {
        developmentCheckFailure(missingPlumeImageMessage);
        image = Image(missingPlumeImageSymbol);
        image.record("systemImage");
    }
    // Template rendering uses only the image's shape, so the caller's foreground colour tints it.
    image.resizable().renderingMode("template");
    return image;
}

} // namespace tovix
