#pragma once
// The token set the user-data service hands out: the access token for every call, the
// refresh token for the next token request and the access token's end of validity.
// Deliberately not printable: tokens must never reach a log.
#include <string>

#include "platform/core/Date.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

struct Auth {
    std::string accessToken;
    platform::Date expiry;
    std::string refreshToken;
    std::string tokenType;

    Auth(std::string accessToken, platform::Date expiry, std::string refreshToken, std::string tokenType)
        : accessToken(std::move(accessToken)), expiry(expiry), refreshToken(std::move(refreshToken)),
          tokenType(std::move(tokenType)) {}

    // All four members are required; "expiry" is seconds since 1970 as a JSON number.
    static Auth decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("Auth");
        auto access = d.required<std::string>("access_token");
        auto refresh = d.required<std::string>("refresh_token");
        auto type = d.required<std::string>("token_type");
        auto expiry = d.required<double>("expiry");
        return Auth(std::move(access), platform::Date(expiry), std::move(refresh), std::move(type));
    }
};

} // namespace restkit
