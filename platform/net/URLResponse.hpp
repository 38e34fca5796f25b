#pragma once
// The answer's metadata. A session over HTTP gives HTTPURLResponse objects; the
// base type stands for answers of other kinds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"
#include "platform/net/HTTPHeaderFields.hpp"

namespace platform::net {

class URLResponse {
public:
    URLResponse(std::optional<Url> url, std::optional<std::string> mimeType,
                std::int64_t expectedContentLength, std::optional<std::string> textEncodingName);
    virtual ~URLResponse() = default;

    const std::optional<Url>& url() const { return url_; }
    // Lower-case type and subtype of Content-Type, without parameters.
    const std::optional<std::string>& mimeType() const { return mimeType_; }
    // Content-Length, or -1 when unknown.
    std::int64_t expectedContentLength() const { return expectedContentLength_; }
    // The charset parameter of Content-Type.
    const std::optional<std::string>& textEncodingName() const { return textEncodingName_; }

private:
    std::optional<Url> url_;
    std::optional<std::string> mimeType_;
    std::int64_t expectedContentLength_;
    std::optional<std::string> textEncodingName_;
};

// The MIME type and charset of a Content-Type value.
struct ContentType {
    std::optional<std::string> mimeType;
    std::optional<std::string> charset;
    static ContentType parse(std::string_view value);
};

class HTTPURLResponse : public URLResponse {
public:
    // MIME type, length and encoding are read from the header fields.
    HTTPURLResponse(std::optional<Url> url, int statusCode, HTTPHeaderFields headerFields,
                    std::string httpVersion = "HTTP/1.1");
    static std::shared_ptr<const HTTPURLResponse> create(std::optional<Url> url, int statusCode,
                                                         HTTPHeaderFields headerFields = {});

    int statusCode() const { return statusCode_; }
    const HTTPHeaderFields& allHeaderFields() const { return headers_; }
    // Looked up without regard to letter case.
    std::optional<std::string> value(std::string_view field) const { return headers_.value(field); }
    const std::string& httpVersion() const { return httpVersion_; }

    // "no error", "not found" ... as the platform names status codes.
    static std::string localizedString(int statusCode);

private:
    // The Content-Type field read once for both the MIME type and the encoding.
    HTTPURLResponse(std::optional<Url> url, int statusCode, HTTPHeaderFields&& headerFields, std::string httpVersion,
                    ContentType type);

    int statusCode_;
    HTTPHeaderFields headers_;
    std::string httpVersion_;
};

} // namespace platform::net
