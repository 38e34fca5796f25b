#include "restkit/src/tovix/Show/ShowsIndex.hpp"

namespace restkit {

ShowsGrouped ShowsGrouped::decode(const platform::json::Decoder& d) {
    std::string name = d.required<std::string>("name");
    std::vector<Show> shows = d.list<Show>("items");
    std::vector<ShowSummary> summaries;
    summaries.reserve(shows.size());
    for (const Show& show : shows)
        if (auto summary = ShowSummary::fromShow(show))
            summaries.push_back(std::move(summary.value()));
    return ShowsGrouped(std::move(name), std::move(shows), std::move(summaries));
}

ShowsIndex ShowsIndex::decode(const platform::json::Decoder& d) {
    std::vector<ShowsGrouped> groups = d.list<ShowsGrouped>("items");
    return ShowsIndex(std::move(groups), d.lenientPath<std::string>({"_links", "alert", "id"}));
}

std::string ShowsIndexURI::path() const {
    return "v2/shows" + std::string(platform::rawValue(type));
}

std::vector<URLQueryItem> ShowsIndexURI::queryItems() const {
    if (!channel || channel->empty())
        return {};
    return {URLQueryItem("channel", *channel)};
}

} // namespace restkit
