#pragma once
// Drives the national audience meter from the player's media events. The player makes one
// reporter per play and calls it directly on the main thread; it is not in the analytics
// dispatcher's list. The reporter is the meter's callback object for the playback position.
//
// Every event causes its meter calls whenever its values are present, with one exception:
// an item is completed at most once (content or advertisement), until the next item is
// played or the player is loaded again.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "analytics/src/Core/EventListener.hpp"
#include "audience-meter-reporter/OZTamContextMapper.hpp"
#include "platform/vendor/audiencemeter/AudienceMeter.hpp"

namespace analytics {

class OZTamReporter final : public Reporter,
                            public platform::audiencemeter::MediaPositionSource,
                            public std::enable_shared_from_this<OZTamReporter> {
public:
    // The device id sent while the advertising identifier is not to be used.
    static constexpr std::string_view unusedDeviceId = "0000-0000-0000-0000";
    // Seconds the completion of an item that ends within a seek waits.
    static constexpr double completionDelayWhileSeeking = 0.5;

    // Creates the meter's service object at once. When the meter refuses, the reporter
    // still follows the position but makes no meter calls.
    static std::shared_ptr<OZTamReporter> create(std::string publisherId, std::string vendorVersion,
                                                 bool ozTamProdService, bool ozTamLogVerbose,
                                                 std::string appUserID = "", bool enableIDFA = false);

    void report(const std::string& event, const ContextDictionary& context) override;
    bool valid(const std::string& event) const override;
    // Seconds, as last stored by a play, a progress or a seek; any thread may ask.
    double getMediaPosition() override;

    const OZTamContextMapper mapper{};
    const std::shared_ptr<platform::audiencemeter::MeterService>& ozTamService() const {
        return ozTamService_;
    }
    const std::string& publisherID() const { return publisherID_; }
    const std::string& appUserID() const { return appUserID_; }
    bool enableIDFA() const { return enableIDFA_; }
    bool isSeeking() const;
    // The current item's completion has been sent (or scheduled).
    bool isItemCompleted() const;

private:
    OZTamReporter(std::string publisherId, std::string appUserID, bool enableIDFA);

    void handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo);
    void reportPlayerLoaded(const ContextDictionary& contextInfo);
    void reportMediaPlayed(const ContextDictionary& contextInfo);
    void reportMediaProgress(const ContextDictionary& contextInfo);
    void reportMediaSeek(const ContextDictionary& contextInfo);
    void reportPlayerPaused(const ContextDictionary& contextInfo);
    void reportPlaybackResumed(const ContextDictionary& contextInfo);
    void reportPlayStopped(const ContextDictionary& contextInfo);
    void scheduleCompletion();
    // Sends a completion still waiting for its turn; a later turn then finds nothing to do.
    void completePendingItem();
    void completeScheduled(std::uint64_t ticket);
    platform::audiencemeter::Properties playbackProperties(const ContextDictionary& contextInfo,
                                                           const std::string& mediaId,
                                                           const std::string& channel,
                                                           const std::string& episodeName) const;
    std::string deviceId() const;

    std::shared_ptr<platform::audiencemeter::MeterService> ozTamService_;
    const std::string publisherID_;
    const std::string appUserID_;
    const bool enableIDFA_;
    // Read by the meter from its own threads.
    std::atomic<double> currentMediaPosition_{0};

    // One event at a time, also if the player's promise of the main thread is broken.
    // Recursive: a meter that reported back from inside a call would run inline.
    mutable std::recursive_mutex mutex_;
    bool isSeeking_ = false;
    bool itemCompleted_ = false;
    // A feature's completion scheduled on the main queue and not yet sent; the ticket
    // tells the scheduled turn whether it is still the one waiting.
    bool completionPending_ = false;
    std::uint64_t completionTicket_ = 0;
};

} // namespace analytics
