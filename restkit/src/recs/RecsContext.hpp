#pragma once
// The recommendation service's request context: every request carries the API key as
// the last query item "apikey".
#include <string>

#include "restkit/src/Core/Context.hpp"

namespace restkit {

class RecsContext : public Context {
public:
    // Supplied by the conformer from its configuration; the kit neither checks nor keeps it.
    virtual std::string apiKey() const = 0;

    // The given headers are used exactly as passed: the resource hands over the
    // conformer's own HTTPHeaderFields, so they are not merged in again here.
    std::optional<URLRequest>
    generateURLRequest(const std::string& path, const std::vector<URLQueryItem>& queryItems,
                       const HTTPHeaders& additionalHTTPHeaders, const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override;
};

} // namespace restkit
