/*
 * Holds what a version 3 recommendations call sends and turns it into a path and a JSON body. The
 * caller builds a request value first, through the public constructor for collections or a named
 * creator for locations or postcodes, then hands it with a module id to the endpoint class. The
 * endpoint keeps the request as a member, so its body is made from that copy, while the legacy
 * flag selects the form of the path.
 */
#pragma once
// The version 3 request: a POST whose JSON body says whose recommendations are wanted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Encoder.hpp"
#include "restkit/src/recs/RecsBodyURI.hpp"

namespace restkit {

enum class RecsUserType { accountID, subprofileID, userID };
// These texts go out as `user_type` in the body, so changing one changes what the server receives.
VELK_RAW_VALUES(RecsUserType, {RecsUserType::accountID, "account_id"},
                {RecsUserType::subprofileID, "sub_profile_id"}, {RecsUserType::userID, "user_id"});

struct RecsLocation {
    double lat;
    double lon;

    // Takes the numbers unchecked; a NaN or infinite value is accepted here and shows up later as
    // a body that cannot be written.
    RecsLocation(double lat, double lon) : lat(lat), lon(lon) {}
    void encode(platform::json::ObjectEncoder& e) const {
        e.encode("lat", lat);
        e.encode("lon", lon);
    }
    bool operator==(const RecsLocation&) const = default;
};

// The parameters of one request. A creator sets at most one of three groups: locations,
// postcodes, or the include and exclude collections.
class RecsRequest {
public:
    using Texts = std::optional<std::vector<std::string>>;

    RecsRequest(std::int64_t limit, std::string userID, RecsUserType userType, Texts showIds,
                Texts contentIds, std::optional<bool> metadata, std::optional<bool> ignorePersonalData,
                Texts includeCollections, Texts excludeCollections);
    // An empty vector still counts as set and is written as `"locations":[]`.
    static RecsRequest withLocations(std::int64_t limit, std::string userID, RecsUserType userType,
                                     Texts showIds, Texts contentIds, std::optional<bool> metadata,
                                     std::optional<bool> ignorePersonalData,
                                     std::vector<RecsLocation> locations);
    static RecsRequest withPostcodes(std::int64_t limit, std::string userID, RecsUserType userType,
                                     Texts showIds, Texts contentIds, std::optional<bool> metadata,
                                     std::optional<bool> ignorePersonalData,
                                     std::vector<std::string> postcodes);

    std::int64_t limit;
    std::string userID;
    RecsUserType userType;
    Texts showIds;
    Texts contentIds;
    std::optional<bool> metadata;
    std::optional<bool> ignorePersonalData;
    std::optional<std::vector<RecsLocation>> locations;
    Texts postcodes;
    Texts includeCollections;
    Texts excludeCollections;

    bool operator==(const RecsRequest&) const = default;

private:
    // Private because it takes all the groups at once, which would let a caller mix them.
    RecsRequest(std::int64_t limit, std::string userID, RecsUserType userType, Texts showIds,
                Texts contentIds, std::optional<bool> metadata, std::optional<bool> ignorePersonalData,
                std::optional<std::vector<RecsLocation>> locations, Texts postcodes, Texts includeCollections,
                Texts excludeCollections);
};

class RecsModuleURIV3 : public RecsBodyURI {
public:
    RecsModuleURIV3(std::string moduleId, bool isLegacyModuleID, RecsRequest recsRequest,
                    std::string httpMethod = "POST");
    // Not legacy.
    RecsModuleURIV3(std::string moduleId, RecsRequest recsRequest, std::string httpMethod = "POST");

    std::string moduleId;
    bool isLegacyModuleID;
    RecsRequest recsRequest;

    // Module `m1` gives `api/v3/recommendation/m1`, or `api/v3/recommendation/legacy/m1` when the
    // flag is set.
    std::string path() const override;
    platform::json::OrderedJson body() const override;
};

} // namespace restkit
