#pragma once
// The answer of the several-videos and live-stream endpoints: every video of "items", or
// none of them.
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace restkit {

struct VideoList {
    std::vector<Video> videos;

    explicit VideoList(std::vector<Video> videos) : videos(std::move(videos)) {}

    // Fails only when the body is not an object. "items" missing, null, not a list, or
    // holding one video that fails its read gives an empty list, with no error.
    static VideoList decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("Dictionary");
        return VideoList(d.listOrEmpty<Video>("items"));
    }
};

} // namespace restkit
