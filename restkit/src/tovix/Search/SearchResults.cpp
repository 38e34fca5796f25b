/*
 * Reads a search answer into its record and builds the query that asks for one.
 */
#include "restkit/src/tovix/Search/SearchResults.hpp"

#include "restkit/src/tovix/Show/RequiredObject.hpp"

namespace restkit {

using detail::requiredObject;
using platform::json::Decoder;

SearchResults SearchResults::decode(const Decoder& d) {
    const Decoder results = requiredObject(d, "results");
    auto items = results.listOrEmpty<Show>("items");
    // Opened even though only the keyword comes from it, so an answer without it fails after its
    // items were already read.
    const Decoder meta = requiredObject(d, "_meta");
    return SearchResults(meta.lenient<std::string>("keyword"), std::move(items));
}

std::vector<URLQueryItem> SearchURI::queryItems() const {
    std::vector<URLQueryItem> items{URLQueryItem("keyword", keyword)};
    if (channel)
        items.emplace_back("channel", *channel);
    return items;
}

} // namespace restkit
