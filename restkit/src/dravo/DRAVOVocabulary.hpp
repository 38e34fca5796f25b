#pragma once
// The audience-segment and badge ids this version knows; any other id is dropped on reading.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class DRAVOActiveAudiences {
    tovixGenreFavourite180DTumbo,
    trendingWimbit,
    trendingPreSchool,
    trendingLowerPrimary,
    trendingUpperPrimary,
};
VELK_RAW_VALUES(DRAVOActiveAudiences, {DRAVOActiveAudiences::tovixGenreFavourite180DTumbo, "velk_main_127"},
                {DRAVOActiveAudiences::trendingWimbit, "velk_main_264"},
                {DRAVOActiveAudiences::trendingPreSchool, "velk_main_265"},
                {DRAVOActiveAudiences::trendingLowerPrimary, "velk_main_266"},
                {DRAVOActiveAudiences::trendingUpperPrimary, "velk_main_267"});

// The badge id is a text, not a number.
enum class DRAVOActiveBadges { iOSUser };
VELK_RAW_VALUES(DRAVOActiveBadges, {DRAVOActiveBadges::iOSUser, "7832"});

} // namespace restkit
