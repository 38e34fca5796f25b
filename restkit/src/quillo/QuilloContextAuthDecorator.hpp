#pragma once
// Wraps a user-data context for one call and adds the bearer token and the form content
// type to its headers; everything else is the wrapped context's. The error logger is not
// passed on: the wrapped context's transport still carries its own.
#include <memory>
#include <optional>
#include <string>

#include "restkit/src/quillo/QuilloContext.hpp"

namespace restkit {

class QuilloContextAuthDecorator final : public QuilloContext {
public:
    QuilloContextAuthDecorator(QuilloContextPtr decoratedContext, std::optional<std::string> bearerToken)
        : decoratedContext(std::move(decoratedContext)), bearerToken(std::move(bearerToken)) {}

    const QuilloContextPtr decoratedContext;
    const std::optional<std::string> bearerToken;

    URL baseURL() const override { return decoratedContext->baseURL(); }
    // With a token, "Authorization" and "Content-Type" replace entries of exactly the same name.
    HTTPHeaders HTTPHeaderFields() const override {
        HTTPHeaders headers = decoratedContext->HTTPHeaderFields();
        if (bearerToken) {
            headers["Authorization"] = "Bearer " + *bearerToken;
            headers["Content-Type"] = "application/x-www-form-urlencoded";
        }
        return headers;
    }
    platform::TimeInterval requestTimeout() const override { return decoratedContext->requestTimeout(); }
    std::shared_ptr<Serviceable> service(const URLRequest& urlRequest) const override {
        return decoratedContext->service(urlRequest);
    }
    std::optional<URLRequest>
    generateURLRequest(const std::string& path, const std::vector<URLQueryItem>& queryItems,
                       const HTTPHeaders& additionalHTTPHeaders, const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override {
        return decoratedContext->generateURLRequest(path, queryItems, additionalHTTPHeaders, httpMethod,
                                                    timeout, postData);
    }

    std::optional<std::string> uid() const override { return decoratedContext->uid(); }
    SourceSystem source() const override { return decoratedContext->source(); }
    std::optional<std::string> accountId() const override { return decoratedContext->accountId(); }
};

} // namespace restkit
