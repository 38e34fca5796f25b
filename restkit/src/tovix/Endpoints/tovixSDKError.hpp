#pragma once
// A catalogue value that cannot be made from the data at hand; the text names what was
// missing. It has no description of its own: seen as a platform error it reads as the
// generic text of its domain and code.
#include <string>
#include <string_view>

#include "platform/core/ErrorCases.hpp"

namespace restkit {

class tovixSDKError : public platform::CaseError<tovixSDKError> {
public:
    static constexpr std::string_view errorDomain = "VelkRestKitTovix.tovixSDKError";

    static tovixSDKError initializationError(std::string missing) {
        return tovixSDKError(std::move(missing));
    }

    std::size_t caseIndex() const { return 0; }
    bool isInitializationError() const { return true; }
    // The payload of initializationError.
    const std::string& text() const { return text_; }

private:
    explicit tovixSDKError(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace restkit
