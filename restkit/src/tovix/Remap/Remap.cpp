/*
 * Reads a remap answer, which pairs an API link with a deep link, and builds the request for it.
 * The request puts the given path behind a fixed prefix and can tell whether the result should be
 * refused. That test walks the joined path segment by segment and looks for dot segments, plain or
 * percent-encoded.
 */
#include "restkit/src/tovix/Remap/Remap.hpp"

#include "restkit/src/tovix/Show/RequiredObject.hpp"

namespace restkit {

using detail::requiredObject;
using platform::json::Decoder;

namespace {

std::string textOrEmpty(const Decoder& d, std::string_view key) {
    return d.optional<std::string>(key).value_or(std::string());
}

// "." or "..", written plainly or with "%2E"/"%2e" for any of the dots.
bool isDotSegment(std::string_view segment) {
    // Counts dots, not characters: ".%2e" is four characters long but two dots, so it matches.
    std::size_t dots = 0;
    for (std::size_t i = 0; i < segment.size();) {
        if (segment[i] == '.') {
            // The length test comes first in the condition, so the two characters after "%" are
            // never read past the end.
            ++i;
        } else if (segment.size() - i >= 3 && segment[i] == '%' && segment[i + 1] == '2' &&
                   (segment[i + 2] == 'E' || segment[i + 2] == 'e')) {
            i += 3;
        } else {
            return false;
        }
        ++dots;
    }
    // An empty segment has no dots and "..." has three; both are ordinary names here.
    return dots == 1 || dots == 2;
}

} // namespace

Remap Remap::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    std::string status = textOrEmpty(d, "status");
    const Decoder links = requiredObject(d, "_links");
    // The link objects must exist, while a missing or null "href" inside them only gives empty
    // text.
    const Decoder deeplink = requiredObject(links, "deeplink");
    std::string deeplinkHref = textOrEmpty(deeplink, "href");
    const Decoder api = requiredObject(links, "api");
    std::string apiHref = textOrEmpty(api, "href");
    // The API link goes before the deep link, the reverse of the reading order; both are strings,
    // so a swap would compile.
    return Remap(std::move(status), std::move(apiHref), std::move(deeplinkHref));
}

RemapURI::RemapURI(const std::string& path, std::vector<URLQueryItem> queryItems)
    : path_(!path.empty() && path.front() == '/' ? "v2/remap" + path : "v2/remap/" + path),
      queryItems_(std::move(queryItems)) {}

bool RemapURI::isRefused() const {
    // In a URL "?" starts the query and "#" the fragment, so either would end the path early.
    if (path_.find_first_of("?#") != std::string::npos)
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path_.find('/', start);
        // For "a/../b" the segments are "v2", "remap", "a" and "..", where the walk stops with
        // true.
        const std::string_view segment =
            std::string_view(path_).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (isDotSegment(segment))
            return true;
        // Tested after the segment check, so the last segment is examined too.
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

} // namespace restkit
