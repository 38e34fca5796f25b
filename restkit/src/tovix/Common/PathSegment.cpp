/*
 * Encodes one identifier for use in a path.
 */
#include "restkit/src/tovix/Common/PathSegment.hpp"

#include "platform/core/Url.hpp"

namespace restkit {

std::string pathSegment(std::string_view identifier) {
    // Dots are unreserved, so percentEncode would leave these two unchanged; ".." becomes
    // "%2E%2E".
    if (identifier == "." || identifier == "..") {
        std::string out;
        for (std::size_t i = 0; i < identifier.size(); ++i)
            out += "%2E";
        return out;
    }
    return platform::percentEncode(identifier, platform::UrlCharacterSet::unreserved);
}

} // namespace restkit
