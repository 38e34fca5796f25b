#pragma once
// The process environment and the facts of the device, both replaceable in tests.
#include <map>
#include <memory>
#include <optional>
#include <string>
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

struct DeviceFacts {
    std::string model;                           // the machine name of uname(), e.g. "x86_64"
    std::string systemName;                      // "Linux"
    std::string systemVersion;                   // the kernel release
    std::string localeIdentifier;                // e.g. "en_GB"
    std::vector<std::string> preferredLanguages; // e.g. {"en-GB", "en"}
    std::string timeZoneIdentifier;              // IANA name, e.g. "Europe/London"

    // Read from the machine: uname(), LANG / LC_ALL / LANGUAGE and the host zone (TZ).
    static DeviceFacts detect();
    // The installed facts (detected once by default).
    static DeviceFacts current();
    // Installs facts for the whole process (tests); absent goes back to the detected ones.
    static void setCurrent(std::optional<DeviceFacts> facts);
};

// Seconds east of UTC of the device's zone at this moment (the clock port's date).
int currentTimeZoneOffsetSeconds();

} // namespace platform
