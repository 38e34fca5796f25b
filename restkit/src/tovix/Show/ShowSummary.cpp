/*
 * Turns a show, whole or as loose values, into the short record kept for an index row. Both
 * fromShow overloads settle the slug and hand their values to make, which alone decides whether a
 * summary can exist. Comparison and hashing look at the link only, so two summaries with the same
 * link and different titles count as equal.
 */
#include "restkit/src/tovix/Show/ShowSummary.hpp"

#include "platform/core/Text.hpp"

namespace restkit {

platform::Result<ShowSummary, tovixSDKError> ShowSummary::fromShow(const Show& show) {
    const auto& f = show.fields();
    // The texts are copied here, since make takes them by value and the show is const.
    return make(f.showId, f.title, f.displayTitle, f.updated, f.selfHref, f.thumbnail, f.portraitThumbnail,
                f.character1Thumbnail, show.derivedShowSlug());
}

platform::Result<ShowSummary, tovixSDKError> ShowSummary::fromShow(ShowValues&& show) {
    // As a show derives its slug.
    Text slug = show.slug ? std::move(show.slug) : CollectionItem::showSlugFrom(show.selfHref);
    // The slug is worked out before this call because selfHref is moved from here.
    return make(show.showId, std::move(show.title), std::move(show.displayTitle), show.updated,
                std::move(show.selfHref), std::move(show.thumbnail), std::move(show.portraitThumbnail),
                std::move(show.character1Thumbnail), std::move(slug));
}

platform::Result<ShowSummary, tovixSDKError>
ShowSummary::make(const std::optional<std::uint64_t>& showId, Text title, Text displayTitle,
                  const std::optional<platform::Date>& updated, Text selfHref, Text thumbnail,
                  Text portraitThumbnail, Text character1Thumbnail, Text derivedShowSlug) {
    // Must run before the lines below, which dereference these four without another check. The
    // slug, the titles and the other two thumbnails may be missing.
    if (!showId || !updated || !thumbnail || !selfHref)
        return platform::Result<ShowSummary, tovixSDKError>::failure(
            tovixSDKError::initializationError("Missing itemID, href, updated or thumbnailHref"));
    ShowSummary s;
    s.id = std::to_string(*showId);
    s.title = title ? std::move(*title) : "_";
    s.displayTitle = displayTitle ? std::move(*displayTitle) : "_";
    s.updated = *updated;
    s.href = std::move(*selfHref);
    s.thumbnail = std::move(*thumbnail);
    s.portraitThumbnailHref = std::move(portraitThumbnail);
    s.characterThumbnaiHref = std::move(character1Thumbnail);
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
