/*
 * Lists the apps and gives each its "next" token; kestra, for example, gives "app-kestra".
 */
#include "profile-component/SupportedApps.hpp"

namespace profiles {

const std::array<SupportedApps, 5>& allSupportedApps() {
    // Built on the first call and then shared by reference; a new app needs the array size and
    // this list changed together.
    static const std::array<SupportedApps, 5> all{SupportedApps::tovix, SupportedApps::zinnet,
                                                  SupportedApps::kestra, SupportedApps::solva,
                                                  SupportedApps::brelo};
    return all;
}

std::string nextURL(SupportedApps app, ScreenSet) {
    switch (app) {
    case SupportedApps::tovix:
        return "app-tovix";
    case SupportedApps::zinnet:
        return "app-zinnet";
    case SupportedApps::kestra:
        return "app-kestra";
    case SupportedApps::solva:
        return "app-solva";
    case SupportedApps::brelo:
        return "app-brelo";
    }
    return {};
}

} // namespace profiles
