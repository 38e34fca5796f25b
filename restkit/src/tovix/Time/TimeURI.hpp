#pragma once
// The service's clock: "v2/time", answered by one bare JSON number, seconds since 1970
// in UTC with a fraction. Read it as a `double`; any other body fails the load.
#include <string>

#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class TimeURI : public ResourceURI {
public:
    std::string path() const override { return "v2/time"; }
};

} // namespace restkit
