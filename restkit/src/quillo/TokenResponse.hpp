#pragma once
// The answer of the token endpoint. Each member is read on its own and is absent when it
// cannot be read; only a body that is not a JSON object fails.
#include <optional>

#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/ResponseMeta.hpp"

namespace restkit {

struct TokenResponse {
    std::optional<ResponseMeta> meta;
    std::optional<Auth> auth;

    static TokenResponse decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("TokenResponse");
        return TokenResponse{d.lenient<ResponseMeta>("meta"), d.lenient<Auth>("auth")};
    }
};

} // namespace restkit
