/*
 * Copies the survey key from the current settings once, then returns that same string.
 */
#include "src/shared/Extensions/IPSOSContext.hpp"

#include "analytics/src/IPSOS/IPSOSSettings.hpp"

namespace tovix {

const std::string& IPSOSContext::apiKey() {
    static const std::string key = analytics::IPSOSSettings::current().apiKey;
    return key;
}

} // namespace tovix
