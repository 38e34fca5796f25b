#pragma once
// The process environment and the facts of the device, both replaceable in tests.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProcessEnvironment {
public:
    virtual ~ProcessEnvironment() = default;
    virtual std::optional<std::string> value(const std::string& name) const = 0;
    virtual std::map<std::string, std::string> all() const = 0;

    // The real environment unless a test installed another; null restores the real one.
    static std::shared_ptr<const ProcessEnvironment> shared();
    static void setShared(std::shared_ptr<const ProcessEnvironment> environment);
};

// Reads the process's own environment.
class SystemEnvironment final : public ProcessEnvironment {
public:
    std::optional<std::string> value(const std::string& name) const override;
    std::map<std::string, std::string> all() const override;
};

// A fixed set of variables, for tests.
class FixedEnvironment final : public ProcessEnvironment {
public:
    explicit FixedEnvironment(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::optional<std::string> value(const std::string& name) const override;
    std::map<std::string, std::string> all() const override { return values_; }

private:
    std::map<std::string, std::string> values_;
};

enum class BatteryState { unknown, unplugged, charging, full };

// The four accessibility switches as the system reports them at one moment.
struct AccessibilityStatus {
    bool voiceOverRunning = false;
    bool assistiveTouchRunning = false;
    bool boldTextEnabled = false;
    bool guidedAccessEnabled = false;
    bool operator==(const AccessibilityStatus&) const = default;
};

// A snapshot: `current()` hands out a copy, so any thread may read one.
struct DeviceFacts {
    std::string model;                           // the machine name of uname(), e.g. "x86_64"
    std::string systemName;                      // "Linux"
    std::string systemVersion;                   // the kernel release
    std::string localeIdentifier;                // e.g. "en_GB"
    std::vector<std::string> preferredLanguages; // e.g. {"en-GB", "en"}
    std::string timeZoneIdentifier;              // IANA name, e.g. "Europe/London"
    std::string name{};                          // the device's name: the host name
    // Upper-case UUID text, stable for this machine and application (vendorIdentifierFor the
    // machine id and the program's name); absent when the system gives none.
    std::optional<std::string> vendorIdentifier{};
    // Upper-case UUID text; all zeros while the viewer has not allowed tracking.
    std::optional<std::string> advertisingIdentifier{};
    float batteryLevel = -1.0f; // 0 to 1, or -1 while battery monitoring is off
    BatteryState batteryState = BatteryState::unknown;
    AccessibilityStatus accessibility{};

    // Read from the machine: uname(), LANG / LC_ALL / LANGUAGE, the host zone (TZ) and the
    // machine id (/etc/machine-id, only ever hashed).
    static DeviceFacts detect();
    // The installed facts (detected once by default).
    static DeviceFacts current();
    // Installs facts for the whole process (tests); absent goes back to the detected ones.
    static void setCurrent(std::optional<DeviceFacts> facts);
    // Changes on every setCurrent(): what a reader derived from the facts (a zone, a
    // formatter) stays good while this is unchanged, without a copy of the facts per read.
    static std::uint64_t generation();
};

// The vendor identifier of an application on a machine: HMAC-SHA256 of the machine id's 16 bytes
// (32 hex digits, either case) keyed by the application's identity, its first 16 bytes as a
// version-4 UUID text, upper case. The same for one machine and application at every launch; the
// machine id cannot be read back from it. None for a machine id of another form.
std::optional<std::string> vendorIdentifierFor(std::string_view machineId, std::string_view application);

// Seconds east of UTC of the device's zone at this moment (the clock port's date).
int currentTimeZoneOffsetSeconds();

} // namespace platform
