/*
 * Declares pure virtual getters and setters, so a screen depends on this interface while an
 * implementing class supplies the storage. Each getter has a setter of the same type, and the
 * class holds no state.
 */
#pragma once
// The playback and prompt settings that screens read and write without knowing the store.
#include <optional>

namespace tovix {

class LocalStorageProtocol {
public:
    virtual ~LocalStorageProtocol() = default;
    virtual bool isAutoPlayTrailerEnabled() const = 0;
    virtual void setIsAutoPlayTrailerEnabled(bool value) = 0;
    virtual bool closedCaptions() const = 0;
    virtual void setClosedCaptions(bool value) = 0;
    virtual bool audioDescriptionTrack() const = 0;
    virtual void setAudioDescriptionTrack(bool value) = 0;
    // Optional, so "no value" stays distinct from false, and the setter can write that empty state
    // back.
    virtual std::optional<bool> lastKnownIsVideoAutoplayEnabledSystemSettings() const = 0;
    virtual void setLastKnownIsVideoAutoplayEnabledSystemSettings(std::optional<bool> value) = 0;
    virtual bool isAutoPlayTrailerWithSoundEnabled() const = 0;
    virtual void setIsAutoPlayTrailerWithSoundEnabled(bool value) = 0;
    virtual bool isAutoPlayEnabled() const = 0;
    virtual void setIsAutoPlayEnabled(bool value) = 0;
    virtual bool didShowNPSPrompt() const = 0;
    virtual void setDidShowNPSPrompt(bool value) = 0;
};

} // namespace tovix
