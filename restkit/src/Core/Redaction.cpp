#include "restkit/src/Core/Redaction.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/Url.hpp"

namespace restkit {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

bool isSensitiveQueryName(std::string_view decodedName) {
    const std::string name = lowered(decodedName);
    return name == "uid" || name.find("key") != std::string::npos || name.find("token") != std::string::npos;
}

std::string redactedQuery(std::string_view encodedQuery) {
    std::string out;
    out.reserve(encodedQuery.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = encodedQuery.find('&', start);
        const std::string_view item =
            encodedQuery.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const std::size_t eq = item.find('=');
        const std::string_view rawName = item.substr(0, eq);
        // "+" is how forms write a space; a name such as "api+key" must not slip through.
        std::string spaced(rawName);
        std::replace(spaced.begin(), spaced.end(), '+', ' ');
        const std::string name = platform::percentDecode(spaced).value_or(spaced);
        if (eq != std::string_view::npos && isSensitiveQueryName(name)) {
            out.append(rawName);
            out.append("=");
            out.append(kRedactedValue);
        } else {
            out.append(item);
        }
        if (amp == std::string_view::npos)
            break;
        out.append("&");
        start = amp + 1;
    }
    return out;
}

namespace {

// "scheme://user:pass@host/…" (or "//user@host/…") with the user info replaced.
std::string redactedUserInfo(std::string_view url) {
    std::size_t authority = std::string_view::npos;
    if (url.substr(0, 2) == "//") {
        authority = 2;
    } else {
        const std::size_t colon = url.find_first_of(":/?#");
        if (colon != std::string_view::npos && url[colon] == ':' && url.substr(colon + 1, 2) == "//")
            authority = colon + 3;
    }
    if (authority == std::string_view::npos)
        return std::string(url);
    const std::size_t end = std::min(url.find_first_of("/?#", authority), url.size());
    const std::size_t at = url.substr(authority, end - authority).rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    std::string out(url.substr(0, authority));
    out.append(kRedactedValue);
    out.append(url.substr(authority + at));
    return out;
}

} // namespace

std::string redactedURLString(std::string_view text) {
    const std::string url = redactedUserInfo(text);
    const std::size_t hash = url.find('#');
    const std::string_view beforeFragment = std::string_view(url).substr(0, hash);
    const std::size_t question = beforeFragment.find('?');
    if (question == std::string_view::npos)
        return url;
    std::string out(url.substr(0, question + 1));
    out += redactedQuery(beforeFragment.substr(question + 1));
    if (hash != std::string::npos)
        out.append(url.substr(hash));
    return out;
}

platform::AnyMap redactedURLsIn(const platform::AnyMap& userInfo) {
    platform::AnyMap out;
    for (const auto& [key, value] : userInfo) {
        if (const std::string* text = value.stringPtr()) {
            auto url = platform::Url::parse(*text);
            out.set(key, url && url->scheme() ? platform::AnyValue(redactedURLString(*text)) : value);
        } else if (const platform::Url* u = value.asPtr<platform::Url>()) {
            // A URL object whose redacted text is no URL is left out rather than kept whole.
            if (auto redacted = platform::Url::parse(redactedURLString(u->absoluteString())))
                out.set(key, platform::AnyValue::box(*redacted));
        } else {
            out.set(key, value);
        }
    }
    return out;
}

} // namespace restkit
