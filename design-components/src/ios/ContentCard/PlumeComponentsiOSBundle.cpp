/*
 * Looks up the card module's resource bundle by its fixed name and, when the build defines a
 * resource directory, passes that directory to the lookup too.
 */
#include "design-components/src/ios/ContentCard/PlumeComponentsiOSBundle.hpp"

namespace plume {

std::shared_ptr<platform::bundle::Bundle> plumeComponentsiOSModule() {
#ifdef VELK_PLUME_COMPONENTS_IOS_RESOURCES_DIR
    // Converted to a path once, on the first call.
    static const std::filesystem::path libraryResources = VELK_PLUME_COMPONENTS_IOS_RESOURCES_DIR;
    return platform::bundle::Bundle::module(kPlumeComponentsiOSBundleName, platform::bundle::MissingBundle::fatal,
                                            libraryResources);
#else
    return platform::bundle::Bundle::module(kPlumeComponentsiOSBundleName, platform::bundle::MissingBundle::fatal);
#endif
}

} // namespace plume
