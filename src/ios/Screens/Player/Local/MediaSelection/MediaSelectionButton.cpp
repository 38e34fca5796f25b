/*
 * Draws one picker option as a button and holds the one piece of view state it needs, a flag that
 * mutes the spoken label. The look and the label are worked out from the entry at each render. A
 * tap may set the flag and then calls the owner's action, which leads to the model.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButton.hpp"

#include <string>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeImage.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;
using platform::ui::AccessibilityTraits;

// Builds the label from a format and its arguments: an unselected "French" at index 3 of 3 gives
// "Not Selected, French, 3 of 3". The casts match the indexes to %lld.
LocalizedText MediaSelectionButton::accessibilityLabel(const MediaSelectionButtonViewModel& model,
                                                       bool shouldDisableVoiceOver) {
    if (shouldDisableVoiceOver) {
        return LocalizedText::verbatim("");
    }
    return LocalizedText{
        model.buttonIsSelected() ? "Selected, %@, %lld of %lld" : "Not Selected, %@, %lld of %lld",
        {model.displayTitle(), static_cast<long long>(model.index()), static_cast<long long>(model.total())}};
}

Node MediaSelectionButton::body(Context& context) const {
    // Lives with the button's identity, so a replacement button speaks again.
    auto shouldDisableVoiceOver = context.state("shouldDisableVoiceOver", false);
    auto primary = declarativeColor(
        plume::PlumePalette::Brand::Tovix(plume::PlumePalette::Brand::Tovix::primary).color());
    Node label;
    if (viewModel->buttonIsSelected()) {
        auto tick = declarativeImage(plume::PlumeImageAsset::Tick::_24());
        // Without its image trait the tick is not announced as a picture beside the title.
        tick.foregroundColor(primary).frame(17, 17).accessibilityRemoveTraits(AccessibilityTraits::image());
        label = HStack({ZStack({std::move(tick)}).frame(44, 38).contentShape("rectangle"),
                        embed(PlumeText(viewModel->displayTitle(), plume::PlumeTextStyleName::bodyBold))
                            .foregroundColor(primary)
                            .multilineTextAlignment("leading")
                            .accessibilityAddTraits(AccessibilityTraits::staticText())},
                       "center", 0);
    } else {
        label = embed(PlumeText(viewModel->displayTitle(), plume::PlumeTextStyleName::body));
        // The 44 leading inset equals the width of the tick's box, so titles line up whether or
        // not they are selected.
        label.foregroundColor(declarativeColor(plume::colorWithNetHex(0xFAFAFA)))
            .multilineTextAlignment("leading")
            .accessibilityAddTraits(AccessibilityTraits::staticText())
            .padding(44, Edge::leading);
    }
    // The tap handler runs after this body has returned, so it takes its own copies of the entry
    // and the action.
    auto model = viewModel;
    auto tapped = action;
    return Button(std::move(label),
                  [model, tapped, shouldDisableVoiceOver] {
                      // The owner rebuilds nothing for the selected option: its label stays.
                      if (!model->buttonIsSelected()) {
                          // Set before the action runs, so the flag is already in place when the
                          // owner responds to the tap.
                          shouldDisableVoiceOver.set(true);
                      }
                      if (tapped) {
                          tapped();
                      }
                  })
        // Known by its track's place in the section, whichever of them is chosen.
        .keyed("option-" + std::to_string(viewModel->index()))
        .accessibilityLabelText(accessibilityLabel(*viewModel, shouldDisableVoiceOver.get()));
}

} // namespace tovix
