#pragma once
// The segments answer: the known audience and badge ids of a sub-profile, and its user id.
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "restkit/src/dravo/DRAVOVocabulary.hpp"

template <> struct platform::json::Decoding<restkit::DRAVOActiveAudiences> {
    static restkit::DRAVOActiveAudiences decode(const Decoder& d) {
        return d.rawValue<restkit::DRAVOActiveAudiences>(
            "DRAVOActiveAudiences", platform::fromRawValue<restkit::DRAVOActiveAudiences>);
    }
};

template <> struct platform::json::Decoding<restkit::DRAVOActiveBadges> {
    static restkit::DRAVOActiveBadges decode(const Decoder& d) {
        return d.rawValue<restkit::DRAVOActiveBadges>("DRAVOActiveBadges",
                                                      platform::fromRawValue<restkit::DRAVOActiveBadges>);
    }
};

namespace restkit {

struct DRAVOSegmentsModel {
    // Unknown or malformed ids are dropped; a missing or malformed list reads as empty.
    std::vector<DRAVOActiveAudiences> activeAudiences;
    std::vector<DRAVOActiveBadges> activeBadges;
    std::string userId;

    static DRAVOSegmentsModel decode(const platform::json::Decoder& d);
    bool operator==(const DRAVOSegmentsModel&) const = default;
};

} // namespace restkit
