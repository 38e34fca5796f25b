/*
 * Builds the several-videos path, putting a plain comma before each encoded house number but the
 * first.
 */
#include "restkit/src/tovix/Video/VideosURI.hpp"

#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

std::string VideosURI::path() const {
    std::string out = "v2/videos/";
    for (std::size_t i = 0; i < houseNumbers.size(); ++i) {
        if (i > 0)
            out += ',';
        out += pathSegment(houseNumbers[i]);
    }
    // An empty list skips the loop and leaves "v2/videos/".
    return out;
}

} // namespace restkit
