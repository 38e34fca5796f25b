#pragma once
// A keyword search of the catalogue: the matching shows and the keyword as the service
// echoes it.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Show/Show.hpp"

namespace restkit {

struct SearchResults {
    std::optional<std::string> keyword;
    std::vector<Show> items;

    SearchResults(std::optional<std::string> keyword, std::vector<Show> items)
        : keyword(std::move(keyword)), items(std::move(items)) {}

    // "results" and "_meta" required objects, in that order; "items" that cannot be read
    // whole is the empty list, a "keyword" that is not a string is absent.
    static SearchResults decode(const platform::json::Decoder& d);
};

class SearchURI : public ResourceURI {
public:
    SearchURI(std::string keyword, std::optional<std::string> channel)
        : keyword(std::move(keyword)), channel(std::move(channel)) {}

    std::string path() const override { return "v2/search"; }
    // "keyword" always; "channel" whenever present, an empty one included.
    std::vector<URLQueryItem> queryItems() const override;

    const std::string keyword;
    const std::optional<std::string> channel;
};

} // namespace restkit
