#pragma once
// The few values of a show that a row of the A–Z index needs. Made only from a show that
// has an id, an update time, an own link and a thumbnail; equal and hashed by its link,
// letter case ignored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/core/Result.hpp"
#include "restkit/src/tovix/Endpoints/tovixSDKError.hpp"
#include "restkit/src/tovix/Show/Show.hpp"

namespace restkit {

class ShowSummary {
public:
    // Fails with initializationError("Missing itemID, href, updated or thumbnailHref") when
    // the show lacks its id, update time, own link or thumbnail (an empty text counts).
    static platform::Result<ShowSummary, tovixSDKError> fromShow(const Show& show);

    // The values of a show that a summary reads, as a reader that keeps no whole show has them.
    struct ShowValues {
        std::optional<std::uint64_t> showId;
        std::optional<std::string> slug;
        std::optional<std::string> title;
        std::optional<std::string> displayTitle;
        std::optional<platform::Date> updated;
        std::optional<std::string> thumbnail;
        std::optional<std::string> portraitThumbnail;
        std::optional<std::string> character1Thumbnail;
        std::optional<std::string> selfHref;
    };
    // The same rule over those values, whose texts it takes.
    static platform::Result<ShowSummary, tovixSDKError> fromShow(ShowValues&& show);

    std::string id;
    std::string title;        // "_" when the show has none
    std::string displayTitle; // "_" when the show has none; never the title
    platform::Date updated;
    std::string href;
    std::string thumbnail;
    std::optional<std::string> portraitThumbnailHref;
    std::optional<std::string> characterThumbnaiHref;
    std::optional<std::string> derivedShowSlug;

    // By href alone, Unicode letter case ignored, whatever the locale.
    bool operator==(const ShowSummary& other) const;
    std::size_t hash() const;

private:
    ShowSummary() = default;
    using Text = std::optional<std::string>;
    static platform::Result<ShowSummary, tovixSDKError>
    make(const std::optional<std::uint64_t>& showId, Text title, Text displayTitle,
         const std::optional<platform::Date>& updated, Text selfHref, Text thumbnail, Text portraitThumbnail,
         Text character1Thumbnail, Text derivedShowSlug);
};

} // namespace restkit

template <> struct std::hash<restkit::ShowSummary> {
    std::size_t operator()(const restkit::ShowSummary& s) const { return s.hash(); }
};
