#pragma once
// The A–Z programme index: named groups of shows, each with the summaries of the shows that
// have one, and the id of a product alert published with the index.
//
// An index holds of each show only what its rows and the channel narrowing read: a whole show
// record per entry held an index of 5,000 programmes at several times the size of its text.
// Two readers give the same index: the document reader (a whole `Show` per entry, then its
// summary) and the event reader that answers are read with, which takes those values straight
// from the text and builds neither a document nor a whole show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// One show of an index: its id, title, own link, deep link and channel, as its reader left them.
class IndexedShow {
public:
    using Text = std::optional<std::string>;

    explicit IndexedShow(const Show& show)
        : IndexedShow(show.showId(), show.title(), show.selfHref(), show.deeplinkHref(), show.channel()) {}
    IndexedShow(std::optional<std::uint64_t> showId, Text title, Text selfHref, Text deeplinkHref,
                Text channel)
        : showId_(showId), title_(std::move(title)), selfHref_(std::move(selfHref)),
          deeplinkHref_(std::move(deeplinkHref)), channel_(std::move(channel)) {}

    const std::optional<std::uint64_t>& showId() const { return showId_; }
    const Text& title() const { return title_; }
    const Text& selfHref() const { return selfHref_; }
    const Text& deeplinkHref() const { return deeplinkHref_; }
    const Text& channel() const { return channel_; }

    bool operator==(const IndexedShow&) const = default;

private:
    std::optional<std::uint64_t> showId_;
    Text title_;
    Text selfHref_;
    Text deeplinkHref_;
    Text channel_;
};

struct ShowsGrouped {
    std::string groupingName;
    std::vector<IndexedShow> shows;
    std::vector<ShowSummary> showSummaries;

    // Stores the values as given; nothing is derived.
    ShowsGrouped(std::string groupingName, std::vector<IndexedShow> shows,
                 std::vector<ShowSummary> showSummaries)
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
    // The same index and the same failures straight from the text: what an answer is read with.
    static platform::Result<ShowsIndex, platform::Error> readText(std::string_view text);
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
