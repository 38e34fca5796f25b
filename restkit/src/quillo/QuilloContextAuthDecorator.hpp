#pragma once
// Wraps a user-data context for one call and adds the bearer token and the form content
// type to its headers (and to the requests it builds), replacing the wrapped context's fields
// of those names in any letter case; everything else is the wrapped context's. The error
// logger is not passed on: the wrapped context's transport still carries its own.
#include <algorithm>
#include <cctype>
#include <map>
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
    // With a token, "Authorization" and "Content-Type" replace the wrapped context's entries of
    // that name in any letter case (field names are case-insensitive): two values of one field
    // would be joined into one.
    HTTPHeaders HTTPHeaderFields() const override {
        HTTPHeaders headers = decoratedContext->HTTPHeaderFields();
        if (bearerToken) {
            replaceField(headers, "Authorization", "Bearer " + *bearerToken);
            replaceField(headers, "Content-Type", "application/x-www-form-urlencoded");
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
        auto request = decoratedContext->generateURLRequest(path, queryItems, additionalHTTPHeaders,
                                                            httpMethod, timeout, postData);
        // The wrapped builder keeps its own fields whose names differ from ours only in letter
        // case, and the request joins them with ours: the two fields are set again, whole.
        if (request && bearerToken) {
            request->setValue("Bearer " + *bearerToken, "Authorization");
            request->setValue("application/x-www-form-urlencoded", "Content-Type");
        }
        return request;
    }

    std::optional<std::string> uid() const override { return decoratedContext->uid(); }
    SourceSystem source() const override { return decoratedContext->source(); }
    std::optional<std::string> accountId() const override { return decoratedContext->accountId(); }

private:
    static void replaceField(HTTPHeaders& headers, const std::string& name, std::string value) {
        auto sameName = [&name](const std::string& key) {
            return std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        };
        std::erase_if(headers, [&](const auto& entry) { return sameName(entry.first); });
        headers[name] = std::move(value);
    }
};

} // namespace restkit
