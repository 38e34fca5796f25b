#pragma once
// Stand-in of the national audience-measurement body's player meter: one service object
// per play, its session operations and the property keys of a playback begin. The meter
// asks its callback object for the playback position whenever it needs it. The working
// meter sends one hit per operation to a collector; wire format in docs/analytics-audience.md.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::audiencemeter {

// The meter's property keys of a playback begin.
namespace PropertyKey {
inline constexpr std::string_view episodeId = "episodeId";
inline constexpr std::string_view channel = "channel";
inline constexpr std::string_view episodeName = "episodeName";
inline constexpr std::string_view usr1 = "usr1";
inline constexpr std::string_view seriesName = "seriesName";
inline constexpr std::string_view classification = "classification";
inline constexpr std::string_view seriesId = "seriesId";
inline constexpr std::string_view connectionType = "connectionType";
inline constexpr std::string_view deviceId = "deviceId";
} // namespace PropertyKey

// Text to text, unique keys, kept in the order they were set.
class Properties {
public:
    using Entry = std::pair<std::string, std::string>;
    Properties() = default;
    Properties(std::initializer_list<Entry> entries);
    // Replaces the value of a key already set, in its place.
    void set(std::string_view key, std::string value);
    const std::string* find(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool operator==(const Properties&) const = default;

private:
    std::vector<Entry> entries_;
};

// The meter's callback object. Called from whatever thread the meter is on.
class MediaPositionSource {
public:
    virtual ~MediaPositionSource() = default;
    // Seconds into the playing item.
    virtual double getMediaPosition() = 0;
};

struct ServiceOptions {
    std::string publisherId;
    std::string vendorVersion;
    bool productionService = false;
    bool logVerbose = false;
    bool operator==(const ServiceOptions&) const = default;
};

// One meter service object. Operations may come from any thread; they return at once.
class MeterService {
public:
    virtual ~MeterService() = default;

    virtual void startSession(const std::string& mediaId, const std::string& url, float mediaDuration,
                              const std::string& mediaType) = 0;
    // The meter holds the callback weakly: its owner usually owns the service.
    virtual void beginPlayback(const std::string& publisherId, const std::string& mediaId,
                               const std::string& url, float mediaDuration,
                               std::weak_ptr<MediaPositionSource> callback, const Properties& properties,
                               const std::string& mediaType) = 0;
    virtual void adBegins() = 0;
    virtual void adComplete() = 0;
    virtual void complete() = 0;
    virtual void haltProgress() = 0;
    virtual void resumeProgress() = 0;
    virtual void seekBegins() = 0;
    virtual void seekComplete() = 0;
    virtual void stop() = 0;

    // A new service object from the installed maker (the working meter by default).
    // Null when the maker refuses.
    static std::shared_ptr<MeterService> create(const ServiceOptions& options);

    using Maker = std::function<std::shared_ptr<MeterService>(const ServiceOptions&)>;
    // Installs the maker for the whole process (tests); null restores the working meter.
    static void setMaker(Maker maker);
};

// Where the working meter sends: a base URL (scheme, host, optional port and path prefix)
// to which "/collect/audiencemeter/<operation>" is appended. Absent: the environment's
// VELK_AUDIENCE_METER_URL, else "https://meter.audience.velk.example".
void setCollectorBaseURL(std::optional<std::string> url);
std::string collectorBaseURL();

} // namespace platform::audiencemeter
