#pragma once
// The kit's own error for request building. Nothing raises it: a request that cannot
// be built is reported by the absence of a request.
#include <cstdint>
#include <string>

#include "platform/core/Error.hpp"

namespace restkit {

class URLError : public platform::ErrorBase {
public:
    enum class Case { buildUrlRequestError };

    static URLError buildUrlRequestError() { return URLError(Case::buildUrlRequestError); }
    Case kind() const { return case_; }

    std::string domain() const override { return "VelkRestKitCore.URLError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(case_); }

private:
    explicit URLError(Case c) : case_(c) {}
    Case case_;
};

} // namespace restkit
