/*
 * Turns the caching headers of a request and its response into three answers: whether the response
 * may be kept, how long it stays fresh and how old it already was on arrival. Header text first
 * becomes values, dates through parseHTTPDate, counts through parseSeconds and directives through
 * CacheControl::of; isStorable, freshnessLifetime and initialAge then decide from these and the
 * status. No state is kept between calls, so they may come in whatever order. Text that cannot be
 * parsed gives an absent value, and the caller of the parser picks the fallback.
 */
#include "platform/net/HTTPCacheRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/CivilDate.hpp"
#include "platform/net/HeaderText.hpp"

namespace platform::net::cache {

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kDays = {"Thu", "Fri", "Sat", "Sun",
                                              "Mon", "Tue", "Wed"}; // from 1970-01-01

// A small cursor over the text.
struct Scanner {
    std::string_view s;
    // Stops after digitsMax digits and leaves the rest: number(2, 2, d) on "0649" gives 6 and
    // leaves "49". With fewer than digitsMin digits it fails, yet the digits are consumed and
    // `out` is written.
    bool number(int digitsMin, int digitsMax, int& out) {
        int n = 0, count = 0;
        while (!s.empty() && s.front() >= '0' && s.front() <= '9' && count < digitsMax) {
            n = n * 10 + (s.front() - '0');
            s.remove_prefix(1);
            ++count;
        }
        out = n;
        return count >= digitsMin;
    }
    bool literal(std::string_view l) {
        // substr stops at the end of the text, so a text shorter than the literal compares
        // unequal. A failed match consumes nothing, which lets month() try one name after another
        // at the same place.
        if (s.substr(0, l.size()) != l)
            return false;
        s.remove_prefix(l.size());
        return true;
    }
    bool spaces() {
        if (s.empty() || s.front() != ' ')
            return false;
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        return true;
    }
    bool month(int& m) {
        for (std::size_t i = 0; i < kMonths.size(); ++i)
            if (literal(kMonths[i])) {
                m = static_cast<int>(i) + 1;
                return true;
            }
        return false;
    }
    bool time(int& h, int& mi, int& se) {
        return number(2, 2, h) && literal(":") && number(2, 2, mi) && literal(":") && number(2, 2, se);
    }
    void skipWord() {
        while (!s.empty() &&
               ((s.front() >= 'A' && s.front() <= 'Z') || (s.front() >= 'a' && s.front() <= 'z')))
            s.remove_prefix(1);
    }
};

std::optional<Date> makeDate(int y, int m, int d, int h, int mi, int se) {
    // Second 60 is let through for a leap second and runs on into the next minute, so 23:59:60 is
    // the same instant as 00:00:00 of the following day. The time needs no lower bounds because
    // the scanner reads no sign.
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
        return std::nullopt;
    const std::int64_t days = platform::daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    return Date(static_cast<double>(days * 86400 + h * 3600 + mi * 60 + se));
}

std::optional<long long> parseSeconds(std::string_view v) {
    v = trimHeaderValue(v);
    // A lone quote is both front and back; without the size check it would reach substr with a
    // length of 1 - 2.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    if (v.empty())
        return std::nullopt;
    long long n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // A run of digits too long for long long counts as the largest value instead of as malformed,
    // so a huge max-age means very long and not stale.
    if (ec == std::errc::result_out_of_range && p == v.data() + v.size())
        return std::numeric_limits<long long>::max();
    // The number must fill the whole text: "60s" is refused, not read as 60.
    if (ec != std::errc() || p != v.data() + v.size() || n < 0)
        return std::nullopt;
    return n;
}

} // namespace

