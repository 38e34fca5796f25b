/*
 * Provides the defaults that hand a request to a transport and assemble it in the first place.
 * Conformers take part through the virtual members called here.
 */
#include "restkit/src/Core/Context.hpp"

#include "restkit/src/Core/NetworkURLSession.hpp"

namespace restkit {

std::shared_ptr<Serviceable> Context::service(const URLRequest& urlRequest) const {
    return NetworkServiceble::create(urlRequest, NetworkURLSession::sharedInstance().urlSesion, logError());
}

std::optional<URLRequest> Context::generateURLRequest(const std::string& path,
                                                      const std::vector<URLQueryItem>& queryItems,
                                                      const HTTPHeaders& additionalHTTPHeaders,
                                                      const std::optional<std::string>& httpMethod,
                                                      std::optional<platform::TimeInterval> timeout,
                                                      const std::optional<platform::Data>& postData) const {
    // Starting from the additional headers decides which value wins: with "X: 1" here and "X: 2"
    // in HTTPHeaderFields(), the request carries "X: 1".
    HTTPHeaders headers = additionalHTTPHeaders;
    for (const auto& [name, value] : HTTPHeaderFields())
        headers.emplace(name, value); // keeps an additional header of the same name
    // requestTimeout() runs even when a timeout was given, because value_or's argument is
    // evaluated first.
    return URLBuilder::urlrequest(baseURL(), path, queryItems, headers, httpMethod, postData,
                                  timeout.value_or(requestTimeout()));
}

} // namespace restkit
