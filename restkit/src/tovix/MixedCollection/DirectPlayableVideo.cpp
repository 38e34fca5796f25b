/*
 * Reads the link object of a playable video; an empty object is accepted and gives a video with
 * all its fields absent.
 */
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"

namespace restkit {

DirectPlayableVideo DirectPlayableVideo::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    return DirectPlayableVideo(d.lenient<std::string>("id"), d.lenient<std::string>("href"),
                               d.lenient<std::string>("playTitle"));
}

} // namespace restkit