// The comma decides which forms are tried: with one, only IMF-fixdate and RFC 850; without one,
// only asctime. The weekday is skipped and never compared with the date.
std::optional<Date> parseHTTPDate(std::string_view text) {
    text = trimHeaderValue(text);
    int y = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
    std::size_t comma = text.find(',');
    if (comma != std::string_view::npos) {
        Scanner sc{text.substr(comma + 1)};
        if (!sc.spaces())
            return std::nullopt;
        // IMF-fixdate: "06 Nov 1994 08:49:37 GMT"
        Scanner imf = sc;
        // Each form runs on its own copy of the cursor, because a failed attempt has already
        // consumed the day. What it left in the six fields does no harm, since a full match writes
        // all of them again.
        if (imf.number(2, 2, d) && imf.spaces() && imf.month(m) && imf.spaces() && imf.number(4, 4, y) &&
            imf.spaces() && imf.time(h, mi, se) && imf.spaces() && imf.literal("GMT") &&
            trimHeaderValue(imf.s).empty())
            return makeDate(y, m, d, h, mi, se);
        // RFC 850: "06-Nov-94 08:49:37 GMT"
        Scanner rfc = sc;
        if (rfc.number(2, 2, d) && rfc.literal("-") && rfc.month(m) && rfc.literal("-") &&
            rfc.number(2, 2, y) && rfc.spaces() && rfc.time(h, mi, se) && rfc.spaces() &&
            rfc.literal("GMT") && trimHeaderValue(rfc.s).empty()) {
            // Two-digit years pivot at 70: 94 becomes 1994, 70 becomes 1970 and 69 becomes 2069.
            y += y < 70 ? 2000 : 1900;
            return makeDate(y, m, d, h, mi, se);
        }
        return std::nullopt;
    }
    // asctime: "Sun Nov  6 08:49:37 1994"
    Scanner sc{text};
    sc.skipWord();
    // The day may have one digit and spaces() takes a whole run of blanks, so the padded "Nov  6"
    // matches as well as "Nov 16".
    if (sc.spaces() && sc.month(m) && sc.spaces() && sc.number(1, 2, d) && sc.spaces() &&
        sc.time(h, mi, se) && sc.spaces() && sc.number(4, 4, y) && trimHeaderValue(sc.s).empty())
        return makeDate(y, m, d, h, mi, se);
    return std::nullopt;
}

std::string formatHTTPDate(Date date) {
    // floor, not truncation, keeps instants before 1970 in the second they belong to. For -0.5 the
    // total is -1, so secs is -1 and days 0, which the step below turns into 86399 and -1:
    // 23:59:59 on 31 Dec 1969.
    const auto total = static_cast<std::int64_t>(std::floor(date.timeIntervalSince1970()));
    std::int64_t days = total / 86400;
    std::int64_t secs = total % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    const auto civil = platform::civilFromDays(days);
    // The remainder of a negative day count is negative or zero, so 7 is added before the second
    // remainder. Day -1 gives index 6, "Wed", the day before the Thursday at index 0.
    const std::int64_t wd = ((days % 7) + 7) % 7;
    return fmt::format("{}, {:02d} {} {:04d} {:02d}:{:02d}:{:02d} GMT", kDays[static_cast<std::size_t>(wd)],
                       civil.day, kMonths[civil.month - 1], civil.year, secs / 3600, (secs / 60) % 60,
                       secs % 60);
}

CacheControl CacheControl::parse(std::string_view value) {
    CacheControl cc;
    while (!value.empty()) {
        // Split at commas outside quotes.
        std::size_t i = 0;
        // With this flag a comma inside quotes does not end the directive: private="a,b",
        // max-age=60 gives two items, not three.
        bool quoted = false;
        for (; i < value.size(); ++i) {
            if (value[i] == '"')
                quoted = !quoted;
            else if (value[i] == ',' && !quoted)
                break;
        }
        std::string_view item = trimHeaderValue(value.substr(0, i));
        // The last item has no comma after it, so i equals the size and i + 1 would reach past the
        // end.
        value.remove_prefix(std::min(i + 1, value.size()));
        if (item.empty())
            continue;
        std::size_t eq = item.find('=');
        const std::string name = lowercasedHeaderValue(trimHeaderValue(item.substr(0, eq)));
        const std::optional<std::string_view> arg =
            eq == std::string_view::npos ? std::nullopt
                                         : std::optional<std::string_view>(item.substr(eq + 1));
        // A flag once set stays set, while the last of several max-age directives wins. max-age
        // and s-maxage fall back to 0 without a usable number; min-fresh becomes absent.
        if (name == "no-store")
            cc.noStore = true;
        else if (name == "no-cache")
            cc.noCache = true;
        else if (name == "must-revalidate" || name == "proxy-revalidate")
            cc.mustRevalidate = cc.mustRevalidate || name == "must-revalidate";
        else if (name == "private")
            cc.isPrivate = true;
        else if (name == "public")
            cc.isPublic = true;
        else if (name == "only-if-cached")
            cc.onlyIfCached = true;
        else if (name == "max-age")
            cc.maxAge = (arg ? parseSeconds(*arg) : std::nullopt).value_or(0);
        else if (name == "s-maxage")
            cc.sMaxAge = (arg ? parseSeconds(*arg) : std::nullopt).value_or(0);
        else if (name == "min-fresh")
            cc.minFresh = arg ? parseSeconds(*arg) : std::nullopt;
        else if (name == "max-stale") {
            // A malformed argument leaves maxStale absent and must not pass for the bare form,
            // which would accept any staleness.
            if (arg)
                cc.maxStale = parseSeconds(*arg);
            else
                cc.maxStaleAny = true;
        }
    }
    return cc;
}

