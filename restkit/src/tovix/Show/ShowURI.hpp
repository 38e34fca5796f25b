#pragma once
// One show by slug or id, optionally narrowed to one of its videos or series, asking the
// service to embed its highlight video and, on request, its series. Answered by one show.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class ShowURI : public ResourceURI {
public:
    // The argument order differs from the field order: embedSeries comes before channel.
    ShowURI(std::string showSlugOrId, std::optional<std::uint64_t> series,
            std::optional<std::string> videoHouseNumber, bool embedSeries, std::optional<std::string> channel)
        : showSlugOrId(std::move(showSlugOrId)), series(series),
          videoHouseNumber(std::move(videoHouseNumber)), channel(std::move(channel)),
          embedSeries(embedSeries) {}

    // "v2/show/<slug>", then "/video/<house number>" or else "/series/<n>". The slug and the
    // house number are one path segment each: a "/" or ".." in them cannot reach another
    // endpoint.
    std::string path() const override;
    // "channel" when present and not empty, then "embed".
    std::vector<URLQueryItem> queryItems() const override;

    const std::string showSlugOrId;
    const std::optional<std::uint64_t> series;
    const std::optional<std::string> videoHouseNumber;
    const std::optional<std::string> channel;
    const bool embedSeries;
};

} // namespace restkit
