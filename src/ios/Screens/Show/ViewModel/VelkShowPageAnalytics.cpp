// How the show page describes itself for its screen view, and the More Like This rail's
// impression context.
#include "platform/core/RawValue.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowPageViewModelProvider.hpp"
#include "src/shared/Core/AudioDescriptionAvailableType.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/CollectionItemAnalytics.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

std::optional<std::string> VelkShowPageViewModelProvider::pagePath() const {
    // Both a loaded show and its self link are needed; canonicalUrl() and uri() build on this
    // value, while href() reports the link untouched.
    const auto& show = model();
    if (!show || !show->selfHref())
        return std::nullopt;
    return dropLeadingSlash(*show->selfHref());
}

std::optional<std::string> VelkShowPageViewModelProvider::id() const {
    // id(), programId() and renderContextId() give one and the same value, so a change to
    // programId() changes all three.
    return programId();
}

std::optional<std::string> VelkShowPageViewModelProvider::contentType() const {
    return std::string("show");
}

std::optional<std::string> VelkShowPageViewModelProvider::gTitle() const {
    // The same title as programName(), which is none for an empty title as well as for a missing
    // one.
    return summaryShowTitle();
}

std::optional<std::string> VelkShowPageViewModelProvider::canonicalUrl() const {
    auto path = pagePath();
    if (!path)
        return std::nullopt;
    // The slash is added here because pagePath() has dropped the link's own. A base of "base" and
    // a link of "/shows/x" give "base/shows/x", not a double slash.
    return velkConfig()->analyticsBaseUri + "/" + *path;
}

std::optional<std::string> VelkShowPageViewModelProvider::uri() const {
    // The path is handed on even when it is none, so uriFormat settles what a page without a show
    // reports.
    return uriFormat(AnalyticsURISchemeType::tovix, pagePath());
}

std::optional<std::string> VelkShowPageViewModelProvider::programId() const {
    const auto& show = model();
    if (!show || !show->showId())
        return std::nullopt;
    // Analytics takes ids as text, so a show id of 1234 is reported as "1234". A show without an
    // id gives none, not "0".
    return std::to_string(*show->showId());
}

std::optional<std::string> VelkShowPageViewModelProvider::programName() const {
    return summaryShowTitle();
}

std::optional<std::string> VelkShowPageViewModelProvider::href() const {
    const auto& show = model();
    // Unlike pagePath(), this keeps a leading slash when the link has one.
    return show ? show->selfHref() : std::nullopt;
}

std::optional<analytics::MediaType> VelkShowPageViewModelProvider::renderContextType() const {
    return analytics::MediaType::Show;
}

std::optional<std::string> VelkShowPageViewModelProvider::renderContextId() const {
    return programId();
}

std::optional<std::string> VelkShowPageViewModelProvider::audioDescriptionAvailable() const {
    const auto& show = model();
    std::string notAvailable(platform::rawValue(AudioDescriptionAvailableType::notAvailable));
    // There are three outcomes: no show or no audio description gives the notAvailable value, a
    // described show gives the raw value of its own info, and a described show without that info
    // gives none.
    if (!show || !show->audioDescriptionAvailable())
        return notAvailable;
    const auto& info = show->audioDescriptionsInfo();
    if (!info)
        return std::nullopt;
    return std::string(platform::rawValue(*info));
}

std::optional<bool> VelkShowPageViewModelProvider::audioDescriptionEnabled() const {
    // Read from local storage at each call, so it does not depend on the loaded show or on whether
    // that show has audio description.
    return VelkLocalStorage::shared()->audioDescriptionTrack();
}

std::optional<std::string> VelkShowPageViewModelProvider::screenType() const {
    return std::string("Show");
}

analytics::CollectionEventContext VelkShowPageViewModelProvider::collectionEventContext() const {
    std::vector<analytics::CollectionItem> items;
    // The items are the shows the rail was made with, in the same order, so an item's place here
    // matches its card's row in the rail's referrer. Without a rail or a list the context is still
    // returned, just with no items.
    if (const auto& related = relatedViewModel(); related && related->relatedShowItems())
        for (const auto& show : *related->relatedShowItems())
            items.emplace_back(contentId(show).value_or(""), std::string(), mediaType(show),
                               analytics::ContentSource::tovix);
    // Id, label, module context and list position come from the same definitions the rail's
    // linkReferrer() uses, so impressions and card taps name the rail alike. Consent is read at
    // the moment of the call.
    return analytics::CollectionEventContext(
        analytics::ContentSource::tovix, VelkRelatedViewModel::moreLikeThisId, "",
        VelkRelatedViewModel::moreLikeThisId, VelkRelatedViewModel::moreLikeThisLabel,
        VelkRelatedViewModel::moreLikeThisModuleContext(model()),
        VelkRelatedViewModel::moreLikeThisListPosition, std::move(items), std::nullopt, std::nullopt,
        SubprofilesManager::shared()->userConsent());
}

} // namespace tovix