CacheControl CacheControl::of(const HTTPHeaderFields& headers) {
    CacheControl cc = parse(headers.value("Cache-Control").value_or(""));
    if (!headers.contains("Cache-Control")) {
        if (auto pragma = headers.value("Pragma");
            pragma && lowercasedHeaderValue(trimHeaderValue(*pragma)) == "no-cache")
            cc.noCache = true;
    }
    return cc;
}

bool isHeuristicallyCacheable(int statusCode) {
    switch (statusCode) {
    case 200:
    case 203:
    case 204:
    case 300:
    case 301:
    case 308:
    case 404:
    case 405:
    case 410:
    case 414:
    case 501:
        return true;
    default:
        return false;
    }
}

bool hasValidators(const HTTPHeaderFields& responseHeaders) {
    return responseHeaders.contains("ETag") || responseHeaders.contains("Last-Modified");
}

bool isStorable(std::string_view method, const HTTPHeaderFields& requestHeaders, int statusCode,
                const HTTPHeaderFields& responseHeaders) {
    if (method != "GET")
        return false;
    const CacheControl req = CacheControl::of(requestHeaders);
    const CacheControl res = CacheControl::of(responseHeaders);
    if (req.noStore || res.noStore)
        return false;
    if (auto vary = responseHeaders.value("Vary"); vary && trimHeaderValue(*vary) == "*")
        return false;
    // Being present is enough here: max-age=0 or an unreadable Expires also counts, and
    // freshnessLifetime later gives 0 for it.
    const bool explicitFreshness = res.maxAge.has_value() || responseHeaders.contains("Expires");
    // A 200 with no lifetime, validator or no-cache is turned away, as there would be nothing to
    // judge its freshness by or to revalidate it with.
    if (isHeuristicallyCacheable(statusCode))
        return explicitFreshness || hasValidators(responseHeaders) || res.noCache;
    // Of the remaining statuses, only these two redirects are kept, and only with an explicit
    // lifetime.
    return explicitFreshness && (statusCode == 302 || statusCode == 307);
}

TimeInterval freshnessLifetime(int statusCode, const HTTPHeaderFields& responseHeaders, Date received) {
    const CacheControl cc = CacheControl::of(responseHeaders);
    if (cc.maxAge)
        return static_cast<TimeInterval>(*cc.maxAge);
    // Expires and Last-Modified are measured against the response's own Date, so a local clock
    // that is wrong does not distort the difference.
    const Date date = parseHTTPDate(responseHeaders.value("Date").value_or("")).value_or(received);
    if (auto expires = responseHeaders.value("Expires")) {
        auto when = parseHTTPDate(*expires);
        if (!when)
            return 0; // an invalid Expires means already expired
        return std::max(0.0, when->timeIntervalSince(date));
    }
    if (!isHeuristicallyCacheable(statusCode))
        return 0;
    if (auto lm = parseHTTPDate(responseHeaders.value("Last-Modified").value_or(""))) {
        const TimeInterval since = date.timeIntervalSince(*lm);
        // Five hours since Last-Modified, 18000 seconds, give 1800; ten days or more give the cap
        // of 86400. A Last-Modified later than Date would give a negative lifetime and is raised
        // to 0.
        return std::clamp(since / 10.0, 0.0, 86400.0);
    }
    return 0;
}

TimeInterval initialAge(const HTTPHeaderFields& responseHeaders, Date received) {
    TimeInterval apparent = 0;
    if (auto date = parseHTTPDate(responseHeaders.value("Date").value_or("")))
        apparent = std::max(0.0, received.timeIntervalSince(*date));
    TimeInterval ageHeader = 0;
    if (auto age = responseHeaders.value("Age"))
        if (auto n = parseSeconds(*age))
            ageHeader = static_cast<TimeInterval>(*n);
    // A response dated 30 seconds before its arrival with an Age of 120 is 120 seconds old. A
    // missing or unreadable header counts as 0 on its side.
    return std::max(apparent, ageHeader);
}

} // namespace platform::net::cache
