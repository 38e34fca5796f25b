/*
 * Gathers the inputs of a version 3 recommendation request and writes them as its path and JSON
 * body. RecsRequest holds the values, and its shorter constructor and two creators all end in the
 * full constructor. RecsModuleURIV3 stores such a request and encodes it when the base class asks
 * for the body, so the body is built anew on each call.
 */
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"

namespace restkit {

// Several neighbouring parameters share a type: showIds and contentIds, metadata and
// ignorePersonalData, includeCollections and excludeCollections. Swapping a pair compiles and
// sends the values under the wrong keys.
RecsRequest::RecsRequest(std::int64_t limit, std::string userID, RecsUserType userType, Texts showIds,
                         Texts contentIds, std::optional<bool> metadata,
                         std::optional<bool> ignorePersonalData,
                         std::optional<std::vector<RecsLocation>> locations, Texts postcodes,
                         Texts includeCollections, Texts excludeCollections)
    : limit(limit), userID(std::move(userID)), userType(userType), showIds(std::move(showIds)),
      contentIds(std::move(contentIds)), metadata(metadata), ignorePersonalData(ignorePersonalData),
      locations(std::move(locations)), postcodes(std::move(postcodes)),
      includeCollections(std::move(includeCollections)), excludeCollections(std::move(excludeCollections)) {}

// Leaves locations and postcodes absent; the two nullopt arguments must stay in that order before
// the collections.
RecsRequest::RecsRequest(std::int64_t limit, std::string userID, RecsUserType userType, Texts showIds,
                         Texts contentIds, std::optional<bool> metadata,
                         std::optional<bool> ignorePersonalData, Texts includeCollections,
                         Texts excludeCollections)
    : RecsRequest(limit, std::move(userID), userType, std::move(showIds), std::move(contentIds), metadata,
                  ignorePersonalData, std::nullopt, std::nullopt, std::move(includeCollections),
                  std::move(excludeCollections)) {}

// Sets locations and leaves postcodes and both collection lists absent. The list is wrapped in an
// optional, so an empty one still counts as present.
RecsRequest RecsRequest::withLocations(std::int64_t limit, std::string userID, RecsUserType userType,
                                       Texts showIds, Texts contentIds, std::optional<bool> metadata,
                                       std::optional<bool> ignorePersonalData,
                                       std::vector<RecsLocation> locations) {
    return RecsRequest(limit, std::move(userID), userType, std::move(showIds), std::move(contentIds),
                       metadata, ignorePersonalData, std::move(locations), std::nullopt, std::nullopt,
                       std::nullopt);
}

// The counterpart for postcodes, with locations absent. The two creators never fill both.
RecsRequest RecsRequest::withPostcodes(std::int64_t limit, std::string userID, RecsUserType userType,
                                       Texts showIds, Texts contentIds, std::optional<bool> metadata,
                                       std::optional<bool> ignorePersonalData,
                                       std::vector<std::string> postcodes) {
    return RecsRequest(limit, std::move(userID), userType, std::move(showIds), std::move(contentIds),
                       metadata, ignorePersonalData, std::nullopt, std::move(postcodes), std::nullopt,
                       std::nullopt);
}

RecsModuleURIV3::RecsModuleURIV3(std::string moduleId, bool isLegacyModuleID, RecsRequest recsRequest,
                                 std::string httpMethod)
    : RecsBodyURI(std::move(httpMethod)), moduleId(std::move(moduleId)), isLegacyModuleID(isLegacyModuleID),
      recsRequest(std::move(recsRequest)) {}

// Takes the module id as a current one, so the path has no "legacy/" part.
RecsModuleURIV3::RecsModuleURIV3(std::string moduleId, RecsRequest recsRequest, std::string httpMethod)
    : RecsModuleURIV3(std::move(moduleId), false, std::move(recsRequest), std::move(httpMethod)) {}

// For the id "m1" this gives "api/v3/recommendation/m1", or "api/v3/recommendation/legacy/m1" with
// the legacy flag. The id is joined as it is, without escaping here.
std::string RecsModuleURIV3::path() const {
    return std::string("api/v3/recommendation/") + (isLegacyModuleID ? "legacy/" : "") + moduleId;
}

// The keys are written in the order of these calls, and they use underscores, unlike the "userid"
// style of version 2.
platform::json::OrderedJson RecsModuleURIV3::body() const {
    const RecsRequest& r = recsRequest;
    platform::json::ObjectEncoder e;
    e.encode("limit", r.limit);
    e.encode("user_id", r.userID);
    // The user type is sent as its raw value, not as the enum's number.
    e.encode("user_type", platform::rawValue(r.userType));
    e.encode("show_ids", r.showIds);
    e.encode("content_ids", r.contentIds);
    e.encode("ignore_personal_data", r.ignorePersonalData);
    e.encode("metadata", r.metadata);
    e.encode("locations", r.locations);
    e.encode("postcodes", r.postcodes);
    e.encode("include_collections", r.includeCollections);
    e.encode("exclude_collections", r.excludeCollections);
    return std::move(e).take();
}

} // namespace restkit
