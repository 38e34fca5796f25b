/*
 * Puts a user-data failure into words: errorDescription picks the sentence for the case, userInfo
 * files that sentence under the platform's localized description key, and PrintTo writes the case
 * name for test output.
 */
#include "src/shared/Protocols/VelkQuilloInteractError.hpp"

#include <ostream>

namespace tovix {

std::string VelkQuilloInteractError::errorDescription() const {
    switch (kind_) {
    case Kind::tovixError:
        return "Failed to retrieve info from tovix";
    case Kind::general:
        return "user manager general error - " + text_;
    case Kind::userNotLoggedIn:
        return "user not logged in.";
    case Kind::quilloTovixModelsNotFound:
        return "Quillo tovix models were not found.";
    case Kind::unknown:
        break;
    }
    return "an unknown error occured.";
}

platform::AnyMap VelkQuilloInteractError::userInfo() const {
    return platform::AnyMap{{platform::kLocalizedDescriptionKey, platform::AnyValue(errorDescription())}};
}

void PrintTo(const VelkQuilloInteractError& error, std::ostream* os) {
    // Indexed by the numeric value of Kind, so the names must stay in the enum's order and a new
    // case needs a name at the same position.
    static constexpr const char* names[] = {"tovixError", "general", "userNotLoggedIn",
                                            "quilloTovixModelsNotFound", "unknown"};
    *os << names[static_cast<int>(error.kind())];
    if (error.kind() == VelkQuilloInteractError::Kind::tovixError ||
        error.kind() == VelkQuilloInteractError::Kind::general)
        *os << "(\"" << error.text() << "\")";
}

} // namespace tovix
