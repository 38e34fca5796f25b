#pragma once
// What a whole service needs for all its requests: where it lives, the headers every
// request carries, the time-out, the error logger and the transport. A conformer
// supplies baseURL and may keep every default. The defaults read the context's members
// each time they run, so a changed member reaches every request built afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "restkit/src/Core/NetworkServiceble.hpp"
#include "restkit/src/Core/ResourceURI.hpp"
#include "restkit/src/Core/URLBuilder.hpp"

namespace restkit {

class Context {
public:
    virtual ~Context() = default;

    virtual URL baseURL() const = 0;
    virtual HTTPHeaders HTTPHeaderFields() const { return {}; }
    virtual platform::TimeInterval requestTimeout() const { return 30; }
    virtual ErrorLogger logError() const { return {}; }
    // A new transport for the request on the kit's shared session, logging with logError().
    virtual std::shared_ptr<Serviceable> service(const URLRequest& urlRequest) const;
    // Additional headers win over HTTPHeaderFields() of the same name (compared exactly);
    // an absent timeout takes requestTimeout().
    virtual std::optional<URLRequest> generateURLRequest(const std::string& path,
                                                         const std::vector<URLQueryItem>& queryItems,
                                                         const HTTPHeaders& additionalHTTPHeaders,
                                                         const std::optional<std::string>& httpMethod,
                                                         std::optional<platform::TimeInterval> timeout,
                                                         const std::optional<platform::Data>& postData) const;
};

} // namespace restkit
