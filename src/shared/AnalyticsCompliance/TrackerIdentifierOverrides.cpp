#include "src/shared/AnalyticsCompliance/TrackerIdentifierOverrides.hpp"

#include <atomic>
#include <mutex>

#include "platform/core/Environment.hpp"
#include "platform/vendor/adsupport/AdvertisingIdentifier.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"

namespace tovix {
namespace {
std::once_flag installed;
std::atomic<bool> done{false};
} // namespace

std::string trackerUserUUID(const std::optional<std::string>& vendorIdentifier) {
    if (!vendorIdentifier || vendorIdentifier->empty())
        return kZeroUUID;
    return *vendorIdentifier;
}

void installTrackerIdentifierOverrides() {
    std::call_once(installed, [] {
        platform::adsupport::AdvertisingIdentifierManager::shared().setOverride([] { return std::string(kZeroUUID); });
        platform::tracker::VelkTracker::setUserUUIDLookup([]() -> std::optional<std::string> {
            return trackerUserUUID(platform::DeviceFacts::current().vendorIdentifier);
        });
        done = true;
    });
}

bool trackerIdentifierOverridesInstalled() { return done.load(); }

} // namespace tovix
