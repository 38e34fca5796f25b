/*
 * Resolves the chime's path once, in the constructor; a missing main bundle also leaves it unset,
 * without an error.
 */
#include "src/ios/Screens/Player/AudioDescriptionChime.hpp"

#include "platform/bundle/Bundle.hpp"

namespace tovix {

AudioDescriptionChime::AudioDescriptionChime() {
    if (auto bundle = platform::bundle::Bundle::main())
        if (auto found = bundle->path(resourceName, resourceType))
            path = found->string();
}

} // namespace tovix
