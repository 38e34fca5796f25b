#pragma once
// The tracking identifiers every component of the process obtains: the advertising identifier is
// always the all-zero UUID, and the event-pipeline tracker's user UUID is the device's vendor
// identifier (the all-zero UUID when there is none). Installed once, before the application
// delegate exists; a second call changes nothing. Neither consults tracking consent.
#include <optional>
#include <string>

namespace tovix {

inline constexpr const char* kZeroUUID = "00000000-0000-0000-0000-000000000000";

// Safe from any thread; only the first call installs.
void installTrackerIdentifierOverrides();
bool trackerIdentifierOverridesInstalled();

// What the tracker answers: the vendor identifier's text, or the all-zero UUID when it is absent
// or empty.
std::string trackerUserUUID(const std::optional<std::string>& vendorIdentifier);

} // namespace tovix
