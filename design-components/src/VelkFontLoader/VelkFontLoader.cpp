/*
 * Finds a brand face by PostScript name and, on a miss, registers its file from a bundle and looks
 * again. Both font overloads follow that path, and scaledFont builds on the first.
 */
#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"

#include <string>

#include "design-components/src/VelkFontLoader/BundleError.hpp"
#include "design-components/src/VelkFontLoader/VelkFontLoaderBundle.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/FontRegistry.hpp"

namespace plume {

std::optional<platform::ui::Font> VelkFontLoader::font(VelkFontName withName, double andSize) {
    auto postScriptName = platform::rawValue(withName);
    if (auto found = platform::ui::Font::named(postScriptName, andSize))
        return found;
    // Only a miss gets here, so a face already registered never needs the bundle, whose absence
    // would stop the program.
    return font(withName, andSize, *VelkFontLoaderBundle::module());
}

std::optional<platform::ui::Font> VelkFontLoader::font(VelkFontName withName, double andSize,
                                                       const platform::bundle::Bundle& bundle) {
    auto postScriptName = platform::rawValue(withName);
    if (auto found = platform::ui::Font::named(postScriptName, andSize))
        return found;
    auto bytes = data(bundle, std::string(fontFileName(withName)), "Assets/Fonts");
    // A file that cannot be read ends in nothing, and PlumeTextStyle::VelkFont then falls back to
    // the system font.
    if (!bytes)
        return std::nullopt;
    // A refusal (already registered by a concurrent call, a bad file) is decided by the lookup below.
    (void)platform::ui::FontRegistry::registerFont(bytes.value());
    return platform::ui::Font::named(postScriptName, andSize);
}

std::optional<platform::ui::Font> VelkFontLoader::scaledFont(VelkFontName name, double size) {
    // The face is fetched at the unscaled size, and scaling is applied to the result.
    auto base = font(name, size);
    if (!base)
        return std::nullopt;
    return platform::ui::FontMetrics().scaledFont(*base);
}

} // namespace plume
