/*
 * Collects an entry's application attributes from the main bundle and writes them as JSON.
 */
#include "analytics/src/SystemMonitor/SystemMonitorApplicationInfo.hpp"

#include "analytics/src/SystemMonitor/BundleReadouts.hpp"

namespace analytics {

// The placeholders set here remain when there is no main bundle; otherwise the read-outs overwrite
// them. The dependencies hold one pair, library name to version, in either case.
SystemMonitorApplicationInfo::SystemMonitorApplicationInfo()
    : version_(kUnknownInfoValue),
      build_(kUnknownInfoValue), dependencies_{{analyticsLibraryName, analyticsLibraryVersion}},
      appId_(kUnableToFindBundleID) {
    if (auto bundle = platform::bundle::Bundle::main()) {
        version_ = releaseVersionNumber(*bundle);
        build_ = buildNumber(*bundle);
        appId_ = bundleId(*bundle);
    }
}

void SystemMonitorApplicationInfo::encode(platform::json::ObjectEncoder& e) const {
    e.encode("version", version_)
        .encode("build", build_)
        .encode("dependencies", dependencies_)
        .encode("appId", appId_);
}

} // namespace analytics
