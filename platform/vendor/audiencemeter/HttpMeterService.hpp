#pragma once
// The working meter: every operation becomes one JSON hit, POSTed to
// <collector base>/collect/audiencemeter/<operation>. The hits of one service object leave
// one after another in the order of the calls, each after the previous one was answered,
// and are numbered; a hit that fails is dropped (fire and forget).
#include <atomic>
#include <memory>
#include <string>

#include "platform/vendor/audiencemeter/AudienceMeter.hpp"

namespace platform::audiencemeter {

class HttpMeterService final : public MeterService {
public:
    static std::shared_ptr<HttpMeterService> create(const ServiceOptions& options);
    ~HttpMeterService() override;

    void startSession(const std::string& mediaId, const std::string& url, float mediaDuration,
                      const std::string& mediaType) override;
    void beginPlayback(const std::string& publisherId, const std::string& mediaId, const std::string& url,
                       float mediaDuration, std::weak_ptr<MediaPositionSource> callback,
                       const Properties& properties, const std::string& mediaType) override;
    void adBegins() override;
    void adComplete() override;
    void complete() override;
    void haltProgress() override;
    void resumeProgress() override;
    void seekBegins() override;
    void seekComplete() override;
    void stop() override;

    // This service object's session id, an upper-case UUID text.
    const std::string& sessionId() const;

    struct State;

private:
    explicit HttpMeterService(const ServiceOptions& options);
    std::shared_ptr<State> state_;
};

} // namespace platform::audiencemeter
