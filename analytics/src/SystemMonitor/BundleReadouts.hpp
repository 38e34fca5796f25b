#pragma once
// Version, build and identifier read-outs of an application package, evaluated on the
// bundle they are asked of (callers ask the main bundle).
#include <string>

#include "platform/bundle/Bundle.hpp"

namespace analytics {

inline constexpr const char* kUnknownInfoValue = "Unknown";
inline constexpr const char* kUnableToFindBundleID = "__ Unable to find Bundle ID";

// The text under "CFBundleShortVersionString"; "Unknown" when absent or not text.
std::string releaseVersionNumber(const platform::bundle::Bundle& bundle);
// The text under "CFBundleVersion"; "Unknown" when absent or not text.
std::string buildNumber(const platform::bundle::Bundle& bundle);
// The bundle's identifier, or "__ Unable to find Bundle ID".
std::string bundleId(const platform::bundle::Bundle& bundle);
// "<version>(<build>)", no blank between: "1.2.3(456)".
std::string versionNumberAndBuildForOpsMandatoryTag(const platform::bundle::Bundle& bundle);

} // namespace analytics
