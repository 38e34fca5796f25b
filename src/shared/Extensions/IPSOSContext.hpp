#pragma once
// The audience-survey service's key for this application, handed to the survey reporter
// at start-up. It comes from the survey settings (fixed at build time, replaceable by the
// environment) and is read once, on first use, safely from any thread. A secret: never
// log or show it.
#include <string>

namespace tovix {

struct IPSOSContext {
    IPSOSContext() = default;
    static const std::string& apiKey();
};

} // namespace tovix
