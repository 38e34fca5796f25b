/*
 * Reads a page object from JSON and turns the settings of four endpoint descriptions into a path
 * and, for three of them, query items. Decoding goes key by key and then moves the results into
 * one constructor call. Channel and category identifiers stay raw until path() encodes them, so
 * callers pass them unencoded. The metadata words come from the shared Metadata item, which
 * CategoryV3URI merges with its own word.
 */
#include "restkit/src/tovix/Categories/Category.hpp"

#include <algorithm>
#include <string_view>

#include "restkit/src/tovix/Common/Metadata.hpp"
#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

Category Category::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");

    // Each key has its own statement because C++ leaves the evaluation order of constructor
    // arguments open; if title and href are both bad, title is the one reported.
    auto id = d.lenient<std::string>("id");
    auto title = d.required<std::string>("title");
    auto featuredImage = d.lenient<std::string>("featuredImage");
    auto logo = d.lenient<std::string>("logoUrl");
    auto banner = d.lenient<Banner>("banner");
    const Theme theme = pageTheme(d);

    const auto embedded = d.at("_embedded");
    auto featured = embedded.required<MixedCollection>("featuredCollection");
    auto collections = embedded.list<MixedCollection>("collections");

    const auto links = d.at("_links");
    auto selfHref = links.at("self").required<std::string>("href");
    auto alertId = d.lenientPath<std::string>({"_links", "alert", "id"});

    return Category(std::move(id), std::move(title), std::move(featuredImage), std::move(logo),
                    std::move(banner), theme, std::move(selfHref), std::move(alertId), std::move(featured),
                    std::move(collections));
}

std::string HomeURI::path() const {
    return std::string(platform::rawValue(apiVersion)) + "/home";
}

std::vector<URLQueryItem> HomeURI::queryItems() const {
    std::vector<URLQueryItem> items;
    if (includeAllLiveStreams)
        items.emplace_back("livestreams", "all");
    if (includeMetadata)
        items.push_back(Metadata::enrichMetadataQueryItem());
    return items;
}

std::string ChannelURI::path() const {
    return std::string(platform::rawValue(apiVersion)) + "/channel/" + pathSegment(channel);
}

std::vector<URLQueryItem> ChannelURI::queryItems() const {
    if (!includeMetadata)
        return {};
    return {Metadata::enrichMetadataQueryItem()};
}

std::string CategoryURI::path() const {
    return "v2/category/" + pathSegment(category);
}

std::string CategoryV3URI::path() const {
    return "v3/category/" + pathSegment(category);
}

std::vector<URLQueryItem> CategoryV3URI::queryItems() const {
    std::string words;
    // Puts the comma before every word but the first and skips empty words, so no stray comma
    // appears.
    auto add = [&](std::string_view word) {
        if (word.empty())
            return;
        if (!words.empty())
            words += ',';
        words += word;
    };
    if (includeImages)
        add("images");
    if (includeMetadata) {
        // The metadata item's value, split at "," with empty pieces dropped.
        const std::string& value = Metadata::enrichMetadataQueryItem().value.value_or("");
        std::size_t start = 0;
        // With no comma left, find gives npos, min turns it into size(), and start becomes size()
        // + 1, which ends the loop: "a,b" gives starts 0, 2 and then 4.
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            add(std::string_view(value).substr(start, comma - start));
            start = comma + 1;
        }
    }
    if (words.empty())
        return {};
    return {URLQueryItem("include", std::move(words))};
}

} // namespace restkit
