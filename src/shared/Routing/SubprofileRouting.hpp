#pragma once
// The sub-profile manager cannot link routing: routing hands it a link resolver built on
// resolveLinkToScreenType, and turns its landing screen into a screen type.
#include <memory>

#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Subprofiles/SubprofileEligibility.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

// The destination kind of a screen type: home (any home page), the two tabs of the watch page,
// channel, player and show with their ids, search; anything else is other, a page of lists or a
// screen of the app's own. The resolver below, the main menu's custom-event values and the
// child's gate in routing read it. Every case is named: a new screen type must decide.
SubprofileLinkDestination subprofileLinkDestination(const VelkScreenType& screenType);

// Resolves with the given resolver (none: one with the shared configuration), remapping
// allowed, as the eligibility check does for a link path.
SubprofileLinkResolver
makeSubprofileLinkResolver(std::shared_ptr<const VelkScreenTypeResolver> resolver = nullptr);

VelkScreenType toScreenType(const SubprofileLandingScreen& landing);

} // namespace tovix
