#include "restkit/src/dravo/DRAVOSegmentsURI.hpp"

#include "restkit/src/Core/BodyWriting.hpp"

namespace restkit {

std::optional<platform::Data> DRAVOSegmentsURI::postData() const {
    return writtenBody(platform::json::toJson(DRAVOSegmentsPostData{subprofileid}));
}

HTTPHeaders DRAVOSegmentsContext::HTTPHeaderFields() const {
    return {
        {"content-type", "application/json"},
        {"x-api-key", gigyaAPIKey()},
        {"Authorization", "Bearer " + gigyaJWTToken()},
    };
}

} // namespace restkit
