#pragma once
// Fonts of the brand faces. A face not yet known to the font registry is read from the font
// module's bundle and registered on the first request that misses; once registered the file
// is never read again. Nothing is cached or logged here. Any thread.
#include <optional>

#include "design-components/src/VelkFontLoader/VelkFontName.hpp"
#include "platform/bundle/Bundle.hpp"
#include "platform/ui/Font.hpp"

namespace plume {

class VelkFontLoader {
public:
    // The face at size, from the module's bundle; none when it cannot be had.
    static std::optional<platform::ui::Font> font(VelkFontName withName, double andSize);
    // The same, the file read from bundle.
    static std::optional<platform::ui::Font> font(VelkFontName withName, double andSize,
                                                  const platform::bundle::Bundle& bundle);
    // The font scaled by the default text-size metrics at the current traits (main thread).
    static std::optional<platform::ui::Font> scaledFont(VelkFontName name, double size);
};

} // namespace plume
