#pragma once
// The protocol's caching rules as small pure functions: HTTP dates, Cache-Control
// directives, storability, freshness and age. URLCache and the session apply them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.hpp"
#include "platform/net/HTTPHeaderFields.hpp"

namespace platform::net::cache {

// IMF-fixdate, the obsolete RFC 850 form and the asctime form; absent for anything else.
std::optional<Date> parseHTTPDate(std::string_view text);
// IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string formatHTTPDate(Date date);

struct CacheControl {
    bool noStore = false;
    bool noCache = false;
    bool mustRevalidate = false;
    bool isPrivate = false;
    bool isPublic = false;
    bool onlyIfCached = false;
    std::optional<long long> maxAge;
    std::optional<long long> sMaxAge;
    std::optional<long long> minFresh;
    // A bare max-stale allows any staleness.
    std::optional<long long> maxStale;
    bool maxStaleAny = false;

    // Directive names without regard to case; unknown directives are ignored; a
    // malformed number makes max-age 0 (stale), as the protocol asks.
    static CacheControl parse(std::string_view value);
    static CacheControl of(const HTTPHeaderFields& headers);
};

// Statuses a cache may store without explicit freshness.
bool isHeuristicallyCacheable(int statusCode);

// Whether an answer to a request with these headers may be stored at all.
bool isStorable(std::string_view method, const HTTPHeaderFields& requestHeaders, int statusCode,
                const HTTPHeaderFields& responseHeaders);

// Seconds the answer stays fresh: max-age, else Expires minus Date, else a tenth of
// the time since Last-Modified (at most a day), else 0. `received` stands in for a
// missing Date header.
TimeInterval freshnessLifetime(int statusCode, const HTTPHeaderFields& responseHeaders, Date received);

// Age when received: the larger of the Age header and the clock difference to Date.
TimeInterval initialAge(const HTTPHeaderFields& responseHeaders, Date received);

bool hasValidators(const HTTPHeaderFields& responseHeaders);

} // namespace platform::net::cache
