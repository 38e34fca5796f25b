/*
 * Builds font values in two ways: a lookup copies name, weight and metrics from a registered face,
 * while a system font is put together from its weight alone, without the registry.
 */
#include "platform/ui/Font.hpp"

#include "platform/ui/FontRegistry.hpp"

namespace platform::ui {

namespace {

const char* weightName(FontWeight w) {
    switch (w) {
    case FontWeight::ultraLight:
        return "Ultralight";
    case FontWeight::thin:
        return "Thin";
    case FontWeight::light:
        return "Light";
    case FontWeight::regular:
        return "Regular";
    case FontWeight::medium:
        return "Medium";
    case FontWeight::semibold:
        return "Semibold";
    case FontWeight::bold:
        return "Bold";
    case FontWeight::heavy:
        return "Heavy";
    case FontWeight::black:
        return "Black";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Regular";
}

} // namespace

std::optional<Font> Font::named(std::string_view postScriptName, double size) {
    auto face = FontRegistry::face(postScriptName);
    if (!face)
        return std::nullopt;
    // The false marks a registered face, so isSystemFont() tells it from systemFont's result.
    return Font(face->postScriptName, size, face->weight, false, face->metrics);
}

Font Font::systemFont(double size, FontWeight weight) {
    return Font(std::string(".SFUI-") + weightName(weight), size, weight, true, systemFaceMetrics());
}

} // namespace platform::ui
