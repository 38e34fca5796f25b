#pragma once
// Several videos in one request: "v2/videos/" and the house numbers joined with ",",
// in the caller's order, duplicates kept.
#include <string>
#include <vector>

#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class VideosURI : public ResourceURI {
public:
    explicit VideosURI(std::vector<std::string> houseNumbers) : houseNumbers(std::move(houseNumbers)) {}

    // Each house number is encoded on its own, so a "," or "/" inside one cannot split it
    // or reach another endpoint; the joining commas stay plain.
    std::string path() const override;

    std::vector<std::string> houseNumbers;
};

} // namespace restkit
