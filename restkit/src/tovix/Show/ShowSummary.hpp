#pragma once
// The few values of a show that a row of the A–Z index needs. Made only from a show that
// has an id, an update time, an own link and a thumbnail; equal and hashed by its link,
// letter case ignored.
#include <cstddef>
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
};

} // namespace restkit

template <> struct std::hash<restkit::ShowSummary> {
    std::size_t operator()(const restkit::ShowSummary& s) const { return s.hash(); }
};
