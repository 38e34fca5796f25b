#pragma once
// Sets the volume of the current session's device (0...1, clamped). The device takes it in a
// later main turn and records it; without a connected session only the controller keeps it.
// Main thread only.
#include <memory>
#include <optional>

namespace platform::cast {

class CastContext;

class DeviceVolumeController {
public:
    // Null: the shared context.
    static std::shared_ptr<DeviceVolumeController> create(std::shared_ptr<CastContext> context = nullptr);
    explicit DeviceVolumeController(std::weak_ptr<CastContext> context);

    void setVolume(float volume);
    // The last volume set; none before the first.
    std::optional<float> lastVolume() const { return last_; }
    int setVolumeCount() const { return count_; }

private:
    std::weak_ptr<CastContext> context_;
    std::optional<float> last_;
    int count_ = 0;
};

} // namespace platform::cast
