#pragma once
// Every failure of the kit's transport. Presented as a platform error object it has the
// domain `errorDomain()`, the code `errorCode()` and the user info `errorUserInfo()`,
// and no description entry of its own: such a consumer sees the generic platform text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"

namespace restkit {

class NetworkError : public platform::ErrorBase {
public:
    using URLRequest = platform::net::URLRequest;
    using URLResponse = platform::net::URLResponse;
    using HTTPURLResponse = platform::net::HTTPURLResponse;

    struct InternalSDKError {
        std::string message;
    };
    struct HttpError {
        URLRequest request;
        std::shared_ptr<const HTTPURLResponse> response;
        std::optional<platform::Data> data;
    };
    struct NotAHTTPResponse {
        URLRequest request;
        std::shared_ptr<const URLResponse> response; // may be null
        std::string message;
    };
    struct DataNotFoundInResponse {
        URLRequest request;
        std::shared_ptr<const HTTPURLResponse> response;
        std::string message;
    };
    struct RequestFailed {
        URLRequest request;
        std::shared_ptr<const URLResponse> response; // may be null
        platform::Error error;
    };
    using Case =
        std::variant<InternalSDKError, HttpError, NotAHTTPResponse, DataNotFoundInResponse, RequestFailed>;

    static NetworkError internalSDKError(std::string message);
    static NetworkError httpError(URLRequest request, std::shared_ptr<const HTTPURLResponse> response,
                                  std::optional<platform::Data> data);
    static NetworkError notAHTTPResponse(URLRequest request, std::shared_ptr<const URLResponse> response,
                                         std::string message);
    static NetworkError dataNotFoundInResponse(URLRequest request,
                                               std::shared_ptr<const HTTPURLResponse> response,
                                               std::string message);
    static NetworkError requestFailed(URLRequest request, std::shared_ptr<const URLResponse> response,
                                      platform::Error error);

    const Case& value() const { return case_; }
    bool isInternalSDKError() const { return std::holds_alternative<InternalSDKError>(case_); }
    bool isHttpError() const { return std::holds_alternative<HttpError>(case_); }
    bool isNotAHTTPResponse() const { return std::holds_alternative<NotAHTTPResponse>(case_); }
    bool isDataNotFoundInResponse() const { return std::holds_alternative<DataNotFoundInResponse>(case_); }
    bool isRequestFailed() const { return std::holds_alternative<RequestFailed>(case_); }
    const InternalSDKError* asInternalSDKError() const { return std::get_if<InternalSDKError>(&case_); }
    const HttpError* asHttpError() const { return std::get_if<HttpError>(&case_); }
    const NotAHTTPResponse* asNotAHTTPResponse() const { return std::get_if<NotAHTTPResponse>(&case_); }
    const DataNotFoundInResponse* asDataNotFoundInResponse() const {
        return std::get_if<DataNotFoundInResponse>(&case_);
    }
    const RequestFailed* asRequestFailed() const { return std::get_if<RequestFailed>(&case_); }

    // Absent for internalSDKError.
    const URLRequest* request() const;
    // The HTTP response of httpError and dataNotFoundInResponse; null otherwise.
    std::shared_ptr<const HTTPURLResponse> response() const;
    std::optional<std::string> requestHost() const;
    std::optional<std::string> requestPath() const;
    std::optional<std::string> requestQuery() const;

    std::string errorMessage() const;
    std::int64_t errorCode() const;
    // The kit's entries, with the values of key, token and account-id query items
    // redacted in "url" and "url_query" (and in a carried failing URL): loggers get it.
    platform::AnyMap errorUserInfo() const;
    static std::string errorDomain();

    std::string domain() const override { return errorDomain(); }
    std::int64_t code() const override { return errorCode(); }
    platform::AnyMap userInfo() const override { return errorUserInfo(); }
    std::string localizedDescription() const override;

private:
    explicit NetworkError(Case c) : case_(std::move(c)) {}
    Case case_;
};

// The error as a platform error object: domain, code and user info as a consumer of
// the bridged object sees them.
platform::Error underlyingNSError(const platform::Error& error);
// The user info of `underlyingNSError`.
platform::AnyMap underlyingErrorUserinfo(const platform::Error& error);

} // namespace restkit
