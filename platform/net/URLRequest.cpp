/*
 * Parses URL text into a GET request with every other field at its default.
 */
#include "platform/net/URLRequest.hpp"

namespace platform::net {

std::optional<URLRequest> URLRequest::fromString(std::string_view urlText) {
    auto url = Url::parse(urlText);
    if (!url)
        return std::nullopt;
    return URLRequest(std::move(*url));
}

} // namespace platform::net
