#pragma once
// The two decision tables of the custom events: the "homescreen" value of a sub-profile
// (its adulthood, audience segments and parental filter) and the "nav_button" value of a
// main-menu destination. First matching row wins.
#include <optional>

#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/shared/Core/VelkParentalFilterType.hpp"
#include "src/shared/Subprofiles/SubprofileEligibility.hpp"
#include "src/shared/Subprofiles/SubprofilesError.hpp"

namespace tovix {

// Adults: adultSubprofile. Children: their first trending segment (wimbit, pre-school,
// upper primary before lower primary), else their filter's channel; all channels: none.
std::optional<UEParametersValues>
ueHomeScreenParametersValues(const SubprofileUserWithSegment& activeSubprofileWithSegment,
                             VelkParentalFilterType parentalFilterType);

// Adults: none. Children: home gives the homescreen value; the two children's channels,
// the watchlist and the viewing history their own values; everything else none.
std::optional<UEParametersValues>
navButtonUEForActiveSubprofile(const SubprofileLinkDestination& screenType,
                               const SubprofileUserWithSegment& activeSubprofileWithSegment,
                               VelkParentalFilterType parentalFilterType);

} // namespace tovix
