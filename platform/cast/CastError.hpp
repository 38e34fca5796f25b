#pragma once
// The errors of the cast stand-in: failed connections, refused or aborted requests.
#include <cstdint>
#include <string>

#include "platform/core/Error.hpp"

namespace platform::cast {

enum class CastErrorCode : std::int64_t {
    deviceUnavailable = 1, // the device is not (or no longer) available
    connectionFailed = 2,  // the receiver refused the connection
    noMediaSession = 3,    // the request needs loaded media
    invalidRequest = 4,    // the receiver cannot carry the request out (an empty queue)
    requestRejected = 5,   // the receiver application turned the request down
    sessionEnded = 6,      // the session ended before the request finished
    disconnected = 7,      // the connection was lost
};

class CastError : public ErrorBase {
public:
    static constexpr const char* errorDomain = "CastErrorDomain";

    explicit CastError(CastErrorCode code) : code_(code) {}
    std::string domain() const override { return errorDomain; }
    std::int64_t code() const override { return static_cast<std::int64_t>(code_); }
    AnyMap userInfo() const override;
    std::string localizedDescription() const override;
    CastErrorCode errorCode() const { return code_; }

private:
    CastErrorCode code_;
};

} // namespace platform::cast
