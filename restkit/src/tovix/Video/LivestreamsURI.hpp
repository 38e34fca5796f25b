#pragma once
// The live streams, of every region ("v2/livestreams") or of one ("v2/livestreams/nsw").
#include <optional>
#include <string>

#include "platform/core/RawValue.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

// Upper-case cases, lower-case wire texts. Ordered by raw value, not by declaration.
enum class LivestreamRegion { ACT, SA, NSW, VIC, WA, NT, QLD, TAS };
VELK_RAW_VALUES(LivestreamRegion, {LivestreamRegion::ACT, "act"}, {LivestreamRegion::SA, "sa"},
                {LivestreamRegion::NSW, "nsw"}, {LivestreamRegion::VIC, "vic"}, {LivestreamRegion::WA, "wa"},
                {LivestreamRegion::NT, "nt"}, {LivestreamRegion::QLD, "qld"}, {LivestreamRegion::TAS, "tas"});

// All four are declared, so the enum's built-in ordering never takes part.
inline bool operator<(LivestreamRegion a, LivestreamRegion b) {
    return platform::rawValue(a) < platform::rawValue(b);
}
inline bool operator>(LivestreamRegion a, LivestreamRegion b) {
    return b < a;
}
inline bool operator<=(LivestreamRegion a, LivestreamRegion b) {
    return !(b < a);
}
inline bool operator>=(LivestreamRegion a, LivestreamRegion b) {
    return !(a < b);
}

class LivestreamsURI : public ResourceURI {
public:
    explicit LivestreamsURI(std::optional<LivestreamRegion> region = std::nullopt) : region(region) {}

    std::string path() const override {
        if (!region)
            return "v2/livestreams";
        return "v2/livestreams/" + std::string(platform::rawValue(*region));
    }

    std::optional<LivestreamRegion> region;
};

} // namespace restkit
