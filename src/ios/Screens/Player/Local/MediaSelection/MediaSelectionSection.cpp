/*
 * Lays out a section as heading, divider and a column of option buttons, and links each button's
 * tap to the section's callback. The button reports only that it was tapped; the closure made here
 * adds which entry it was.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSection.hpp"

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButton.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;

Node MediaSelectionSection::body(Context&) const {
    auto title = embed(PlumeText(viewModel->title(), plume::PlumeTextStyleName::headlineSmall));
    title.foregroundColor(declarativeColor(plume::colorWithNetHex(0xFAFAFA)))
        .accessibilityAddTraits(platform::ui::AccessibilityTraits::header())
        .padding(0, Edge::top)
        .padding(20, Edge::leading)
        .padding(13, Edge::bottom)
        .padding(24, Edge::trailing);

    auto divider = Rectangle();
    // Only the height is fixed, at 1; the width is left open so the line can stretch across the
    // section.
    divider.fill(declarativeColor(plume::colorWithNetHex(0x828282))).frame(std::nullopt, 1);

    std::vector<Node> buttons;
    for (const auto& item : viewModel->items()) {
        auto select = didSelectMediaOptionAction;
        // The closure shares ownership of the entry, so the state it passes on is there even if
        // the section's list has since been replaced. An empty callback makes the tap a no-op
        // here.
        buttons.push_back(embed(MediaSelectionButton{item,
                                                     [select, item] {
                                                         if (select) {
                                                             select(item->state());
                                                         }
                                                     }})
                              .identified(item->viewId().uuidString()));
    }
    auto list = VStack(std::move(buttons), "leading");
    list.padding(13, Edge::top);

    return VStack({std::move(title), std::move(divider), std::move(list)}, "leading");
}

} // namespace tovix
