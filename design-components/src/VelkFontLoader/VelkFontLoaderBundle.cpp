/*
 * Locates the font module's bundle, handing a folder fixed at build time to the platform's lookup.
 */
#include "design-components/src/VelkFontLoader/VelkFontLoaderBundle.hpp"

#include <string>

namespace plume {

namespace {
// Stands for the module's code when asking where its resources are.
struct BundleFinder {
    static std::optional<std::filesystem::path> resourceFolder() {
#ifdef VELK_FONTLOADER_RESOURCES_DIR
        return std::filesystem::path(VELK_FONTLOADER_RESOURCES_DIR);
#else
        // Without the macro no folder is recorded, and the lookup gets an empty optional.
        return std::nullopt;
#endif
    }
};
} // namespace

std::optional<std::filesystem::path> VelkFontLoaderBundle::libraryResources() {
    return BundleFinder::resourceFolder();
}

std::shared_ptr<platform::bundle::Bundle>
VelkFontLoaderBundle::module(std::optional<std::filesystem::path> folder) {
    // The fatal choice lets VelkFontLoader::font dereference the result without a null check.
    return platform::bundle::Bundle::module(std::string(bundleName), platform::bundle::MissingBundle::fatal,
                                            std::move(folder));
}

} // namespace plume
