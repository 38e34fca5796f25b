/*
 * Answers the account code from the settings installed at the time of the call.
 */
#include "src/shared/Youbora/VelkYouboraContextProvider.hpp"

#include "src/shared/Youbora/VelkYouboraSettings.hpp"

namespace tovix {

std::string VelkYouboraContextProvider::accountCode() const {
    return VelkYouboraSettings::current().accountCode;
}

} // namespace tovix
