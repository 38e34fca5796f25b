/*
 * Translates between routing's screen types and the plain values the sub-profile code works with.
 * In one direction a link path is resolved to a screen type and then reduced to a destination with
 * a kind, ids and flags; in the other a landing screen becomes a screen type that can be routed.
 * The functions keep no state, apart from the resolver held by the returned closure.
 */
#include "src/shared/Routing/SubprofileRouting.hpp"

#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

namespace {
// Overrides nothing, so its answers are those of the base class.
class SharedConfigResolver final : public VelkScreenTypeResolver {};
} // namespace

SubprofileLinkDestination subprofileLinkDestination(const VelkScreenType& screenType) {
    // Each branch sets only what applies to its screen; the remaining fields keep the defaults of
    // the destination type.
    SubprofileLinkDestination destination;
    using K = SubprofileLinkDestination::Kind;
    // No default: a new screen type must say what it is to a child's gate.
    switch (screenType.kind()) {
    case VelkScreenType::Case::home:
        destination.kind = K::home;
        break;
    case VelkScreenType::Case::watchlist:
        // Viewing history is the one watchlist type with a kind of its own; any other type counts
        // as the watchlist. The dereference relies on the case label: asWatchlist() is read only
        // for a watchlist screen.
        destination.kind =
            *screenType.asWatchlist() == VelkWatchListType::viewingHistory ? K::viewingHistory : K::watchlist;
        break;
    case VelkScreenType::Case::channel:
        destination.kind = K::channel;
        destination.id = screenType.asId()->id;
        break;
    case VelkScreenType::Case::player:
        destination.kind = K::player;
        destination.id = screenType.asPlayer()->houseNumber;
        break;
    case VelkScreenType::Case::search:
        destination.kind = K::search;
        break;
    case VelkScreenType::Case::show:
        destination.kind = K::show;
        // The kind is show even when there are no ids to be had. A reader has to look at
        // hasShowIds before it uses showId, series or videoId.
        if (auto ids = screenType.toShowSeriesVideoIds()) {
            destination.hasShowIds = true;
            destination.showId = ids->show;
            destination.series = ids->series;
            destination.videoId = ids->videoId;
        }
        break;
    case VelkScreenType::Case::category:
    case VelkScreenType::Case::collection:
    case VelkScreenType::Case::showIndexAZ:
    case VelkScreenType::Case::continueWatching:
        // These pages keep the default kind and are told apart by this flag alone, as the app's
        // own screens below are by appScreen.
        destination.listsPage = true;
        break;
    case VelkScreenType::Case::support:
    case VelkScreenType::Case::signUpPrompt:
    case VelkScreenType::Case::webExternal:
    case VelkScreenType::Case::subprofileWhosWatching:
    case VelkScreenType::Case::subprofileNameInput:
    case VelkScreenType::Case::subprofileAvatarList:
    case VelkScreenType::Case::subprofileEdit:
    case VelkScreenType::Case::subprofileViewingHistory:
    case VelkScreenType::Case::subprofileYOBInput:
    case VelkScreenType::Case::subprofileChannelFilter:
    case VelkScreenType::Case::splash:
    case VelkScreenType::Case::settings:
    case VelkScreenType::Case::velkApps:
    case VelkScreenType::Case::loginUplift:
        destination.appScreen = true;
        break;
    }
    return destination;
}

SubprofileLinkResolver makeSubprofileLinkResolver(std::shared_ptr<const VelkScreenTypeResolver> resolver) {
    // Replaced before the capture, so the closure does not have to check for null. It shares
    // ownership of the resolver, which therefore lives as long as the returned function or a copy
    // of it.
    if (!resolver)
        resolver = std::make_shared<SharedConfigResolver>();
    return [resolver](const std::string& linkPath) -> std::optional<SubprofileLinkDestination> {
        auto screenType = resolver->resolveLinkToScreenType(VelkLink(linkPath));
        // No value means the path led to no screen. That is different from a destination of the
        // default kind, which stands for a screen that was found.
        if (!screenType)
            return std::nullopt;
        return subprofileLinkDestination(*screenType);
    };
}

VelkScreenType toScreenType(const SubprofileLandingScreen& landing) {
    // Any kind other than channel becomes home, with the landing screen's category and
    // recommendations module passed along.
    if (landing.kind == SubprofileLandingScreen::Kind::channel)
        return VelkScreenType::channel(landing.channelId);
    return VelkScreenType::home(landing.homeCategory, landing.homeRecsModuleId);
}

} // namespace tovix
