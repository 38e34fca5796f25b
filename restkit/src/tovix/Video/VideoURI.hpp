#pragma once
// One video by its house number: "v2/video/<house number>".
#include <string>

#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

class VideoURI : public ResourceURI {
public:
    explicit VideoURI(std::string houseNumber) : houseNumber(std::move(houseNumber)) {}

    // The house number may come from a deep link: it stays one path segment.
    std::string path() const override { return "v2/video/" + pathSegment(houseNumber); }

    std::string houseNumber;
};

} // namespace restkit
