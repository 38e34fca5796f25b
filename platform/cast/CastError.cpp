/*
 * Gives each cast error code a fixed English sentence and puts the same sentence in the user info,
 * so the two cannot disagree.
 */
#include "platform/cast/CastError.hpp"

namespace platform::cast {

std::string CastError::localizedDescription() const {
    switch (code_) {
    case CastErrorCode::deviceUnavailable:
        return "The cast device is not available.";
    case CastErrorCode::connectionFailed:
        return "Could not connect to the cast device.";
    case CastErrorCode::noMediaSession:
        return "No media is loaded on the cast device.";
    case CastErrorCode::invalidRequest:
        return "The cast device cannot carry out the request.";
    case CastErrorCode::requestRejected:
        return "The cast receiver rejected the request.";
    case CastErrorCode::sessionEnded:
        return "The cast session ended before the request finished.";
    case CastErrorCode::disconnected:
        return "The connection to the cast device was lost.";
    }
    // Without a default label the compiler can warn when a new code lacks a text; a number outside
    // the enumerators ends up here.
    return "Unknown cast error.";
}

AnyMap CastError::userInfo() const {
    return {{kLocalizedDescriptionKey, AnyValue(localizedDescription())}};
}

} // namespace platform::cast
