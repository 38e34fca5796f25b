/*
 * Puts a configuration check in front of emitUnstructuredEvent: when it passes, the label,
 * dimensions and prefix choice go on as given.
 */
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"

namespace tovix {

void ConditionalUnstructuredEventEmitter::emitUnstructuredEventIfEnabled(
    const VelkConfigProvider& velkConfig, std::string_view label,
    std::optional<std::map<std::string, std::string>> firebaseCustomDimensions,
    bool shouldAddPrefixToLabel) const {
    if (!velkConfig.emitUnstructuredEventEnabled())
        return;
    emitUnstructuredEvent(label, std::move(firebaseCustomDimensions), shouldAddPrefixToLabel);
}

} // namespace tovix
