#pragma once
// The segments request: POST "api/v1/gigya/segments" with the sub-profile id as its body,
// and the context that proves the account with the identity platform's key and token.
#include <optional>
#include <string>

#include "platform/json/Encoder.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

struct DRAVOSegmentsPostData {
    std::string subprofileid;

    void encode(platform::json::ObjectEncoder& e) const { e.encode("sub_profile_id", subprofileid); }
};

class DRAVOSegmentsURI : public ResourceURI {
public:
    explicit DRAVOSegmentsURI(std::string subprofileID) : subprofileid(std::move(subprofileID)) {}

    std::optional<std::string> httpMethod_ = "POST";
    std::string subprofileid;

    std::string path() const override { return "api/v1/gigya/segments"; }
    std::optional<platform::Data> postData() const override;
    std::optional<std::string> httpMethod() const override { return httpMethod_; }
    bool postDataUnwritable() const override { return !postData(); }

    // The endpoint value itself as JSON ("httpMethod", "subprofileid"); requests never use it.
    void encode(platform::json::ObjectEncoder& e) const {
        e.encode("httpMethod", httpMethod_);
        e.encode("subprofileid", subprofileid);
    }
};

class DRAVOSegmentsContext : public Context {
public:
    // Supplied by the conformer; the kit never stores or alters them.
    virtual std::string gigyaAPIKey() const = 0;
    virtual std::string gigyaJWTToken() const = 0;

    // "content-type", "x-api-key" and "Authorization", spelled so.
    HTTPHeaders HTTPHeaderFields() const override;
};

} // namespace restkit
