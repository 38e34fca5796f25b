#pragma once
// The search filter kinds: their search facet, title, spoken label and icon. The spoken label of
// closed captions counts its place in the sheet's list, which holds audio description only while
// the configuration enables it: the flag is read afresh at every access. Main thread only.
#include <string>

#include "design-components/src/common/Assests/PlumeImageAssetType.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"

namespace tovix {

enum class SearchFilterType { closedCaptions, audioDescription };

const VelkAlgoliaSearchFacet& filterFacet(SearchFilterType type);
std::string displayTitle(SearchFilterType type);
// The filter's row key on the filter sheet ("closed-captions", "audio-description").
std::string elementKey(SearchFilterType type);
std::string accessibilityLabel(SearchFilterType type);
const plume::PlumeImageAssetType& filterTypeImage(SearchFilterType type);

} // namespace tovix
