#pragma once
// The shared audio session: category, mode and activation (each can be made to fail by a
// test or the shell), the current route's outputs, the output volume and the hint that
// secondary audio should be silenced.
//
// Threads: main only. The output-volume publisher delivers changes only (no initial
// value), synchronously on main where the volume is set.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/reactive/Reactive.hpp"

namespace platform::media {

using AudioSessionCategory = std::string;
inline const AudioSessionCategory AudioSessionCategoryAmbient = "ambient";
inline const AudioSessionCategory AudioSessionCategorySoloAmbient = "soloAmbient";
inline const AudioSessionCategory AudioSessionCategoryPlayback = "playback";

using AudioSessionMode = std::string;
inline const AudioSessionMode AudioSessionModeDefault = "default";
inline const AudioSessionMode AudioSessionModeMoviePlayback = "moviePlayback";

using AudioSessionPort = std::string;
inline const AudioSessionPort AudioSessionPortBuiltInSpeaker = "Speaker";
inline const AudioSessionPort AudioSessionPortHeadphones = "Headphones";
inline const AudioSessionPort AudioSessionPortBluetoothA2DP = "BluetoothA2DPOutput";
inline const AudioSessionPort AudioSessionPortHDMI = "HDMIOutput";
inline const AudioSessionPort AudioSessionPortAirPlay = "AirPlay";

struct AudioSessionPortDescription {
    AudioSessionPort portType;
    std::string portName;
    bool operator==(const AudioSessionPortDescription&) const = default;
};

struct AudioSessionRouteDescription {
    std::vector<AudioSessionPortDescription> outputs;
};

// The error of a refused category or activation.
class AudioSessionError : public ErrorBase {
public:
    explicit AudioSessionError(std::int64_t code) : code_(code) {}
    std::string domain() const override { return "NSOSStatusErrorDomain"; }
    std::int64_t code() const override { return code_; }
    AnyMap userInfo() const override { return {}; }
    std::string localizedDescription() const override;

private:
    std::int64_t code_;
};

class AudioSession {
public:
    static const std::shared_ptr<AudioSession>& sharedInstance();

    // Success, or the error a test asked for (the category then stays as it was).
    std::optional<Error> setCategory(const AudioSessionCategory& category, const AudioSessionMode& mode,
                                     unsigned options = 0);
    std::optional<Error> setActive(bool active, unsigned options = 0);
    const AudioSessionCategory& category() const { return category_; }
    const AudioSessionMode& mode() const { return mode_; }
    bool isActive() const { return active_; }
    // How often setCategory / setActive were called (successful or not).
    int setCategoryCallCount() const { return setCategoryCalls_; }
    int setActiveCallCount() const { return setActiveCalls_; }

    // The configured outputs; an AirPlay output alone while ExternalPlayback says AirPlay.
    AudioSessionRouteDescription currentRoute() const;

    float outputVolume() const { return outputVolume_.get(); }
    // Changes only, as the platform's key-value observation without the initial option.
    reactive::Publisher<float, reactive::Never> outputVolumePublisher() const {
        return outputVolume_.publisherOfChanges();
    }

    bool secondaryAudioShouldBeSilencedHint() const { return secondaryAudioSilenced_; }

    // For tests and the shell.
    void setCategoryFailure(std::optional<Error> error) { categoryFailure_ = std::move(error); }
    void setActivationFailure(std::optional<Error> error) { activationFailure_ = std::move(error); }
    void setRouteOutputs(std::vector<AudioSessionPortDescription> outputs) { outputs_ = std::move(outputs); }
    // Clamped to 0...1; tells observers when it changes.
    void setOutputVolume(float volume);
    void setSecondaryAudioShouldBeSilencedHint(bool silenced) { secondaryAudioSilenced_ = silenced; }
    // The state of a new device (between tests).
    void reset();

private:
    AudioSessionCategory category_ = AudioSessionCategorySoloAmbient;
    AudioSessionMode mode_ = AudioSessionModeDefault;
    bool active_ = false;
    int setCategoryCalls_ = 0;
    int setActiveCalls_ = 0;
    std::optional<Error> categoryFailure_;
    std::optional<Error> activationFailure_;
    std::vector<AudioSessionPortDescription> outputs_{{AudioSessionPortBuiltInSpeaker, "Speaker"}};
    reactive::ObservableProperty<float> outputVolume_{0.5f};
    bool secondaryAudioSilenced_ = false;
};

} // namespace platform::media
