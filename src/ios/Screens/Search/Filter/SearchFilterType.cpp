/*
 * Answers what each filter kind looks and reads like by testing for a single kind and giving the
 * other answer otherwise. A third kind would need its own branch in each function: four would take
 * it for audio description, accessibilityLabel for closed captions.
 */
#include "src/ios/Screens/Search/Filter/SearchFilterType.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

const VelkAlgoliaSearchFacet& filterFacet(SearchFilterType type) {
    return type == SearchFilterType::closedCaptions ? VelkAlgoliaSearchFacet::closedCaptions()
                                                    : VelkAlgoliaSearchFacet::audioDescription();
}

std::string displayTitle(SearchFilterType type) {
    return type == SearchFilterType::closedCaptions ? "Closed Captions" : "Audio Description";
}

std::string accessibilityLabel(SearchFilterType type) {
    if (type == SearchFilterType::audioDescription)
        return "Audio Description, 1 of 2";
    // Closed captions come last in the list, so position and total are equal: "2 of 2" with audio
    // description enabled, "1 of 1" without.
    const std::string count = VelkConfig::shared()->audioDescriptionEnabled() ? "2" : "1";
    return "Closed Captions, " + count + " of " + count;
}

const plume::PlumeImageAssetType& filterTypeImage(SearchFilterType type) {
    return type == SearchFilterType::closedCaptions ? plume::PlumeImageAsset::ClosedCaptions::_24()
                                                    : plume::PlumeImageAsset::Ad::_24();
}

std::string elementKey(SearchFilterType type) {
    return type == SearchFilterType::closedCaptions ? "closed-captions" : "audio-description";
}

} // namespace tovix
