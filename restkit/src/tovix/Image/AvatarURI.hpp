#pragma once
// The avatar list: the pictures a sub-profile can choose from, a JSON array of images.
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class AvatarURI : public ResourceURI {
public:
    AvatarURI() = default;
    std::string path() const override { return "v3/image/avatar/"; }
};

} // namespace restkit
