#include "restkit/src/Core/URLBuilder.hpp"

namespace restkit {

std::optional<URLRequest> URLBuilder::urlrequest(const URL& baseUrl, const std::string& pathComponents,
                                                 const std::vector<URLQueryItem>& queries,
                                                 const HTTPHeaders& headers,
                                                 const std::optional<std::string>& httpMethod,
                                                 const std::optional<platform::Data>& postData,
                                                 platform::TimeInterval timeOut) {
    // Appended as path text: "?" and "#" are encoded, so the path never starts a query.
    const URL url = pathComponents.empty() ? baseUrl : baseUrl.appendingPathComponent(pathComponents);

    auto components = platform::UrlComponents::fromUrl(url, false);
    if (!components)
        return std::nullopt;

    if (!queries.empty()) {
        std::vector<URLQueryItem> items = components->queryItems().value_or(std::vector<URLQueryItem>{});
        items.insert(items.end(), queries.begin(), queries.end());
        components->setQueryItems(std::move(items));
    }

    auto joined = components->url();
    if (!joined)
        return std::nullopt;

    URLRequest request(std::move(*joined), platform::net::CachePolicy::useProtocolCachePolicy);
    request.attribution = platform::net::RequestAttribution::user;
    request.timeoutInterval = timeOut;
    for (const auto& [name, value] : headers)
        request.addValue(value, name);
    if (httpMethod)
        request.httpMethod = *httpMethod;
    if (postData)
        request.httpBody = *postData;
    return request;
}

} // namespace restkit
