/*
 * Reads version, build and identifier from a bundle, with a fixed placeholder for what is missing,
 * so a caller gets displayable text without checking for absence.
 */
#include "analytics/src/SystemMonitor/BundleReadouts.hpp"

namespace analytics {

namespace {
std::string infoText(const platform::bundle::Bundle& bundle, const char* key) {
    const auto info = bundle.infoDictionary();
    // The pointer is null for an entry that is not text, so a numeric version also ends in the
    // placeholder.
    if (const auto* text = info[key].stringPtr())
        return *text;
    return kUnknownInfoValue;
}
} // namespace

std::string releaseVersionNumber(const platform::bundle::Bundle& bundle) {
    return infoText(bundle, "CFBundleShortVersionString");
}

std::string buildNumber(const platform::bundle::Bundle& bundle) {
    return infoText(bundle, "CFBundleVersion");
}

std::string bundleId(const platform::bundle::Bundle& bundle) {
    return bundle.bundleIdentifier().value_or(kUnableToFindBundleID);
}

std::string versionNumberAndBuildForOpsMandatoryTag(const platform::bundle::Bundle& bundle) {
    std::string text = releaseVersionNumber(bundle);
    text += "(";
    text += buildNumber(bundle);
    text += ")";
    return text;
}

} // namespace analytics
