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

std::string redactedURLString(std::string_view url) {
    const std::size_t hash = url.find('#');
    const std::string_view beforeFragment = url.substr(0, hash);
    const std::size_t question = beforeFragment.find('?');
    if (question == std::string_view::npos)
        return std::string(url);
    std::string out(url.substr(0, question + 1));
    out += redactedQuery(beforeFragment.substr(question + 1));
    if (hash != std::string_view::npos)
        out.append(url.substr(hash));
    return out;
}

} // namespace restkit
