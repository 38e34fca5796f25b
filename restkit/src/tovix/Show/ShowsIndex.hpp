#pragma once
// The A–Z programme index: named groups of whole shows, each with the summaries of the
// shows that have one, and the id of a product alert published with the index.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowSummary.hpp"

namespace restkit {

// The index variant; its raw value is also the suffix it adds to the path.
enum class ShowsFilterType { closedCaptions, audioDescriptions, default_ };
VELK_RAW_VALUES(ShowsFilterType, {ShowsFilterType::closedCaptions, "/cc"},
                {ShowsFilterType::audioDescriptions, "/ad"}, {ShowsFilterType::default_, ""});

struct ShowsGrouped {
    std::string groupingName;
    std::vector<Show> shows;
    std::vector<ShowSummary> showSummaries;

    // Stores the values as given; nothing is derived.
    ShowsGrouped(std::string groupingName, std::vector<Show> shows, std::vector<ShowSummary> showSummaries)
        : groupingName(std::move(groupingName)), shows(std::move(shows)),
          showSummaries(std::move(showSummaries)) {}

    // "name" and "items" required; one rejected show fails the group. The summaries are
    // those of the shows that have one, in the shows' order.
    static ShowsGrouped decode(const platform::json::Decoder& d);
};

struct ShowsIndex {
    std::vector<ShowsGrouped> groups;
    std::optional<std::string> alertId;

    ShowsIndex(std::vector<ShowsGrouped> groups, std::optional<std::string> alertId)
        : groups(std::move(groups)), alertId(std::move(alertId)) {}

    // "items" required, every group must read; "_links" → "alert" → "id" never fails.
    static ShowsIndex decode(const platform::json::Decoder& d);
};

class ShowsIndexURI : public ResourceURI {
public:
    ShowsIndexURI(ShowsFilterType type, std::optional<std::string> channel)
        : channel(std::move(channel)), type(type) {}

    // "v2/shows" and the variant's suffix.
    std::string path() const override;
    // "channel" when present and not empty.
    std::vector<URLQueryItem> queryItems() const override;

    const std::optional<std::string> channel;
    const ShowsFilterType type;
};

} // namespace restkit
