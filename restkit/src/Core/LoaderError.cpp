/*
 * Turns a load failure into display text and tells whether it stems from a given HTTP status, in
 * both cases by looking into the platform error that a serverError carries.
 */
#include "restkit/src/Core/LoaderError.hpp"

#include "restkit/src/Core/NetworkError.hpp"

namespace restkit {

std::string LoaderError::localizedDescription() const {
    switch (case_) {
    case Case::serverError:
        return error_ ? error_->bridgedDescription() : "Unknown server error";
    case Case::failedToDecode:
        return "Unable to decode the server response";
    case Case::unknowError:
        return "Unknown error";
    case Case::unknownResponse:
        return "Unknown response";
    case Case::loaderStateError:
        return "Loaded in incorrect state";
    }
    return "Unknown error";
}

bool LoaderError::hasHTTPStatus(int status) const {
    // An HTTP error carried by failedToDecode does not count; only one carried by serverError can
    // match.
    if (case_ != Case::serverError || !error_)
        return false;
    const NetworkError* network = error_->as<NetworkError>();
    if (!network)
        return false;
    const NetworkError::HttpError* http = network->asHttpError();
    return http && http->response && http->response->statusCode() == status;
}

} // namespace restkit
