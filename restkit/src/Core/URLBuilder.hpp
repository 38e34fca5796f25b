#pragma once
// The single place where base URL, path, query items, headers, method, body and
// time-out become one platform request.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/URLRequest.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

using URL = platform::Url;
using URLRequest = platform::net::URLRequest;
// Header name to value. Names are compared exactly here; the request joins names that
// differ only in letter case into one field.
using HTTPHeaders = std::map<std::string, std::string>;

class URLBuilder {
public:
    // `pathComponents` is one text that may hold several segments separated by "/".
    // Absent when the URL cannot be split into components or joined back.
    static std::optional<URLRequest> urlrequest(const URL& baseUrl, const std::string& pathComponents,
                                                const std::vector<URLQueryItem>& queries,
                                                const HTTPHeaders& headers,
                                                const std::optional<std::string>& httpMethod,
                                                const std::optional<platform::Data>& postData,
                                                platform::TimeInterval timeOut);
};

} // namespace restkit
