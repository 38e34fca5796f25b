/*
 * Holds the audio session's state in memory and lets failures be planted. The category and
 * activation setters count the call first, then return the planted error or store the new state.
 * Volume lives in an observable property, which is assigned only on a real change so that
 * subscribers hear nothing otherwise. The three setters defined here require the main thread.
 */
#include "platform/media/AudioSession.hpp"

#include <algorithm>
#include <cmath>

#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/MainThread.hpp"

namespace platform::media {

std::string AudioSessionError::localizedDescription() const {
    return "The operation couldn’t be completed. (" + domain() + " error " + std::to_string(code_) + ".)";
}

const std::shared_ptr<AudioSession>& AudioSession::sharedInstance() {
    // Built on the first call; the language makes this initialization thread-safe.
    static const auto session = std::make_shared<AudioSession>();
    return session;
}

std::optional<Error> AudioSession::setCategory(const AudioSessionCategory& category,
                                               const AudioSessionMode& mode, unsigned) {
    detail::requireMainThread("AudioSession::setCategory");
    ++setCategoryCalls_;
    // The planted error is not used up: each call fails until it is cleared, and category and mode
    // keep their old values.
    if (categoryFailure_)
        return categoryFailure_;
    category_ = category;
    mode_ = mode;
    return std::nullopt;
}

std::optional<Error> AudioSession::setActive(bool active, unsigned) {
    detail::requireMainThread("AudioSession::setActive");
    ++setActiveCalls_;
    if (activationFailure_)
        return activationFailure_;
    active_ = active;
    return std::nullopt;
}

AudioSessionRouteDescription AudioSession::currentRoute() const {
    if (ExternalPlayback::isAirPlayActive())
        return {{{AudioSessionPortAirPlay, "AirPlay"}}};
    return {outputs_};
}

void AudioSession::setOutputVolume(float volume) {
    detail::requireMainThread("AudioSession::setOutputVolume");
    // Without this a NaN would pass through clamp and, being unequal to everything, would be
    // assigned. Infinities are ignored too, not clamped, while a finite 1.7 becomes 1.
    if (!std::isfinite(volume))
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume != outputVolume_.get())
        outputVolume_ = volume;
}

void AudioSession::reset() {
    category_ = AudioSessionCategorySoloAmbient;
    mode_ = AudioSessionModeDefault;
    active_ = false;
    setCategoryCalls_ = setActiveCalls_ = 0;
    categoryFailure_.reset();
    activationFailure_.reset();
    outputs_ = {{AudioSessionPortBuiltInSpeaker, "Speaker"}};
    secondaryAudioSilenced_ = false;
    // Assigned only when it differs, so a reset at 0.5 stays silent for subscribers.
    if (outputVolume_.get() != 0.5f)
        outputVolume_ = 0.5f;
}

} // namespace platform::media
