/*
 * Works out what a filter row shows from its state alone: the type gives title and icon, the kind
 * gives checkbox and tint, and the spoken label joins both. Nothing is cached, so the label
 * follows the configuration at each call.
 */
#include "src/ios/Screens/Search/Filter/VelkSearchFilterButtonViewModel.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"

namespace tovix {

// The namespace is needed: inside the struct the member of the same name hides the free function.
std::string VelkSearchFilterButtonViewModel::State::displayTitle() const { return tovix::displayTitle(type); }

const plume::PlumeImageAssetType& VelkSearchFilterButtonViewModel::State::filterImage() const {
    return filterTypeImage(type);
}

const plume::PlumeImageAssetType& VelkSearchFilterButtonViewModel::State::selectedImage() const {
    return isSelected() ? plume::PlumeImageAsset::CheckboxSelected::_24() : plume::PlumeImageAsset::Checkbox::_24();
}

platform::ui::Color VelkSearchFilterButtonViewModel::State::selectedTintColor() const {
    using plume::PlumePalette;
    return isSelected() ? PlumePalette::Brand::Tovix(PlumePalette::Brand::Tovix::primary).color()
                        : PlumePalette(PlumePalette::white).color();
}

// An unchosen closed captions row reads "Not Selected, Closed Captions, 1 of 1" while audio
// description is disabled.
platform::declarative::LocalizedText VelkSearchFilterButtonViewModel::State::accessibilityLabel() const {
    // The whole label is the key: without an entry it shows as written.
    return platform::declarative::LocalizedText{(isSelected() ? "Selected, " : "Not Selected, ") +
                                                    tovix::accessibilityLabel(type),
                                                {}};
}

} // namespace tovix
