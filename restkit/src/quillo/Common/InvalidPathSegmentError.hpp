#pragma once
// An outside identifier that cannot stand as one path segment (empty, "." or ".."); the
// operation is refused before any request and reports it inside general(error:).
#include <cstdint>
#include <string>

#include "platform/core/Error.hpp"

namespace restkit {

class InvalidPathSegmentError : public platform::ErrorBase {
public:
    explicit InvalidPathSegmentError(std::string what) : what_(std::move(what)) {}
    std::string domain() const override { return "VelkRestKitQuillo.InvalidPathSegmentError"; }
    std::int64_t code() const override { return 0; }
    // "The house number is not usable in a request path."
    std::string localizedDescription() const override {
        return "The " + what_ + " is not usable in a request path.";
    }
    platform::AnyMap userInfo() const override {
        return platform::AnyMap{
            {platform::kLocalizedDescriptionKey, platform::AnyValue(localizedDescription())}};
    }

private:
    std::string what_;
};

} // namespace restkit
