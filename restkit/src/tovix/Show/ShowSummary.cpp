#include "restkit/src/tovix/Show/ShowSummary.hpp"

#include "platform/core/Text.hpp"

namespace restkit {

platform::Result<ShowSummary, tovixSDKError> ShowSummary::fromShow(const Show& show) {
    const auto& f = show.fields();
    if (!f.showId || !f.updated || !f.thumbnail || !f.selfHref)
        return platform::Result<ShowSummary, tovixSDKError>::failure(
            tovixSDKError::initializationError("Missing itemID, href, updated or thumbnailHref"));
    ShowSummary s;
    s.id = std::to_string(*f.showId);
    s.title = f.title.value_or("_");
    s.displayTitle = f.displayTitle.value_or("_");
    s.updated = *f.updated;
    s.href = *f.selfHref;
    s.thumbnail = *f.thumbnail;
    s.portraitThumbnailHref = f.portraitThumbnail;
    s.characterThumbnaiHref = f.character1Thumbnail;
    s.derivedShowSlug = show.derivedShowSlug();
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
