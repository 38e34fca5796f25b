#pragma once
// The shows related to one show, optionally narrowed to a channel.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Show/Show.hpp"

namespace restkit {

struct RelatedShowList {
    std::vector<Show> items;

    explicit RelatedShowList(std::vector<Show> items) : items(std::move(items)) {}

    // Only a body that is not an object fails; "items" that cannot be read whole (one
    // rejected show included) is the empty list.
    static RelatedShowList decode(const platform::json::Decoder& d);
};

class RelatedShowsURI : public ResourceURI {
public:
    RelatedShowsURI(std::string showSlug, std::optional<std::string> channel)
        : showSlug(std::move(showSlug)), channel(std::move(channel)) {}

    // "v2/related/show/" and the slug as one path segment.
    std::string path() const override;
    // "channel" when present and not empty.
    std::vector<URLQueryItem> queryItems() const override;

    const std::string showSlug;
    const std::optional<std::string> channel;
};

} // namespace restkit
