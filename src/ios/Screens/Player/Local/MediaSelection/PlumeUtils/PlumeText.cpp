/*
 * Renders styled text in two steps: look() turns a style name and text size into a font, kerning
 * and line height, and body() records these as modifiers on a plain text node. body() works the
 * look out again at each call and stores nothing.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

#include "design-components/src/VelkFontLoader/PlumeContentSize.hpp"

namespace tovix {

using namespace platform::declarative;

namespace {
constexpr double fallbackPointSize = 18;
}

PlumeTextLook PlumeText::look(const std::optional<plume::PlumeFontTable>& table,
                              platform::ui::ContentSizeCategory sizeCategory,
                              const plume::PlumeTextStyleName& styleName) {
    const plume::PlumeTextStyle* style = nullptr;
    if (table) {
        if (auto entry = table->find(plume::plumeContentSize(sizeCategory)); entry != table->end()) {
            if (auto found = entry->second.find(styleName); found != entry->second.end()) {
                style = &found->second;
            }
        }
    }
    if (!style) {
        // Line height 0 makes the spacing negative: for a font with a natural height of 21 it is
        // -21, and the vertical inset -10.5.
        return {platform::ui::Font::systemFont(fallbackPointSize), std::nullopt, 0};
    }
    return {style->VelkFont(), style->attributes.letterSpacing, style->attributes.lineHeight};
}

Node PlumeText::body(Context& context) const {
    auto resolved = look(plume::FontTableGenerator::table(), context.environment().sizeCategory, styleName);
    auto node = Verbatim(text);
    node.styleName = std::string(styleName.value());
    node.record("font", {{"name", platform::AnyValue(resolved.font.fontName())},
                         {"size", platform::AnyValue(resolved.font.pointSize())},
                         {"style", platform::AnyValue(std::string(styleName.value()))}});
    if (resolved.kerning) {
        node.record("kerning", {{"value", platform::AnyValue(*resolved.kerning)}});
    }
    if (drawUnderline) {
        // No colour of its own: the text's.
        node.record("underline", {{"color", platform::AnyValue()}});
    }
    node.record("lineSpacing", {{"value", platform::AnyValue(resolved.lineSpacing())}});
    // Half the extra goes on each side: line height 24 on a natural 20 gives spacing 4, and 2
    // above and 2 below.
    node.padding(resolved.verticalInset(), Edge::vertical);
    return node;
}

} // namespace tovix
