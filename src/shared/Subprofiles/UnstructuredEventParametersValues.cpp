/*
 * Picks the value a custom event reports for a sub-profile's home screen or for a menu link. Both
 * functions decide from their arguments alone and keep no state. A child's home link is handed to
 * the home-screen function, so both report the same value for it.
 */
#include "src/shared/Subprofiles/UnstructuredEventParametersValues.hpp"

#include <algorithm>

#include "src/shared/Core/ChannelIDs.hpp"

namespace tovix {

namespace {
// Missing segments count as no audience, so a child whose segments failed to load falls through to
// its filter's value.
bool activeAudiencesContain(const SubprofileUserWithSegment& s, restkit::DRAVOActiveAudiences segment) {
    if (!s.segments)
        return false;
    const auto& a = s.segments->activeAudiences;
    return std::find(a.begin(), a.end(), segment) != a.end();
}
} // namespace

std::optional<UEParametersValues> ueHomeScreenParametersValues(const SubprofileUserWithSegment& s,
                                                               VelkParentalFilterType parentalFilterType) {
    using A = restkit::DRAVOActiveAudiences;
    if (!s.subprofile.isChild())
        return UEParametersValues::adultSubprofile;
    // The order settles overlaps: a child in both the pre-school and the lower primary audience
    // reports trendingPreSchool.
    if (activeAudiencesContain(s, A::trendingWimbit))
        return UEParametersValues::trendingWimbit;
    if (activeAudiencesContain(s, A::trendingPreSchool))
        return UEParametersValues::trendingPreSchool;
    if (activeAudiencesContain(s, A::trendingUpperPrimary))
        return UEParametersValues::trendingUpperPrimary;
    if (activeAudiencesContain(s, A::trendingLowerPrimary))
        return UEParametersValues::trendingLowerPrimary;
    // Reached only without a trending audience, so a zinnetOnly child in trendingWimbit still
    // reports trendingWimbit.
    switch (parentalFilterType) {
    case VelkParentalFilterType::zinnetOnly:
        return UEParametersValues::zinnetChannel;
    case VelkParentalFilterType::tumboOnly:
    // A filter with both channels reports the tumbo value; zinnet is reported only when it stands
    // alone.
    case VelkParentalFilterType::zinnetAndTumboOnly:
        return UEParametersValues::tumboChannel;
    case VelkParentalFilterType::allChannels:
        break;
    }
    return std::nullopt;
}

std::optional<UEParametersValues> navButtonUEForActiveSubprofile(const SubprofileLinkDestination& screenType,
                                                                 const SubprofileUserWithSegment& s,
                                                                 VelkParentalFilterType parentalFilterType) {
    // Unlike the home-screen function, which gives adults adultSubprofile, this gives them no
    // value, even for a home link.
    if (!s.subprofile.isChild())
        return std::nullopt;
    using Kind = SubprofileLinkDestination::Kind;
    switch (screenType.kind) {
    case Kind::home:
        return ueHomeScreenParametersValues(s, parentalFilterType);
    case Kind::channel:
        // Compares the link's own channel id and leaves the child's filter out of it: a zinnet
        // link reports zinnetChannel for a tumboOnly child too.
        if (screenType.id == platform::rawValue(ChannelIDs::zinnet))
            return UEParametersValues::zinnetChannel;
        if (screenType.id == platform::rawValue(ChannelIDs::tumbo))
            return UEParametersValues::tumboChannel;
        return std::nullopt;
    case Kind::viewingHistory:
        return UEParametersValues::viewingHistory;
    case Kind::watchlist:
        return UEParametersValues::watchlist;
    // Listed one by one instead of under a default, so a compiler can point out a new kind that
    // has no decision here.
    case Kind::player:
    case Kind::search:
    case Kind::show:
    case Kind::other:
        break;
    }
    return std::nullopt;
}

} // namespace tovix
