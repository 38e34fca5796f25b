#include "restkit/src/tovix/Show/ShowSummary.hpp"

#include "platform/core/Text.hpp"

namespace restkit {

platform::Result<ShowSummary, tovixSDKError> ShowSummary::fromShow(const Show& show) {
    const auto& f = show.fields();
    return make(f.showId, f.title, f.displayTitle, f.updated, f.selfHref, f.thumbnail, f.portraitThumbnail,
                f.character1Thumbnail, show.derivedShowSlug());
}

platform::Result<ShowSummary, tovixSDKError> ShowSummary::fromShow(const ShowValues& show) {
    // As a show derives its slug.
    return make(show.showId, show.title, show.displayTitle, show.updated, show.selfHref, show.thumbnail,
                show.portraitThumbnail, show.character1Thumbnail,
                show.slug ? show.slug : CollectionItem::showSlugFrom(show.selfHref));
}

platform::Result<ShowSummary, tovixSDKError>
ShowSummary::make(const std::optional<std::uint64_t>& showId, const Text& title, const Text& displayTitle,
                  const std::optional<platform::Date>& updated, const Text& selfHref, const Text& thumbnail,
                  const Text& portraitThumbnail, const Text& character1Thumbnail, Text derivedShowSlug) {
    if (!showId || !updated || !thumbnail || !selfHref)
        return platform::Result<ShowSummary, tovixSDKError>::failure(
            tovixSDKError::initializationError("Missing itemID, href, updated or thumbnailHref"));
    ShowSummary s;
    s.id = std::to_string(*showId);
    s.title = title.value_or("_");
    s.displayTitle = displayTitle.value_or("_");
    s.updated = *updated;
    s.href = *selfHref;
    s.thumbnail = *thumbnail;
    s.portraitThumbnailHref = portraitThumbnail;
    s.characterThumbnaiHref = character1Thumbnail;
    s.derivedShowSlug = std::move(derivedShowSlug);
    return platform::Result<ShowSummary, tovixSDKError>::success(std::move(s));
}

bool ShowSummary::operator==(const ShowSummary& other) const {
    return platform::equalsIgnoringCase(href, other.href);
}

std::size_t ShowSummary::hash() const {
    // The same folding the comparison uses, so equal summaries hash equal.
    return std::hash<std::string>{}(platform::caseFolded(href));
}

} // namespace restkit
