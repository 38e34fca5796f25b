/*
 * Reads the related shows from an answer and builds the path and query that ask for them.
 */
#include "restkit/src/tovix/Show/RelatedShowList.hpp"

#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

RelatedShowList RelatedShowList::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    return RelatedShowList(d.listOrEmpty<Show>("items"));
}

std::string RelatedShowsURI::path() const {
    return "v2/related/show/" + pathSegment(showSlug);
}

std::vector<URLQueryItem> RelatedShowsURI::queryItems() const {
    // An empty channel is left out here, whereas a search sends it.
    if (!channel || channel->empty())
        return {};
    return {URLQueryItem("channel", *channel)};
}

} // namespace restkit
