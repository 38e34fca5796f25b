/*
 * Turns an event into a collector URL and sends it as a request whose outcome is dropped. The
 * constructor gathers the fields that stay the same from hit to hit, and send() then runs
 * fixedItems(), the mapper and hitURL() before start(). Building a URL has a side effect: hitURL()
 * records the event in the shared last-context holder. The percent encoder at the end stands on
 * its own and is not part of that path.
 */
#include "analytics/src/GA/GAReporter.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "platform/core/Environment.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLSession.hpp"

namespace analytics {

GAReporter::GAReporter(std::string tid, GADirectSupportedApps app)
    : GAReporter(std::move(tid), app, GASettings::current()) {}

GAReporter::GAReporter(std::string tid, GADirectSupportedApps app, const GASettings& settings)
    : tid_(std::move(tid)), gaParameterMapper_(app, {}), collectEndpoint_(settings.collectEndpoint()) {
    appName_ = AppInfo::appID();
    appVersion_ = AppInfo::appVersion();
    const platform::DeviceFacts facts = platform::DeviceFacts::current();
    ua_ = "Analytics SDK tvOS / ";
    ua_.append(facts.model);
    ua_.append("; ");
    ua_.append(facts.systemVersion);
    // Hits carry the platform's UUID text form (upper-case) whatever case the snapshot was given
    // in; a text that is no UUID is no vendor identifier.
    const auto vendor =
        facts.vendorIdentifier ? platform::Uuid::parse(*facts.vendorIdentifier) : std::nullopt;
    cid_ = vendor ? vendor->uuidString() : "-";
}

// hitURL() appends the mapped entries after these without looking for repeated names, so a mapping
// that yields "ua" adds a second item of that name.
std::vector<platform::UrlQueryItem> GAReporter::fixedItems(GAHitType hit) const {
    return {{"v", MPVersion_},   {"an", appName_}, {"tid", tid_},
            {"av", appVersion_}, {"cid", cid_},    {"t", std::string(rawValue(hit))},
            {"ua", ua_},         {"ul", ul_}};
}

std::optional<platform::Url> GAReporter::hitURL(std::vector<platform::UrlQueryItem> fixed,
                                                std::string_view specFilePrefix, const Parameters& parameters,
                                                const Parameters& mapped) const {
    platform::AnyMap sent;
    for (const auto& [key, value] : parameters)
        sent.set(key, platform::AnyValue(value));
    // Recorded before the URL is built, so it happens even when none is returned. It keeps the
    // caller's parameters under their own names, not the mapped ones.
    AnalyticsLastContextHolder::sharedInstance()->setLastReportedValue(
        AnalyticsLastContextHolder::Reporter::firebase,
        AnalyticsLastContextHolder::ReportedValue{std::string(specFilePrefix), std::move(sent)});

    std::vector<platform::UrlQueryItem> items = std::move(fixed);
    items.reserve(items.size() + mapped.size());
    for (const auto& [name, value] : mapped)
        items.emplace_back(name, value);

    auto components = platform::UrlComponents::parse(collectEndpoint_);
    if (!components)
        return std::nullopt;
    components->setQueryItems(std::move(items));
    // A "?" inside a name or value is legal in a query, but strict servers (our own
    // collectors among them) refuse a request target with a second "?": send it escaped.
    if (const auto& query = components->percentEncodedQuery();
        query && query->find('?') != std::string::npos) {
        // Works on text that is already percent-encoded and touches "?" alone, so existing escapes
        // are not encoded twice: "el=a?b" becomes "el=a%3Fb".
        std::string escaped;
        escaped.reserve(query->size() + 8);
        for (char c : *query) {
            if (c == '?')
                escaped.append("%3F");
            else
                escaped.push_back(c);
        }
        if (!components->setPercentEncodedQuery(escaped))
            return std::nullopt;
    }
    return components->url();
}

void GAReporter::start(const platform::Url& url) {
    // A hit is never answered from a cache: each one must reach the collector.
    platform::net::URLRequest request(url, platform::net::CachePolicy::reloadIgnoringLocalCacheData);
    auto task = platform::net::URLSession::shared()->dataTask(
        std::move(request),
        [](std::optional<platform::Data>, std::shared_ptr<const platform::net::URLResponse>,
           std::optional<platform::Error>) {});
    task->resume();
}

std::string rfc3986PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // General categories rather than ASCII ranges decide, so "é" stays as it is while a space
    // becomes "%20".
    constexpr uint32_t kAlphanumeric = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // One ill-formed sequence discards what was built so far, so a caller cannot tell it from
        // empty input.
        if (c < 0)
            return {};
        const bool allowed = (U_GET_GC_MASK(c) & kAlphanumeric) != 0 || c == '-' || c == '.' || c == '_' ||
                             c == '~' || c == '/' || c == '?';
        if (allowed) {
            // Copies the original bytes from start up to i, which U8_NEXT has moved past the
            // character.
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
            continue;
        }
        // Each byte gives two hex digits, high half first: "€" is E2 82 AC in UTF-8 and becomes
        // "%E2%82%AC".
        for (int32_t k = start; k < i; ++k) {
            out.push_back('%');
            out.push_back(kHex[bytes[k] >> 4]);
            out.push_back(kHex[bytes[k] & 0x0F]);
        }
    }
    return out;
}

} // namespace analytics
