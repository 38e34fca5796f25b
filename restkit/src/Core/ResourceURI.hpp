#pragma once
// What one endpoint needs: its path relative to the context's base URL, its query
// items, its body and its method. One conforming value type per endpoint.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Url.hpp"

namespace restkit {

using URLQueryItem = platform::UrlQueryItem;

class ResourceURI {
public:
    virtual ~ResourceURI() = default;

    // Relative, usually several segments separated by "/", no leading "/".
    virtual std::string path() const = 0;
    virtual std::vector<URLQueryItem> queryItems() const { return {}; }
    virtual std::optional<platform::Data> postData() const { return std::nullopt; }
    // Absent sends the platform default "GET".
    virtual std::optional<std::string> httpMethod() const { return std::nullopt; }

    // True when the endpoint has a body that cannot be written (a NaN, an infinity, text
    // that is not UTF-8): no resource is made then, rather than a request without its body.
    virtual bool postDataUnwritable() const { return false; }
};

} // namespace restkit
