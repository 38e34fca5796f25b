#pragma once
// One HTTP request as the app builds it: URL, method, header fields, body,
// time-out and cache policy. A value type.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/HTTPHeaderFields.hpp"

namespace platform::net {

enum class CachePolicy {
    // Fresh cached answers are used, stale ones revalidated, as the answer's headers say.
    useProtocolCachePolicy,
    // Always asks the server; the answer is still stored.
    reloadIgnoringLocalCacheData,
    // Any cached answer, fresh or stale; the network only when there is none.
    returnCacheDataElseLoad,
    // Only a cached answer; without one the request fails (resource unavailable).
    returnCacheDataDontLoad,
};

enum class RequestAttribution { developer, user };

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(Url url, CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                        std::optional<TimeInterval> timeoutInterval = std::nullopt)
        : url(std::move(url)), cachePolicy(cachePolicy), timeoutInterval(timeoutInterval) {}
    // A request for URL text; absent when the text is no URL.
    static std::optional<URLRequest> fromString(std::string_view urlText);

    std::optional<Url> url;
    std::string httpMethod = "GET";
    HTTPHeaderFields allHTTPHeaderFields;
    std::optional<Data> httpBody;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    // Longest wait for the next bytes of the answer. Absent: the session's request time-out.
    std::optional<TimeInterval> timeoutInterval;
    RequestAttribution attribution = RequestAttribution::developer;

    std::optional<std::string> value(std::string_view field) const {
        return allHTTPHeaderFields.value(field);
    }
    void setValue(std::optional<std::string> value, std::string_view field) {
        allHTTPHeaderFields.setValue(std::move(value), field);
    }
    // Joins with "," when the field (any letter case) is already present.
    void addValue(std::string_view value, std::string_view field) {
        allHTTPHeaderFields.addValue(value, field);
    }

    // The URL text sent, empty without a URL.
    std::string urlString() const { return url ? url->absoluteString() : std::string(); }
};

} // namespace platform::net
